// An equational automaton built by hand in a test: its groups of names
// (registers X<step> and X<step>next for the given steps), the registers'
// initial values, and equations given by functions of its manager.
//
//   built_automaton h({"a"}, {"o"}, {"1"}, {1});
//   h.eq("o", [](bddpp_manager& m) { return m.Bdd_var_by_name("X1"); });
//   LATEX_put(h.sorted(), os, 0, "m");
#ifndef TOVK_TESTS_EQUATIONAL_BUILT_AUTOMATON_H
#define TOVK_TESTS_EQUATIONAL_BUILT_AUTOMATON_H

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "equational/b_automaton.h"

struct built_automaton {
  using names = std::list<std::string>;
  built_automaton(names in, names out, names steps, std::vector<int> init, names locals = {}) {
    names state, next;
    for (const std::string& s : steps) state.push_back("X" + s), next.push_back("X" + s + "next");
    dec.reset(new b_autom_dec(state, next, in, out, locals));
    init.push_back(0);
    automaton.reset(new b_automaton(dec.get(), init.data(), bdd(), bdd()));
  }
  // name = f, f built from the variables by `make`.
  template <class Make>
  void eq(const std::string& name, Make make) {
    bddpp_manager& m = *automaton->manager_associe();
    new Bddexpression(automaton->wood_associee(), m.Bdd_var_by_name(name), make(m), 0, 0);
  }
  const b_automaton& sorted() {
    automaton->sort();
    return *automaton;
  }
  std::unique_ptr<b_autom_dec> dec;
  std::unique_ptr<b_automaton> automaton;
};

#endif
