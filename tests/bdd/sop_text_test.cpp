// Sum-of-products texts: operator words, name decorations, array cells and
// the Esterel and VHDL forms.
#include <sstream>

#include "bdd_test_util.h"

namespace {

// The worked example: (a and not b) or c, whose method-1 cover is the
// products a and not b, then c.
class sop_text_test : public abc_test {
 protected:
  bdd f = m.Bdd_or(m.Bdd_and(a, m.Bdd_not(b)), c);

  std::string sop(const char* or_word, const char* and_word, const char* neg_prefix,
                  const char* neg_suffix, const bdd& g, int method) {
    std::ostringstream os;
    m.Print_sop(or_word, and_word, neg_prefix, neg_suffix, os, g, method);
    std::string text = m.Print_sop_to_String(or_word, and_word, neg_prefix, neg_suffix, g, method);
    EXPECT_EQ(os.str(), text);
    return text;
  }
  std::string pref_suff(const char* or_word, const char* and_word, const char* neg_prefix,
                        const char* neg_suffix, const bdd& g, const char* prefix,
                        const char* suffix, int method) {
    std::ostringstream os;
    m.Print_sop_pref_suff(or_word, and_word, neg_prefix, neg_suffix, os, g, prefix, suffix, method);
    std::string text = m.Print_sop_to_String_pref_suff(or_word, and_word, neg_prefix, neg_suffix, g,
                                                       prefix, suffix, method);
    EXPECT_EQ(os.str(), text);
    return text;
  }
  std::string cat(const char* or_word, const char* and_word, const char* neg_prefix,
                  const char* neg_suffix, const bdd& g, const std::string& array, int method) {
    std::ostringstream os;
    m.Print_cat_sop(or_word, and_word, neg_prefix, neg_suffix, os, g, array, method);
    return os.str();
  }
  std::string product(const char* and_word, const char* neg_prefix, const char* neg_suffix,
                      const bdd& g, const char* prefix, const char* suffix) {
    std::ostringstream plain, decorated;
    m.Print_product(and_word, neg_prefix, neg_suffix, plain, g);
    EXPECT_EQ(plain.str(), m.Print_product_to_String(and_word, neg_prefix, neg_suffix, g));
    m.Print_product_pref_suff(and_word, neg_prefix, neg_suffix, decorated, g, prefix, suffix);
    std::string text =
        m.Print_product_to_String_pref_suff(and_word, neg_prefix, neg_suffix, g, prefix, suffix);
    EXPECT_EQ(decorated.str(), text);
    return text;
  }
  std::string cat_product(const char* and_word, const char* neg_prefix, const char* neg_suffix,
                          const bdd& g, const std::string& array) {
    std::ostringstream os;
    m.Print_cat_product(and_word, neg_prefix, neg_suffix, os, g, array);
    return os.str();
  }
};

}  // namespace

TEST_F(sop_text_test, worked_example) {
  EXPECT_EQ(sop(" or ", " and ", "not ", "", f, 1), "a and not b or c");
  EXPECT_EQ(sop(" + ", " . ", "!", "", f, 1), "a . !b + c");
  EXPECT_EQ(sop(" + ", ".", "", "'", f, 1), "a.b' + c");
  EXPECT_EQ(pref_suff(" || ", " && ", "!", "", f, "P_", "", 1), "P_a && !P_b || P_c");
  EXPECT_EQ(cat(" || ", " && ", "!", "", f, "X", 1), "X[0] && !X[1] || X[2]");
  EXPECT_EQ(m.Print_sop_to_ESTEREL_String(f, 1), "a and not b or c");
  EXPECT_EQ(m.Print_sop_to_VHDL_String(f, 1), "(a and not b) or (c)");
}

TEST_F(sop_text_test, constants_through_every_printer) {
  struct constant_case {
    bdd f;
    const char* text;
    const char* esterel;
    const char* vhdl;
  };
  const constant_case cases[] = {{zero, "0", "not tick", "'0'"}, {one, "1", "tick", "'1'"}};
  for (const constant_case& t : cases) {
    for (int method : {0, 1, 2}) {
      SCOPED_TRACE(std::string(t.text) + " method " + std::to_string(method));
      EXPECT_EQ(sop(" or ", " and ", "not ", "", t.f, method), t.text);
      EXPECT_EQ(pref_suff(" or ", " and ", "not ", "", t.f, "P_", "_S", method), t.text);
      EXPECT_EQ(cat(" or ", " and ", "not ", "", t.f, "X", method), t.text);
      EXPECT_EQ(m.Print_sop_to_ESTEREL_String(t.f, method), t.esterel);
      EXPECT_EQ(m.Print_sop_to_VHDL_String(t.f, method), t.vhdl);
    }
    EXPECT_EQ(product(" and ", "not ", "", t.f, "P_", "_S"), t.text);
    EXPECT_EQ(cat_product(" and ", "not ", "", t.f, "X"), t.text);
  }
}

