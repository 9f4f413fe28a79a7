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
#include "tests/equational/separate_loops.h"

namespace {

// The equational automaton of a chart, sorted, run one reaction at a time:
// its equations evaluated in date order.
class equational_run {
 public:
  explicit equational_run(tpen_BDD_fichier& chart) {
    std::ostringstream log;
    equations.reset(genere_systeme_equationnel(chart, log));
    sortable = equations->make_sortable(0, 0, log);
    order = equations->wood_associee()->earliest_sort();
    values.assign(equations->manager_associe()->nb_vars, 0);
    for (int i = 0; i < equations->nb_state_vars(); ++i)
      values[i] = equations->valeur_initiale_state_var(i);
  }

  // One reaction from the current state; inputs missing from the map keep
  // their last value.  Afterwards value() gives every variable.
  void react(const std::map<std::string, int>& inputs) {
    bddpp_manager* m = equations->manager_associe();
    for (auto& [name, v] : inputs) values[m->Index_var_by_name(name)] = v;
    for (long i : order)
      values[i] = m->Bdd_eval_for_literal(equations->wood_associee()->exp_by_index(i)->getExp(),
                                          values.data());
  }
  int value(const std::string& name) const {
    return values[equations->manager_associe()->Index_var_by_name(name)];
  }
  // The register X<N> takes the value given.
  void move(const std::string& state, int v) {
    values[equations->manager_associe()->Index_var_by_name(state)] = v;
  }

  int sortable = 0;

 private:
  std::unique_ptr<b_automaton> equations;
  std::list<long> order;
  std::vector<int> values;
};

// One reaction of each automaton from its current state.
class side_by_side {
 public:
  side_by_side(tpen_BDD_fichier& for_search, tpen_BDD_fichier& for_equations)
      : explicit_run(for_search), equations(for_equations), sortable(equations.sortable) {}

  // Gives the inputs, runs one reaction of both; false at the first
  // difference (with its description in `difference`).
  bool react(const std::map<std::string, int>& inputs, std::string& difference) {
    equations.react(inputs);
    explicit_run.react(inputs);
    for (auto& [name, value] : explicit_run.emitted)
      if (equations.value(name) != value) {
        difference = "output " + name;
        return false;
      }
    for (auto& [name, value] : explicit_run.steps)
      if (equations.value(name + "next") != value) {
        difference = "step " + name;
        return false;
      }
    // The equational automaton moves to the next state.
    for (auto& [name, value] : explicit_run.steps) equations.move(name, value);
    return true;
  }

 private:
  default_mode_run explicit_run;
  equational_run equations;

 public:
  int sortable = 0;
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

// The charts of 13 and 64 separate loops (separate_loops.h), beyond the
// default mode's search: the equational automaton against one run of the
// default mode's automaton of the one-loop chart per loop, each fed its
// own input, reaction by reaction.
TEST(ModesAgree, SeparateLoopsAgreeLoopByLoop) {
  std::unique_ptr<tpen_fichier> one = chart_of_text(separate_loops_chart(1));
  tpen_BDD_fichier one_encoded(one.get());
  for (int k : {13, 64}) {
    std::unique_ptr<tpen_fichier> parsed = chart_of_text(separate_loops_chart(k));
    tpen_BDD_fichier encoded(parsed.get());
    ASSERT_EQ(equational_refusal(encoded), "") << k;
    std::mt19937 random(54321 + k);
    for (int sequence = 0; sequence < 4; ++sequence) {
      equational_run equations(encoded);
      ASSERT_EQ(equations.sortable, 1) << k << " loops";
      std::vector<std::unique_ptr<default_mode_run>> loops;
      for (int j = 0; j < k; ++j) loops.push_back(std::make_unique<default_mode_run>(one_encoded));
      for (int reaction = 0; reaction < 50; ++reaction) {
        std::map<std::string, int> inputs;
        for (int j = 0; j < k; ++j) inputs["i" + std::to_string(j)] = static_cast<int>(random() % 2);
        equations.react(inputs);
        for (int j = 0; j < k; ++j) {
          const std::string J = std::to_string(j);
          default_mode_run& loop = *loops[j];
          loop.react({{"i0", inputs["i" + J]}});
          const std::string where = std::to_string(k) + " loops, sequence " +
                                    std::to_string(sequence) + ", reaction " +
                                    std::to_string(reaction) + ", loop " + J;
          ASSERT_EQ(equations.value("o" + J), loop.emitted["o0"]) << where;
          for (int s : {1, 2}) {
            const std::string step = "X" + std::to_string(2 * j + s);
            ASSERT_EQ(equations.value(step + "next"), loop.steps["X" + std::to_string(s)])
                << where << ", " << step;
            equations.move(step, loop.steps["X" + std::to_string(s)]);
          }
        }
      }
    }
  }
}

}  // namespace
