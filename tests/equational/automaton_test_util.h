// Helpers of the tests of composed automata.
//
// automaton_network: a reference simulator of equational automata, a network of
// automata run in lock-step, some inputs fed by outputs of the network
// through connectors, the others taken by name from the reaction's input
// values.  Every value is computed on demand from the equations' right
// members (no dates, no composition involved); a composed automaton is the
// network of one automaton.
#ifndef TOVK_TESTS_EQUATIONAL_AUTOMATON_TEST_UTIL_H
#define TOVK_TESTS_EQUATIONAL_AUTOMATON_TEST_UTIL_H

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "equational/b_automaton.h"

class automaton_network {
 public:
  explicit automaton_network(std::vector<b_automaton*> parts,
                             std::vector<b_automaton_connector> wires = {})
      : parts_(std::move(parts)), wires_(std::move(wires)) {
    for (b_automaton* a : parts_) {
      std::vector<int> s;
      for (int i = 0; i < a->nb_state_vars(); ++i) s.push_back(a->valeur_initiale_state_var(i));
      state_.push_back(s);
    }
  }

  // One reaction: every value from the current state and the inputs (0 for
  // an input not given), then the registers take their next values.
  void react(const std::map<std::string, int>& inputs) {
    inputs_ = inputs;
    values_.clear();
    for (b_automaton* a : parts_) values_.emplace_back(a->manager_associe()->nb_vars, -1);
    for (std::size_t p = 0; p < parts_.size(); ++p)
      for (long v = 0; v < static_cast<long>(values_[p].size()); ++v) value(p, v);
    for (std::size_t p = 0; p < parts_.size(); ++p) {
      const int n = parts_[p]->nb_state_vars();
      for (int i = 0; i < n; ++i) state_[p][i] = values_[p][n + i];
    }
  }

  // After a reaction: the OR of the free outputs of that name (as a
  // composition merges them); -1 when no part has such a free output.
  int output(const std::string& name) const {
    int result = -1;
    for (std::size_t p = 0; p < parts_.size(); ++p) {
      const b_automaton& a = *parts_[p];
      for (int k = 0; k < a.nb_outputs(); ++k)
        if (a.nom_output(k) == name && !output_wired(p, k))
          result = (result == 1 || values_[p][first_output(a) + k] == 1) ? 1 : 0;
    }
    return result;
  }
  // The value of variable `name` of part p in the last reaction.
  int value_of(std::size_t p, const std::string& name) const {
    return values_[p][parts_[p]->manager_associe()->Index_var_by_name(name)];
  }
  // The current value of register i of part p.
  int state(std::size_t p, int i) const { return state_[p][i]; }
  // Whether some value depended on itself.
  bool looped() const { return looped_; }

 private:
  static long first_output(const b_automaton& a) {
    return 2L * a.nb_state_vars() + a.nb_inputs();
  }
  bool output_wired(std::size_t p, int k) const {
    for (const b_automaton_connector& w : wires_)
      if (w.source_automaton == static_cast<int>(p) && w.source_output == k) return true;
    return false;
  }

  int value(std::size_t p, long v) {
    if (values_[p][v] >= 0) return values_[p][v];
    if (values_[p][v] == -2) {
      looped_ = true;
      return 0;
    }
    values_[p][v] = -2;
    const b_automaton& a = *parts_[p];
    const long n = a.nb_state_vars();
    int result = 0;
    Bddexpressionwood* wood = a.wood_associee();
    if (v < n) {
      result = state_[p][v];
    } else if (v >= 2 * n && v < 2 * n + a.nb_inputs()) {
      const int j = static_cast<int>(v - 2 * n);
      const b_automaton_connector* feeding = nullptr;  // the last wire into it
      for (const b_automaton_connector& w : wires_)
        if (w.target_automaton == static_cast<int>(p) && w.target_input == j) feeding = &w;
      if (feeding) {
        std::size_t s = feeding->source_automaton;
        result = value(s, first_output(*parts_[s]) + feeding->source_output);
      } else {
        auto given = inputs_.find(a.nom_input(j));
        result = given == inputs_.end() ? 0 : given->second;
      }
    } else if (v < wood->Nb_bdd_vars() && wood->Exp_table()[v]) {
      const Bddexpression& e = *wood->Exp_table()[v];
      for (long u : e.getDependances()) value(p, u);
      result = a.manager_associe()->Bdd_eval_for_literal(e.getExp(), values_[p].data());
    }
    values_[p][v] = result;
    return result;
  }

  std::vector<b_automaton*> parts_;
  std::vector<b_automaton_connector> wires_;
  std::vector<std::vector<int>> state_;
  std::vector<std::vector<int>> values_;
  std::map<std::string, int> inputs_;
  bool looped_ = false;
};

// An automaton written by hand: its five name groups, its registers'
// initial values, its equations as "variable", "expression text" pairs
// (created in that order) and, when not empty, the texts of its assertion
// and invariant (unset otherwise).
struct automaton_sketch {
  std::list<std::string> state, next, inputs, outputs, locals;
  std::vector<int> init;
  std::vector<std::pair<std::string, std::string>> equations;
  std::string assertion{}, invariant{};
};

// The function of an expression text over the names of m.
inline bdd parsed(bddpp_manager* m, const std::string& text) {
  int priority = 0, error = 0;
  bdd f = m->Parse_expression(text, &priority, &error);
  EXPECT_EQ(error, 0) << text;
  return f;
}

inline std::unique_ptr<b_automaton> build(automaton_sketch h) {
  b_autom_dec dec(h.state, h.next, h.inputs, h.outputs, h.locals);
  bddpp_manager* m = dec.manager_associe();
  for (auto& [name, text] : h.equations)
    new Bddexpression(dec.wood_associee(), m->Bdd_var_by_name(name), parsed(m, text), 0, 0);
  h.init.resize(h.state.size(), 0);
  bdd assertion = h.assertion.empty() ? bdd() : parsed(m, h.assertion);
  bdd invariant = h.invariant.empty() ? bdd() : parsed(m, h.invariant);
  return std::make_unique<b_automaton>(&dec, h.init.data(), assertion, invariant);
}

// Whether the variable `name` of a has an equation whose right member is
// the function of `text` (over a's names).
inline ::testing::AssertionResult defined_as(b_automaton& a, const std::string& name,
                                             const std::string& text) {
  bddpp_manager* m = a.manager_associe();
  Bddexpression* e = a.wood_associee()->exp_by_bddname(name);
  if (!e) return ::testing::AssertionFailure() << name << " has no equation";
  bdd expected = parsed(m, text);
  if (m->Bdd_equiv(e->getExp(), expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << name << " = " << m->Print_sop_to_String(" | ", " & ", "!", "", e->getExp(), 1)
         << ", not " << text;
}

#endif
