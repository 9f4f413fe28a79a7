/*
 * Pins down the text conversions of Stringpp by their expected values. It covers copying a string
 * to a C character array, integers as decimal, letter, binary and hexadecimal text, and reals with
 * a set number of fraction digits. It also covers the readers of decimal integers and reals,
 * including stray characters, overflow and very long inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "utils/Stringpp.h"

TEST(Conversions, StoaCopiesWithATerminatingNul) {
  // The result is held by unique_ptr<char[]>, so the test takes ownership and releases it with
  // delete[].
  std::unique_ptr<char[]> empty(Stoa(""));
  EXPECT_EQ(empty[0], '\0');

  std::unique_ptr<char[]> ab(Stoa("ab"));
  EXPECT_EQ(std::string(ab.get(), 3), std::string("ab\0", 3));

  const std::string with_nul("a\0b", 3);
  std::unique_ptr<char[]> copy(Stoa(with_nul));
  // The embedded NUL is copied too: the whole size is taken, not the C-string length, and a NUL
  // follows it.
  EXPECT_EQ(std::string(copy.get(), 4), std::string("a\0b\0", 4));
}

TEST(Conversions, IntegerTexts) {
  EXPECT_EQ(unslong2S(0), "0");
  EXPECT_EQ(unslong2S(4294967295u), "4294967295");
  EXPECT_EQ(unslong2S(1000), "1000");
  EXPECT_EQ(long2S(INT32_MIN), "-2147483648");
  EXPECT_EQ(long2S(INT32_MAX), "2147483647");
  EXPECT_EQ(long2S(-7), "-7");
  EXPECT_EQ(long2S(0), "0");

  const struct {
    uint32_t value;
    const char* text;
  } octal_letters[] = {{0, "A"}, {9, "BB"}, {63, "HH"}, {4294967295u, "DHHHHHHHHHH"}};
  // One letter per octal digit, with A for 0: 63 is octal 77, giving HH, and 9 is octal 11, giving
  // BB.
  for (const auto& c : octal_letters) EXPECT_EQ(unslongbyS(c.value), c.text) << c.value;
}

TEST(Conversions, BinaryAndHexadecimalTexts) {
  EXPECT_EQ(bin8toS(5), "00000101");
  // Only the low 8 bits are written: 300 is 0x12C, whose low byte 0x2C is 00101100.
  EXPECT_EQ(bin8toS(300), "00101100");
  EXPECT_EQ(bin8toS(-1), "11111111");

  EXPECT_EQ(hex1toS(26), "a");
  EXPECT_EQ(hex1toS(-1), "f");
  EXPECT_EQ(hex2toS(255), "ff");
  // Each width keeps only its low digits: 4095 is 0xfff, so two digits give ff.
  EXPECT_EQ(hex2toS(4095), "ff");
  EXPECT_EQ(hex2toS(-2), "fe");
  EXPECT_EQ(hex4toS(6699), "1a2b");
  EXPECT_EQ(hex8toS(255), "000000ff");
  EXPECT_EQ(hex8toS(-1), "ffffffff");
  EXPECT_EQ(hex8toS(INT32_MIN), "80000000");
  EXPECT_EQ(hex8toS(0x12ABCDEF), "12abcdef");
}

TEST(Conversions, RealTextsWithFixedFractionDigits) {
  const struct {
    double x;
    int digits;
    const char* text;
  } cases[] = {
      {3.14159, 2, "3.14"},
      {-2.5, 1, "-2.5"},
      {2.0, 3, "2.000"},
      {0.125, 2, "0.12"},  // an exact half is not rounded up
      {1.5, 0, "1."},
      {0.999, 2, "1.00"},  // the rounding carries into the integer part
      {9.9999, 3, "10.000"},
      {3.7, 0, "4."},
      {-0.001, 2, "-0.00"},  // the sign is written for every negative value
      {0.05, -3, "0."},
      {0.0, 1, "0.0"},
      {-0.0, 1, "0.0"},
  };
  // 1.5 with 0 digits shows that the point is written even with no fraction digits; the case with
  // a negative count also gives no fraction.
  for (const auto& c : cases) EXPECT_EQ(dtoS(c.x, c.digits), c.text) << c.x << " " << c.digits;
}

TEST(Conversions, RealTextsBeyond32Bits) {
  // Integer parts and fraction scales that do not fit in 32 bits.
  EXPECT_EQ(dtoS(1e10, 2), "10000000000.00");
  EXPECT_EQ(dtoS(3000000000.5, 1), "3000000000.5");
  EXPECT_EQ(dtoS(-4294967296.25, 2), "-4294967296.25");
  EXPECT_EQ(dtoS(1e20, 0), "100000000000000000000.");
  EXPECT_EQ(dtoS(0.5, 12), "0.500000000000");
  EXPECT_EQ(dtoS(0.1234567890123, 13), "0.1234567890123");
  EXPECT_EQ(dtoS(1.25, 20), "1.25000000000000000000");
  // The expected 2147483648.00 lies past 2^31 - 1: the rounding carry reaches an integer part
  // beyond 32 bits.
  EXPECT_EQ(dtoS(2147483647.9999, 2), "2147483648.00");
  EXPECT_EQ(dtoS(std::numeric_limits<double>::infinity(), 2), "inf");
  EXPECT_EQ(dtoS(-std::numeric_limits<double>::infinity(), 2), "-inf");
  EXPECT_EQ(dtoS(std::nan(""), 2), "nan");
}

TEST(Conversions, DecimalReadersCheckNothingAndWrap) {
  const struct {
    const char* text;
    int32_t stol;
  } cases[] = {
      {"", 0},     {"-", 0},     {"-42", -42},  {"007", 7},
      {"1a", 59},  {" 5", -155}, {"+5", -45},   {"4294967295", -1},
      {"2147483648", INT32_MIN}, {"-2147483648", INT32_MIN},
      {"4294967296", 0},         {"--1", 29},
  };
  for (const auto& c : cases) {
    // The expectations follow from adding each character's code minus '0' after an optional
    // leading '-'. " 5" gives (32-48)*10+5 = -155, and "--1" gives -((45-48)*10+1) = 29.
    EXPECT_EQ(Stol(c.text), c.stol) << '"' << c.text << '"';
    EXPECT_EQ(Stoi(c.text), c.stol) << '"' << c.text << '"';
  }
  EXPECT_EQ(Stoll("4294967295"), 4294967295LL);
  EXPECT_EQ(Stoll("-9223372036854775808"), INT64_MIN);
  // 18446744073709551615 is 2^64 - 1, which wraps to -1 in 64 bits.
  EXPECT_EQ(Stoll("18446744073709551615"), -1);
  // Long texts wrap silently (and without signed overflow).
  EXPECT_EQ(Stol("99999999999999999999"), static_cast<int32_t>(1661992959u));
  EXPECT_EQ(Stoll(std::string(40, '9')), -5047021154770878465LL);
}

TEST(Conversions, RealReader) {
  const struct {
    const char* text;
    char separator;
    double value;
  } cases[] = {
      {"3.25", '.', 3.25},  {"  -3,5", ',', -3.5}, {"12x5", '.', 12},
      {".5", '.', 0.5},     {"5.", '.', 5},        {"1.2.3", '.', 12.3},
      {"+5", '.', 0},       {"", '.', 0},          {"   ", '.', 0},
      {"-", '.', 0},        {"3.25", ',', 3},      {"0.005", '.', 0.005},
  };
  // Leading spaces are skipped, reading stops at a character that is not a digit or separator, and
  // a '+' gives 0. With two separators the last one places the point: "1.2.3" reads 12.3.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(Stod(c.text, c.separator), c.value) << '"' << c.text << '"';
}

TEST(Conversions, RealReaderBeyond32Bits) {
  // Many fraction digits and long whole parts keep their value.
  EXPECT_DOUBLE_EQ(Stod("0.1234567890123", '.'), 0.1234567890123);
  EXPECT_DOUBLE_EQ(Stod("12345678901234567890123", '.'), 1.2345678901234567890123e22);
  EXPECT_DOUBLE_EQ(Stod("123456789012345678901.5", '.'), 1.234567890123456789015e20);
  EXPECT_DOUBLE_EQ(Stod("0." + std::string(30, '0') + "1", '.'), 1e-31);
  EXPECT_DOUBLE_EQ(Stod("1." + std::string(400, '0'), '.'), 1.0);
  EXPECT_DOUBLE_EQ(Stod("2." + std::string(400, '3'), '.'), 2.0 + 1.0 / 3.0);
  // The same rule with a long whole part: the digits 1, thirty 0s and 5 form the integer part
  // before ".25", about 1e31.
  EXPECT_DOUBLE_EQ(Stod("1" + std::string(30, '0') + ".5.25", '.'), 1e31);
}
