/*
 * Tests the search, record-splitting and tokenising helpers of Stringpp.h. find gives a zero-based
 * position or -1, and contains_token checks the character after the first occurrence of a word.
 * The record tests pre-fill the rest argument with "old" to show that it is always overwritten,
 * and a loop shows how records are walked one by one. The tokeniser tests rely on est_lc's set of
 * identifier characters, and the last test covers removing extensions from paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/Stringpp.h"

TEST(Search, FindAndContains) {
  EXPECT_EQ(find("a.gt.gt", ".gt"), 1);
  EXPECT_EQ(find("abc", ""), 0);
  EXPECT_TRUE(contains("abc", ""));
  EXPECT_EQ(find("abc", "x"), -1);
  EXPECT_FALSE(contains("abc", "x"));
  EXPECT_EQ(find("", ""), 0);
  EXPECT_EQ(find("", "a"), -1);
  EXPECT_TRUE(contains("t1 : a", ":"));
}

TEST(Search, ContainsTokenLooksAtTheFirstOccurrenceOnly) {
  const struct {
    const char* text;
    const char* word;
    bool result;
  } cases[] = {
      {"a+b", "a", true},  {"xa", "a", true},   {"x_y", "a", false},
      {"a_y", "a", true},  {"a@", "a", true},   {"ab", "a", false},
      {"ab a", "a", false}, {"a1", "a", false}, {"a\xE9", "a", false},
      {"a\x8C", "a", false}, {"a\xEE", "a", true}, {"", "a", false},
      {"abc", "", false},  // the empty word is followed by 'a'
  };
  // Only the first occurrence is judged, and only the character after it: "xa" passes, but in "ab
  // a" the first "a" is followed by 'b', so the later standalone "a" is never seen. Digits,
  // letters and bytes 0xE9 and 0x8C continue a token; '+', '_', '@', a blank and 0xEE end it.
  for (const auto& c : cases)
    EXPECT_EQ(contains_token(c.text, c.word), c.result) << c.text << " / " << c.word;
}

TEST(Search, CharOccurences) {
  EXPECT_EQ(char_occurences("", 'a'), 0);
  EXPECT_EQ(char_occurences("a/b//c", '/'), 3);
  EXPECT_EQ(char_occurences("[(a)]", ')'), 1);
}

TEST(Records, AtOneSeparator) {
  const struct {
    const char* text;
    const char* record;
    const char* rest;
  } cases[] = {
      {"a;b;c", "a", "b;c"}, {";x", "", "x"}, {"x;", "x", ""},
      {"abc", "abc", ""},    {"", "", ""},    {";;", "", ";"},
  };
  for (const auto& c : cases) {
    std::string rest = "old";
    // The split is at the first separator, which is dropped. With no separator, the whole text is
    // the record and the rest is empty.
    EXPECT_EQ(next_record(c.text, ';', rest), c.record) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
  }

  // Walking through the records one by one.
  std::vector<std::string> records;
  std::string text = "l1\n\nl3", rest;
  // The loop stops when the text is empty: the blank line gives an empty record, and the last
  // record needs no final separator.
  while (!text.empty()) {
    records.push_back(next_record(text, '\n', rest));
    text = rest;
  }
  EXPECT_EQ(records, (std::vector<std::string>{"l1", "", "l3"}));
}

TEST(Records, AtASeparatorSet) {
  const struct {
    const char* text;
    const char* separators;
    const char* record;
    const char* rest;
    char found;
  } cases[] = {
      {"a,b;c", ",;", "a", "b;c", ','},
      {"a;b,c", ",;", "a", "b,c", ';'},
      {"abc", ",;", "abc", "", ' '},
      {"", ",;", "", "", ' '},
      {"a,b", "", "a,b", "", ' '},
  };
  for (const auto& c : cases) {
    std::string rest = "old";
    char found = 'z';
    // found receives the separator met first, or a blank when none is met, which is also the case
    // for an empty separator set.
    EXPECT_EQ(next_record(c.text, c.separators, rest, found), c.record) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
    EXPECT_EQ(found, c.found) << c.text;
  }
}

TEST(Records, AtTheLastSeparator) {
  const struct {
    const char* text;
    const char* record;
    const char* rest;
  } cases[] = {{"a/b/c", "a/b", "c"}, {"/abc", "", "abc"}, {"abc", "abc", ""}, {"a/", "a", ""}};
  for (const auto& c : cases) {
    std::string rest = "old";
    // last_record splits at the last separator instead.
    EXPECT_EQ(last_record(c.text, '/', rest), c.record) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
  }
}

TEST(Tokeniser, IdentifierCharacters) {
  // All 256 byte values are tried: only ASCII digits, ASCII letters, '_' and '@' are identifier
  // characters.
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    const bool expected = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
                          (code >= 'a' && code <= 'z') || code == '_' || code == '@';
    EXPECT_EQ(est_lc(c), expected) << code;
  }
}

TEST(Tokeniser, NextToken) {
  const struct {
    const char* text;
    const char* token;
    const char* rest;
  } cases[] = {
      {"  foo_1+x", "foo_1", "+x"},
      {"+x", "+", "x"},
      {"x", "x", ""},
      {"a@b c", "a@b", " c"},
      {"a ", "a", " "},
      {" ", " ", ""},
      {"   ", " ", ""},
      {"", "", ""},
      {"\xE9" "1", "\xE9", "1"},
      {"(a)", "(", "a)"},
      {"12ab", "12ab", ""},
      {"a\xE9", "a", "\xE9"},
  };
  for (const auto& c : cases) {
    std::string rest = "old";
    // A token is a run of identifier characters or one other character, and leading blanks are
    // skipped. A text made only of blanks yields a single blank token, and a blank after a token
    // stays in the rest.
    EXPECT_EQ(next_Stringtoken(c.text, ' ', &rest), c.token) << '"' << c.text << '"';
    EXPECT_EQ(rest, c.rest) << '"' << c.text << '"';
  }

  std::string rest;
  // The char argument is the character skipped before a token: with '_', the underscore separates
  // tokens and is dropped. Passing rest as both input and output works.
  EXPECT_EQ(next_Stringtoken("a_b", '_', &rest), "a");
  EXPECT_EQ(rest, "_b");
  EXPECT_EQ(next_Stringtoken(rest, '_', &rest), "b");
  EXPECT_EQ(rest, "");
}

TEST(Tokeniser, LoopOverAnExpression) {
  // A loop until the rest is empty meets one last blank token when the text
  // ends with blanks.
  std::vector<std::string> tokens;
  std::string text = "!(X12 * RE3)+a ", rest;
  do {
    tokens.push_back(next_Stringtoken(text, ' ', &rest));
    text = rest;
  } while (!rest.empty());
  EXPECT_EQ(tokens, (std::vector<std::string>{"!", "(", "X12", "*", "RE3", ")", "+", "a", " "}));
}

// A backslash keeps the extension only right after the dot.
TEST(Paths, SupressFilenameExtension) {
  const struct {
    const char* path;
    const char* result;
  } cases[] = {
      {"dir/x.gt", "dir/x"}, {"dir.d/x", "dir.d/x"}, {"x", "x"},     {"x.", "x"},
      {".gt", ""},           {".", ""},              {"a..b", "a..b"}, {"x.\\y", "x.\\y"},
      {"x.d\\y", "x"},     {"x.dd\\y", "x"},     {"x./y", "x./y"},      {"a/.b", "a/"},         {"a.b.c", "a.b"}, {"", ""},
  };
  // A '/' after the last dot keeps the path whole, so a dot in a directory name is not an
  // extension. A dot in first position also counts, so ".gt" becomes empty.
  for (const auto& c : cases) EXPECT_EQ(supress_filename_extension(c.path), c.result) << c.path;
}
