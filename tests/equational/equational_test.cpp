/*
 * Checks the equational back end piece by piece: how b_autom_dec numbers its variables and how
 * b_automaton reads them back, and the equations genere_systeme_equationnel writes for steps,
 * actions and transitions. It also covers the splitting on input literals that make_sortable uses
 * to break loops, the messages of equational_refusal, and the text form of a compiled automaton.
 * The `compiled` helper encodes a test_chart and generates its automaton. It then parses and
 * prints BDDs in that automaton's own manager, which is how every right member is compared.
 */
#include <functional>
// The declaration, the automaton's model, the equations that the compilation
// writes, the refusals, loop breaking and the dump.
#include <gtest/gtest.h>

#include <sstream>

#include "equational/b_automaton.h"
#include "tests/compiler/compiler_test_util.h"
#include "tests/support/capture_stderr.h"

namespace {

using names = std::list<std::string>;

// Indices follow the groups in declaration order: registers, next states, inputs, outputs, locals.
TEST(Declaration, IndicesFollowTheGroups) {
  names state{"X0", "X1"}, next{"X0next", "X1next"}, in{"a", "b"}, out{"o"}, loc{"u"};
  b_autom_dec dec(state, next, in, out, loc);
  const char* order[] = {"X0", "X1", "X0next", "X1next", "a", "b", "o", "u"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(dec.ident_associe(order[i]), i);
  EXPECT_EQ(dec.manager_associe()->nb_vars, 8);
  // An unknown name has no index and maps to the constant false BDD rather than failing.
  EXPECT_EQ(dec.ident_associe("zz"), -1);
  EXPECT_EQ(dec.bdd_ident_associe("zz"), dec.manager_associe()->Bdd_zero());
  // Adding a name already declared leaves the count unchanged; a new one is appended after the
  // last index and counts as a local, as nb_locals and nom_local show below.
  dec.add_ident("a");
  EXPECT_EQ(dec.manager_associe()->nb_vars, 8);
  dec.add_ident("w");
  EXPECT_EQ(dec.ident_associe("w"), 8);
  std::vector<int> init{1, 0, 2, 2};
  b_automaton a(&dec, init.data(), bdd(), bdd());
  EXPECT_EQ(a.nb_locals(), 2);
  EXPECT_EQ(a.nom_local(1), "w");
  EXPECT_EQ(a.valeur_initiale_state_var(1), 0);
  EXPECT_EQ(a.num_input("b"), 1);
  EXPECT_EQ(a.num_output("a"), -1);
  // Both out-of-range calls report on stderr, in call order, while still returning a value.
  capture_stderr err;
  EXPECT_EQ(a.nom_local(2), "?");
  EXPECT_EQ(a.valeur_initiale_state_var(2), 2);
  EXPECT_EQ(err.text(),
            "dans b_automaton::nom_local() : indice hors limite !\n"
            "Warning: call of b_automaton::valeur_initiale_state_var() with an id out of range "
            "...\n");
  // Nothing is defined yet: every next state, output and local is listed.
  EXPECT_EQ(a.identify_undef_variables(), (names{"X0next", "X1next", "o", "u", "w"}));
  // Without registers, inputs, outputs, equations, assertion or invariant.
  std::ostringstream dump;
  // An automaton with no variables at all prints only the empty "initial" section.
  names none;
  b_autom_dec empty(none, none, none, none, none);
  b_automaton nothing(&empty, nullptr, bdd(), bdd());
  dump << nothing;
  EXPECT_EQ(dump.str(), "initial \n\n");
}

// Sets are read in their sorted order, so "a" comes before "b" and takes index 2, after X0 and
// X0next.
TEST(Declaration, SetsAreTakenInOrderAndGroupsMustPair) {
  names state{"X0"}, next{"X0next"};
  std::set<std::string> in{"b", "a"}, out, loc;
  b_autom_dec dec(state, next, in, out, loc);
  EXPECT_EQ(dec.ident_associe("a"), 2);
  names two{"X0", "X1"};
  // Two registers against one next state is refused: status 1, and no variable is created.
  b_autom_dec bad(two, next, in, out, loc);
  EXPECT_EQ(bad.failure().status, 1);
  EXPECT_EQ(bad.failure().message, "Parameters error in b_autom_dec::b_autom_dec(sets)");
  EXPECT_EQ(bad.manager_associe()->nb_vars, 0);
  std::vector<int> init;
  b_automaton a(&bad, init.data(), bdd(), bdd());  // releases the forest
}

// The compiled automaton of a chart, and the text of the right member of
// one of its variables.
struct compiled {
  explicit compiled(test_chart& chart) : encoded(encode(chart)) {
    std::ostringstream log;
    automaton.reset(genere_systeme_equationnel(*encoded, log));
  }
  // Prints the right member of `name` as a sum of products with " + ", "." and "!".
  std::string text(const std::string& name) const {
    bdd f = automaton->bdd_exp_ident_associe(name);
    return automaton->manager_associe()->Print_sop_to_String(" + ", ".", "!", "", f, 1);
  }
  // Parses in the automaton's manager, so the result compares with its equations by BDD equality.
  bdd f(const std::string& text) const {
    int priority = 0, error = 0;
    return automaton->manager_associe()->Parse_expression(text, &priority, &error);
  }
  std::unique_ptr<tpen_BDD_fichier> encoded;
  std::unique_ptr<b_automaton> automaton;
};

// A lone initial step without transitions: nothing sets or resets it, and no action drives `o`.
TEST(Compilation, OneStepWithoutTransition) {
  test_chart chart;
  chart.input("a").output("o", "bool").step(1, etape_IS);
  compiled c(chart);
  b_automaton& a = *c.automaton;
  EXPECT_EQ(a.state_vars_list(), (names{"X1"}));
  EXPECT_EQ(a.locals_list(), (names{"X1_Reset", "X1_Set", "RE1", "FE1", "ZX1", "RTL1"}));
  // Here n=1, p=1 (a), q=1 (o), j=0: 2+1+1+0+5 = 9, the sixth local after X1, X1next, a and o.
  EXPECT_EQ(a.ident_associe("RTL1"), 9);  // 2n + p + q + 6j + 5
  EXPECT_EQ(a.valeur_initiale_state_var(0), 1);
  EXPECT_EQ(a.bdd_exp_ident_associe("X1next"),
            c.f("(X1 & X1_Set) | (X1 & !X1_Reset) | (!X1_Reset & X1_Set)"));
  EXPECT_EQ(a.bdd_exp_ident_associe("ZX1"), a.bdd_exp_ident_associe("X1next"));
  EXPECT_EQ(a.bdd_exp_ident_associe("RTL1"), c.f("X1 | X1_Set"));
  EXPECT_EQ(a.bdd_exp_ident_associe("RE1"), c.f("(X1_Reset & X1_Set) | (!X1 & X1_Set)"));
  EXPECT_EQ(a.bdd_exp_ident_associe("FE1"), c.f("(X1 & X1_Reset) | (X1_Reset & X1_Set)"));
  EXPECT_EQ(c.text("X1_Reset"), "0");
  EXPECT_EQ(c.text("o"), "0");
  // The equations are made after the automaton: none is marked.
  EXPECT_EQ(a.equ_def(0)->getUserType(), 0);
  EXPECT_TRUE(a.identify_undef_variables().empty());
}

// The first argument of action() is an output number, so 0, 1 and 2 are o, l and two; 4 makes the
// output follow the rising edge RE2 and 1 the activity ZX.
TEST(Compilation, ActionsAndTransitions) {
  test_chart chart;
  chart.input("a").input("b").output("o").output("l", "bool").output("two", "bool");
  chart.step(1, etape_IS).action(2, 1, "a");
  chart.step(2).action(0, 4, "1").action(1, 1, "1").action(2, 1, "");
  chart.transition(1, {0}, {1}, "a");
  chart.transition(2, {1}, {0}, "b :");  // guarded
  // A transition with no upstream step contributes its bare condition to X2_Set.
  chart.transition(3, {}, {1}, "a & b");
  compiled c(chart);
  EXPECT_EQ(c.text("o"), "RE2");
  EXPECT_EQ(c.text("l"), "ZX2");
  EXPECT_EQ(c.text("two"), "a.ZX1");  // the empty condition adds nothing
  EXPECT_EQ(c.automaton->bdd_exp_ident_associe("X1_Reset"), c.f("a & RTL1"));
  EXPECT_EQ(c.automaton->bdd_exp_ident_associe("X2_Set"), c.f("(a & RTL1) | (a & b)"));
  EXPECT_EQ(c.automaton->bdd_exp_ident_associe("X2_Reset"), c.f("b & X2"));
  EXPECT_EQ(c.automaton->bdd_exp_ident_associe("X1_Set"), c.f("b & X2"));
}

// Both transitions read only `a`: with "!a" the loop through the two steps splits on a and its
// negation, while with "a" it cannot be split, make_sortable gives 0 and sort() still reports a
// loop.
TEST(Sortable, LoopsBreakOnTheInputsOrRemain) {
  for (bool breakable : {true, false}) {
    test_chart chart;
    chart.input("a").step(1, etape_IS).step(2);
    chart.transition(1, {0}, {1}, "a");
    chart.transition(2, {1}, {0}, breakable ? "!a" : "a");
    compiled c(chart);
    std::ostringstream log;
    int before = c.automaton->nb_locals();
    capture_stdout out;
    EXPECT_EQ(c.automaton->make_sortable(1, 1, log), breakable ? 1 : 0);
    // The progress text goes to stdout whatever the outcome.
    EXPECT_EQ(out.text(), "call make_sortable process \n   terminated ...\n");
    // rfind at position 0 checks that the log starts with the statistics header.
    EXPECT_EQ(log.str().rfind("sorted and expanded wood:\nwood Bddexpression statistics:\n", 0), 0u);
    if (breakable) {
      EXPECT_GT(c.automaton->nb_locals(), before);
      // The first local added is named after the equation and the input literal it was split on.
      EXPECT_EQ(c.automaton->nom_local(before), "X1_Set_a");
      EXPECT_TRUE(c.automaton->sort().empty());
      EXPECT_GT(c.automaton->get_nb_level(), 0);
    } else {
      EXPECT_FALSE(c.automaton->sort().empty());
    }
  }
}

// Two separate cycles of two steps, each moved by its own input: each loop
// of equations is split on its own input only, and the locals that the
// splitting adds are those of the two loops side by side.
TEST(Sortable, SeparateCyclesSplitOnTheirOwnInputs) {
  test_chart chart;
  chart.input("i0").input("i1").step(1, etape_IS).step(2).step(3, etape_IS).step(4);
  chart.transition(1, {0}, {1}, "i0");
  chart.transition(2, {1}, {0}, "not i0");
  chart.transition(3, {2}, {3}, "i1");
  chart.transition(4, {3}, {2}, "not i1");
  compiled c(chart);
  std::ostringstream log;
  const int before = c.automaton->nb_locals();
  ASSERT_EQ(c.automaton->make_sortable(0, 0, log), 1);
  names added;
  // The added locals are those past the count taken before make_sortable, in the order they were
  // added.
  for (int l = before; l < c.automaton->nb_locals(); ++l) added.push_back(c.automaton->nom_local(l));
  EXPECT_EQ(added, (names{"X1_Set_i0", "X1_Set_noti0", "RTL1_i0", "RTL1_noti0", "X2_Set_i0",
                          "X2_Set_noti0", "RTL2_i0", "RTL2_noti0", "X3_Set_i1", "X3_Set_noti1",
                          "RTL3_i1", "RTL3_noti1", "X4_Set_i1", "X4_Set_noti1", "RTL4_i1",
                          "RTL4_noti1"}));
  EXPECT_TRUE(c.automaton->sort().empty());
}

// Each case builds a chart that the equational mode must refuse; the expected text is the case
// message followed by the shared "break compilation" line.
TEST(Refusals, NamesPositionsAndPreviousValues) {
  struct {
    const char* what;
    std::function<void(test_chart&)> build;
    std::string message;
  } cases[] = {
      {"input named like a next state", [](test_chart& c) { c.input("X1next").step(1, etape_IS); },
       "ERROR: the input :\"X1next\" has the name of a variable of the step \"1\" in the "
       "equational compilation mode!\n"},
      {"output named like a local", [](test_chart& c) { c.output("ZX1").step(1, etape_IS); },
       "ERROR: the output :\"ZX1\" has the name of a variable of the step \"1\" in the "
       "equational compilation mode!\n"},
      {"input and output of one name",
       [](test_chart& c) { c.input("a").output("a").step(1, etape_IS); },
       "ERROR: the output :\"a\" has the name of the input \"a\"!\n"},
      {"action on an undeclared output",
       [](test_chart& c) { c.output("o").step(1, etape_IS).action(3, 1); },
       "ERROR about the step :\"1\":\n    action on the output number 3, which is not declared "
       "...\n\n"},
      {"receptivity reading a previous value",
       [](test_chart& c) {
         c.input("a").step(1, etape_IS).transition(1, {0}, {0}, "a & !a_pre_");
       },
       "ERROR: the receptivity :\"a & !a_pre_\" reads the previous value \"a_pre_\", which the "
       "equational compilation mode does not provide!\n"},
      {"action condition reading a previous value",
       [](test_chart& c) { c.input("a").output("o").step(1, etape_IS).action(0, 1, "a_pre_"); },
       "ERROR about the step :\"1\":\n    action post-condition \"a_pre_\" reads the previous "
       "value \"a_pre_\", which the equational compilation mode does not provide ...\n\n"},
  };
  // `c.what` labels a failing case in the test output.
  for (auto& c : cases) {
    test_chart chart;
    c.build(chart);
    auto encoded = encode(chart);
    EXPECT_EQ(equational_refusal(*encoded), c.message + "  --> break compilation processing ...\n")
        << c.what;
  }
  // Reading a register in an action condition and a transition back to its own step are accepted:
  // the refusal text is empty.
  test_chart fine;
  fine.input("a").output("o").step(1, etape_IS).action(0, 4, "a & X1").transition(1, {0}, {0}, "a");
  EXPECT_EQ(equational_refusal(*encode(fine)), "");
}

// Checks the dump layout: each register as name:next:initial value, then the inputs, outputs and
// locals, the initial next values, and the definitions. Those are printed with next states first,
// then outputs, then each step's locals, and followed by assertion and invariant lines.
TEST(Dump, TwoStepAutomaton) {
  test_chart chart;
  chart.input("a").output("o", "bool").step(1, etape_IS).step(2).action(0, 1, "!a");
  chart.transition(1, {0}, {1}, "a :");
  chart.transition(2, {1}, {0}, "a :");
  compiled c(chart);
  std::ostringstream log;
  ASSERT_EQ(c.automaton->make_sortable(0, 0, log), 1);
  std::ostringstream dump;
  dump << *c.automaton;
  EXPECT_EQ(dump.str(),
            "state X1:X1next:1, X2:X2next:0;\n\n"
            "inputs a;\n\n"
            "outputs o;\n\n"
            "locals X1_Reset, X1_Set, RE1, FE1, ZX1, RTL1, X2_Reset, X2_Set, RE2, FE2, ZX2, "
            "RTL2;\n\n"
            "initial \n"
            "X1next' = 1\n"
            "X2next' = 0\n"
            "\n"
            "definitions\n"
            "X1next = X1 and X1_Set or X1 and not X1_Reset or not X1_Reset and X1_Set;\n"
            "X2next = X2 and X2_Set or X2 and not X2_Reset or not X2_Reset and X2_Set;\n"
            "o = not a and ZX2;\n"
            "X1_Reset = X1 and a;\n"
            "X1_Set = X2 and a;\n"
            "RE1 = X1_Reset and X1_Set or not X1 and X1_Set;\n"
            "FE1 = X1 and X1_Reset or X1_Reset and X1_Set;\n"
            "ZX1 = X1 and X1_Set or X1 and not X1_Reset or not X1_Reset and X1_Set;\n"
            "RTL1 = X1 or X1_Set;\n"
            "X2_Reset = X2 and a;\n"
            "X2_Set = X1 and a;\n"
            "RE2 = X2_Reset and X2_Set or not X2 and X2_Set;\n"
            "FE2 = X2 and X2_Reset or X2_Reset and X2_Set;\n"
            "ZX2 = X2 and X2_Set or X2 and not X2_Reset or not X2_Reset and X2_Set;\n"
            "RTL2 = X2 or X2_Set;\n"
            "\n"
            "assertion 1;\n\n"
            "invariant 1;\n\n");
  // Mode 2 writes the expression with words for the operators and a leading space.
  EXPECT_EQ(c.automaton->bddtoString(c.f("!a"), 2), " not a");
}

}  // namespace
