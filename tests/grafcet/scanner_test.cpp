// The .gt scanner: tokens, longest match, echo of unmatched characters and
// the fatal error of a failing input stream.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "gt_test_util.h"
#include "utils/run_error.h"

namespace {

typedef std::vector<std::pair<int, std::string>> tokens;

// Token codes, as the parser numbers them.
enum {
  I_S = 258, DEUX_POINTS = 267, VIRGULE = 268, O_R = 269, A_N_D = 270, N_O_T = 271, P_R_E = 272,
  PAR_OUV = 273, PAR_FERM = 274, NAME = 275, NUMBER = 300, WORD = 301, STRING = 302, BOOL = 303,
  EVENT = 304
};

}  // namespace

TEST(GtScanner, EveryKeyword) {
  const char* const keywords[] = {
      "IS:", "NS:", "MS:", "BMS:", "EMS:", "ES:", "EIS:", "SES:", "SEIS:", ":", ",", "OR", "AND", "NOT",
      "PRE", "(", ")", "Name:", "Input:", "EndInput:", "Output:", "EndOutput:", "Step:", "EndStep:",
      "Action:", "EndAction:", "Transition:", "EndTransition:", "TO:", "FR:", "Line:", "EndLine:",
      "Link:", "EndLinkTable:", "BeginLink:", "Conv:", "Div:", "EndLink:", "Assertion:",
      "EndAssertion:", "IdentS:", "IdentT:", "12", "w1", "\"s\"", "bool", "event"};
  int code = 258;
  for (const char* keyword : keywords) {
    EXPECT_EQ(scan(keyword), (tokens{{code, keyword}})) << keyword;
    ++code;
  }
  EXPECT_EQ(code, 305);
}

TEST(GtScanner, OperatorsBracketsAndTheirOtherSpellings) {
  EXPECT_EQ(scan("or + and * not ! pre ["),
            (tokens{{O_R, "or"}, {O_R, "+"}, {A_N_D, "and"}, {A_N_D, "*"}, {N_O_T, "not"},
                    {N_O_T, "!"}, {P_R_E, "pre"}, {PAR_OUV, "["}}));
  EXPECT_EQ(scan("[0, 1]"), (tokens{{PAR_OUV, "["}, {NUMBER, "0"}, {VIRGULE, ","}, {NUMBER, "1"},
                                    {PAR_FERM, "]"}}));
  // Inside a string an operator is just text.
  EXPECT_EQ(scan("\"a OR b\""), (tokens{{STRING, "\"a OR b\""}}));
}

TEST(GtScanner, LongestMatchAndCase) {
  EXPECT_EQ(scan("Name:x"), (tokens{{NAME, "Name:"}, {WORD, "x"}}));
  EXPECT_EQ(scan("Name :x"), (tokens{{WORD, "Name"}, {DEUX_POINTS, ":"}, {WORD, "x"}}));
  EXPECT_EQ(scan("name:"), (tokens{{WORD, "name"}, {DEUX_POINTS, ":"}}));
  EXPECT_EQ(scan("boolean orange eventually"),
            (tokens{{WORD, "boolean"}, {WORD, "orange"}, {WORD, "eventually"}}));
  EXPECT_EQ(scan("IS:12"), (tokens{{I_S, "IS:"}, {NUMBER, "12"}}));
  EXPECT_EQ(scan("007 7a a_7"), (tokens{{NUMBER, "007"}, {WORD, "7a"}, {WORD, "a_7"}}));
}

TEST(GtScanner, UnmatchedCharactersAreEchoedAndSeparateTokens) {
  std::string echo;
  EXPECT_EQ(scan("-5", &echo), (tokens{{NUMBER, "5"}}));
  EXPECT_EQ(echo, "-");
  EXPECT_EQ(scan("1.5", &echo), (tokens{{NUMBER, "1"}, {NUMBER, "5"}}));
  EXPECT_EQ(echo, ".");
  EXPECT_EQ(scan("a\r\nb", &echo), (tokens{{WORD, "a"}, {WORD, "b"}}));
  EXPECT_EQ(echo, "\r");
  EXPECT_EQ(scan("# note / x", &echo), (tokens{{WORD, "note"}, {WORD, "x"}}));
  EXPECT_EQ(echo, "#/");
  EXPECT_EQ(scan(std::string("a\0b\xe9" "c", 5), &echo),
            (tokens{{WORD, "a"}, {WORD, "b"}, {WORD, "c"}}));
  EXPECT_EQ(echo, std::string("\0\xe9", 2));
}

TEST(GtScanner, Strings) {
  std::string echo;
  EXPECT_EQ(scan("\"\"", &echo), (tokens{{STRING, "\"\""}}));
  EXPECT_EQ(scan("\"a\\b (c) =1 : ~{}\"", &echo), (tokens{{STRING, "\"a\\b (c) =1 : ~{}\""}}));
  EXPECT_EQ(echo, "");
  // A minus sign cannot be inside a string: the quotes are echoed.
  EXPECT_EQ(scan("\"a-b\"", &echo), (tokens{{WORD, "a"}, {WORD, "b"}}));
  EXPECT_EQ(echo, "\"-\"");
  // Nor can a line end or a tab.
  EXPECT_EQ(scan("\"a\nb\"", &echo), (tokens{{WORD, "a"}, {WORD, "b"}}));
  EXPECT_EQ(echo, "\"\"");
  // An unterminated string.
  EXPECT_EQ(scan("\"abc", &echo), (tokens{{WORD, "abc"}}));
  EXPECT_EQ(echo, "\"");
}

TEST(GtScanner, EmptyInputEndsAtOnce) {
  std::string echo;
  EXPECT_EQ(scan("", &echo), tokens{});
  EXPECT_EQ(scan(" \t\n\n", &echo), tokens{});
  EXPECT_EQ(echo, "");
}

TEST(GtScanner, AVeryLongTokenGrowsTheBuffer) {
  const std::string word(100000, 'w');
  EXPECT_EQ(scan(" " + word + " 1"), (tokens{{WORD, word}, {NUMBER, "1"}}));
}

namespace {

// A stream buffer that fails on the first read, which turns the stream bad.
class failing_buffer : public std::streambuf {
 protected:
  int_type underflow() override { throw std::ios_base::failure("disk gone"); }
};

}  // namespace

// The scanner's fatal failure is thrown as the run's error, status 2, for
// the error stream; the process goes on.
TEST(GtScanner, AStreamTurningBadThrowsStatus2) {
  failing_buffer buffer;
  std::istream in(&buffer);
  std::ostringstream out;
  gtFlexLexer lexer(&in, &out);
  try {
    lexer.yylex();
    ADD_FAILURE() << "no error";
  } catch (const run_error& error) {
    EXPECT_EQ(error.text(), "input in flex scanner failed");
    EXPECT_EQ(error.status(), 2);
    EXPECT_EQ(error.line_ends(), 1);
    EXPECT_FALSE(error.in_message_box());
  }
  EXPECT_EQ(out.str(), "");
}