TEST_F(sop_text_test, literal_decorations_and_order) {
  // A single positive variable: its name alone, in every form.
  EXPECT_EQ(sop(" or ", " and ", "not ", "", b, 0), "b");
  EXPECT_EQ(m.Print_sop_to_VHDL_String(b, 0), "b");
  EXPECT_EQ(m.Print_sop_to_ESTEREL_String(b, 0), "b");
  // Negation prefix before the name prefix, negation suffix after the name
  // suffix.
  bdd not_b = m.Bdd_not(b);
  EXPECT_EQ(pref_suff(" + ", " . ", "!", "", not_b, "P_", "", 0), "!P_b");
  EXPECT_EQ(pref_suff(" + ", " . ", "<", ">", not_b, "P_", "_S", 0), "<P_b_S>");
  // Products: literals by position, decorations passed on.
  bdd cube = m.Bdd_and(m.Bdd_and(c, m.Bdd_not(a)), b);
  EXPECT_EQ(product(" & ", "~", "", cube, "", ""), "~a & b & c");
  EXPECT_EQ(product(" & ", "~", "'", cube, "i.", "_v"), "~i.a_v' & i.b_v & i.c_v");
  EXPECT_EQ(cat_product(" && ", "!", "", cube, "X"), "!X[0] && X[1] && X[2]");
  // One product in the VHDL form: no brackets.
  EXPECT_EQ(m.Print_sop_to_VHDL_String(m.Bdd_and(a, not_b), 0), "a and not b");
  // Empty words are written as they are: two products run together.
  EXPECT_EQ(sop("", ".", "!", "", f, 1), "a.!bc");
  EXPECT_EQ(m.Max_number_of_terms(), 1000000);
}

TEST(sop_text, literals_stand_in_position_order_whatever_their_names) {
  bddpp_manager m;
  std::vector<bdd> v;
  for (const char* name : {"z", "y", "x", "w", "v", "u", "t", "s", "r", "q", "p", "o", "n"})
    v.push_back(m.New_var_last(name));
  // Built in the order of positions 5, 0, 2.
  bdd cube = m.Bdd_and(m.Bdd_and(v[5], m.Bdd_not(v[0])), v[2]);
  EXPECT_EQ(m.Print_product_to_String(" . ", "!", "", cube), "!z . x . u");
  EXPECT_EQ(m.Print_sop_to_String(" + ", " . ", "!", "", cube, 0), "!z . x . u");
  // Array cells ignore names: the variable at position 12 is X[12].
  std::ostringstream os;
  m.Print_cat_sop(" | ", " & ", "!", "", os, m.Bdd_or(v[12], m.Bdd_not(v[0])), "X", 1);
  EXPECT_EQ(os.str(), "X[12] | !X[0]");  // cover order: v12, then not v0
  // An inserted variable takes its position: positions, not creation ids.
  bdd first = m.New_var_before(v[0], "first");
  EXPECT_EQ(m.Print_sop_to_String(" + ", " . ", "!", "", m.Bdd_and(cube, first), 0),
            "first . !z . x . u");
  std::ostringstream cells;
  m.Print_cat_product(" & ", "!", "", cells, m.Bdd_and(cube, first), "X");
  EXPECT_EQ(cells.str(), "X[0] & !X[1] & X[3] & X[6]");
}

// A sum written onto a stream goes out in pieces once its text is long: the
// same text as the string, for every method, past several pieces.
TEST(sop_text, streamed_sums_match_the_strings) {
  bddpp_manager m;
  bdd parity = m.Bdd_zero();
  for (int v = 0; v < 13; ++v) {
    m.New_var_last("variable" + std::to_string(v));
    parity = m.Bdd_xor(parity, m.Bdd_var_by_index(v));
  }
  for (int method = 0; method <= 3; ++method) {
    const std::string text =
        m.Print_sop_to_String_pref_suff(" or ", " and ", "not ", "", parity, "p_", "_s", method);
    ASSERT_GT(text.size(), std::size_t(4) << 16);
    std::ostringstream os;
    m.Print_sop_pref_suff(" or ", " and ", "not ", "", os, parity, "p_", "_s", method);
    EXPECT_EQ(os.str(), text) << "method " << method;
  }
}
