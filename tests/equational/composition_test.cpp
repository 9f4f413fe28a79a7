// Synchronous composition of equational automata: the copy of functions
// between managers, the composed automaton's names, indices and equations,
// and its behaviour against the instances run in lock-step.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>

#include "equational/b_automaton.h"
#include "tests/compiler/compiler_test_util.h"
#include "tests/equational/automaton_test_util.h"

namespace {

using names = std::list<std::string>;

// ----- Copies between managers

struct two_managers {
  // The only names declared are the n inputs, so x(i) is the source manager's variable of index i;
  // the target gets y0 to y(n-1), appended one by one, so y(i) has index i there too.
  two_managers(int n) {
    names none, in;
    for (int i = 0; i < n; ++i) in.push_back("x" + std::to_string(i));
    dec = std::make_unique<b_autom_dec>(none, none, in, none, none);
    a = std::make_unique<b_automaton>(dec.get(), nullptr, bdd(), bdd());
    for (int i = 0; i < n; ++i) target.New_var_last("y" + std::to_string(i));
  }
  // The source manager is the automaton's own, so bdd_isomorphe called on `a` copies from it.
  bddpp_manager* source() { return a->manager_associe(); }
  bdd x(int i) { return source()->Bdd_var_by_index(i); }
  bdd y(int i) { return target.Bdd_var_by_index(i); }

