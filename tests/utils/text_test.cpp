/*
 * Tests the substring, case, substitution and trimming helpers of Stringpp.h, mostly through
 * tables of input and expected output. The tables show how out-of-range and negative counts and
 * positions are clamped, and which bytes the case functions change or drop. They also show how
 * substitute_token, which matches only whole identifier tokens, differs from substitute_string.
 */
#include <gtest/gtest.h>

#include <string>

#include "utils/Stringpp.h"

TEST(Substrings, BeforeAfterAt) {
  const std::string s = "hello";
  const struct {
    int count;
    const char* text;
  } before[] = {{3, "hel"}, {0, ""}, {-1, ""}, {10, "hello"}, {5, "hello"}};
  // The first count characters are taken: a negative count gives an empty string, and a count past
  // the end gives the whole string.
  for (const auto& c : before) EXPECT_EQ(my_before(s, c.count), c.text) << c.count;

  const struct {
    int position;
    const char* text;
  } after[] = {{0, "hello"}, {2, "llo"}, {5, ""}, {9, ""}, {-3, "hello"}};
  // The position is zero-based, and a negative position counts as 0.
  for (const auto& c : after) EXPECT_EQ(my_after(s, c.position), c.text) << c.position;

  const struct {
    int from, to;
    const char* text;
  } at[] = {{1, 3, "el"}, {1, 10, "ello"}, {3, 3, ""}, {4, 2, ""}, {7, 9, ""}, {-2, 2, "he"}};
  // Characters run from `from` up to, but not including, `to`, clamped to the string; from >= to
  // gives an empty string.
  for (const auto& c : at) EXPECT_EQ(my_at(s, c.from, c.to), c.text) << c.from << " " << c.to;
}

TEST(Case, AsciiLettersOnlyAndAccentFolding) {
  // downcase and upcase change only ASCII letters, and upcase drops bytes above 127. upcase_accent
  // maps some of those bytes, such as 0xE9, 0xE8 and 0x8C, to plain capitals and drops others,
  // such as 0xEE and 0xC9.
  EXPECT_EQ(downcase("\xC9T\xC9 ABC"), "\xC9t\xC9 abc");
  EXPECT_EQ(upcase("\xE9l\xE8ve"), "LVE");
  EXPECT_EQ(upcase("a1_z@["), "A1_Z@[");
  EXPECT_EQ(upcase_accent("\xE9l\xE8ve"), "ELEVE");
  EXPECT_EQ(upcase_accent("No\xEBl"), "NOL");
  EXPECT_EQ(upcase_accent("\xE0 \xE7"), "A C");
  EXPECT_EQ(upcase_accent("\xEA\xE2\xF4"), "EAO");
  EXPECT_EQ(upcase_accent("\x8C"), "I");
  EXPECT_EQ(upcase_accent("\xEE"), "");
  EXPECT_EQ(upcase_accent("\xC9"), "");  // accented capitals are dropped

  EXPECT_EQ(ctoS('x'), "x");
  // A NUL character still gives a one-character string.
  EXPECT_EQ(ctoS('\0'), std::string(1, '\0'));
}

TEST(Substitution, OfACharacter) {
  EXPECT_EQ(substitute_char("a.b.c", '.', '_'), "a_b_c");
  // The replacement may be a char or a string; the empty string deletes the character.
  EXPECT_EQ(substitute_char("\"x\" and \"y\"", '"', ""), "x and y");
  EXPECT_EQ(substitute_char("a\\b\\c", '\\', "/"), "a/b/c");
  EXPECT_EQ(substitute_char("a-b", '-', "<->"), "a<->b");
  EXPECT_EQ(substitute_char("", 'a', 'b'), "");
}

TEST(Substitution, OfATokenAndOfAString) {
  const struct {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* by_token;
    const char* by_string;
  } cases[] = {
      {"ab", "ab", "X", "X", "X"},
      {"ab ab", "ab", "X", "X X", "X X"},
      {"abab", "ab", "X", "abab", "XX"},
      {"xab", "ab", "X", "xab", "xX"},
      {"ab_1", "ab", "X", "ab_1", "X_1"},
      {"(ab)", "ab", "X", "(X)", "(X)"},
      {"ab+ab", "ab", "X", "X+X", "X+X"},
      {"xx", "x", "y", "xx", "yy"},
      {"x1 x x", "x", "y", "x1 y y", "y1 y y"},
      {"a + b", "+", "-", "a - b", "a - b"},
      {"a++b", "+", "-", "a++b", "a--b"},
      {"aaa", "aa", "X", "aaa", "Xa"},
      {"", "ab", "X", "", ""},
      {"@ab ab@", "ab", "X", "@ab ab@", "@X X@"},
      {"a b", "a", "a a", "a a b", "a a b"},  // replacements are not searched again
      {"\xE9" "ab", "ab", "X", "\xE9X", "\xE9X"},  // 0xE9 is no identifier character
      // An empty pattern leaves the text unchanged.
      {"abc", "", "X", "abc", "abc"},
      {"", "", "X", "", ""},
  };
  // substitute_token replaces only occurrences that are not joined to identifier characters, so
  // "abab" and "@ab" stay. substitute_string replaces each non-overlapping occurrence from left to
  // right, so "aaa" gives "Xa". Neither searches inserted text again.
  for (const auto& c : cases) {
    EXPECT_EQ(substitute_token(c.text, c.pattern, c.replacement), c.by_token)
        << '"' << c.text << "\" \"" << c.pattern << '"';
    EXPECT_EQ(substitute_string(c.text, c.pattern, c.replacement), c.by_string)
        << '"' << c.text << "\" \"" << c.pattern << '"';
  }
}

TEST(Trimming, BlanksOnlyAndBothEnds) {
  // Only the blank ' ' is trimmed; tabs stay.
  EXPECT_EQ(cancel_begin_end_spaces("  a b  "), "a b");
  EXPECT_EQ(cancel_begin_end_spaces("   "), "");
  EXPECT_EQ(cancel_begin_end_spaces(""), "");
  EXPECT_EQ(cancel_begin_end_spaces("\ta\t"), "\ta\t");
  // Blanks at both ends are removed and each inner blank becomes the given char, so two blanks
  // give two underscores.
  EXPECT_EQ(clever_substitute_space("  a b  c  ", '_'), "a_b__c");
  EXPECT_EQ(clever_substitute_space("\ta ", '_'), "\ta");
  EXPECT_EQ(clever_substitute_space(" ", '_'), "");

  const struct {
    const char* text;
    const char* result;
  } cases[] = {{"(abc)", "abc"}, {"xyz", "y"}, {"ab", ""}, {"a", ""}, {"", ""}};
  // The first and last characters are removed, so texts shorter than three characters give an
  // empty string.
  for (const auto& c : cases) EXPECT_EQ(bdelete(c.text), c.result) << c.text;
}
