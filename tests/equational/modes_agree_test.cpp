// The equational automaton and the explicit automaton of the default mode,
// run side by side on random input sequences: on every example chart where
// the two modes must agree (no assertion, receptivities and action
// conditions over the inputs and the step activities only, N actions on
// bool outputs and P actions on event outputs), every reaction gives the
// same outputs and the same step activities.  Both automata are evaluated
// through their BDDs, no generator involved.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "automaton/FBA.h"
#include "compiler/tovk_search.h"
#include "equational/b_automaton.h"
#include "grafcet/parse_gt.h"
#include "tests/equational/modes_agree.h"
#include "tests/support/files.h"

namespace {

// One reaction of each automaton from its current state.
class side_by_side {
 public:
  side_by_side(tpen_BDD_fichier& for_search, tpen_BDD_fichier& for_equations) {
    std::ostringstream log;
    fba.reset(genere_FBA_symbolique(for_search, log));
    equations.reset(genere_systeme_equationnel(for_equations, log));
    sortable = equations->make_sortable(0, 0, log);
    order = equations->wood_associee()->earliest_sort();
    bddpp_manager* em = equations->manager_associe();
    eq_values.assign(em->nb_vars, 0);
    fba_values.assign(fba->get_manager()->nb_vars, 0);
    for (int i = 0; i < equations->nb_state_vars(); ++i)
      eq_values[i] = equations->valeur_initiale_state_var(i);
    for (int i = 0; i < fba->get_state_variables_number(); ++i)
      fba_values[index_in_fba(fba->state_variable(i))] = fba->variable_initialy_true(i);
  }

  // Gives the inputs, runs one reaction of both; false at the first
  // difference (with its description in `difference`).
  bool react(const std::map<std::string, int>& inputs, std::string& difference) {
    bddpp_manager* em = equations->manager_associe();
    bddpp_manager* fm = fba->get_manager();
    for (auto& [name, value] : inputs) eq_values[em->Index_var_by_name(name)] = value;
    for (int k = 0; k < fba->get_inputs_number(); ++k) {
      const std::string name = fba->input(k).my_name();
      auto given = inputs.find(name);
      fba_values[index_in_fba(fba->input_variable(k))] = given != inputs.end() ? given->second : 0;
    }
    // The equations in date order.
    for (long i : order)
      eq_values[i] = em->Bdd_eval_for_literal(equations->wood_associee()->exp_by_index(i)->getExp(),
                                              eq_values.data());
    // The explicit automaton: forced to 1, forced to 0, or kept.
    const int n = fba->get_state_variables_number();
    std::vector<int> next(n);
    for (int i = 0; i < n; ++i) {
      int current = fba_values[index_in_fba(fba->state_variable(i))];
      if (fm->Bdd_eval_for_literal(fba->forcing_to_1_of(i), fba_values.data()) == 1)
        next[i] = 1;
      else if (fm->Bdd_eval_for_literal(fba->forcing_to_0_of(i), fba_values.data()) == 1)
        next[i] = 0;
      else
        next[i] = current;
      fba_values[index_in_fba(fba->next_state_variable(i))] = next[i];
    }
    for (int a = 0; a < fba->get_actions_number(); ++a) {
      int emitted = fm->Bdd_eval_for_literal(fba->emission(a), fba_values.data());
      int value = eq_values[em->Index_var_by_name(fba->action_name(a))];
      if (emitted != value) {
        difference = "output " + fba->action_name(a);
        return false;
      }
    }
    for (int i = 0; i < n; ++i) {
      int value = eq_values[em->Index_var_by_name(fba->next_state_name(i))];
      if (value != next[i]) {
        difference = "step " + fba->step_name(i);
        return false;
      }
    }
    // Both move to the next state.
    for (int i = 0; i < n; ++i) {
      fba_values[index_in_fba(fba->state_variable(i))] = next[i];
      eq_values[em->Index_var_by_name(fba->state_name(i))] = next[i];
    }
    return true;
  }

  int sortable = 0;

 private:
  long index_in_fba(const bdd& v) const { return fba->get_manager()->Index_var_by_bdd(v); }

  std::unique_ptr<FBA> fba;
  std::unique_ptr<b_automaton> equations;
  std::list<long> order;
  std::vector<int> eq_values, fba_values;
};

TEST(ModesAgree, EveryEligibleExampleOnRandomSequences) {
  int compared = 0;
  for (const std::string& file : files_ending_with(TOVK_EXAMPLES_DIR, ".gt")) {
    const std::string path = std::string(TOVK_EXAMPLES_DIR) + "/" + file;
    std::unique_ptr<tpen_fichier> parsed = read_chart(path);
    tpen_BDD_fichier for_search(parsed.get()), for_equations(parsed.get());
    if (!modes_must_agree(for_equations)) continue;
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