  // dec is declared before a, so it is destroyed after a, which was built from dec.get().
  std::unique_ptr<b_autom_dec> dec;
  std::unique_ptr<b_automaton> a;
  bddpp_manager target;
};

TEST(CopyBetweenManagers, ConstantsUnsetHandlesAndMapEntries) {
  two_managers t(3);
  bddpp_manager& s = *t.source();
  // map[i] is the target index for source variable i: x0 goes to y2, x1 to y0, x2 to y1.
  int map[] = {2, 0, 1};
  EXPECT_EQ(t.a->bdd_isomorphe(&t.target, s.Bdd_one(), map), t.target.Bdd_one());
  EXPECT_EQ(t.a->bdd_isomorphe(&t.target, s.Bdd_zero(), map), t.target.Bdd_zero());
  // An unset handle copies to an unset handle rather than to a constant.
  EXPECT_EQ(t.a->bdd_isomorphe(&t.target, bdd(), map), bdd());
  // A function of another manager is not this automaton's.
  EXPECT_EQ(t.a->bdd_isomorphe(&t.target, t.y(0), map), bdd());

  // x0 & !x1 | x2 with x0 -> y2, x1 -> y0, x2 -> y1: the target orders
  // the copy differently.
  bdd f = s.Bdd_or(s.Bdd_and(t.x(0), s.Bdd_not(t.x(1))), t.x(2));
  // g is f with each x_i renamed y_map[i]: x0 & !x1 | x2 becomes y2 & !y0 | y1.
  bdd g = t.target.Bdd_or(t.target.Bdd_and(t.y(2), t.target.Bdd_not(t.y(0))), t.y(1));
  EXPECT_TRUE(t.target.Bdd_equiv(t.a->bdd_isomorphe(&t.target, f, map), g));
  // The copy of !f must be !g, so complements survive the copy.
  EXPECT_TRUE(t.target.Bdd_equiv(t.a->bdd_isomorphe(&t.target, s.Bdd_not(f), map),
                                 t.target.Bdd_not(g)));

  // A map entry -1 takes the then side at that variable.
  int partial[] = {-1, 1, 2};
  // Taking x0 as 1 turns f into !x1 | x2; the other entries keep x1 and x2 at indices 1 and 2,
  // which gives !y1 | y2.
  EXPECT_TRUE(t.target.Bdd_equiv(t.a->bdd_isomorphe(&t.target, f, partial),
                                 t.target.Bdd_or(t.target.Bdd_not(t.y(1)), t.y(2))));
}

// Random functions of 8 variables and their copies, the order reversed,
// take the same value on every assignment.
TEST(CopyBetweenManagers, KeepsTheTruthTableOfRandomFunctions) {
  // With eight variables every one of the 256 assignments can be checked.
  const int n = 8;
  two_managers t(n);
  bddpp_manager& s = *t.source();
  // A fixed seed makes each run build the same hundred functions, so a failure repeats.
  std::mt19937 random(7);
  int map[n];
  for (int i = 0; i < n; ++i) map[i] = n - 1 - i;
  for (int round = 0; round < 100; ++round) {
    // Each function starts from a random constant and takes six random literals by and or or, with
    // an occasional xor, so its size varies from round to round.
    bdd f = random() % 2 ? s.Bdd_one() : s.Bdd_zero();
    for (int step = 0; step < 6; ++step) {
      bdd v = t.x(random() % n);
      if (random() % 2) v = s.Bdd_not(v);
      f = random() % 2 ? s.Bdd_and(f, v) : s.Bdd_or(f, v);
      if (random() % 3 == 0) f = s.Bdd_xor(f, t.x(random() % n));
    }
    bdd copy = t.a->bdd_isomorphe(&t.target, f, map);
    for (int bits = 0; bits < (1 << n); ++bits) {
      int x[n], y[n];
      // Target variable map[i] gets the value of source variable i; with the reversed map x[0]
      // goes to y[7] and x[7] to y[0].
      for (int i = 0; i < n; ++i) y[map[i]] = x[i] = (bits >> i) & 1;
      ASSERT_EQ(t.target.Bdd_eval_for_literal(copy, y), s.Bdd_eval_for_literal(f, x));
    }
  }
}

// The parity of 100 variables has 2^99 paths from its root to the
// terminal but two nodes per variable: each node is copied once.
TEST(CopyBetweenManagers, CopiesEachNodeOnceWhateverTheNumberOfPaths) {
  const int n = 100;
  two_managers t(n);
  bddpp_manager& s = *t.source();
  std::vector<int> map(n);
  bdd f = s.Bdd_zero(), g = t.target.Bdd_zero();
  for (int i = 0; i < n; ++i) {
    map[i] = n - 1 - i;
    f = s.Bdd_xor(f, t.x(i));
    g = t.target.Bdd_xor(g, t.y(i));
  }
  // The size before the copy lets the test count only the nodes the copy adds.
  const long before = t.target.Bdd_total_size();
  auto start = std::chrono::steady_clock::now();
  bdd copy = t.a->bdd_isomorphe(&t.target, f, map.data());
  // A copy that walked each path would never finish on 2^99 paths; two seconds is room enough for
  // a walk that meets each node once.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_TRUE(t.target.Bdd_equiv(copy, g));
  // Parity needs two nodes per variable, so under ten added per variable rules out copying a node
  // once per path that reaches it.
  EXPECT_LT(t.target.Bdd_total_size() - before, 10L * n);
}

// ----- The composed automaton

// A's p feeds B's c; both have a free output o, and an input b.
TEST(Composition, NamesIndicesAndEquationsOfTwoInstances) {
  // The fields run as the checks below bear out: state variables, next-state variables, inputs,
  // outputs, locals, initial values, equations, assertion and invariant.
  auto A = build({{"s"},
                  {"snext"},
                  {"a", "b"},
                  {"o", "p"},
                  {"u"},
                  {1},
                  {{"snext", "!s & a"}, {"u", "a & s"}, {"o", "u | b"}, {"p", "s"}},
                  "a | b",
                  ""});
  auto B = build({{"t"},
                  {"tnext"},
                  {"b", "c"},
                  {"o", "q"},
                  {"u"},
                  {0},
                  {{"tnext", "t | c"}, {"u", "b & c"}, {"o", "u"}, {"q", "!t & c"}},
                  "",
                  "t"});
  b_automaton* instances[] = {A.get(), B.get()};
  std::string instance_names[] = {"A", "B"};
  // The connector joins instance 0's output 1 (A's p) to instance 1's input 1 (B's c), as the
  // printed form instance:index --> instance:index shows.
  b_automaton_connector wire(0, 1, 1, 1);
  b_automaton c(2, instances, instance_names, 1, &wire);

  // State and next-state names take the instance prefix; the shared input b and the free output o
  // stay unprefixed and appear once, while both ends of the wire become locals.
  EXPECT_EQ(c.state_vars_list(), (names{"A_s", "B_t"}));
  EXPECT_EQ(c.next_state_vars_list(), (names{"A_snext", "B_tnext"}));
  EXPECT_EQ(c.inputs_list(), (names{"a", "b"}));
  EXPECT_EQ(c.outputs_list(), (names{"o", "q"}));
  EXPECT_EQ(c.locals_list(), (names{"B_c", "A_p", "A_u", "B_u"}));
  // Indices follow the lists in turn: state, next state, inputs, outputs, locals, twelve variables
  // in all.
  const char* order[] = {"A_s", "B_t", "A_snext", "B_tnext", "a", "b",
                         "o",   "q",   "B_c",     "A_p",     "A_u", "B_u"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(c.ident_associe(order[i]), i) << order[i];
  EXPECT_EQ(c.manager_associe()->nb_vars, 12);
  EXPECT_EQ(c.valeur_initiale_state_var(0), 1);
  EXPECT_EQ(c.valeur_initiale_state_var(1), 0);
  EXPECT_EQ(c.get_nb_level(), 0);

  // Each instance brings four equations; the two for o merge into one, and the wire adds B_c =
  // A_p, so 4 + 4 - 1 + 1 = 8.
  EXPECT_EQ(c.nb_equ_def(), 8);
  EXPECT_TRUE(defined_as(c, "A_snext", "!A_s & a"));
  EXPECT_TRUE(defined_as(c, "A_u", "a & A_s"));
  // The outputs named o in both instances are or-ed together.
  EXPECT_TRUE(defined_as(c, "o", "A_u | b | B_u"));
  EXPECT_TRUE(defined_as(c, "A_p", "A_s"));
  EXPECT_TRUE(defined_as(c, "B_tnext", "B_t | B_c"));
  EXPECT_TRUE(defined_as(c, "B_u", "b & B_c"));
  EXPECT_TRUE(defined_as(c, "q", "!B_t & B_c"));
  EXPECT_TRUE(defined_as(c, "B_c", "A_p"));
  // The visible behaviour is marked; the wired output, now a local, is not.
  Bddexpressionwood* w = c.wood_associee();
  for (const char* kept : {"A_snext", "B_tnext", "o", "q"})
    EXPECT_EQ(w->exp_by_bddname(kept)->getUserType(), 1) << kept;
  for (const char* local : {"A_p", "A_u", "B_u", "B_c"})
    EXPECT_EQ(w->exp_by_bddname(local)->getUserType(), 0) << local;
  EXPECT_EQ(w->exp_by_bddname("o")->getName(), "o");

  // A's assertion, B's invariant; the other of each is unset.
  bddpp_manager* m = c.manager_associe();
  // A has no invariant and B no assertion, so each result comes from the one instance that has it.
  EXPECT_TRUE(m->Bdd_equiv(c.get_assertion(), parsed(m, "a | b")));
  EXPECT_TRUE(m->Bdd_equiv(c.get_invariant(), parsed(m, "B_t")));

  // The instances are only read.
  EXPECT_EQ(A->manager_associe()->nb_vars, 7);
  EXPECT_TRUE(defined_as(*A, "o", "u | b"));
}

TEST(Composition, NoInstance) {
  b_automaton c(0, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(c.manager_associe()->nb_vars, 0);
  EXPECT_EQ(c.nb_equ_def(), 0);
  EXPECT_EQ(c.get_assertion(), bdd());
  EXPECT_EQ(c.get_invariant(), bdd());
}

// A's assertion a and C's assertion c are anded; B's empty text adds nothing, and only A has an
// invariant.
TEST(Composition, AssertionsAndInvariantsAreAndedOverTheInstancesThatHaveThem) {
  auto A = build({{}, {}, {"a"}, {}, {}, {}, {}, "a", "!a"});
  auto B = build({{}, {}, {"b"}, {}, {}, {}, {}, "", ""});
  auto C = build({{}, {}, {"a", "c"}, {}, {}, {}, {}, "c", ""});
  b_automaton* instances[] = {A.get(), B.get(), C.get()};
  std::string instance_names[] = {"A", "B", "C"};
  b_automaton c(3, instances, instance_names, 0, nullptr);
  bddpp_manager* m = c.manager_associe();
  EXPECT_TRUE(m->Bdd_equiv(c.get_assertion(), parsed(m, "a & c")));
  EXPECT_TRUE(m->Bdd_equiv(c.get_invariant(), parsed(m, "!a")));
  b_automaton* only_b[] = {B.get()};
  b_automaton d(1, only_b, instance_names, 0, nullptr);
  // With no instance that has an assertion, the result stays unset rather than becoming true.
  EXPECT_EQ(d.get_assertion(), bdd());
}

// Small compositions whose locals and equations show one rule each.
struct wiring_case {
  const char* rule;
  std::vector<automaton_sketch> instances;
  std::vector<std::string> instance_names;
  std::vector<b_automaton_connector> wires;
  names inputs, outputs, locals;
  // All of them, so nb_equ_def must equal this list's size.
  std::vector<std::pair<std::string, std::string>> equations;  // all of them
};

TEST(Composition, WiringRules) {
  // In the fifth case the wire from A_b's o into A's input b_c makes a local A_b_c, and A_b's own
  // local c builds the same name, so the second gets _1. In the last case one connector names an
  // output 1 that A lacks, one is all -1 and one names input 3, and none adds a local or an
  // equation.
  const wiring_case cases[] = {
      {"an input and an output of the same name stay apart (the second name gets a suffix)",
       {{{}, {}, {"x"}, {"y"}, {}, {}, {{"y", "x"}}},
        {{}, {}, {"y"}, {"x"}, {}, {}, {{"x", "!y"}}}},
       {"A", "B"},
       {},
       {"x", "y"},
       {"y_1", "x_1"},
       {},
       {{"y_1", "x"}, {"x_1", "!y"}}},
      {"one output feeds two inputs",
       {{{}, {}, {"a"}, {"o"}, {}, {}, {{"o", "a"}}},
        {{}, {}, {"i", "j"}, {"r"}, {}, {}, {{"r", "i & !j"}}}},
       {"A", "B"},
       {{0, 0, 1, 0}, {0, 0, 1, 1}},
       {"a"},
       {"r"},
       {"B_i", "B_j", "A_o"},
       {{"A_o", "a"}, {"r", "B_i & !B_j"}, {"B_i", "A_o"}, {"B_j", "A_o"}}},
      {"two wires into one input: the later one holds",
       {{{}, {}, {"a"}, {"o1", "o2"}, {}, {}, {{"o1", "a"}, {"o2", "!a"}}},
        {{}, {}, {"i"}, {"r"}, {}, {}, {{"r", "i"}}}},
       {"A", "B"},
       {{0, 0, 1, 0}, {0, 1, 1, 0}},
       {"a"},
       {"r"},
       {"B_i", "A_o1", "A_o2"},
       {{"A_o1", "a"}, {"A_o2", "!a"}, {"r", "B_i"}, {"B_i", "A_o2"}}},
      {"a wire from an instance to itself",
       {{{"s"}, {"snext"}, {"i"}, {"o"}, {}, {}, {{"snext", "i"}, {"o", "s"}}}},
       {"A"},
       {{0, 0, 0, 0}},
       {},
       {},
       {"A_i", "A_o"},
       {{"A_snext", "A_i"}, {"A_o", "A_s"}, {"A_i", "A_o"}}},
      {"a wire end and a local that build the same name stay two signals",
       {{{}, {}, {"b_c"}, {"r"}, {}, {}, {{"r", "b_c"}}},
        {{}, {}, {"z"}, {"o"}, {"c"}, {}, {{"c", "z"}, {"o", "!c"}}}},
       {"A", "A_b"},
       {{1, 0, 0, 0}},
       {"z"},
       {"r"},
       {"A_b_c", "A_b_o", "A_b_c_1"},
       {{"r", "A_b_c"}, {"A_b_c_1", "z"}, {"A_b_o", "!A_b_c_1"}, {"A_b_c", "A_b_o"}}},
      {"a connector naming no input or output is ignored",
       {{{}, {}, {"a"}, {"o"}, {}, {}, {{"o", "a"}}}},
       {"A"},
       {{0, 1, 0, 0}, {-1, -1, -1, -1}, {0, 0, 0, 3}},
       {"a"},
       {"o"},
       {},
       {{"o", "a"}}},
  };
  for (const wiring_case& t : cases) {
    SCOPED_TRACE(t.rule);
    // parts owns the built automata; instances holds the raw pointers the constructor takes.
    std::vector<std::unique_ptr<b_automaton>> parts;
    std::vector<b_automaton*> instances;
    for (const automaton_sketch& h : t.instances) {
      parts.push_back(build(h));
      instances.push_back(parts.back().get());
    }
    // t is const, so its vectors give only const pointers; these copies give plain pointers
    // through data().
    std::vector<std::string> instance_names = t.instance_names;
    std::vector<b_automaton_connector> wires = t.wires;
    b_automaton c(static_cast<int>(instances.size()), instances.data(), instance_names.data(),
                  static_cast<int>(wires.size()), wires.data());
    EXPECT_EQ(c.inputs_list(), t.inputs);
    EXPECT_EQ(c.outputs_list(), t.outputs);
    EXPECT_EQ(c.locals_list(), t.locals);
    // Each state variable counts twice, once for itself and once for its next state; in the
    // self-wire case that is 2 * 1 + 0 + 0 + 2 = 4.
    const long declared = 2L * c.nb_state_vars() + c.nb_inputs() + c.nb_outputs() + c.nb_locals();
    EXPECT_EQ(c.manager_associe()->nb_vars, declared);
    // Locals take the last indices, in list order.
    for (int q = 0; q < c.nb_locals(); ++q)
      EXPECT_EQ(c.ident_associe(c.nom_local(q)), declared - c.nb_locals() + q);
    EXPECT_EQ(c.nb_equ_def(), static_cast<int>(t.equations.size()));
    for (auto& [name, text] : t.equations) EXPECT_TRUE(defined_as(c, name, text));
  }
}

// A variable that an instance reads without declaring it comes along as
// one of its locals.
TEST(Composition, UndeclaredVariablesComeAlongAsLocals) {
  auto A = build({{}, {}, {"a"}, {"o"}, {"u"}, {}, {{"u", "a"}}});
  // w joins the wood's variables but is not declared among A's names.
  bdd w = A->wood_associee()->New_var_last("w");
  bddpp_manager* m = A->manager_associe();
  // The added equation defines o as w & u, so o reads the undeclared w.
  new Bddexpression(A->wood_associee(), m->Bdd_var_by_name("o"), m->Bdd_and(w, parsed(m, "u")),
                    0, 0);
  b_automaton* instances[] = {A.get()};
  std::string instance_names[] = {"A"};
  b_automaton c(1, instances, instance_names, 0, nullptr);
  // The undeclared w comes after the declared local u, both prefixed.
  EXPECT_EQ(c.locals_list(), (names{"A_u", "A_w"}));
  EXPECT_TRUE(defined_as(c, "o", "A_w & A_u"));
}

// ----- Lock-step behaviour of compiled charts

struct compiled_chart {
  // encoded is declared first, so it is built before the body uses it; the chart must not be
  // refused and its equations must sort.
  explicit compiled_chart(test_chart& chart) : encoded(encode(chart)) {
    std::ostringstream log;
    EXPECT_EQ(equational_refusal(*encoded), "");
    automaton.reset(genere_systeme_equationnel(*encoded, log));
    EXPECT_EQ(automaton->make_sortable(0, 0, log), 1);
  }
  std::unique_ptr<tpen_BDD_fichier> encoded;
  std::unique_ptr<b_automaton> automaton;
};

// A producer that is busy from "go" to "stop" and then signals "done",
// wired into a consumer that follows "busy" and is reset by "done"; both
// read the shared input "go" and have an output "ready".
TEST(Composition, BehavesAsTheInstancesInLockStep) {
  test_chart producer;
  producer.input("go").input("stop").output("busy", "bool").output("done", "event");
  producer.output("ready", "bool");
  producer.step(1, etape_IS).action(2, 1).step(2).action(0, 1).step(3).action(1, 4);
  producer.transition(1, {0}, {1}, "go").transition(2, {1}, {2}, "stop");
  producer.transition(3, {2}, {0}, "!go");
  test_chart consumer;
  consumer.input("busy").input("reset").input("go").output("lamp", "bool");
  consumer.output("ready", "bool");
  consumer.step(1, etape_IS).step(2).action(0, 1, "busy").step(3).action(1, 1, "go");
  consumer.transition(1, {0}, {1}, "busy & !go").transition(2, {1}, {2}, "reset");
  consumer.transition(3, {2}, {0}, "go");
  compiled_chart p(producer), q(consumer);

  // P's output 0 (busy) feeds C's input 0 (busy), and P's output 1 (done) feeds C's input 1
  // (reset).
  std::vector<b_automaton_connector> wires{{0, 0, 1, 0}, {0, 1, 1, 1}};
  b_automaton* instances[] = {p.automaton.get(), q.automaton.get()};
  std::string instance_names[] = {"P", "C"};
  b_automaton composed(2, instances, instance_names, 2, wires.data());
  // busy and done are wired and become locals; go, read by both, appears once, as does the output
  // ready.
  EXPECT_EQ(composed.inputs_list(), (names{"go", "stop"}));
  EXPECT_EQ(composed.outputs_list(), (names{"ready", "lamp"}));

  // apart runs the two instances joined by the same wires, together runs the composed automaton
  // alone; both get the same inputs each reaction.
  automaton_network apart({instances[0], instances[1]}, wires), together({&composed});
  // A fixed seed makes the 200 random input pairs repeat from run to run.
  std::mt19937 random(2024);
  for (int reaction = 0; reaction < 200; ++reaction) {
    std::map<std::string, int> in{{"go", static_cast<int>(random() % 2)},
                                  {"stop", static_cast<int>(random() % 2)}};
    apart.react(in);
    together.react(in);
    SCOPED_TRACE("reaction " + std::to_string(reaction));
    for (const std::string& o : composed.outputs_list())
      ASSERT_EQ(together.output(o), apart.output(o)) << o;
    for (int i = 0; i < p.automaton->nb_state_vars(); ++i)
      ASSERT_EQ(together.state(0, i), apart.state(0, i));
    // The composed automaton lists P's state variables first, so C's variable i sits at P's count
    // plus i.
    for (int i = 0; i < q.automaton->nb_state_vars(); ++i)
      ASSERT_EQ(together.state(0, p.automaton->nb_state_vars() + i), apart.state(1, i));
  }
  EXPECT_FALSE(apart.looped());
  EXPECT_FALSE(together.looped());
}

TEST(Connector, PrintedForm) {
  std::ostringstream os;
  // A default connector has -1 in all four fields.
  os << b_automaton_connector() << b_automaton_connector(0, 2, 1, 3);
  EXPECT_EQ(os.str(), "-1:-1 --> -1:-1\n0:2 --> 1:3\n");
}

}  // namespace
