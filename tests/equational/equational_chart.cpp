/*
 * Reads a .gt chart, encodes it, and builds its equational automaton, stopping at the first stage
 * that fails. Those stages are reading, an equational refusal, generation, and loop breaking, and
 * after a failure `equations` stays empty. `trace` then runs the automaton on plain 0/1 values by
 * evaluating each equation's BDD in the wood's earliest_sort order. After each reaction it copies
 * every X<step>next into X<step>.
 */
#include "equational_chart.h"

#include <sstream>

equational_chart::equational_chart(const std::string& gt_path) : chart(read_chart(gt_path)) {
  if (!chart) return;
  encoded.reset(new tpen_BDD_fichier(chart.get()));
  if (!equational_refusal(*encoded).empty()) return;
  std::ostringstream log;
  equations.reset(genere_systeme_equationnel(*encoded, log));
  // make_sortable gives 1 only when every loop of equations was broken; an automaton whose loops
  // remain is dropped, so compiles() reports false.
  if (equations && equations->make_sortable(0, 0, log) != 1) equations.reset();
}

equational_chart::~equational_chart() = default;

std::vector<std::string> equational_chart::trace(const std::vector<std::string>& inputs,
                                                 const std::vector<std::string>& outputs,
                                                 const std::vector<std::string>& steps,
                                                 const std::vector<std::vector<int>>& sequence) const {
  // Dereferences `equations` unchecked, so trace needs compiles() to be true.
  bddpp_manager& m = *equations->manager_associe();
  Bddexpressionwood& wood = *equations->wood_associee();
  // One slot per manager variable, all starting at 0; the registers at indices 0..n-1 then take
  // their initial values.
  std::vector<int> values(static_cast<size_t>(m.nb_vars), 0);
  auto value_of = [&](const std::string& name) -> int& {
    return values[static_cast<size_t>(m.Index_var_by_name(name))];
  };
  for (int i = 0; i < equations->nb_state_vars(); ++i)
    values[static_cast<size_t>(i)] = equations->valeur_initiale_state_var(i);
  auto states = [&]() {
    std::string text = "S=";
    // Example: steps {"1","2"} with X1=1 and X2=0 give "S=10".
    for (const std::string& step : steps) text += value_of("X" + step) ? '1' : '0';
    return text;
  };
  std::vector<std::string> lines{states()};
  // Computed once; each equation comes after those it reads, so one pass per row settles every
  // variable.
  const std::list<long> order = wood.earliest_sort();
  for (const std::vector<int>& row : sequence) {
    // row[k] feeds inputs[k], so each row needs at least inputs.size() entries.
    for (size_t k = 0; k < inputs.size(); ++k) value_of(inputs[k]) = row[k];
    for (long i : order)
      values[static_cast<size_t>(i)] =
          m.Bdd_eval_for_literal(wood.exp_by_index(i)->getExp(), values.data());
    std::string line = "O=";
    for (const std::string& output : outputs) line += value_of(output) ? '1' : '0';
    // Done after the outputs are read, so "O=" shows this reaction and the registers shown after
    // it are the new state.
    for (const std::string& step : steps) value_of("X" + step) = value_of("X" + step + "next");
    lines.push_back(line + " " + states());
  }
  return lines;
}
