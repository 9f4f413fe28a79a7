// Two-level netlists: BLIF .names tables, compiled Pelnor product tables and
// the general form shaped by seven strings.
#include <sstream>

#include "bdd_test_util.h"

namespace {

// Variables a, b, c and the output y (positions 0 to 3), numbered 3, 4, 5
// and 12 for the renaming forms.
class pla_test : public abc_test {
 protected:
  std::string blif(const bdd& g, int method) {
    std::ostringstream os;
    m.BLIF_print(os, y, g, method);
    return os.str();
  }
  std::string pnc(const bdd& g, int method) {
    std::ostringstream os;
    m.PNC_print(os, numbers, y, g, method);
    return os.str();
  }

  bdd y = m.New_var_last("y");
  long numbers[4] = {3, 4, 5, 12};
};

}  // namespace

TEST_F(pla_test, output_shapes) {
  bdd a_not_b = m.Bdd_and(a, m.Bdd_not(b));
  struct shape_case {
    const char* what;
    bdd g;
    int method;
    const char* blif;
    const char* pnc;
  };
  const shape_case cases[] = {
      {"a and not b", a_not_b, 0, ".names  a b y\n10 1\n", "3 4 12:\n1 0  1;\n"},
      {"constant 1", one, 0, ".names  y\n1\n", "12:\n1;\n"},
      {"constant 0", zero, 0, ".names  y\n0\n", "12:\n0;\n"},
      {"constant 0, method 1", zero, 1, ".names  y\n0\n", "12:\n0;\n"},
      {"one variable", a, 0, ".names  a y\n1 1\n", "3 12:\n1  1;\n"},
      // Method 0 covers a or c by a, then not a and c: "-" where a product
      // lacks a variable of the support.
      {"a or c", m.Bdd_or(c, a), 0, ".names  a c y\n1- 1\n01 1\n", "3 5 12:\n1 -  1,\n0 1  1;\n"},
      {"a or c, method 1", m.Bdd_or(c, a), 1, ".names  a c y\n1- 1\n-1 1\n",
       "3 5 12:\n1 -  1,\n- 1  1;\n"},
  };
  for (const shape_case& t : cases) {
    SCOPED_TRACE(t.what);
    EXPECT_EQ(blif(t.g, t.method), t.blif);
    EXPECT_EQ(pnc(t.g, t.method), t.pnc);
  }
}

TEST_F(pla_test, general_form) {
  // Every string where the format puts it, the name decorations on the
  // output too.
  bdd g = m.Bdd_or(m.Bdd_and(a, b), m.Bdd_not(c));
  std::ostringstream os;
  m.PLA_print_pref_suff(os, y, g, "<", ">", "HEAD ", "=\n", ";\n", ".\n", "|", 1);
  EXPECT_EQ(os.str(),
            "HEAD <a> <b> <c> <y>=\n"
            "1|1|-| 1;\n"
            "-|-|0| 1.\n");
  std::ostringstream renamed;
  m.PLA_print_pref_suff_with_renaming(renamed, y, g, "<", ">", "HEAD ", "=\n", ";\n", ".\n", "|", 1,
                                      numbers);
  EXPECT_EQ(renamed.str(),
            "HEAD <3> <4> <5> <12>=\n"
            "1|1|-| 1;\n"
            "-|-|0| 1.\n");
}

TEST_F(pla_test, output_without_variable) {
  // The output of a renaming table is the number of f's variable; a
  // constant f has none and writes its position instead of reading before
  // the table.
  std::ostringstream os;
  m.PNC_print(os, numbers, one, a, 0);
  EXPECT_EQ(os.str(), "3 -1:\n1  1;\n");
  std::ostringstream named;
  m.BLIF_print(named, zero, a, 0);
  EXPECT_EQ(named.str(), ".names  a 0\n1 1\n");
}
