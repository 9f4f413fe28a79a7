// The other ways of recording an evolution (numbered states, Moore actions,
// sets of steps, inputs and actions) and the writers that no option
// selects: their texts against files worked out by hand (golden/
// two_steps.chart.vhd, .tex, .cs; verdicts.sce), their edge
// cases, the scenario writer's checks, LaTeX escaping, and the chart names
// that the C# class and the chart-level VHDL refuse, confirmed by mcs and
// ghdl when they are installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "automaton/FBA_code_names.h"
#include "automaton/FBA_unselected_writers.h"
#include "tests/support/process.h"
#include "tests/support/text.h"
#include "writers_test_util.h"

namespace {

std::string golden(const std::string& file)
{
  const std::string text = read_file(std::string(TOVK_GOLDEN_DIR) + "/" + file);
  EXPECT_NE(text, "") << file;
  return text;
}

// The conjunction of the variables, each negated when its name starts with
// '!'; the constant 1 for none.
bdd cube(const FBA& automaton, const std::vector<std::string>& literals)
{
  bddpp_manager* m = automaton.get_manager();
  bdd g = m->Bdd_one();
  for (const std::string& literal : literals) {
    const bool negated = literal[0] == '!';
    const bdd v = var(automaton, negated ? literal.substr(1) : literal);
    g = m->Bdd_and(g, negated ? m->Bdd_not(v) : v);
  }
  return g;
}

// The literals of the state variables of state number `n` over the names.
std::vector<std::string> state_literals(const std::vector<std::string>& names, uint64_t n)
{
  std::vector<std::string> literals;
  for (std::size_t i = 0; i < names.size(); ++i)
    literals.push_back(i < 64 && ((n >> i) & 1) ? names[i] : "!" + names[i]);
  return literals;
}

std::vector<std::string> numbered(const std::string& prefix, int count)
{
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

FBA_real_transition numbered_transition(const FBA& automaton, FBA_state_number source,
                                        FBA_state_number target, const bdd& condition,
                                        std::vector<bdd> emits = {})
{
  emits.resize(static_cast<std::size_t>(automaton.get_actions_number()),
               automaton.get_manager()->Bdd_zero());
  return FBA_real_transition(&automaton, source, target, emits.data(), condition);
}

// Module "verdicts", inputs a and b, steps 1 (initial) and 2, actions
// start, ok and ko, built from numbered states (state 1: step 1 alone,
// state 2: step 2 alone): 1 goes to 2 under a emitting start, stays under
// not a; 2 goes to 1 under b emitting ok, stays under not b; 0 and 3 go to
// 1.  ko is the Moore action of entering state 2.  Every state and input
// is met, so the next states are exactly the forcing-to-1 conditions:
//   X1next = X1.X2 + X1.!X2.!a + !X1.X2.b + !X1.!X2
//   X2next = X1.!X2.a + !X1.X2.!b
//   start = X1.!X2.a, ok = !X1.X2.b, ko = !X1next.X2next
std::unique_ptr<FBA> verdicts()
{
  std::unique_ptr<FBA> automaton =
      make_automaton("verdicts", {0}, {"a", "b"}, {"start", "ok", "ko"}, {"1", "2"});
  FBA& f = *automaton;
  bddpp_manager* m = f.get_manager();
  const bdd a = var(f, "a"), b = var(f, "b"), one = m->Bdd_one();
  f.add_evolution(numbered_transition(f, 1, 2, a, {one}));
  f.add_evolution(numbered_transition(f, 1, 1, m->Bdd_not(a)));
  f.add_evolution(numbered_transition(f, 2, 1, b, {m->Bdd_zero(), one}));
  f.add_evolution(numbered_transition(f, 2, 2, m->Bdd_not(b)));
  f.add_evolution(numbered_transition(f, 0, 1, one));
  f.add_evolution(numbered_transition(f, 3, 1, one));
  f.add_Moore_action(2, 2, one);
  return automaton;
}

}  // namespace

// ---------------------------------------------------------------------------
// Numbered transitions and Moore actions

// Steps 1, 2, 3, input a, action o.  Each case adds one numbered transition
// under a, emitting o under 1, and gives the literals of its g (a and the
// source state) and the steps forced to 1 (the others are forced to 0).
TEST(NumberedTransitions, SourceMintermAndTargetBits)
{
  struct numbered_case {
    FBA_state_number source, target;
    bool adds;                    // false: g is 0
    uint64_t source_bits;         // the source state, read on three bits
    std::vector<int> forced_to_1;
  } cases[] = {
      {5, 6, true, 5, {1, 2}},
      {8, 0, true, 0, {}},          // only the low bits are read
      {2, -1, true, 2, {0, 1, 2}},  // -1 reads as all ones
      {-1, 3, false, 0, {}},        // no state: nothing added
  };
  for (const numbered_case& c : cases) {
    const std::unique_ptr<FBA> f = make_automaton("n", {0}, {"a"}, {"o"}, {"1", "2", "3"});
    bddpp_manager* m = f->get_manager();
    f->add_evolution(numbered_transition(*f, c.source, c.target, var(*f, "a"), {m->Bdd_one()}));
    std::vector<std::string> literals = state_literals({"X1", "X2", "X3"}, c.source_bits);
    literals.push_back("a");
    const bdd g = c.adds ? cube(*f, literals) : m->Bdd_zero();
    for (int i = 0; i < 3; ++i) {
      const bool to_1 = std::count(c.forced_to_1.begin(), c.forced_to_1.end(), i) > 0;
      EXPECT_EQ(f->forcing_to_1_of(i), to_1 ? g : m->Bdd_zero()) << c.source << " " << i;
      EXPECT_EQ(f->forcing_to_0_of(i), to_1 ? m->Bdd_zero() : g) << c.source << " " << i;
    }
    EXPECT_EQ(f->emission(0), g) << c.source;
  }
}

// State numbers have 64 bits, and a bit past them reads as the sign: on an
// automaton of 70 state variables, state 2^40 + 1 is steps 1 and 41, and
// the target -2 forces step 1 to 0 and every other step, the 70th too, to
// 1.
TEST(NumberedTransitions, WideAutomataReadEveryBit)
{
  const std::vector<std::string> steps = numbered("", 70);
  const std::unique_ptr<FBA> f = make_automaton("w", {0}, {}, {}, steps);
  bddpp_manager* m = f->get_manager();
  const FBA_state_number source = (FBA_state_number{1} << 40) + 1;
  f->add_evolution(numbered_transition(*f, source, -2, m->Bdd_one()));
  const bdd g = cube(*f, state_literals(numbered("X", 70), static_cast<uint64_t>(source)));
  EXPECT_EQ(f->forcing_to_0_of(0), g);
  for (int i = 1; i < 70; ++i) {
    EXPECT_EQ(f->forcing_to_1_of(i), g) << i;
    EXPECT_EQ(f->forcing_to_0_of(i), m->Bdd_zero()) << i;
  }
  // A bit past the 64 of a non-negative number is 0: the source requires
  // step 70 inactive.
  EXPECT_EQ(m->Bdd_and(g, var(*f, "X70")), m->Bdd_zero());
}

TEST(NumberedTransitions, WithoutStateVariableOnlyTheEmissionsGrow)
{
  const std::unique_ptr<FBA> f = make_automaton("z", {}, {"a"}, {"o"}, {});
  const bdd a = var(*f, "a");
  f->add_evolution(numbered_transition(*f, 0, 1, a, {f->get_manager()->Bdd_one()}));
  EXPECT_EQ(f->emission(0), a);
}

TEST(NumberedTransitions, MooreActionsReadTheNextState)
{
  const std::unique_ptr<FBA> f = make_automaton("m", {0}, {"a"}, {"o", "p"}, {"1", "2"});
  bddpp_manager* m = f->get_manager();
  const bdd a = var(*f, "a");
  f->add_Moore_action(0, 0, a);
  EXPECT_EQ(f->emission(0), cube(*f, {"!X1next", "!X2next", "a"}));
  f->add_Moore_action(-1, 1, a);  // no state: nothing
  f->add_Moore_action(1, 7, a);   // no such action: nothing
  f->add_Moore_action(1, -1, a);
  EXPECT_EQ(f->emission(1), m->Bdd_zero());
  EXPECT_EQ(f->emission(0), cube(*f, {"!X1next", "!X2next", "a"}));
}

// Steps 1, 2, inputs a, b, actions o, p.
TEST(NumberedTransitions, EvolutionsBySets)
{
  const std::unique_ptr<FBA> f = make_automaton("s", {0}, {"a", "b"}, {"o", "p"}, {"1", "2"});
  bddpp_manager* m = f->get_manager();
  // a both true and false: g is 0, nothing changes.
  f->add_evolution({0}, {1}, {0, 1}, {0}, {0});
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(f->forcing_to_0_of(i), m->Bdd_zero());
    EXPECT_EQ(f->forcing_to_1_of(i), m->Bdd_zero());
  }
  EXPECT_EQ(f->emission(0), m->Bdd_zero());

