// A small equational automaton written by hand: its groups of names, its
// equations as condition texts, and the checks that its reactions need.
#ifndef TOVK_TESTS_EQUATIONAL_HAND_AUTOMATON_H
#define TOVK_TESTS_EQUATIONAL_HAND_AUTOMATON_H

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "equational/b_automaton.h"
#include "tests/equations/forest_fixture.h"

class hand_automaton {
 public:
  using names = std::list<std::string>;

  // Registers named by `state` (next states "<name>next"), with their
  // initial values; assertion and invariant the constant true.
  hand_automaton(names state, names inputs, names outputs, names locals, std::vector<int> init) {
    names next;
    for (const std::string& s : state) next.push_back(s + "next");
    b_autom_dec dec(state, next, inputs, outputs, locals);
    bdd one = dec.manager_associe()->Bdd_one();
    init.resize(state.size() + 1);
    a = std::make_unique<b_automaton>(&dec, init.data(), one, one);
  }

  bddpp_manager* m() const { return a->manager_associe(); }
  long index(const std::string& name) const { return m()->Index_var_by_name(name); }
  bdd f(const std::string& text) const { return parsed_condition(m(), text); }
  // name = text, user type 0 as the compilation leaves it.
  void eq(const std::string& name, const std::string& text) {
    new Bddexpression(name, a->wood_associee(), m()->Bdd_var_by_name(name), f(text), 0, 0);
  }
  // The right member of name's equation as a text; "-" without equation.
  std::string text(const std::string& name) const {
    Bddexpression* e = a->wood_associee()->exp_by_index(index(name));
    return e ? m()->Print_sop_to_String(" + ", ".", "!", "", e->getExp(), 1) : "-";
  }
  std::string sop(const bdd& g) const { return m()->Print_sop_to_String(" + ", ".", "!", "", g, 1); }

  std::unique_ptr<b_automaton> a;
};

// A random sum of one to three products of one to three literals over
// `vars`, as a condition text.
inline std::string random_sum(std::mt19937& random, const std::vector<std::string>& vars) {
  std::string text;
  const int products = 1 + static_cast<int>(random() % 3);
  for (int p = 0; p < products; ++p) {
    text += p ? " | (" : "(";
    const int literals = 1 + static_cast<int>(random() % 3);
    for (int l = 0; l < literals; ++l)
      text += std::string(l ? " & " : "") + (random() % 2 ? "!" : "") + vars[random() % vars.size()];
    text += ")";
  }
  return text;
}

#endif
