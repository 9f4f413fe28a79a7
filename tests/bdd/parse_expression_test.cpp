// The textual expression parser: functions, priorities, error flags and the
// exact error-stream texts.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bdd/parse_exp_bdd.h"
#include "bdd_test_util.h"

namespace {

struct parse_outcome {
  bdd f;
  int priority;
  int error;
  std::string messages;
};

// Adds a variable named "10" to the fixture's a, b and c, giving four variables in all, as the
// count after the refusals checks. A run of digits is then read as a name: "10" gives this
// variable, while "1" gives the constant one.
class parse_test : public abc_test {
 protected:
  // Priority and error start at -99, so a value that is still -99 after the call shows that
  // Parse_expression never wrote it. The stderr capture covers only the parse, and its text is
  // read before the capture is destroyed on return.
  parse_outcome parse(const std::string& text, parse_order order = parse_order::text) {
    parse_outcome out;
    capture_stderr err;
    out.priority = -99;
    out.error = -99;
    out.f = m.Parse_expression(text, &out.priority, &out.error, order);
    out.messages = err.text();
    return out;
  }
  bdd ten = m.New_var_last("10");
};

// Builds the closing line that every refusal reaching the grammar writes after its first message,
// with the whole text quoted.
std::string parsing_error(const std::string& text) {
  return "PARSING ERROR about expression: \"" + text + "\"\n";
}

}  // namespace

TEST_F(parse_test, accepted_texts_give_their_functions) {
  struct row {
    const char* text;
    std::function<bdd()> expected;
  };
  // The rows show the priorities: "and" binds tighter than "or" and "or" binds tighter than "xor".
  // "xor" and "xnor" group from the left, so "a xnor b XOR c" is (a xnor b) xor c. Leading and
  // trailing blanks are dropped, and round and square brackets pair with each other freely. The
  // expected functions are lambdas, so each one is built only when it is compared, after its
  // parse.
  const row rows[] = {
      {"a", [&] { return a; }},
      {" a", [&] { return a; }},
      {"a ", [&] { return a; }},
      {"a   ", [&] { return a; }},
      {"a and b or c", [&] { return m.Bdd_or(m.Bdd_and(a, b), c); }},
      {"a or b and c", [&] { return m.Bdd_or(a, m.Bdd_and(b, c)); }},
      {"a or b xor c", [&] { return m.Bdd_xor(m.Bdd_or(a, b), c); }},
      {"a xor b and c", [&] { return m.Bdd_xor(a, m.Bdd_and(b, c)); }},
      {"a xnor b XOR c", [&] { return m.Bdd_xor(m.Bdd_xnor(a, b), c); }},
      {"not a and b", [&] { return m.Bdd_and(m.Bdd_not(a), b); }},
      {"not not a", [&] { return a; }},
      {"a.b", [&] { return m.Bdd_and(a, b); }},
      {"a&b", [&] { return m.Bdd_and(a, b); }},
      {"a AND b", [&] { return m.Bdd_and(a, b); }},
      {"a+b", [&] { return m.Bdd_or(a, b); }},
      {"a|b", [&] { return m.Bdd_or(a, b); }},
      {"a OR b", [&] { return m.Bdd_or(a, b); }},
      {"!a", [&] { return m.Bdd_not(a); }},
      {"~a", [&] { return m.Bdd_not(a); }},
      {"NOT a", [&] { return m.Bdd_not(a); }},
      {"( a ] or [ b )", [&] { return m.Bdd_or(a, b); }},
      {"([a)]", [&] { return a; }},
      {"!(a+b).c", [&] { return m.Bdd_and(m.Bdd_not(m.Bdd_or(a, b)), c); }},
      {"0", [&] { return zero; }},
      {"1", [&] { return one; }},
      {"not 1", [&] { return zero; }},
      {"10", [&] { return ten; }},
      {"10 and 1", [&] { return ten; }},
  };
  // Each text is run through both orders, and both must give the same function. With no prefix the
  // priority is 0, the flag is 0 and nothing is written to stderr.
  for (parse_order order : {parse_order::text, parse_order::bottom_up})
    for (const row& r : rows) {
      parse_outcome out = parse(r.text, order);
      EXPECT_EQ(out.f, r.expected()) << r.text;
      EXPECT_EQ(out.priority, 0) << r.text;
      EXPECT_EQ(out.error, 0) << r.text;
      EXPECT_EQ(out.messages, "") << r.text;
    }
}

