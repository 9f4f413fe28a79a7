// The C, Arduino and VHDL writers: their texts for small automata, against
// files worked out by hand (golden/<automaton>.c, .h, .ino and .vhd, the
// Altera variant made from the plain one) and inline texts for the automata without state variable;
// the chart names that each target refuses, confirmed by the target's own
// compiler; and the refusal through the command.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <functional>
#include <sstream>

#include "automaton/FBA_code_names.h"
#include "code_harnesses.h"
#include "tests/support/process.h"
#include "writers_test_util.h"

namespace {

// The texts of the three writers for one automaton at one level.
struct code_texts {
  std::string c, h, ino, vhd, altera;
};

code_texts written_code(const FBA& automaton, int level, std::list<std::string> pulses = {})
{
  std::ostringstream c, h, ino, vhd, altera;
  automaton.c_put(c, h, level);
  automaton.ino_put_grafcet(ino, level, pulses);
  automaton.VHDL_put(vhd, 0, level);
  automaton.VHDL_put(altera, 1, level);
  return {c.str(), h.str(), ino.str(), vhd.str(), altera.str()};
}

// two_steps: X1next = not a, X2next = a, o = X2next; its input a makes the
//   port two_a, which is also the architecture's name (VHDL allows it).
// constants: X1next = 1, on = 1, off = 0, same = X1; "on" is a pulse output
//   and "nothing", in the pulse list, is no action.
// bare: no input, no action: X1next = X2, X2next = not X2.
struct golden_case {
  const char* name;
  std::function<std::unique_ptr<FBA>()> build;
  std::list<std::string> pulses;
};

const std::vector<golden_case> golden_automata = {
    {"two_steps", two_steps, {}},
    {"constants", constants_automaton, {"on", "nothing"}},
    {"bare", bare_automaton, {}},
};

class code_golden : public ::testing::TestWithParam<golden_case> {};

std::string golden(const std::string& file)
{
  const std::string text = read_file(std::string(TOVK_GOLDEN_DIR) + "/" + file);
  EXPECT_NE(text, "") << file;
  return text;
}

}  // namespace