  // From no step, under a and not b, to step 2, emitting p; the indices of
  // no input or action are left out.
  f->add_evolution({}, {1}, {1, 5, -1}, {0, 9}, {1, -3});
  const bdd g = cube(*f, {"!X1", "!X2", "a", "!b"});
  EXPECT_EQ(f->forcing_to_0_of(0), g);
  EXPECT_EQ(f->forcing_to_1_of(1), g);
  EXPECT_EQ(f->forcing_to_1_of(0), m->Bdd_zero());
  EXPECT_EQ(f->emission(1), g);
  EXPECT_EQ(f->emission(0), m->Bdd_zero());
}

TEST(NumberedTransitions, CopiesComparisonsAndPrinting)
{
  const std::unique_ptr<FBA> f = make_automaton("c", {0}, {"a"}, {"o", "p"}, {"1"});
  bddpp_manager* m = f->get_manager();
  const bdd a = var(*f, "a");
  const FBA_real_transition t = numbered_transition(*f, 1, 0, a, {m->Bdd_one(), m->Bdd_not(a)});
  FBA_real_transition copy = t;
  EXPECT_TRUE(copy == t);
  copy.action_conditions[1] = a;
  EXPECT_TRUE(copy != t);
  FBA_real_transition assigned;
  assigned = t;
  EXPECT_TRUE(assigned == t);

  EXPECT_EQ(printed(t), "[ initial: 1, final:0, cond: a, cond actions : 0--> 1 1--> !a ]\n");
  EXPECT_EQ(printed(numbered_transition(*f, -1, -1, a)),
            "[ initial: -1, final:-1, cond: a, cond actions : 0--> 0 1--> 0 ]\n");
  EXPECT_EQ(printed(FBA_real_transition()), "[ initial: -1, final:-1, cond: , cond actions : ]\n");

  // A transition of another automaton is never equal.
  const std::unique_ptr<FBA> other = make_automaton("c", {0}, {"a"}, {"o", "p"}, {"1"});
  EXPECT_TRUE(numbered_transition(*other, 1, 0, var(*other, "a")) !=
              numbered_transition(*f, 1, 0, a));
}