TEST_F(parse_test, priority_prefix) {
  // Blanks and leading zeros are accepted inside the brackets, and the names "other" and "default"
  // give -1. "<00>" gives 0 even though "<0>" is refused among the refusals. 4294967297 is 2^32 +
  // 1 and reads as 1.
  const std::pair<const char*, int> rows[] = {
      {"<1>a", 1},        {"< 7 > a", 7}, {"<007>a", 7},        {"<other> a", -1},
      {"<default>a", -1}, {"<00>a", 0},   {"<4294967297>a", 1},
  };
  for (const auto& r : rows) {
    parse_outcome out = parse(r.first);
    EXPECT_EQ(out.f, a) << r.first;
    EXPECT_EQ(out.priority, r.second) << r.first;
    EXPECT_EQ(out.error, 0) << r.first;
    EXPECT_EQ(out.messages, "") << r.first;
  }
}

// Every refusal: constant 0, priority 0, flag 1, and the messages in order.
TEST_F(parse_test, refused_texts_write_their_messages) {
  // The tokens listed after an unclosed bracket. TOKEN_AND is not among them.
  const std::string closing_expected =
      ", expecting TOKEN_OR or TOKEN_XOR or TOKEN_XNOR or TOKEN_PAR_FERMANTE\n";
  // Three rows, the two bracket mismatches and the "/" character, write a single line with no
  // closing parsing_error line. Every other refusal writes its first message, which is either the
  // grammar's "syntax error" or a name or priority message, followed by parsing_error.
  const std::pair<std::string, std::string> rows[] = {
      {"(a]", "PARSING ERROR about expression: \"(a]\": bad parenthesing!\n"},
      {"((a)", "PARSING ERROR about expression: \"((a)\": bad parenthesing!\n"},
      {"a/b", "PARSING ERROR about expression: \"a/b\": / char detection!\n"},
      {"[a", "syntax error, unexpected $end" + closing_expected + parsing_error("[a")},
      {"( a b )",
       "syntax error, unexpected TOKEN_STRING" + closing_expected + parsing_error("( a b )")},
      {"a and", "syntax error, unexpected $end\n" + parsing_error("a and")},
      {"not", "syntax error, unexpected $end\n" + parsing_error("not")},
      {"( )", "syntax error, unexpected TOKEN_PAR_FERMANTE\n" + parsing_error("( )")},
      {"a and and b", "syntax error, unexpected TOKEN_AND\n" + parsing_error("a and and b")},
      // Tokens after a complete expression.
      {"a b", "syntax error, unexpected TOKEN_STRING, expecting $end\n" + parsing_error("a b")},
      {"a b c", "syntax error, unexpected TOKEN_STRING, expecting $end\n" + parsing_error("a b c")},
      {"a And b",
       "syntax error, unexpected TOKEN_STRING, expecting $end\n" + parsing_error("a And b")},
      {"a (b)",
       "syntax error, unexpected TOKEN_PAR_OUVRANTE, expecting $end\n" + parsing_error("a (b)")},
      {"a ) (",
       "syntax error, unexpected TOKEN_PAR_FERMANTE, expecting $end\n" + parsing_error("a ) (")},
      {"a not b",
       "syntax error, unexpected TOKEN_NOT, expecting $end\n" + parsing_error("a not b")},
      {"(a) 1", "syntax error, unexpected TOKEN_ONE, expecting $end\n" + parsing_error("(a) 1")},
      // Priorities.
      {"<0>a", "parsing error in expression: \"0\" is not a correct priority value ...\n" +
                   parsing_error("<0>a")},
      {"<-1>a", "parsing error in expression: name \"-\" is not a correct priority value ...\n" +
                    parsing_error("<-1>a")},
      {"<1a", "parsing error in expression: name \"1a\" is not a correct priority value ...\n" +
                  parsing_error("<1a")},
      {"<>a",
       "syntax error, unexpected TOKEN_SUP, expecting TOKEN_STRING or TOKEN_ZERO or "
       "TOKEN_ONE\n" +
           parsing_error("<>a")},
      {"<1 a",
       "syntax error, unexpected TOKEN_STRING, expecting TOKEN_SUP\n" + parsing_error("<1 a")},
      {"<1>", "syntax error, unexpected $end\n" + parsing_error("<1>")},
      {"<1><2>a", "syntax error, unexpected TOKEN_INF\n" + parsing_error("<1><2>a")},
      // Names that no variable bears, the one-blank token included.
      {"zz",
       "parsing error in expression: name \"zz\" not identificated ...\n" + parsing_error("zz")},
      {"a and zz", "parsing error in expression: name \"zz\" not identificated ...\n" +
                       parsing_error("a and zz")},
      {"   ",
       "parsing error in expression: name \" \" not identificated ...\n" + parsing_error("   ")},
      {"a and  ", "parsing error in expression: name \" \" not identificated ...\n" +
                      parsing_error("a and  ")},
      {"And",
       "parsing error in expression: name \"And\" not identificated ...\n" + parsing_error("And")},
      // Names that are not operators: digits, letters and "_" or "@" in a run,
      // any other character alone (a tab included).
      {"01", "parsing error in expression: name \"01\" not identificated ...\n" +
                 parsing_error("01")},
      {"a and $", "parsing error in expression: name \"$\" not identificated ...\n" +
                      parsing_error("a and $")},
      {"\t", "parsing error in expression: name \"\t\" not identificated ...\n" +
                  parsing_error("\t")},
      {"a_b@c", "parsing error in expression: name \"a_b@c\" not identificated ...\n" +
                    parsing_error("a_b@c")},
  };
  // Each refusal, under either order, must overwrite the -99 sentinels with priority 0 and flag 1.
  for (parse_order order : {parse_order::text, parse_order::bottom_up})
    for (const auto& r : rows) {
      parse_outcome out = parse(r.first, order);
      EXPECT_EQ(out.f, zero) << r.first;
      EXPECT_EQ(out.priority, 0) << r.first;
      EXPECT_EQ(out.error, 1) << r.first;
      EXPECT_EQ(out.messages, r.second) << r.first;
    }
  // The names in the refused texts, such as "zz", "And" or "$", added no variable to the manager.
  EXPECT_EQ(m.nb_vars, 4);  // no refusal created a variable
  // The global parser pointer is left null after all the refusals.
  EXPECT_EQ(pexp_bdd_parser, nullptr);
}

