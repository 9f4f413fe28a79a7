// The default mode beside the equational one: the example charts where the
// two must agree (see modes_agree.h), and the explicit automaton of the
// default mode run one reaction at a time through its BDDs.
#ifndef TOVK_TESTS_EQUATIONAL_DEFAULT_MODE_H
#define TOVK_TESTS_EQUATIONAL_DEFAULT_MODE_H

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "automaton/FBA.h"
#include "compiler/tovk_search.h"
#include "tests/equational/modes_agree.h"
#include "tests/support/files.h"

// The example charts (file name, parsed chart) where the modes must agree.
inline std::vector<std::pair<std::string, std::unique_ptr<tpen_fichier>>> agreeing_examples() {
  std::vector<std::pair<std::string, std::unique_ptr<tpen_fichier>>> found;
  for (const std::string& file : files_ending_with(TOVK_EXAMPLES_DIR, ".gt")) {
    std::unique_ptr<tpen_fichier> parsed = read_chart(std::string(TOVK_EXAMPLES_DIR) + "/" + file);
    tpen_BDD_fichier encoded(parsed.get());
    if (modes_must_agree(encoded)) found.emplace_back(file, std::move(parsed));
  }
  return found;
}

// The default mode's explicit automaton, from its initial state: a
// reaction forces each step to 1, else to 0, else keeps it, and emits the
// actions whose emission condition holds.
class default_mode_run {
 public:
  explicit default_mode_run(tpen_BDD_fichier& chart) {
    std::ostringstream log;
    fba.reset(genere_FBA_symbolique(chart, log));
    values.assign(fba->get_manager()->nb_vars, 0);
    for (int i = 0; i < fba->get_state_variables_number(); ++i)
      values[index_of(fba->state_variable(i))] = fba->variable_initialy_true(i);
  }

  // One reaction; inputs missing from the map are 0.  Afterwards
  // `emitted` holds each action's value by name and `steps` each step's
  // next activity by the name of its state variable ("X<step>").
  void react(const std::map<std::string, int>& inputs) {
    bddpp_manager* m = fba->get_manager();
    for (int k = 0; k < fba->get_inputs_number(); ++k) {
      auto given = inputs.find(fba->input(k).my_name());
      values[index_of(fba->input_variable(k))] = given != inputs.end() ? given->second : 0;
    }
    const int n = fba->get_state_variables_number();
    std::vector<int> next(n);
    for (int i = 0; i < n; ++i) {
      if (m->Bdd_eval_for_literal(fba->forcing_to_1_of(i), values.data()) == 1)
        next[i] = 1;
      else if (m->Bdd_eval_for_literal(fba->forcing_to_0_of(i), values.data()) == 1)
        next[i] = 0;
      else
        next[i] = values[index_of(fba->state_variable(i))];
      values[index_of(fba->next_state_variable(i))] = next[i];
    }
    emitted.clear();
    for (int a = 0; a < fba->get_actions_number(); ++a)
      emitted[fba->action_name(a)] = m->Bdd_eval_for_literal(fba->emission(a), values.data());
    steps.clear();
    for (int i = 0; i < n; ++i) {
      steps[fba->state_name(i)] = next[i];
      values[index_of(fba->state_variable(i))] = next[i];
    }
  }

  std::map<std::string, int> emitted, steps;

 private:
  long index_of(const bdd& v) const { return fba->get_manager()->Index_var_by_bdd(v); }

  std::unique_ptr<FBA> fba;
  std::vector<int> values;
};

#endif