// Every function of these automata has one cover only: every level gives
// the same text.
TEST_P(code_golden, TextsAtEveryLevel)
{
  const golden_case& g = GetParam();
  const std::unique_ptr<FBA> automaton = g.build();
  const std::string name = g.name;
  for (int level : {0, 1, 2}) {
    const code_texts texts = written_code(*automaton, level, g.pulses);
    EXPECT_EQ(texts.c, golden(name + ".c")) << level;
    EXPECT_EQ(texts.h, golden(name + ".h")) << level;
    EXPECT_EQ(texts.ino, golden(name + ".ino")) << level;
    EXPECT_EQ(texts.vhd, golden(name + ".vhd")) << level;
    EXPECT_EQ(texts.altera, altera_form(golden(name + ".vhd"))) << level;
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, code_golden, ::testing::ValuesIn(golden_automata),
                         [](const ::testing::TestParamInfo<golden_case>& info) {
                           return std::string(info.param.name);
                         });

// Without state variable: no declaration block of states, no reset value,
// the empty lines that follow absent lines kept.  "z" emits o always;
// "e" has nothing at all.
TEST(CodeWriters, AutomataWithoutStateVariable)
{
  std::unique_ptr<FBA> z = make_automaton("z", {}, {}, {"o"}, {});
  const bdd one = z->get_manager()->Bdd_one();
  add_evolution(*z, {}, {}, one, {one});
  const code_texts zt = written_code(*z, 0, {"o"});
  EXPECT_EQ(zt.c,
            "void z_reset_automaton(int *z_o)\n{\n}\n\n"
            "void z_automaton(int *z_o)\n{\n\n  *z_o= 1;\n\n}\n\n");
  EXPECT_EQ(zt.h,
            "extern void z_reset_automaton(int *z_o);\n\nextern void z_automaton(int *z_o);\n");
  EXPECT_EQ(
      zt.ino,
      "extern void my_setup(void);\nextern void my_before(void);\nextern void my_after(void);\n"
      "extern void o(void);\n\n"
      "int z_o;\n\n"
      "void setup()\n{\n  my_setup();\n}\n\n"
      "void loop()\n{\n  /* user before() function call */\n  my_before();\n\n"
      "  /* inputs reading */\n\n\n"
      "  z_o= 1;\n  if(z_o)\n  {\n    o();\n  }\n\n"
      "  /* user after() function call */\n  my_after();\n}\n\n");
  EXPECT_EQ(zt.vhd,
            "-- VHDL generation from z\n\n"
            "entity z is\n  port( z_reset, z_clk: in bit;\n     z_o: out bit);\nend z;\n\n"
            "architecture z_a of z is\nbegin\n-- state and output computation\n"
            "process (z_clk,z_reset)\nbegin\n"
            "  if (z_reset = '0') then \n    z_o <= '0';\n\n"
            "  elsif ( z_clk'event and z_clk='1') then \n"
            "  elsif ( z_clk'event and z_clk='0') then \n    z_o <= '1';\n\n"
            "  end if;\nend process;\n\n-- future computation\nend z_a;\n\n");

  const std::unique_ptr<FBA> e = make_automaton("e", {}, {}, {}, {});
  const code_texts et = written_code(*e, 0);
  EXPECT_EQ(et.c, "void e_reset_automaton()\n{\n}\n\nvoid e_automaton()\n{\n\n\n}\n\n");
  EXPECT_EQ(et.h, "extern void e_reset_automaton();\n\nextern void e_automaton();\n");
  EXPECT_EQ(
      et.ino.substr(0, et.ino.find("{")),
      "extern void my_setup(void);\nextern void my_before(void);\nextern void my_after(void);\n"
      "\nvoid setup()\n");
  EXPECT_EQ(et.vhd.substr(et.vhd.find("architecture")),
            "architecture e_a of e is\nbegin\n-- state and output computation\n"
            "process (e_clk,e_reset)\nbegin\n"
            "  if (e_reset = '0') then \n\n"
            "  elsif ( e_clk'event and e_clk='1') then \n"
            "  elsif ( e_clk'event and e_clk='0') then \n\n"
            "  end if;\nend process;\n\n-- future computation\nend e_a;\n\n");
}

// A function with several products: C joins them with || and writes no
// parentheses; VHDL parenthesises every product.  Initially active and
// inactive steps reset to '1' and '0'.
TEST(CodeWriters, SumsOfSeveralProducts)
{
  std::unique_ptr<FBA> x = make_automaton("x", {1}, {"a", "b"}, {"o"}, {"1", "2"});
  bddpp_manager* m = x->get_manager();
  const bdd a = var(*x, "a"), b = var(*x, "b");
  // o is emitted from step 1 under a and not b, from step 2 under b.
  add_evolution(*x, {0}, {0}, m->Bdd_one(), {m->Bdd_and(a, m->Bdd_not(b))});
  add_evolution(*x, {1}, {1}, m->Bdd_one(), {b});
  const code_texts t = written_code(*x, 0);
  EXPECT_NE(t.c.find("  *x_o= x_X1 && ! x_X2 && x_a && ! x_b || ! x_X1 && x_X2 && x_b;\n"),
            std::string::npos)
      << t.c;
  EXPECT_NE(t.vhd.find("    x_o <= (X1 and not X2 and a and not b) or (not X1 and X2 and b);\n"),
            std::string::npos)
      << t.vhd;
  EXPECT_NE(t.vhd.find("    X1 <= '0';\n    X2 <= '1';\n"), std::string::npos) << t.vhd;
  EXPECT_NE(t.c.find("  x_X1= 0;\n  x_X2= !0;\n"), std::string::npos) << t.c;
}

// ---------------------------------------------------------------------------
// Names

namespace {

enum class code_target { c, ino, vhdl };

// A chart's names and what the target's check answers.  `rejected_by_tool`:
// the target's compiler itself rejects the file the writer would make;
// false for an accepted name (the compiler takes the file) and for names
// refused because the code would not do what the chart says (a parameter
// hiding a global, a callback named like the function that calls it).
struct name_case {
  const char* label;
  code_target target;
  std::string module;
  std::vector<std::string> inputs;
  std::vector<std::string> actions;
  std::vector<std::string> steps;
  std::list<std::string> pulses;
  std::string refusal;
  bool rejected_by_tool;
};

const std::string c_error = "ERROR: cannot write the C (.c and .h) target: ";
const std::string ino_error = "ERROR: cannot write the Arduino (.ino) target: ";
const std::string vhdl_error = "ERROR: cannot write the VHDL (.vhd) target: ";

// clang-format off
const std::vector<name_case> name_cases = {
    {"c_plain", code_target::c, "m", {"go", "Up"}, {"lamp"}, {"1"}, {}, "", false},
    {"c_blank", code_target::c, "m", {"a b"}, {}, {"1"}, {},
     c_error + "the input \"a b\" gives the identifier \"m_a b\", which is not a valid C "
               "identifier", true},
    {"c_digit_module", code_target::c, "2m", {"a"}, {}, {"1"}, {},
     c_error + "the module name \"2m\" gives the identifier \"2m_reset_automaton\", which is not "
               "a valid C identifier", true},
    {"c_input_as_output", code_target::c, "m", {"a"}, {"a"}, {"1"}, {},
     c_error + "the output \"a\" gives the identifier \"m_a\", which C cannot tell from \"m_a\", "
               "given by the input \"a\"", true},
    {"c_input_as_state", code_target::c, "m", {"X1"}, {}, {"1"}, {},
     c_error + "the input \"X1\" gives the identifier \"m_X1\", which C cannot tell from "
               "\"m_X1\", given by the step \"1\"", false},
    {"c_input_as_function", code_target::c, "m", {"automaton"}, {}, {"1"}, {},
     c_error + "the input \"automaton\" gives the identifier \"m_automaton\", which C cannot "
               "tell from \"m_automaton\", given by the module name \"m\"", false},

    {"ino_plain", code_target::ino, "m", {"go", "delayed"}, {"loop", "lamp"}, {"1"}, {"lamp"},
     "", false},
    {"ino_keyword", code_target::ino, "m", {"int"}, {}, {"1"}, {},
     ino_error + "the input \"int\" gives the identifier \"int\", a reserved word of C++", true},
    {"ino_alternative_token", code_target::ino, "m", {"not"}, {}, {"1"}, {},
     ino_error + "the input \"not\" gives the identifier \"not\", a reserved word of C++", true},
    {"ino_digit", code_target::ino, "m", {"3"}, {}, {"1"}, {},
     ino_error + "the input \"3\" gives the identifier \"3\", which is not a valid C++ "
                 "identifier", true},
    {"ino_core_function", code_target::ino, "m", {"millis"}, {}, {"1"}, {},
     ino_error + "the input \"millis\" gives the identifier \"millis\", a name that the Arduino "
                 "core already defines", true},
    {"ino_core_macro", code_target::ino, "m", {"bit"}, {}, {"1"}, {},
     ino_error + "the input \"bit\" gives the identifier \"bit\", a name that the Arduino core "
                 "already defines", true},
    {"ino_binary_constant", code_target::ino, "m", {"B101"}, {}, {"1"}, {},
     ino_error + "the input \"B101\" gives the identifier \"B101\", a name that the Arduino "
                 "core already defines", true},
    {"ino_sketch_function", code_target::ino, "m", {"setup"}, {}, {"1"}, {},
     ino_error + "the input \"setup\" gives the identifier \"setup\", the name of a function of "
                 "the sketch itself", true},
    {"ino_pulse_named_loop", code_target::ino, "m", {}, {"loop"}, {"1"}, {"loop"},
     ino_error + "the output \"loop\" gives the identifier \"loop\", the name of a function of "
                 "the sketch itself", false},
    {"ino_callback_as_reader", code_target::ino, "m", {"lamp_true"}, {"lamp"}, {"1"}, {},
     ino_error + "the output \"lamp\" gives the identifier \"lamp_true\", which C++ cannot tell "
                 "from \"lamp_true\", given by the input \"lamp_true\"", true},

    {"vhdl_plain", code_target::vhdl, "m", {"m", "a", "bit"}, {"lamp"}, {"1"}, {}, "", false},
    {"vhdl_reserved", code_target::vhdl, "m", {"in"}, {}, {"1"}, {},
     vhdl_error + "the input \"in\" gives the identifier \"in\", a reserved word of VHDL", true},
    {"vhdl_reserved_any_case", code_target::vhdl, "m", {"Next"}, {}, {"1"}, {},
     vhdl_error + "the input \"Next\" gives the identifier \"Next\", a reserved word of VHDL",
     true},
    {"vhdl_case", code_target::vhdl, "m", {"a", "A"}, {}, {"1"}, {},
     vhdl_error + "the input \"A\" gives the identifier \"m_A\", which VHDL cannot tell from "
                  "\"m_a\", given by the input \"a\"", true},
    {"vhdl_trailing_underscore", code_target::vhdl, "m", {"a_"}, {}, {"1"}, {},
     vhdl_error + "the input \"a_\" gives the identifier \"m_a_\", which is not a valid VHDL "
                  "identifier", true},
    {"vhdl_double_underscore", code_target::vhdl, "m", {"a__b"}, {}, {"1"}, {},
     vhdl_error + "the input \"a__b\" gives the identifier \"m_a__b\", which is not a valid "
                  "VHDL identifier", true},
    {"vhdl_module_underscore", code_target::vhdl, "m_", {"a"}, {}, {"1"}, {},
     vhdl_error + "the module name \"m_\" gives the identifier \"m_\", which is not a valid "
                  "VHDL identifier", true},
    {"vhdl_digit", code_target::vhdl, "m", {"3"}, {}, {"1"}, {},
     vhdl_error + "the input \"3\" gives the identifier \"3\", which is not a valid VHDL "
                  "identifier", true},
    {"vhdl_reset_port", code_target::vhdl, "m", {"reset"}, {}, {"1"}, {},
     vhdl_error + "the module name \"m\" gives the identifier \"m_reset\", which VHDL cannot "
                  "tell from \"m_reset\", given by the input \"reset\"", true},
    {"vhdl_next_signal", code_target::vhdl, "m", {"a", "anext"}, {}, {"1"}, {},
     vhdl_error + "the input \"a\" gives the identifier \"anext\", which VHDL cannot tell from "
                  "\"anext\", given by the input \"anext\"", true},
    {"vhdl_input_as_state", code_target::vhdl, "m", {"x1"}, {}, {"1"}, {},
     vhdl_error + "the step \"1\" gives the identifier \"X1\", which VHDL cannot tell from "
                  "\"x1\", given by the input \"x1\"", true},
};
// clang-format on

class code_names : public ::testing::TestWithParam<name_case> {};

std::unique_ptr<FBA> automaton_of(const name_case& n)
{
  return make_automaton(n.module, {0}, n.inputs, n.actions, n.steps);
}

std::string refusal_of(const name_case& n, const FBA& automaton)
{
  switch (n.target) {
    case code_target::c: return c_names_refusal(automaton);
    case code_target::ino: return ino_names_refusal(automaton, n.pulses);
    case code_target::vhdl: return vhdl_names_refusal(automaton);
  }
  return "?";
}

// The target's compiler run on the file that the writer makes, whatever the
// check says: the status, or -2 when the tool is not installed.
int compiler_status(const name_case& n, const FBA& automaton)
{
  scratch_dir dir;
  std::ostringstream text, header;
  std::vector<std::string> argv;
  if (n.target == code_target::c) {
    automaton.c_put(text, header, 0);
    dir.write("m.c", text.str());
    dir.write("m.h", header.str());
    argv = {find_tool("cc"), "-std=c99", "-c", "-include", "m.h", "m.c"};
  } else if (n.target == code_target::ino) {
    std::list<std::string> pulses = n.pulses;
    automaton.ino_put_grafcet(text, 0, pulses);
    dir.write("m.ino", text.str());
    // As the Arduino IDE builds it: the core's Arduino.h first.
    argv = arduino_build_command(find_tool("avr-gcc"), "m.ino", "m.o");
    if (argv.empty()) return -2;
  } else {
    automaton.VHDL_put(text, 0, 0);
    dir.write("m.vhd", text.str());
    argv = {find_tool("ghdl"), "-a", "m.vhd"};
  }
  if (argv[0].empty()) return -2;
  return run_program(dir, argv, "", 120).status;
}

}  // namespace

TEST_P(code_names, RefusedOnlyWhenTheLanguageCannotTakeThem)
{
  const name_case& n = GetParam();
  const std::unique_ptr<FBA> automaton = automaton_of(n);
  EXPECT_EQ(refusal_of(n, *automaton), n.refusal);

  // What the compiler says of the file that would be written.
  if (!n.refusal.empty() && !n.rejected_by_tool) return;
  const int status = compiler_status(n, *automaton);
  if (status == -2) GTEST_SKIP() << "the target's compiler is not installed";
  if (n.refusal.empty())
    EXPECT_EQ(status, 0) << "an accepted name makes a file that the compiler rejects";
  else
    EXPECT_NE(status, 0) << "a refused name makes a file that the compiler takes";
}

INSTANTIATE_TEST_SUITE_P(Targets, code_names, ::testing::ValuesIn(name_cases),
                         [](const ::testing::TestParamInfo<name_case>& info) {
                           return std::string(info.param.label);
                         });

// Through the command: nothing is written for the refused target (its
// previous file stays as it was), the other targets are written, and the
// run ends with status 1 after the message.
TEST(CodeWriters, CommandRefusesANameAndGoesOn)
{
  scratch_dir dir;
  dir.write("names.gt",
            "Name: names\n"
            "Input:\n  \"in\" : bool\nEndInput:\n"
            "Output:\n  \"lamp\" : bool\nEndOutput:\n"
            "Step:\n  IS: 1 4 2\n  NS: 2 4 6\n    Action:\n      0 \"N\" : \"1\"\n    EndAction:\n"
            "EndStep:\n"
            "Transition:\n  1 4 4 FR: (0) TO: (1) : \"in\",\n  2 4 8 FR: (1) TO: (0) : \"not in\"\n"
            "EndTransition:\n"
            "Link:\nEndLinkTable:\nAssertion:\nEndAssertion:\n");
  dir.write("names.vhd", "an earlier file\n");
  const command_result r = run_tovk(dir, {"names", "-c", "-vhdl", "-doc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            vhdl_error + "the input \"in\" gives the identifier \"in\", a reserved word of VHDL\n");
  EXPECT_EQ(dir.read("names.vhd"), "an earlier file\n");
  EXPECT_NE(dir.read("names.c"), "");
  EXPECT_NE(dir.read("names.h"), "");
  EXPECT_NE(dir.read("names.doc"), "");
  EXPECT_NE(dir.read("names.log").find("CPU computing time: "), std::string::npos);
}