// An empty text gives zero with flag 0. A text of blanks, by contrast, is refused as the one-blank
// name.
TEST_F(parse_test, empty_text_is_zero_without_message) {
  parse_outcome out = parse("");
  EXPECT_EQ(out.f, zero);
  EXPECT_EQ(out.priority, 0);
  EXPECT_EQ(out.error, 0);
  EXPECT_EQ(out.messages, "");
}

TEST_F(parse_test, deep_nesting_grows_the_stack_then_reports_exhaustion) {
  // 3000 pairs of round brackets still parse to a.
  std::string deep = std::string(3000, '(') + "a" + std::string(3000, ')');
  parse_outcome out = parse(deep);
  EXPECT_EQ(out.f, a);
  EXPECT_EQ(out.error, 0);

  std::string negations;
  // 12000 "! " negations go past the parser's stack. This gives flag 2 and the "memory exhausted"
  // line, followed by the usual closing line.
  for (int i = 0; i < 12000; ++i) negations += "! ";
  out = parse(negations + "a");
  EXPECT_EQ(out.f, zero);
  EXPECT_EQ(out.error, 2);
  EXPECT_EQ(out.messages, "memory exhausted\n" + parsing_error(negations + "a"));

  // A long flat text is read in one pass.
  std::string flat = "a";
  // The text is "a.c or b.c or b ... .c or b", ending with " or b" since i = 99999 is odd. Its
  // value is (a and c) or (b and c) or b, which reduces to (a and c) or b.
  for (int i = 0; i < 100000; ++i) flat += i % 2 ? " or b" : ".c";
  out = parse(flat);
  EXPECT_EQ(out.f, m.Bdd_or(m.Bdd_and(a, c), b));
  EXPECT_EQ(out.error, 0);

  // 12000 nested square brackets also run out of stack with flag 2, while 3000 round pairs
  // succeed.
  std::string brackets = std::string(12000, '[') + "a" + std::string(12000, ']');
  out = parse(brackets);
  EXPECT_EQ(out.error, 2);
  EXPECT_EQ(out.f, zero);
}

// Operations run in the order of the text: the same operations by hand in a
// twin manager create the same nodes with the same global ids.
TEST(parse_expression, creates_nodes_in_the_order_of_the_text) {
  bddpp_manager parsed, by_hand;
  std::vector<bdd> v;
  for (const char* name : {"a", "b", "c", "d"}) {
    parsed.New_var_last(name);
    v.push_back(by_hand.New_var_last(name));
  }
  int priority = 0, error = 0;
  // Going by the priorities, the text reads ((a and c) or (not (b xor d) and c)) xnor (a and d),
  // which is the sequence of calls built by hand below.
  bdd f = parsed.Parse_expression("a and c or not (b xor d) and c xnor a.d", &priority, &error);
  ASSERT_EQ(error, 0);
  bddpp_manager& h = by_hand;
  bdd left = h.Bdd_or(h.Bdd_and(v[0], v[2]), h.Bdd_and(h.Bdd_not(h.Bdd_xor(v[1], v[3])), v[2]));
  bdd g = h.Bdd_xnor(left, h.Bdd_and(v[0], v[3]));
  // Equal node totals, plus the same global id and link on the result, show that both managers
  // created their nodes in the same sequence.
  EXPECT_EQ(parsed.Bdd_total_size(), by_hand.Bdd_total_size());
  EXPECT_EQ(f.node()->global_id, g.node()->global_id);
  EXPECT_EQ(f.link_type(), g.link_type());
}