TEST(NumberedTransitions, TraceLinesOfIndexSets)
{
  std::ostringstream out;
  fbamrsetput(out, 7, 2, {}, {});
  EXPECT_EQ(out.str(), "7: ");
  out.str("");
  fbamrsetput(out, 4, 2, {0}, {1});
  EXPECT_EQ(out.str(), "4: {0} {3} ");
  out.str("");
  fbamrsetsetput(out, 3, {{2}, {1, 3}});
  EXPECT_EQ(out.str(), "3: {1 3 } {2 } ");
}

// ---------------------------------------------------------------------------
// Scenario

namespace {

struct scenario_input {
  std::vector<std::set<std::set<int>>> awaited;
  std::vector<std::set<int>> first, second;

  explicit scenario_input(std::size_t states) : awaited(states), first(states), second(states) {}

  std::string write(const FBA& automaton, std::ostream& out, int level = 0) const
  {
    return automaton.SCENARIO_put(out, static_cast<FBA_state_number>(awaited.size()), nullptr,
                                  nullptr, awaited.data(), first.data(), second.data(), nullptr,
                                  level);
  }
};

}  // namespace

// At level 0 (the other levels cover X1next by other products).
TEST(Scenario, GoldenText)
{
  const std::unique_ptr<FBA> f = verdicts();
  scenario_input tables(4);
  tables.awaited[1] = {{1, 3}, {2}};
  tables.awaited[2] = {{0}};
  tables.first[1] = {0};
  tables.second[1] = {1};
  tables.first[3] = {0, 1};
  std::ostringstream out;
  EXPECT_EQ(tables.write(*f, out), "");
  EXPECT_EQ(out.str(), golden("verdicts.sce"));
}

