/*
 * Checks expressions_checker, which accepts a tokenised expression built from declared operators
 * with an arity, bracket pairs and variable names, and returns 0 on success or a nonzero code.
 * Every test starts from the same small grammar made by small_checker. quiet_check runs check
 * under capture_stderr, so the per-token trace the checker writes to standard error stays out of
 * the test log. The Trace tests read that trace instead. The last test covers Stringtype, which
 * answers 2 for an integer text, 3 for a decimal one and 0 otherwise.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/capture_stderr.h"
#include "utils/Stringexp.h"

namespace {

// Infix + and *, prefix !, brackets ( ) and [ ], operands a and b.
expressions_checker small_checker() {
  expressions_checker checker;
  checker.add_operator("+", 2);
  checker.add_operator("*", 2);
  checker.add_operator("!", 1);
  checker.add_factor("(", ")");
  checker.add_factor("[", "]");
  checker.add_variable("a");
  checker.add_variable("b");
  return checker;
}

// The capture object lives until the return, so everything check writes to standard error while it
// runs is swallowed.
int32_t quiet_check(const expressions_checker& checker, const std::string& expression) {
  capture_stderr captured;
  return checker.check(expression);
}

}  // namespace

TEST(ExpressionChecker, Table) {
  const expressions_checker checker = small_checker();
  const struct {
    const char* expression;
    int32_t result;
  } cases[] = {
      {"a + b", 0},
      {"! a * ( b + a )", 0},
      {"a+b", 0},
      {"a ", 0},
      {"( a ]", 0},  // any closing word closes any opening word
      {"", 2},
      {"a +", 6},
      {"a + + b", 7},
      {"a b", 5},
      {"! ! a", 0},
      {"a ! b", 5},
      {"( a", 5},
      {"a )", 3},
      {"a ) b", 3},
      {"c", 3},
      {"( ( a ) ) * [ b ]", 0},
      {"( )", 5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(quiet_check(checker, c.expression), c.result) << '"' << c.expression << '"';
}

TEST(ExpressionChecker, TheFirstDeclarationOfAnOperatorDecidesItsArity) {
  expressions_checker checker = small_checker();
  // The second declaration of + with arity 1 changes nothing: "a + b" still passes and "+ a" fails
  // with 3. The ternary "-" is accepted neither infix nor prefix.
  checker.add_operator("+", 1);
  checker.add_operator("-", 3);
  EXPECT_EQ(quiet_check(checker, "a + b"), 0);
  EXPECT_EQ(quiet_check(checker, "+ a"), 3);
  EXPECT_EQ(quiet_check(checker, "a - b"), 5);
  EXPECT_EQ(quiet_check(checker, "- a"), 3);
}

TEST(ExpressionChecker, Trace) {
  const expressions_checker checker = small_checker();
  capture_stderr captured;
  EXPECT_EQ(checker.check("( a )"), 0);
  // The expected text pins the exact trace format, including the token "(" printed with no state
  // of its own and a final empty token that closes the expression.
  EXPECT_EQ(captured.text(), "tok=(tok=a state=2\ntok=) state=3\n state=2\ntok= state=3\n");
}

TEST(ExpressionChecker, TraceOfAnError) {
  const expressions_checker checker = small_checker();
  capture_stderr captured;
  EXPECT_EQ(checker.check("a +"), 6);
  EXPECT_EQ(captured.text(), "tok=a state=2\ntok=+ state=1\ntok= state=4\n");
}

TEST(ExpressionChecker, NumbersAreOperandsOnlyAfterAcceptNumbers) {
  expressions_checker checker = small_checker();
  // Before accept_numbers a numeral is not a declared operand, so "12" fails with 4.
  EXPECT_EQ(quiet_check(checker, "12"), 4);
  checker.accept_numbers();
  const struct {
    const char* expression;
    int32_t result;
  } cases[] = {
      {"12", 0},
      {"a + 12 * ( 3 )", 0},
      {"! 0", 0},
      // Brackets and prefix operators keep their role: "(" alone is unclosed.
      {"(", 4},
      {"a + (", 8},
      {"12 34", 7},
  };
  for (const auto& c : cases)
    EXPECT_EQ(quiet_check(checker, c.expression), c.result) << '"' << c.expression << '"';
}

TEST(ExpressionChecker, StringtypeTellsNumerals) {
  const struct {
    const char* text;
    int32_t kind;
  } cases[] = {
      {"12", 2}, {"-3", 2}, {"0", 2},  {"1.5", 3}, {"-0.25", 3}, {"", 0},
      {"(", 0},  {"a", 0},  {"1.", 0}, {".5", 0},  {"1x", 0},    {"-", 0},
  };
  // A sign is accepted only in front, and a decimal needs digits on both sides of the dot, so "1."
  // and ".5" give 0.
  for (const auto& c : cases) EXPECT_EQ(Stringtype(c.text), c.kind) << c.text;
}
