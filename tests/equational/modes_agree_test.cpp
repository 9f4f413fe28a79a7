// The equational automaton and the explicit automaton of the default mode,
// run side by side on random input sequences: on every example chart where
// the two modes must agree, every reaction gives the same outputs and the
// same step activities.  Both automata are evaluated through their BDDs, no
// generator involved.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>

#include "equational/b_automaton.h"
#include "tests/equational/default_mode.h"

namespace {

// One reaction of each automaton from its current state.
class side_by_side {
 public:
  side_by_side(tpen_BDD_fichier& for_search, tpen_BDD_fichier& for_equations)
      : explicit_run(for_search) {
    std::ostringstream log;
    equations.reset(genere_systeme_equationnel(for_equations, log));
    sortable = equations->make_sortable(0, 0, log);
    order = equations->wood_associee()->earliest_sort();
    eq_values.assign(equations->manager_associe()->nb_vars, 0);
    for (int i = 0; i < equations->nb_state_vars(); ++i)
      eq_values[i] = equations->valeur_initiale_state_var(i);
  }

  // Gives the inputs, runs one reaction of both; false at the first
  // difference (with its description in `difference`).
  bool react(const std::map<std::string, int>& inputs, std::string& difference) {
    bddpp_manager* em = equations->manager_associe();
    for (auto& [name, value] : inputs) eq_values[em->Index_var_by_name(name)] = value;
    // The equations in date order.
    for (long i : order)
      eq_values[i] = em->Bdd_eval_for_literal(equations->wood_associee()->exp_by_index(i)->getExp(),
                                              eq_values.data());
    explicit_run.react(inputs);
    for (auto& [name, value] : explicit_run.emitted)
      if (eq_values[em->Index_var_by_name(name)] != value) {
        difference = "output " + name;
        return false;
      }
    for (auto& [name, value] : explicit_run.steps)
      if (eq_values[em->Index_var_by_name(name + "next")] != value) {
        difference = "step " + name;
        return false;
      }
    // The equational automaton moves to the next state.
    for (auto& [name, value] : explicit_run.steps) eq_values[em->Index_var_by_name(name)] = value;
    return true;
  }

  int sortable = 0;

 private:
  default_mode_run explicit_run;
  std::unique_ptr<b_automaton> equations;
  std::list<long> order;
  std::vector<int> eq_values;
};

TEST(ModesAgree, EveryEligibleExampleOnRandomSequences) {
  int compared = 0;
  for (auto& [file, parsed] : agreeing_examples()) {
    tpen_BDD_fichier for_search(parsed.get()), for_equations(parsed.get());
    ASSERT_EQ(equational_refusal(for_equations), "") << file;
    ++compared;
    std::mt19937 random(12345);
    for (int sequence = 0; sequence < 20; ++sequence) {
      side_by_side fresh(for_search, for_equations);
      ASSERT_EQ(fresh.sortable, 1) << file;
      for (int reaction = 0; reaction < 50; ++reaction) {
        std::map<std::string, int> inputs;
        for (int i = 0; i < for_equations.nbr_inputs(); ++i)
          inputs[for_equations.nom_input(i)] = static_cast<int>(random() % 2);
        std::string difference;
        ASSERT_TRUE(fresh.react(inputs, difference))
            << file << ": sequence " << sequence << ", reaction " << reaction << ", "
            << difference;
      }
    }
  }
  EXPECT_GE(compared, 4);
}

}  // namespace