// Every refusal leaves the stream untouched.
TEST(Scenario, RefusalsWriteNothing)
{
  const std::string encoding = "internal error due to a bad state encoding! stop process ...";
  const std::string outputs = "Bad Number of outputs! Aborted ...";
  struct refusal_case {
    const char* label;
    std::unique_ptr<FBA> automaton;
    std::size_t states;
    std::string refusal;  // empty: written
  };
  std::vector<refusal_case> cases;
  cases.push_back({"2^N states", verdicts(), 4, ""});
  cases.push_back({"2^N + 1 states", verdicts(), 5, encoding});
  const std::vector<std::string> three = {"s", "o", "k"};
  cases.push_back({"no step, 1 state", make_automaton("e", {}, {}, three, {}), 1, ""});
  cases.push_back({"no step, 2 states", make_automaton("e", {}, {}, three, {}), 2, encoding});
  // The written code numbers states in 32 bits.
  cases.push_back(
      {"32 steps", make_automaton("b", {0}, {}, three, numbered("", 32)), 3, ""});
  cases.push_back(
      {"33 steps", make_automaton("b", {0}, {}, three, numbered("", 33)), 3, encoding});
  cases.push_back({"two actions", make_automaton("t", {0}, {}, {"s", "o"}, {"1"}), 2, outputs});
  cases.push_back(
      {"four actions", make_automaton("t", {0}, {}, {"s", "o", "k", "x"}, {"1"}), 2, outputs});
  // The input X1 is the state variable X1: the equations could not tell
  // their cells apart.
  cases.push_back({"input named like a state", make_automaton("x", {0}, {"X1"}, three, {"1"}), 2,
                   "input \"X1\" shares the variable of a state! Aborted ..."});
  for (const refusal_case& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(scenario_input(c.states).write(*c.automaton, out), c.refusal) << c.label;
    EXPECT_EQ(out.str().empty(), !c.refusal.empty()) << c.label;
  }

  // Tables missing for states to list.
  const std::unique_ptr<FBA> f = verdicts();
  std::ostringstream out;
  EXPECT_EQ(f->SCENARIO_put(out, 2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0),
            "scenario tables missing for 2 states! Aborted ...");
  EXPECT_EQ(out.str(), "");
}

// No input: no conversion line, no mapping line, the actions from cell 2N.
TEST(Scenario, WithoutInput)
{
  const std::unique_ptr<FBA> f = make_automaton("q", {0}, {}, {"s", "o", "k"}, {"1"});
  std::ostringstream out;
  ASSERT_EQ(scenario_input(1).write(*f, out), "");
  const std::string text = out.str();
  EXPECT_NE(text.find("ninputs: 0\n"), std::string::npos);
  EXPECT_EQ(text.find("inputset"), std::string::npos);
  EXPECT_NE(text.find("  if(_c[2])\n"), std::string::npos);
  EXPECT_TRUE(ends_with(text, "Inputs @\n@\n")) << text;
}

// ---------------------------------------------------------------------------
// Chart-level VHDL, LaTeX and C# texts

// two_steps: X1next = not a, X2next = a, o = X2next; the reset values
// restricted to the initial state are not a and a.
TEST(UnselectedWriters, GoldenTextsAtEveryLevel)
{
  const std::unique_ptr<FBA> f = two_steps();
  for (int level : {0, 1, 2}) {
    std::ostringstream plain, altera, latex, csharp;
    f->VHDL_grafcet_put(plain, 0, level);
    f->VHDL_grafcet_put(altera, 1, level);
    f->LATEX_put(latex, level);
    f->CSHARP_put(csharp, level);
    EXPECT_EQ(plain.str(), golden("two_steps.chart.vhd")) << level;
    // The Altera variant: an empty line after the library clauses.
    std::string altera_text = altera_form(golden("two_steps.chart.vhd"));
    const std::string use = "USE ieee.std_logic_1164.all;\n";
    altera_text.insert(altera_text.find(use) + use.size(), "\n");
    EXPECT_EQ(altera.str(), altera_text) << level;
    EXPECT_EQ(latex.str(), golden("two_steps.tex")) << level;
    EXPECT_EQ(csharp.str(), golden("two_steps.cs")) << level;
  }
}