namespace {

// A random text over the names, with every operator, brackets, constants
// and priorities, nested at most `depth` deep.
std::string random_text(std::mt19937& rng, const std::vector<std::string>& names, int depth) {
  // Word operators carry their own blanks so that they stay apart from the names, while the symbol
  // forms need none.
  const char* const binary[] = {" and ", ".", " & ", " or ", "+", " | ", " xor ", " xnor "};
  std::uniform_int_distribution<int> pick(0, 9);
  // At depth 0 only kinds 0 to 2, the leaf forms, can be drawn, which ends the recursion. With
  // depth 3, brackets and runs nest at most three deep.
  const int kind = depth == 0 ? pick(rng) % 3 : pick(rng);
  if (kind == 0) return names[rng() % names.size()];
  // One draw in four gives a constant, "1" or "0" with equal chance, and otherwise a name.
  if (kind == 1) return rng() % 4 == 0 ? (rng() % 2 ? "1" : "0") : names[rng() % names.size()];
  if (kind == 2) return "not " + names[rng() % names.size()];
  if (kind == 3) return "(" + random_text(rng, names, depth - 1) + ")";
  if (kind == 4) return "!(" + random_text(rng, names, depth - 1) + ")";
  // A run of 2 to 6 operands, the operators drawn at random.
  std::string text = random_text(rng, names, depth - 1);
  // The operands are joined without brackets, so the parser's priorities alone decide how the run
  // groups.
  const int operands = 2 + static_cast<int>(rng() % 5);
  for (int k = 1; k < operands; ++k)
    text += binary[rng() % 8] + random_text(rng, names, depth - 1);
  return text;
}

}  // namespace

// Both orders give the same function and priority for every text: runs of
// "and" and "or" mixed with "xor", "xnor", brackets, negations and
// constants, the names in any order against the variable order.
TEST(parse_expression, bottom_up_order_gives_the_function_of_the_text_order) {
  bddpp_manager m;
  std::vector<std::string> names;
  // The names are drawn from a list whose order differs from the order the variables are created
  // in (a to f), so the texts name variables against the variable order.
  for (const char* name : {"e", "b", "f", "a", "d", "c"}) names.push_back(name);
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) m.New_var_last(name);
  std::mt19937 rng(35);
  for (int round = 0; round < 400; ++round) {
    std::string text = random_text(rng, names, 3);
    // Every fifth text gets the prefix "<round+1>". The value is at least 1, so the refused "<0>"
    // never appears.
    if (round % 5 == 0) text = "<" + std::to_string(round + 1) + "> " + text;
    int priority_text = 0, error_text = 0, priority_up = 0, error_up = 0;
    const bdd by_text = m.Parse_expression(text, &priority_text, &error_text);
    const bdd bottom_up =
        m.Parse_expression(text, &priority_up, &error_up, parse_order::bottom_up);
    // The text order must accept every generated text. The bottom-up result is then compared on
    // flag, priority and function.
    ASSERT_EQ(error_text, 0) << text;
    EXPECT_EQ(error_up, 0) << text;
    EXPECT_EQ(priority_up, priority_text) << text;
    EXPECT_EQ(bottom_up, by_text) << text;
  }
}

// A run of n literals makes one node per literal whatever order the text
// names them in, where the text order rebuilds the part below each new
// literal: the receptivity "c_j and not c_0 ... and not c_(j-1)" of an
// alternative among many.
TEST(parse_expression, bottom_up_runs_make_a_node_per_literal) {
  // There are n = 200 variables, c_0 to c_199. The text is "c_199 op not c_0 op not c_1 ... op not
  // c_198", a run of n literals.
  const int n = 200;
  for (const char* op : {" and ", " or "}) {
    bddpp_manager text_order, bottom_up;
    for (int i = 0; i < n; ++i) {
      text_order.New_var_last("c_" + std::to_string(i));
      bottom_up.New_var_last("c_" + std::to_string(i));
    }
    std::string text = "c_" + std::to_string(n - 1);
    for (int i = 0; i < n - 1; ++i) text += op + std::string("not c_") + std::to_string(i);
    int priority = 0, error = 0;
    // Both managers were given the same 200 variables, so this count serves as the base for both
    // of them.
    const long before = bottom_up.Bdd_total_size();
    bdd f = bottom_up.Parse_expression(text, &priority, &error, parse_order::bottom_up);
    ASSERT_EQ(error, 0);
    // In bottom-up order the run adds exactly n - 1 = 199 nodes.
    EXPECT_EQ(bottom_up.Bdd_total_size() - before, n - 1) << op;
    // Both orders end with a graph of the same size.
    EXPECT_EQ(bottom_up.Bdd_size(f), text_order.Bdd_size(
                                          text_order.Parse_expression(text, &priority, &error)))
        << op;
    // The text order makes the chain below each literal anew.
    EXPECT_GT(text_order.Bdd_total_size() - before, n * (n - 1) / 4) << op;
  }
}
