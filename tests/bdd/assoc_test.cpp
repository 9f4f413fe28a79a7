// Variable association (equations variable = function) and the fixed-point
// report.
#include <sstream>

#include "bdd_test_util.h"

namespace {

// Tests the manager's record of equations that bind a variable to a function. Bdd_assoc_bdd_to_var
// records an equation, Bdd_follow_assoc expands a function through the recorded equations and
// writes a position, and Print_Fixes_Points writes a fixed-point report as text. The fixture adds
// w, x, y and z after the a, b and c of abc_test. Each test records equations in m and compares
// the results with functions built directly.
class assoc_test : public abc_test {
 protected:
  bdd w = m.New_var_last("w");
  bdd x = m.New_var_last("x");
  bdd y = m.New_var_last("y");
  bdd z = m.New_var_last("z");

  // The position is an output of the call, and the tests check it after each expansion.
  bdd follow(const bdd& f, int* position) { return m.Bdd_follow_assoc(f, position); }
  // Captures the report in a string so that the tests can compare it whole.
  std::string report(const bdd& f) {
    std::ostringstream os;
    m.Print_Fixes_Points(os, f);
    return os.str();
  }
};

}  // namespace

TEST_F(assoc_test, recorded_equations_are_substituted_both_ways) {
  int position = 0;
  m.Bdd_assoc_bdd_to_var(m.Bdd_and(x, z), y);
  // y's equation is recorded first and refers to x, so x = w must reach into it: following y gives
  // w and z, not x and z.
  m.Bdd_assoc_bdd_to_var(w, x);  // propagated into y's equation
  EXPECT_EQ(follow(y, &position), m.Bdd_and(w, z));
  EXPECT_EQ(position, -1);

  bddpp_manager other;
  bdd ow = other.New_var_last("w"), ox = other.New_var_last("x"), oy = other.New_var_last("y"),
      oz = other.New_var_last("z");
  other.Bdd_assoc_bdd_to_var(ow, ox);
  // The reverse order: x = w is already known when y's equation comes, and the result is the same.
  other.Bdd_assoc_bdd_to_var(other.Bdd_and(ox, oz), oy);  // expanded
  EXPECT_EQ(other.Bdd_follow_assoc(oy, &position), other.Bdd_and(ow, oz));
}

TEST_F(assoc_test, following_functions_and_free_variables) {
  int position = 0;
  EXPECT_EQ(follow(x, &position), x);  // never given an equation
  EXPECT_EQ(position, m.Index_var_by_name("x"));
  bdd f = m.Bdd_or(a, m.Bdd_and(b, z));
  EXPECT_EQ(follow(f, &position), f);
  EXPECT_EQ(position, m.Index_var_by_name("z"));          // the highest id of the support
  // The recorded function is complemented, and following y must substitute the complement, not the
  // plain a and b.
  m.Bdd_assoc_bdd_to_var(m.Bdd_not(m.Bdd_and(a, b)), y);  // a complemented function
  EXPECT_EQ(follow(m.Bdd_and(y, c), &position), m.Bdd_and(m.Bdd_not(m.Bdd_and(a, b)), c));
  EXPECT_EQ(position, m.Index_var_by_name("c"));
}

TEST_F(assoc_test, associations_survive_a_collection) {
  int position = 0;
  {
    bdd e = m.Bdd_and(m.Bdd_and(a, b), m.Bdd_xor(c, w));
    m.Bdd_assoc_bdd_to_var(e, y);
  }
  // No handle holds the equation's function any more, so the collection must keep it alive through
  // the record.
  m.Bdd_gc();
  bdd expected = m.Bdd_and(m.Bdd_and(a, b), m.Bdd_xor(c, w));
  EXPECT_EQ(follow(y, &position), expected);
}

TEST_F(assoc_test, reports) {
  // The equation x = x or a has x on both sides.
  m.Bdd_assoc_bdd_to_var(m.Bdd_or(x, a), x);  // refers to itself
  EXPECT_EQ(report(x), "\n  ==> two stability points : x'= a, x''= 1");
  m.Bdd_assoc_bdd_to_var(m.Bdd_and(m.Bdd_not(y), a), y);
  EXPECT_EQ(report(y), "\n  ==> oscillation on y  for a\n  ==> stabilisation when y = a'\n");
  m.Bdd_assoc_bdd_to_var(m.Bdd_and(w, m.Bdd_not(b)), z);
  EXPECT_EQ(report(z), "z = b'.w\n");
  EXPECT_EQ(report(m.Bdd_not(z)), "? = b + w'\n");
  // c has no equation: it is the self-referring variable met.
  EXPECT_EQ(report(m.Bdd_and(z, c)), "\n  ==> two stability points : c'= 0, c''= b'.w");
}

TEST_F(assoc_test, constants_and_non_variables) {
  // Constants given as variables: the following of x must be unaffected.
  m.Bdd_assoc_bdd_to_var(one, one);
  m.Bdd_assoc_bdd_to_var(zero, zero);
  int position = 0;
  EXPECT_EQ(follow(x, &position), x);
}