// Without output the port list ends validly; without input the process
// wakes on the clock and the reset only; constant functions are '0' and
// '1'.
TEST(UnselectedWriters, ChartVhdlWithoutInputOrOutput)
{
  const std::unique_ptr<FBA> bare = bare_automaton();
  std::ostringstream out;
  bare->VHDL_grafcet_put(out, 0, 0);
  EXPECT_NE(out.str().find("  port( reset, clk: in bit\n     );\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("process (clk,reset)\n"), std::string::npos) << out.str();
  // From the initial state 1, step 2 is entered and step 1 left whatever
  // the inputs.
  EXPECT_NE(out.str().find("    X1 <= '0';\n    X2 <= '1';\n"), std::string::npos) << out.str();
}

// C# has no conversion of 0 and 1 to bool.
TEST(UnselectedWriters, CsharpConstantsAreBooleans)
{
  const std::unique_ptr<FBA> k = constants_automaton();
  std::ostringstream out;
  k->CSHARP_put(out, 0);
  const std::string text = out.str();
  EXPECT_NE(text.find("  X1next = true;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("   on = true;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("   off = false;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("   same =  X1;\n"), std::string::npos) << text;
}

TEST(UnselectedWriters, CsharpAndLatexWithoutAnything)
{
  const std::unique_ptr<FBA> e = make_automaton("e", {}, {}, {}, {});
  std::ostringstream csharp, latex;
  e->CSHARP_put(csharp, 0);
  EXPECT_NE(csharp.str().find("// No inputs ...\n\n\n"), std::string::npos);
  EXPECT_NE(csharp.str().find("// No output ...\n\n\n"), std::string::npos);
  EXPECT_NE(csharp.str().find("private void  React()\n {\n\n\n\n }\n"), std::string::npos)
      << csharp.str();
  e->LATEX_put(latex, 0);
  // No list without item: LaTeX refuses one.
  EXPECT_TRUE(ends_with(latex.str(),
                        "\\end{center}\n"
                        "\\section{\\'Equation de(s) variables locale(s) et des sortie(s):}\n"
                        "\\end{document}\n\n"))
      << latex.str();
}

// Every character that LaTeX treats specially prints as itself, in the
// title (text mode) and in the formulas (math mode).
TEST(UnselectedWriters, LatexEscapesEveryName)
{
  const std::vector<std::string> names = {"a_b", "50%", "x&y", "{c}", "t~", "h^", "p#", "d$",
                                          "back\\slash", "a b", "l<g>p|"};
  std::unique_ptr<FBA> f = make_automaton("m_1&2", {0}, names, {"o_1"}, {"1"});
  bddpp_manager* m = f->get_manager();
  bdd all = m->Bdd_one();
  for (const std::string& name : names) all = m->Bdd_and(all, m->Bdd_not(var(*f, name)));
  add_evolution(*f, {0}, {0}, all, {all});
  std::ostringstream out;
  f->LATEX_put(out, 0);
  const std::string text = out.str();
  EXPECT_NE(text.find("{\\huge Automate: m\\_1\\&2}\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\\overline{a\\_b}.\\overline{50\\%}.\\overline{x\\&y}"), std::string::npos)
      << text;

  const std::string pdflatex = find_tool("pdflatex"), pdftotext = find_tool("pdftotext");
  if (pdflatex.empty() || pdftotext.empty())
    GTEST_SKIP() << "pdflatex or pdftotext is not installed: the escaped article is not compiled";
  scratch_dir dir;
  dir.write("names.tex", text);
  const command_result r = run_program(
      dir, {pdflatex, "-interaction=nonstopmode", "-halt-on-error", "names.tex"}, "", 60,
      error_stream::merged_into_out);
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_EQ(run_program(dir, {pdftotext, "names.pdf", "names.txt"}).status, 0);
  const std::string shown = dir.read("names.txt");
  // (An escaped "_" is drawn as a rule, which the text extraction reads as
  // a blank.)
  for (const std::string& name : {std::string("m 1&2"), std::string("50%"), std::string("{c}"),
                                  std::string("back\\slash"), std::string("l<g>p|")})
    EXPECT_NE(shown.find(name), std::string::npos) << name << " in\n" << shown;
}

// ---------------------------------------------------------------------------
// Names

namespace {

enum class unselected_target { csharp, chart_vhdl };

// A chart's names and what the check answers; `rejected_by_tool`: the
// target's compiler itself rejects the file (false for names refused
// because the code would not do what the chart says).
struct name_case {
  const char* label;
  unselected_target target;
  std::string module;
  std::vector<std::string> inputs;
  std::vector<std::string> actions;
  std::vector<std::string> steps;
  std::string refusal;
  bool rejected_by_tool;
};

const std::string csharp_error = "ERROR: cannot write the C# class target: ";
const std::string chart_vhdl_error = "ERROR: cannot write the chart-level VHDL target: ";

const name_case name_cases[] = {
    {"csharp accepted", unselected_target::csharp, "m", {"a", "go_on"}, {"o"}, {"1", "2"}, "",
     false},
    {"csharp keyword", unselected_target::csharp, "m", {"class"}, {"o"}, {"1"},
     csharp_error + "the input \"class\" gives the identifier \"class\", a reserved word of C#",
     true},
    {"csharp not an identifier", unselected_target::csharp, "m", {"a b"}, {"o"}, {"1"},
     csharp_error +
         "the input \"a b\" gives the identifier \"a b\", which is not a valid C# identifier",
     true},
    {"csharp member named like the class", unselected_target::csharp, "m", {"m"}, {"o"}, {"1"},
     csharp_error +
         "the input \"m\" gives the identifier \"m\", which C# cannot tell from \"m\", given by "
         "the module name \"m\"",
     true},
    {"csharp method name", unselected_target::csharp, "m", {"a"}, {"React"}, {"1"},
     csharp_error +
         "the output \"React\" gives the identifier \"React\", which C# cannot tell from "
         "\"React\", given by the method React of the class",
     true},
    {"csharp property beside a field", unselected_target::csharp, "m", {"a", "P_a"}, {"o"}, {"1"},
     csharp_error +
         "the input \"P_a\" gives the identifier \"P_a\", which C# cannot tell from \"P_a\", "
         "given by the input \"a\"",
     true},
    {"csharp setter value", unselected_target::csharp, "m", {"value"}, {"o"}, {"1"},
     csharp_error +
         "the input \"value\" gives the identifier \"value\", the name of the value that a "
         "property's setter receives",
     false},
    {"chart vhdl accepted", unselected_target::chart_vhdl, "m", {"a", "go_on"}, {"o"}, {"1", "2"},
     "", false},
    {"chart vhdl reset input", unselected_target::chart_vhdl, "m", {"reset"}, {"o"}, {"1"},
     chart_vhdl_error +
         "the reset port gives the identifier \"reset\", which VHDL cannot tell from \"reset\", "
         "given by the input \"reset\"",
     true},
    {"chart vhdl case", unselected_target::chart_vhdl, "m", {"a"}, {"A"}, {"1"},
     chart_vhdl_error +
         "the output \"A\" gives the identifier \"A\", which VHDL cannot tell from \"a\", given "
         "by the input \"a\"",
     true},
    {"chart vhdl reserved", unselected_target::chart_vhdl, "m", {"in"}, {"o"}, {"1"},
     chart_vhdl_error + "the input \"in\" gives the identifier \"in\", a reserved word of VHDL",
     true},
    {"chart vhdl output named like a state", unselected_target::chart_vhdl, "m", {"a"}, {"X1"},
     {"1"},
     chart_vhdl_error +
         "the step \"1\" gives the identifier \"X1\", which VHDL cannot tell from \"X1\", given "
         "by the output \"X1\"",
     true},
};

// Whether the target's compiler takes the file that the writer makes.
bool tool_accepts(const name_case& c, const FBA& automaton, std::string& note)
{
  scratch_dir dir;
  std::ostringstream code;
  std::vector<std::string> argv;
  if (c.target == unselected_target::csharp) {
    const std::string mcs = find_tool("mcs");
    if (mcs.empty()) return note = "mcs is not installed", true;
    automaton.CSHARP_put(code, 0);
    dir.write("m.cs", code.str());
    argv = {mcs, "-target:library", "-out:m.dll", "m.cs"};
  } else {
    const std::string ghdl = find_tool("ghdl");
    if (ghdl.empty()) return note = "ghdl is not installed", true;
    automaton.VHDL_grafcet_put(code, 0, 0);
    dir.write("m.vhd", code.str());
    argv = {ghdl, "-a", "m.vhd"};
  }
  return run_program(dir, argv, "", 60, error_stream::merged_into_out).status == 0;
}

}  // namespace

TEST(UnselectedWriters, NamesThatTheCodeCannotTake)
{
  for (const name_case& c : name_cases) {
    const std::unique_ptr<FBA> f = make_automaton(c.module, {0}, c.inputs, c.actions, c.steps);
    if (!c.steps.empty()) add_evolution(*f, {0}, {0}, f->get_manager()->Bdd_one());
    const std::string refusal = c.target == unselected_target::csharp
                                    ? csharp_names_refusal(*f)
                                    : chart_vhdl_names_refusal(*f);
    EXPECT_EQ(refusal, c.refusal) << c.label;
    std::string note;
    const bool accepted = tool_accepts(c, *f, note);
    if (!note.empty()) {
      std::cout << "note: " << note << "; " << c.label << " is not confirmed by the tool\n";
      continue;
    }
    EXPECT_EQ(accepted, !c.rejected_by_tool) << c.label;
  }
}
