// A small forest built from variable names and condition texts, and the
// evaluation of its equations on Boolean values of its variables.
#ifndef TOVK_TESTS_EQUATIONS_FOREST_FIXTURE_H
#define TOVK_TESTS_EQUATIONS_FOREST_FIXTURE_H

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "equations/Bddexpression.h"

// `text` with every "{key}" replaced by the number of that key.
inline std::string filled(std::string text, const std::map<std::string, long>& ids) {
  for (const auto& kv : ids) {
    std::string key = "{" + kv.first + "}";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key))
      text.replace(at, key.size(), std::to_string(kv.second));
  }
  return text;
}

// The function of a condition text over m's variables; a text that does not
// parse fails the test.
inline bdd parsed_condition(bddpp_manager* m, const std::string& text) {
  int priority = 0, error = 0;
  bdd result = m->Parse_expression(text, &priority, &error);
  EXPECT_EQ(error, 0) << text;
  return result;
}

class forest_fixture {
 public:
  forest_fixture() : wood(new Bddexpressionwood()) {}
  ~forest_fixture() { delete wood; }
  forest_fixture(const forest_fixture&) = delete;
  forest_fixture& operator=(const forest_fixture&) = delete;

  bddpp_manager* m() const { return wood->my_bdd_manager(); }

  // Declares the variables in this order (indices 0, 1, ...).
  void vars(const std::vector<std::string>& names) {
    for (const std::string& n : names) wood->New_var_last(n);
  }
  long index(const std::string& name) const { return m()->Index_var_by_name(name); }
  bdd f(const std::string& text) const { return parsed_condition(m(), text); }
  // name = text, held by the forest.
  Bddexpression* eq(const std::string& name, const std::string& text) {
    return new Bddexpression(name, wood, m()->Bdd_var_by_name(name), f(text), 0, 0);
  }
  Bddexpression* at(const std::string& name) const { return wood->exp_by_index(index(name)); }

  // The value of f under `values` (by variable position).
  int eval(const bdd& g, std::vector<int>& values) const {
    return m()->Bdd_eval_for_literal(g, values.data());
  }

  // Evaluates every equation in earliest-date order from the given values
  // of the variables without equation; false when an equation is left out of
  // the order.
  bool run(std::vector<int>& values) const {
    std::list<long> order = wood->earliest_sort();
    if (static_cast<long>(order.size()) != wood->exp_number()) return false;
    for (long i : order) values[i] = eval(wood->exp_by_index(i)->getExp(), values);
    return true;
  }

  Bddexpressionwood* wood;
};

#endif
