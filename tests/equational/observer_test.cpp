// The equivalence observer of two automata and the merge of two automata:
// their layout on small automata written by hand, and their behaviour on
// the example charts and against the automata run in lock-step.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "equational/b_automaton.h"
#include "compiler/tovk_encoded_chart.h"
#include "tests/equational/automaton_test_util.h"
#include "tests/equational/modes_agree.h"
#include "tests/support/files.h"

namespace {

using names = std::list<std::string>;

// Two connectors match when all four fields agree; a default-constructed `{}` record matches only
// a record whose four fields equal those defaults.
bool same(b_automaton_connector a, b_automaton_connector b) {
  return a.source_automaton == b.source_automaton && a.source_output == b.source_output &&
         a.target_automaton == b.target_automaton && a.target_input == b.target_input;
}

TEST(EquivObserver, PairsTheCommonNamesWhereverTheyStand) {
  names first{"a", "b", "c"}, second{"c", "x", "a"};
  int count = -1;
  b_automaton_connector* wires = nullptr;
  // `equiv_observer` reports through `count` and `wires` the connectors it made. The test takes
  // ownership of the array on the next line and reads as many records as the two lists hold names
  // together (3 + 3 here).
  std::unique_ptr<b_automaton> observer(equiv_observer(first, second, &count, &wires));
  std::unique_ptr<b_automaton_connector[]> owned(wires);
  ASSERT_EQ(count, 4);
  // The fields are in the order of `same`: source automaton, source output, target automaton,
  // target input. Name "a" is output 0 of the first list and output 2 of the second, feeding
  // observer (automaton 2) inputs 0 and 1. Name "c" is output 2 and output 0, feeding inputs 2 and
  // 3. The two unused records stay default.
  const b_automaton_connector expected[] = {
      {0, 0, 2, 0}, {1, 2, 2, 1}, {0, 2, 2, 2}, {1, 0, 2, 3}, {}, {}};
  for (int r = 0; r < 6; ++r) EXPECT_TRUE(same(wires[r], expected[r])) << "record " << r;

  b_automaton& o = *observer;
  EXPECT_EQ(o.nb_state_vars(), 0);
  EXPECT_EQ(o.nb_locals(), 0);
  EXPECT_EQ(o.inputs_list(),
            (names{"equiv_observer_autom1_a", "equiv_observer_autom2_a", "equiv_observer_autom1_c",
                   "equiv_observer_autom2_c"}));
  EXPECT_EQ(o.outputs_list(), (names{"equiv"}));
  // With no state variables and four inputs, the single output takes the next identifier, 4.
  EXPECT_EQ(o.ident_associe("equiv"), 4);
  ASSERT_EQ(o.nb_equ_def(), 1);
  EXPECT_TRUE(defined_as(o,
                         "equiv",
                         "(equiv_observer_autom1_a xnor equiv_observer_autom2_a) & "
                         "(equiv_observer_autom1_c xnor equiv_observer_autom2_c)"));
  EXPECT_EQ(o.equ_def(0)->getName(), "equiv");
  EXPECT_EQ(o.equ_def(0)->getUserType(), 1);
  // It observes: it asserts nothing.
  bddpp_manager* m = o.manager_associe();
  EXPECT_TRUE(m->Bdd_is_one_tautologic(o.get_assertion()));
  EXPECT_TRUE(m->Bdd_is_one_tautologic(o.get_invariant()));
}

// With no shared name the observer has no inputs, and `equiv` is the empty conjunction, the
// constant 1.
TEST(EquivObserver, NoCommonName) {
  names first{"a"}, second{"b", "c"};
  int count = -1;
  b_automaton_connector* wires = nullptr;
  std::unique_ptr<b_automaton> observer(equiv_observer(first, second, &count, &wires));
  std::unique_ptr<b_automaton_connector[]> owned(wires);
  EXPECT_EQ(count, 0);
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(same(wires[r], {}));
  EXPECT_EQ(observer->nb_inputs(), 0);
  EXPECT_TRUE(defined_as(*observer, "equiv", "1"));
}

TEST(ObserverComposition, LayoutOfTwoAutomataAndTheirObserver) {
  // A and B share the input i and the outputs o and p, listed in a different order. Only A has an
  // output named "equiv", and only B has the input j and the output q.
  auto A = build({{"s"},
                  {"snext"},
                  {"i"},
                  {"o", "p", "equiv"},
                  {},
                  {1},
                  {{"snext", "i"}, {"o", "s"}, {"p", "!s"}, {"equiv", "i & s"}},
                  "1",
                  "1"});
  auto B = build({{"t"}, {"tnext"}, {"i", "j"}, {"p", "o", "q"}, {"u"}, {0},
                  {{"tnext", "j"}, {"u", "t & i"}, {"p", "!u"}, {"o", "u"}, {"q", "j"}}, "1", "1"});
  std::unique_ptr<b_automaton> c(observateur_equivalence(A.get(), B.get()));
  ASSERT_TRUE(c);
  // State variables carry the prefix of their automaton. The shared input i appears once.
  EXPECT_EQ(c->state_vars_list(), (names{"autom1_s", "autom2_t"}));
  EXPECT_EQ(c->inputs_list(), (names{"i", "j"}));
  // Compared outputs o and p leave the interface. Only "equiv" and B's unmatched q stay outputs.
  EXPECT_EQ(c->outputs_list(), (names{"equiv", "q"}));
  const std::string o1 = "observer_equiv_observer_autom1_", o2 = "observer_equiv_observer_autom2_";
  EXPECT_EQ(c->locals_list(), (names{o1 + "o", o2 + "o", o1 + "p", o2 + "p", "autom1_o",
                                      "autom1_p", "autom2_p", "autom2_o", "autom2_u"}));
  EXPECT_TRUE(defined_as(*c, o1 + "o", "autom1_o"));
  EXPECT_TRUE(defined_as(*c, o2 + "o", "autom2_o"));
  EXPECT_TRUE(defined_as(*c, o1 + "p", "autom1_p"));
  EXPECT_TRUE(defined_as(*c, o2 + "p", "autom2_p"));
  EXPECT_TRUE(defined_as(*c, "autom2_o", "autom2_u"));
  // A's own "equiv" and the observer's share the output.
  EXPECT_TRUE(defined_as(*c, "equiv",
                         "(i & autom1_s) | ((" + o1 + "o xnor " + o2 + "o) & (" + o1 + "p xnor " +
                             o2 + "p))"));
  EXPECT_EQ(c->nb_equ_def(), 4 + 5 + 4);
  // The automata's assertions and invariants (true) stand.
  bddpp_manager* m = c->manager_associe();
  EXPECT_TRUE(m->Bdd_is_one_tautologic(c->get_assertion()));
  EXPECT_TRUE(m->Bdd_is_one_tautologic(c->get_invariant()));

  // Either automaton missing gives no composition.
  EXPECT_EQ(observateur_equivalence(nullptr, B.get()), nullptr);
  EXPECT_EQ(observateur_equivalence(A.get(), nullptr), nullptr);
}

// ----- The example charts

// The sortable automaton of a chart, or null.
std::unique_ptr<b_automaton> automaton_of(tpen_fichier* parsed) {
  // Null when the chart is refused for the equational mode or its automaton cannot be sorted.
  tpen_BDD_fichier chart(parsed);
  if (!equational_refusal(chart).empty()) return nullptr;
  std::ostringstream log;
  std::unique_ptr<b_automaton> a(genere_systeme_equationnel(chart, log));
  if (!a->make_sortable(0, 0, log)) return nullptr;
  return a;
}

// Each input of `a`, by name, gets 0 or 1 from the low bit of the generator.
std::map<std::string, int> random_inputs(const b_automaton& a, std::mt19937& random) {
  std::map<std::string, int> inputs;
  for (int j = 0; j < a.nb_inputs(); ++j) inputs[a.nom_input(j)] = static_cast<int>(random() % 2);
  return inputs;
}

// Observed with itself, an automaton stays equivalent; observed with a copy
// whose first non-constant output is cleared while the first input holds,
// "equiv" says at every reaction whether the two agree on every output.
TEST(ObserverComposition, ExampleChartsWithThemselvesAndWithAMutatedCopy) {
  int observed = 0;
  for (const std::string& file : files_ending_with(TOVK_EXAMPLES_DIR, ".gt")) {
    SCOPED_TRACE(file);
    std::unique_ptr<tpen_fichier> parsed = read_chart(std::string(TOVK_EXAMPLES_DIR) + "/" + file);
    std::unique_ptr<b_automaton> a = automaton_of(parsed.get());
    // Built a second time from the same parse, so that mutating `b` leaves `a` as it was.
    std::unique_ptr<b_automaton> b = automaton_of(parsed.get());
    // The mutation below cuts on the first input, so charts without inputs or outputs are skipped.
    if (!a || a->nb_outputs() == 0 || a->nb_inputs() == 0) continue;
    ++observed;

    std::unique_ptr<b_automaton> itself(observateur_equivalence(a.get(), a.get()));
    bddpp_manager* m = itself->manager_associe();
    EXPECT_TRUE(m->Bdd_is_one_tautologic(itself->get_assertion()));
    automaton_network run({itself.get()});
    // A fixed seed keeps the reactions repeatable. The same generator then goes on feeding the
    // mutated run.
    std::mt19937 random(99);
    for (int reaction = 0; reaction < 200; ++reaction) {
      run.react(random_inputs(*a, random));
      ASSERT_EQ(run.output("equiv"), 1) << "reaction " << reaction;
    }

    // The mutation.
    bddpp_manager* bm = b->manager_associe();
    // Variables are indexed as state variables, then their next-state copies, then inputs, then
    // outputs. With 2 state variables and 3 inputs, outputs start at 2*2 + 3 = 7, and index 2*2 =
    // 4 is the first input.
    const long first_output = 2L * b->nb_state_vars() + b->nb_inputs();
    Bddexpression* mutated = nullptr;
    for (int k = 0; k < b->nb_outputs() && !mutated; ++k) {
      Bddexpression* e = b->wood_associee()->exp_by_index(first_output + k);
      // Outputs with no expression, or whose expression the tautology check accepts, are skipped.
      if (e && !bm->Bdd_is_tautology(e->getExp())) mutated = e;
    }
    ASSERT_TRUE(mutated);
    // AND-ing with the negated first input forces this output to 0 at every reaction where that
    // input is 1.
    mutated->setBddExp(
        bm->Bdd_and(mutated->getExp(), bm->Bdd_not(bm->Bdd_var_by_index(2 * b->nb_state_vars()))));

    std::unique_ptr<b_automaton> observer(observateur_equivalence(a.get(), b.get()));
    // `composed` runs only the observer product, while `apart` runs `a` and `b` unconnected. Both
    // get the same inputs at each reaction.
    automaton_network composed({observer.get()}), apart({a.get(), b.get()});
    int differences = 0;
    for (int reaction = 0; reaction < 200; ++reaction) {
      std::map<std::string, int> inputs = random_inputs(*a, random);
      composed.react(inputs);
      apart.react(inputs);
      int agree = 1;
      // The reference agreement compares each output of `a` with the output of the same name in
      // `b`.
      for (const std::string& o : a->outputs_list())
        if (apart.value_of(0, o) != apart.value_of(1, o)) agree = 0;
      ASSERT_EQ(composed.output("equiv"), agree) << "reaction " << reaction;
      differences += 1 - agree;
    }
    // Over 200 random reactions the mutation must show at least once.
    EXPECT_GT(differences, 0);
    EXPECT_FALSE(composed.looped());
  }
  // At least three example charts must qualify, so the test cannot pass by skipping them all.
  EXPECT_GE(observed, 3);
}

// With one output negated, the copy disagrees with the original from the
// first reaction on, whatever the inputs: "equiv" is false at every one.
TEST(ObserverComposition, ExampleChartsWithANegatedOutput) {
  int observed = 0;
  for (const std::string& file : files_ending_with(TOVK_EXAMPLES_DIR, ".gt")) {
    SCOPED_TRACE(file);
    std::unique_ptr<tpen_fichier> parsed = read_chart(std::string(TOVK_EXAMPLES_DIR) + "/" + file);
    std::unique_ptr<b_automaton> a = automaton_of(parsed.get());
    std::unique_ptr<b_automaton> b = automaton_of(parsed.get());
    // Negating output 0 makes the copy differ whatever the inputs, so charts without inputs are
    // kept.
    if (!a || a->nb_outputs() == 0) continue;
    ++observed;
    b->reverse_output(0);
    std::unique_ptr<b_automaton> observer(observateur_equivalence(a.get(), b.get()));
    automaton_network run({observer.get()});
    std::mt19937 random(7);
    for (int reaction = 0; reaction < 50; ++reaction) {
      run.react(random_inputs(*a, random));
      ASSERT_EQ(run.output("equiv"), 0) << "reaction " << reaction;
    }
  }
  EXPECT_GE(observed, 3);
}

// ----- Merge

TEST(Merge, EachInputFedByTheOutputOfTheSameName) {
  // A reads req and writes ack, and B reads ack and writes req, so each of these is wired between
  // them. Both write o.
  auto A = build({{"s"}, {"snext"}, {"req"}, {"ack", "o"}, {}, {0},
                  {{"snext", "req"}, {"ack", "s"}, {"o", "s"}}});
  auto B = build({{}, {}, {"ack", "go"}, {"req", "done", "o"}, {}, {},
                  {{"req", "go & !ack"}, {"done", "ack"}, {"o", "go"}}});
  std::unique_ptr<b_automaton> c(merge(A.get(), B.get()));
  ASSERT_TRUE(c);
  // Only A has state, kept under the prefix `inst0_`. B contributes nothing here.
  EXPECT_EQ(c->state_vars_list(), (names{"inst0_s"}));
  EXPECT_EQ(c->inputs_list(), (names{"go"}));
  // Wired names leave the interface. go, the only input nobody writes, stays, and the two o
  // outputs become one.
  EXPECT_EQ(c->outputs_list(), (names{"o", "done"}));
  EXPECT_EQ(c->locals_list(), (names{"inst0_req", "inst1_ack", "inst0_ack", "inst1_req"}));
  EXPECT_TRUE(defined_as(*c, "inst0_snext", "inst0_req"));
  EXPECT_TRUE(defined_as(*c, "inst0_req", "inst1_req"));
  EXPECT_TRUE(defined_as(*c, "inst1_ack", "inst0_ack"));
  EXPECT_TRUE(defined_as(*c, "inst1_req", "go & !inst1_ack"));
  // The merged o is the OR of A's `s` and B's go, each with its prefix resolved.
  EXPECT_TRUE(defined_as(*c, "o", "inst0_s | go"));
  EXPECT_EQ(c->nb_equ_def(), 7);

  // In lock-step with the two automata wired the same way.
  automaton_network together({c.get()}), apart({A.get(), B.get()}, {{1, 0, 0, 0}, {0, 0, 1, 0}});
  std::mt19937 random(5);
  for (int reaction = 0; reaction < 100; ++reaction) {
    std::map<std::string, int> in{{"go", static_cast<int>(random() % 2)}};
    together.react(in);
    apart.react(in);
    ASSERT_EQ(together.output("done"), apart.output("done")) << reaction;
    ASSERT_EQ(together.output("o"), apart.output("o")) << reaction;
    // The merged product and the wired pair must also keep A's register in step.
    ASSERT_EQ(together.state(0, 0), apart.state(0, 0)) << reaction;
  }

  EXPECT_EQ(merge(nullptr, A.get()), nullptr);
  EXPECT_EQ(merge(A.get(), nullptr), nullptr);
}

// No output name matches an input name, so nothing is wired. The shared input x appears once, and
// no local is created.
TEST(Merge, NothingToWireGivesTheProductWithSharedInputs) {
  auto A = build({{}, {}, {"a", "x"}, {"o"}, {}, {}, {{"o", "a & x"}}});
  auto B = build({{}, {}, {"x"}, {"p"}, {}, {}, {{"p", "!x"}}});
  std::unique_ptr<b_automaton> c(merge(A.get(), B.get()));
  EXPECT_EQ(c->inputs_list(), (names{"a", "x"}));
  EXPECT_EQ(c->outputs_list(), (names{"o", "p"}));
  EXPECT_EQ(c->nb_locals(), 0);
  EXPECT_TRUE(defined_as(*c, "o", "a & x"));
  EXPECT_TRUE(defined_as(*c, "p", "!x"));
}

}  // namespace
