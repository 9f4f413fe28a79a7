/*
 * Tests the numeral parsers, lexical checks, LaTeX escaping and directory helpers of Stringpp.h.
 * Hex and binary parsers are checked against tables of text and value, including overflow and
 * characters outside their alphabet; the five numeral predicates are checked together over one
 * table. in_temporary_directory moves the process into a scratch directory and moves it back in
 * its destructor, so a test that fails midway still leaves the process where it began.
 * relative_directory_path writes a trace to standard error, which the table tests capture and
 * TraceLines compares.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/capture_stderr.h"
#include "tests/support/files.h"
#include "utils/Stringpp.h"

TEST(Numerals, Hexadecimal) {
  const struct {
    const char* text;
    uint32_t value;
  } unsigned_cases[] = {
      {"1A", 26}, {"1a", 26}, {"ff", 255}, {"1x2", 258}, {"100000001", 1},
      {"", 0},    {"FFFFFFFF", 4294967295u},
  };
  // Only the low 32 bits are kept, so the nine digits "100000001" give 1. A character outside hex
  // still takes a digit place: "1x2" gives 1*256 + 0*16 + 2 = 258.
  for (const auto& c : unsigned_cases) EXPECT_EQ(Stouhex(c.text), c.value) << c.text;

  const struct {
    const char* text;
    int32_t value;
  } signed_cases[] = {
      {"7F", 127},        {"80", -128},      {"F", -1},         {"FFFF", -1},
      {"FFFFFFFF", -1},   {"8000000", -134217728}, {"80000000", INT32_MIN},
      {"", 0},            {"0FFFFFFFF", -1}, {"7FFFFFFF", INT32_MAX},
  };
  // The top bit of the written digits is the sign: "80" is -128, "F" is -1, and the seven digits
  // "8000000" give -2^27 = -134217728. A leading 0 does not keep "0FFFFFFFF" positive, since only
  // 32 bits remain.
  for (const auto& c : signed_cases) EXPECT_EQ(Stoshex(c.text), c.value) << c.text;

  // With the prefix, the digits after it are read as hex; without it, the text is read as decimal,
  // so "19" gives 19.
  EXPECT_EQ(Stoloruhex("0x", "0x1F"), 31);
  EXPECT_EQ(Stoloruhex("0x", "19"), 19);
  EXPECT_EQ(Stoloruhex("0x", "ab0x10"), 16);  // what precedes the prefix is ignored
}

TEST(Numerals, HexadecimalBeforeASuffix) {
  {
    capture_stderr captured;
    // With the suffix, the digits before it are read as hex, and an empty suffix gives 0. Without
    // the suffix, "25" is read as decimal and a trace line is written.
    EXPECT_EQ(Stohex("1Fh", "h"), 31);
    EXPECT_EQ(Stohex("1F", ""), 0);
    EXPECT_EQ(captured.text(), "");
  }
  capture_stderr captured;
  EXPECT_EQ(Stohex("25", "h"), 25);
  EXPECT_EQ(captured.text(), "Decimal Conversion 25\n");
}

TEST(Numerals, Binary) {
  EXPECT_EQ(Stoubin("101"), 5u);
  EXPECT_EQ(Stoubin(""), 0u);
  // A digit other than 0 or 1 is still accepted, and forty ones give the same value as thirty-two.
  EXPECT_EQ(Stoubin("2"), 2u);
  EXPECT_EQ(Stoubin(std::string(32, '1')), 4294967295u);
  EXPECT_EQ(Stoubin(std::string(40, '1')), 4294967295u);

  const struct {
    const char* text;
    int32_t value;
  } signed_cases[] = {
      {"0101", 5}, {"1", -1}, {"10", -2}, {"101", -3}, {"1111", -1}, {"", 0}, {"0", 0},
  };
  // The first written digit is the sign, so "1" is -1, "10" is -2 and "101" is -3, while a leading
  // 0 keeps "0101" at 5.
  for (const auto& c : signed_cases) EXPECT_EQ(Stosbin(c.text), c.value) << c.text;
  EXPECT_EQ(Stosbin("1" + std::string(31, '0')), INT32_MIN);
}

TEST(LexicalChecks, Numerals) {
  const struct {
    const char* text;
    bool uint, int_, hex, bin, hexintel;
  } cases[] = {
      {"", false, false, true, true, false},
      {"0", true, true, true, true, false},
      {"-12", false, true, false, false, false},
      {"+12", false, false, false, false, false},
      {"1Fh", false, false, false, false, true},
      {"h", false, false, false, false, true},
      {"1FH", false, false, false, false, false},
      {"0110", true, true, true, true, false},
      {"-", false, false, false, false, false},
      {"1 2", false, false, false, false, false},
      {"\xB9", false, false, false, false, false},  // superscript one, not a digit
  };
  // The empty text passes checkhex and checkbin but not checkuint or checkint. A leading '+' is
  // refused everywhere, and checkhexintel needs a final lowercase 'h', accepting "h" alone.
  for (const auto& c : cases) {
    EXPECT_EQ(checkuint(c.text), c.uint) << c.text;
    EXPECT_EQ(checkint(c.text), c.int_) << c.text;
    EXPECT_EQ(checkhex(c.text), c.hex) << c.text;
    EXPECT_EQ(checkbin(c.text), c.bin) << c.text;
    EXPECT_EQ(checkhexintel(c.text), c.hexintel) << c.text;
  }
  // Only the first character is looked at, and the empty text gives false.
  EXPECT_TRUE(beginbynumber("1x"));
  EXPECT_FALSE(beginbynumber("x1"));
  EXPECT_FALSE(beginbynumber(""));

  capture_stderr captured;
  EXPECT_TRUE(checkdouble("abc"));
  EXPECT_EQ(captured.text(), "checkdouble() a ecrire\n");
}

TEST(LexicalChecks, VariableNames) {
  const struct {
    const char* text;
    bool plain, with_underscore;
  } cases[] = {
      {"x", true, true},     {"x_1", true, true},   {"x_", false, false},
      {"_x", false, true},   {"_", false, false},   {"1x", false, false},
      {"a b", false, false}, {"", false, false},    {"a@b", false, false},
      {"\xE9t\xE9", false, false}, {"__1", false, true}, {"Ab9", true, true},
  };
  // Plain names must start with an ASCII letter, while the second predicate also allows leading
  // underscores, as in "_x" and "__1". Both refuse a final underscore, blanks, '@' and bytes above
  // 127.
  for (const auto& c : cases) {
    EXPECT_EQ(checkvarname(c.text), c.plain) << c.text;
    EXPECT_EQ(checkvarname_with_pre_underscore(c.text), c.with_underscore) << c.text;
  }
}

TEST(LexicalChecks, IsoLatinLetters) {
  const struct {
    unsigned char code;
    bool letter;
  } cases[] = {
      {'A', true},  {'z', true},  {'5', false}, {'@', false}, {'[', false},
      {0xB5, true}, {0xC0, true}, {0xD6, true}, {0xD7, false}, {0xD8, false},
      {0xD9, true}, {0xE9, true}, {0xF6, true}, {0xF7, false}, {0xF8, false},
      {0xF9, true}, {0xFD, true}, {0xFE, false}, {0xFF, true}, {0xBF, false},
  };
  // The cast is needed because the function takes a char. Bytes 0xD7, 0xF7, 0xD8, 0xF8, 0xFE and
  // 0xBF are refused, while 0xB5 and 0xFF are accepted.
  for (const auto& c : cases)
    EXPECT_EQ(check_ISO_8859_1_alphabetical_letter(static_cast<char>(c.code)), c.letter)
        << int(c.code);
}

TEST(Latex, EscapesUnderscoresOnly) {
  EXPECT_EQ(latex_String_filter("a_b_c"), "a\\_b\\_c");
  EXPECT_EQ(latex_String_filter("50% & $x$"), "50% & $x$");
}

TEST(Latex, EscapesEverySpecialCharacter) {
  EXPECT_EQ(latex_escaped("a_b#c$d%e&f{g}h"), "a\\_b\\#c\\$d\\%e\\&f\\{g\\}h");
  EXPECT_EQ(latex_escaped("~^\\<>| x"),
            "\\mbox{\\textasciitilde}\\mbox{\\textasciicircum}\\mbox{\\textbackslash}"
            "\\mbox{\\textless}\\mbox{\\textgreater}\\mbox{\\textbar}\\ x");
  EXPECT_EQ(latex_escaped("plain9"), "plain9");
}

// Moves into a fresh scratch directory and back to the starting one.
class in_temporary_directory {
 public:
  // dir_ is declared first, so the scratch directory exists before the start path is read and
  // chdir runs. A failed chdir is only recorded, and the object is still built.
  in_temporary_directory() : start_(std::filesystem::current_path().string()) {
    EXPECT_EQ(chdir(dir_.work().c_str()), 0);
  }
  ~in_temporary_directory() {
    // If the process cannot return to its start directory, the later tests would run in a removed
    // directory, so the run is stopped instead.
    if (chdir(start_.c_str()) != 0) std::abort();
  }
  // As the system names it (without symbolic links).
  std::string path() const { return std::filesystem::canonical(dir_.work()).string(); }

 private:
  scratch_dir dir_;  // made before the move, removed after the move back
  std::string start_;
};

TEST(CurrentDirectory, ReadsTheProcessDirectory) {
  in_temporary_directory directory;
  // The comparison uses the canonical path, because the scratch directory's path may pass through
  // symbolic links.
  EXPECT_EQ(my_current_directory(), directory.path());
}

TEST(CurrentDirectory, LongerThan1024Characters) {
  in_temporary_directory directory;
  std::string expected = directory.path();
  const std::string component(200, 'd');
  // Eight components of 200 characters, each with its '/', add 1608 characters, so the path is
  // well past 1024.
  for (int i = 0; i < 8; ++i) {
    ASSERT_EQ(mkdir(component.c_str(), 0700), 0);
    ASSERT_EQ(chdir(component.c_str()), 0);
    expected += "/" + component;
  }
  ASSERT_GT(expected.size(), 1024u);
  EXPECT_EQ(my_current_directory(), expected);
}

TEST(CurrentDirectory, EmptyWhenTheDirectoryIsGone) {
  in_temporary_directory directory;
  ASSERT_EQ(mkdir("gone", 0700), 0);
  ASSERT_EQ(chdir("gone"), 0);
  // The directory is removed by absolute path while the process is inside it; my_current_directory
  // then returns an empty string.
  ASSERT_EQ(rmdir((directory.path() + "/gone").c_str()), 0);
  EXPECT_EQ(my_current_directory(), "");
}

TEST(RelativePath, Table) {
  const struct {
    const char* target;
    const char* reference;
    const char* result;
  } cases[] = {
      {"/home/u/proj/out", "/home/u/src/x", "../../proj/out"},
      {"a/b/c", "a/b", "c"},
      {"a/b", "a/b/c", ".."},
      {"a", "a/b/c", "../.."},
      {"a/b", "a/b", "."},
      {"x/y", "a/b", "x/y"},
      {"/x", "/y/z", "../../x"},
      {"/home/u/proj", "/home/u/src/", "../../proj"},
      // The same directory written with and without a final '/'.
      {"a/b", "a/b/", "."},
      {"a/b/", "a/b", "."},
  };
  // The result leads from the reference to the target: from "/home/u/src/x", "/home/u/proj/out"
  // shares "/home/u", so two ".." steps come before "proj/out". Relative inputs with no common
  // start return the target unchanged, and a final '/' on either side is ignored.
  for (const auto& c : cases) {
    // Each call writes a trace, which is captured separately for each case.
    capture_stderr captured;
    EXPECT_EQ(relative_directory_path(c.target, c.reference), c.result)
        << c.target << " from " << c.reference;
  }
}

TEST(RelativePath, TraceLines) {
  {
    capture_stderr captured;
    relative_directory_path("a/b/c", "a/b");
    // The trace shows both inputs, then the part of the target left after the common start, then
    // the result. When the two paths are equal, the middle line is missing.
    EXPECT_EQ(captured.text(), "demarrage a/b/c|a/b\nintermediaire: c|\n--> c\n");
  }
  {
    capture_stderr captured;
    relative_directory_path("a/b", "a/b");
    EXPECT_EQ(captured.text(), "demarrage a/b|a/b\n--> .\n");
  }
  {
    capture_stderr captured;
    relative_directory_path("a/b", "a/b/");
    EXPECT_EQ(captured.text(), "demarrage a/b|a/b/\nintermediaire: |\n--> .\n");
  }
}

TEST(RelativePath, EmptyReferenceIsTheCurrentDirectory) {
  in_temporary_directory directory;
  capture_stderr captured;
  // An empty reference stands for the process directory, so the target is built from the canonical
  // scratch path.
  EXPECT_EQ(relative_directory_path(directory.path() + "/sub/x", ""), "sub/x");
  EXPECT_EQ(relative_directory_path(directory.path(), ""), ".");
}
