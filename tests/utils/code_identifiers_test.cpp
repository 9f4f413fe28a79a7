// The identifier rules of the code targets, on their own: spelling,
// reserved words and distinctness, per language.
#include "utils/code_identifiers.h"

#include <gtest/gtest.h>

namespace {

// Each row pairs a target language with one identifier, so the same spelling can pass for one
// language and fail for another, as "class" does for C and for the sketch.
struct spelling_case {
  const code_language* language;
  const char* identifier;
  const char* why;  // the end of the refusal; "" when accepted
};

TEST(CodeIdentifiers, SpellingAndReservedWords)
{
  const spelling_case cases[] = {
      {&c_language, "m_X1", ""},
      {&c_language, "_x", ""},
      {&c_language, "1a", "which is not a valid C identifier"},
      {&c_language, "a b", "which is not a valid C identifier"},
      {&c_language, "while", "a reserved word of C"},
      {&c_language, "class", ""},
      {&sketch_language, "class", "a reserved word of C++"},
      {&sketch_language, "loop", "the name of a function of the sketch itself"},
      {&sketch_language, "B101", "a name that the Arduino core already defines"},
      {&sketch_language, "A7", "a name that the Arduino core already defines"},
      {&sketch_language, "B12", ""},
      {&vhdl_language, "a_b", ""},
      {&vhdl_language, "_a", "which is not a valid VHDL identifier"},
      {&vhdl_language, "a__b", "which is not a valid VHDL identifier"},
      {&vhdl_language, "a_", "which is not a valid VHDL identifier"},
      {&vhdl_language, "Signal", "a reserved word of VHDL"},
  };
  for (const spelling_case& c : cases) {
    SCOPED_TRACE(c.identifier);
    // Each identifier is described as the input "i", so that phrase appears in every expected
    // refusal.
    const std::string refusal = check_spelling(*c.language, {{c.identifier, "the input \"i\""}});
    if (*c.why == '\0') {
      EXPECT_EQ(refusal, "");
    } else {
      // The refusal names the target, the describing phrase and the identifier, then gives the
      // reason.
      EXPECT_EQ(refusal, "ERROR: cannot write the " + c.language->target +
                             " target: the input \"i\" gives the identifier \"" + c.identifier +
                             "\", " + c.why);
    }
  }
}

TEST(CodeIdentifiers, DistinctnessFollowsTheLanguageCase)
{
  const identifier_list ids{{"m_Go", "the input \"Go\""}, {"m_go", "the input \"go\""}};
  // C tells m_Go from m_go, so both pass; VHDL does not, so the later entry is refused and the
  // earlier one is named.
  EXPECT_EQ(first_refusal(c_language, ids), "");
  EXPECT_EQ(first_refusal(vhdl_language, ids),
            "ERROR: cannot write the VHDL (.vhd) target: the input \"go\" gives the identifier "
            "\"m_go\", which VHDL cannot tell from \"m_Go\", given by the input \"Go\"");
  // The spelling is checked first, over the whole list.
  const identifier_list both{{"x", "the step \"1\""}, {"x", "the step \"2\""}, {"in", "o"}};
  // The list also repeats x, yet the expected refusal is for "in", the third entry: no
  // distinctness refusal comes before every spelling has passed.
  EXPECT_EQ(first_refusal(vhdl_language, both),
            "ERROR: cannot write the VHDL (.vhd) target: o gives the identifier \"in\", a "
            "reserved word of VHDL");
}

}  // namespace

// Each language's identifier length limit, as its tools apply it: ghdl
// takes 1,023 characters, mcs 512; gcc, g++ and avr-gcc take any length.
TEST(CodeIdentifiers, LengthLimitsOfTheTools)
{
  const struct {
    const code_language* language;
    std::size_t longest;  // 0: no limit
  } cases[] = {
      {&c_language, 0},     {&sketch_language, 0},      {&vhdl_language, 1023},
      {&csharp_language, 512}, {&chart_vhdl_language, 1023},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language->target);
    // With no limit the probe is 100000 characters, far past any fixed limit in the table.
    const std::size_t probe = c.longest == 0 ? 100000 : c.longest;
    // A leading "a" keeps the identifier valid in every language, and the string holds exactly
    // probe characters.
    const std::string fits = "a" + std::string(probe - 1, 'b');
    EXPECT_EQ(check_spelling(*c.language, {{fits, "the output \"o\""}}), "");
    if (c.longest == 0) continue;
    // One character more: for VHDL that is 1024 characters against 1023, and the refusal quotes
    // both counts.
    const std::string longer = fits + "b";
    EXPECT_EQ(check_spelling(*c.language, {{longer, "the output \"o\""}}),
              "ERROR: cannot write the " + c.language->target +
                  " target: the output \"o\" gives the identifier \"" + longer + "\", which has " +
                  std::to_string(c.longest + 1) + " characters, more than the " +
                  std::to_string(c.longest) + " that " + c.language->name + " takes");
  }
}
