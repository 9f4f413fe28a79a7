// Running the equational automaton: initial state, one reaction on
// three-valued values and on bdds, the cases of one reaction; and, on the
// example charts where the modes agree, the reactions of the equational
// automaton against the default mode's explicit automaton.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "equational/b_automaton.h"
#include "tests/equational/default_mode.h"
#include "tests/equational/hand_automaton.h"
#include "tests/support/capture_stderr.h"

namespace {

using names = hand_automaton::names;

// The cases of one reaction against the reaction on values.  The registers
// take `state`; every input vector (all of them, or `samples` random ones
// when there are more than 2^10) that satisfies `extra` is run on values.
// Exactly one case condition holds for it, and that case gives the same
// next state and outputs.  The conditions are disjoint and cover
// everything, and, when every vector was tried, each case is met.
void check_cases(b_automaton& a, const std::vector<int>& state, const bdd& extra,
                 const std::string& where, int samples = 64) {
  bddpp_manager* m = a.manager_associe();
  const int n = a.nb_state_vars(), ni = a.nb_inputs(), no = a.nb_outputs();
  bdd condition = extra;
  for (int i = 0; i < n; ++i) {
    bdd x = m->Bdd_var_by_index(i);
    condition = m->Bdd_and(condition, state[i] ? x : m->Bdd_not(x));
  }
  std::vector<bdd> conditions, states, outputs;
  const int count = a.evaluation_etats_suivants(condition, conditions, states, outputs);
  ASSERT_EQ(count, static_cast<int>(conditions.size())) << where;
  ASSERT_GE(count, 1) << where;
  bdd all = m->Bdd_zero();
  for (int k = 0; k < count; ++k) {
    EXPECT_TRUE(m->Bdd_is_zero_tautologic(m->Bdd_and(all, conditions[k]))) << where << " case " << k;
    all = m->Bdd_or(all, conditions[k]);
  }
  EXPECT_TRUE(m->Bdd_is_one_tautologic(all)) << where;

  const bool every = ni <= 10;
  const long vectors = every ? (1L << ni) : samples;
  std::mt19937 random(7);
  std::vector<int> met(count, 0);
  for (long v = 0; v < vectors; ++v) {
    std::vector<int> values;
    a.etat_init(values);
    for (int i = 0; i < n; ++i) values[i] = state[i];
    for (int j = 0; j < ni; ++j)
      values[2 * n + j] = every ? static_cast<int>((v >> j) & 1) : static_cast<int>(random() % 2);
    if (m->Bdd_eval_for_literal(extra, values.data()) != 1) continue;
    std::vector<int> next;
    std::string shown;
    ASSERT_EQ(a.evaluation_etat_suivant(values, 1, next, &shown), 1) << where << shown;
    // The values of this reaction, registers as they were.
    std::vector<int> seen = next;
    for (int i = 0; i < n; ++i) seen[i] = state[i];
    int hit = -1, hits = 0;
    for (int k = 0; k < count; ++k)
      if (m->Bdd_eval_for_literal(conditions[k], seen.data()) == 1) {
        hit = k;
        ++hits;
      }
    ASSERT_EQ(hits, 1) << where << " vector " << v;
    met[hit] = 1;
    bdd expected_state = m->Bdd_one(), expected_outputs = m->Bdd_one();
    for (int i = 0; i < n; ++i) {
      bdd x = m->Bdd_var_by_index(i);
      expected_state = m->Bdd_and(expected_state, next[n + i] ? x : m->Bdd_not(x));
    }
    for (int k = 0; k < no; ++k) {
      const long o = 2L * n + ni + k;
      if (!a.wood_associee()->Exp_table()[o]) continue;
      bdd x = m->Bdd_var_by_index(o);
      expected_outputs = m->Bdd_and(expected_outputs, next[o] ? x : m->Bdd_not(x));
    }
    EXPECT_TRUE(states[hit] == expected_state) << where << " vector " << v;
    EXPECT_TRUE(outputs[hit] == expected_outputs) << where << " vector " << v;
  }
  if (!every) return;
  for (int k = 0; k < count; ++k) EXPECT_EQ(met[k], 1) << where << " case " << k << " never met";
}

// ---------------------------------------------------------------------------
// Hand-worked automata

TEST(Evaluation, InitialState) {
  hand_automaton t({"X0", "X1"}, {"i"}, {}, {}, {1, 0});
  std::vector<int> values;
  t.a->etat_init(values);
  EXPECT_EQ(values, (std::vector<int>{1, 0, 2, 2, 2}));
  EXPECT_TRUE(t.a->bdd_etat_init() == t.f("X0 & !X1"));
  // Any value other than 1 is a register at 0.
  hand_automaton u({"X0", "X1"}, {}, {}, {}, {2, 1});
  EXPECT_TRUE(u.a->bdd_etat_init() == u.f("!X0 & X1"));
  hand_automaton none({}, {"i"}, {}, {}, {});
  EXPECT_TRUE(none.a->bdd_etat_init() == none.m()->Bdd_one());
}

TEST(Evaluation, ThreeValuedStep) {
  hand_automaton t({"X0"}, {"i"}, {"o"}, {}, {0});
  t.eq("X0next", "i & X0");
  t.eq("o", "X0 & i");
  t.a->sort();
  // X0 = 0 decides both equations whatever i is.
  std::vector<int> current{0, 2, 2, 2}, next;
  std::string shown;
  EXPECT_EQ(t.a->evaluation_etat_suivant(current, 1, next, &shown), 1);
  EXPECT_EQ(next, (std::vector<int>{0, 0, 2, 0}));
  EXPECT_EQ(shown, "");
  // X0 = 1 leaves both undecided: the register keeps its value and one
  // text per undecided equation is shown once.
  current = {1, 2, 2, 2};
  EXPECT_EQ(t.a->evaluation_etat_suivant(current, 1, next, &shown), 0);
  EXPECT_EQ(next, (std::vector<int>{1, 2, 2, 2}));
  EXPECT_EQ(shown,
            "ERROR IN EVALUATION: \n\n because the variable X0next  depends on X0\n\n"
            " and I don't know how to evaluate it!\n"
            "ERROR IN EVALUATION: \n\n because the variable o  depends on X0\n\n"
            " and I don't know how to evaluate it!\n");
  // Without `show` nothing is said; without a text to fill, the error
  // stream gets it.
  shown.clear();
  EXPECT_EQ(t.a->evaluation_etat_suivant(current, 0, next, &shown), 0);
  EXPECT_EQ(shown, "");
  {
    capture_stderr err;
    EXPECT_EQ(t.a->evaluation_etat_suivant(current, 1, next), 0);
    EXPECT_NE(err.text().find("the variable X0next"), std::string::npos);
  }
  // A decided step moves the registers; the next-state slots keep theirs.
  current = {1, 2, 1, 2};
  EXPECT_EQ(t.a->evaluation_etat_suivant(current, 1, next, &shown), 1);
  EXPECT_EQ(next, (std::vector<int>{1, 1, 1, 1}));
  // Too few values: refused with a message.
  capture_stderr err;
  std::vector<int> short_values{1};
  EXPECT_EQ(t.a->evaluation_etat_suivant(short_values, 1, next, &shown), 0);
  EXPECT_NE(err.text().find("4 awaited"), std::string::npos);
}

TEST(Evaluation, ThreeValuedStepWithoutEquations) {
  hand_automaton t({"X0"}, {"i"}, {}, {}, {1});
  std::vector<int> current{1, 2, 0}, next;
  std::string shown;
  EXPECT_EQ(t.a->evaluation_etat_suivant(current, 1, next, &shown), 0);
  EXPECT_EQ(shown, "ERROR IN SORTING EQUATIONS ... ");
  EXPECT_EQ(next, current);
}

TEST(Evaluation, SymbolicStep) {
  hand_automaton t({"X0", "X1"}, {"i", "j"}, {"o", "p"}, {"l"}, {1, 0});
  t.eq("X0next", "i | j");
  t.eq("X1next", "X0 & !i");
  t.eq("o", "X0 & i");
  t.eq("p", "l");
  t.eq("l", "o & j");  // reads the output o
  t.a->sort();
  std::ostringstream before;
  before << *t.a->wood_associee();
  const int flag = t.a->wood_associee()->shared_manager;
  // A condition that fixes every register and input: full cubes.
  bdd outputs;
  bdd state = t.a->evaluation_etat_suivant(t.f("X0 & !X1 & i & j"), &outputs);
  EXPECT_TRUE(state == t.f("X0 & !X1"));
  EXPECT_TRUE(outputs == t.f("o & p"));
  // The output o, constant and read by l, is still there to give its value
  // although its user type is 0.
  state = t.a->evaluation_etat_suivant(t.f("X0 & !X1 & !i & j"), &outputs);
  EXPECT_TRUE(state == t.f("X0 & X1"));
  EXPECT_TRUE(outputs == t.f("!o & !p"));
  // A condition that is not a cube: i | j decides X0next only where it
  // holds; the others stay undecided and give no literal.
  {
    capture_stderr err;
    state = t.a->evaluation_etat_suivant(t.f("X0 & (i | j)"), &outputs);
    EXPECT_TRUE(state == t.f("X0")) << t.sop(state);
    EXPECT_TRUE(outputs == t.m()->Bdd_one());
    EXPECT_EQ(err.text(),
              "no possible evaluation for index 1\n"
              "no possible evaluation for output index 0\n"
              "no possible evaluation for output index 1\n");
  }
  // The automaton's own forest and flag are untouched.
  std::ostringstream after;
  after << *t.a->wood_associee();
  EXPECT_EQ(before.str(), after.str());
  EXPECT_EQ(t.a->wood_associee()->shared_manager, flag);
}

TEST(Evaluation, CasesOfOneReaction) {
  // One register whose next state is the input i, no output.
  hand_automaton t({"X0"}, {"i"}, {}, {}, {1});
  t.eq("X0next", "i");
  t.a->sort();
  std::vector<bdd> conditions, states, outputs;
  ASSERT_EQ(t.a->evaluation_etats_suivants(t.f("X0"), conditions, states, outputs), 2);
  EXPECT_TRUE(conditions[0] == t.f("i"));
  EXPECT_TRUE(states[0] == t.f("X0"));
  EXPECT_TRUE(conditions[1] == t.f("!i"));
  EXPECT_TRUE(states[1] == t.f("!X0"));
  EXPECT_TRUE(outputs[0] == t.m()->Bdd_one());
  EXPECT_TRUE(outputs[1] == t.m()->Bdd_one());
  // A false condition has no case.
  EXPECT_EQ(t.a->evaluation_etats_suivants(t.m()->Bdd_zero(), conditions, states, outputs), 0);
  EXPECT_TRUE(conditions.empty());
}

TEST(Evaluation, CasesAgreeWithTheReactionOnValues) {
  // Implicants of several literals, so that the negated branches are not
  // cubes, and conditions that are not cubes either.
  hand_automaton t({"X0", "X1"}, {"i", "j", "k"}, {"o", "p"}, {"l", "q"}, {1, 0});
  t.eq("l", "(i & j) | (!i & k)");
  t.eq("q", "l xor X1");
  t.eq("X0next", "(i & j & k) | (X0 & !l)");
  t.eq("X1next", "q | (j & !k)");
  t.eq("o", "l & !q");
  t.eq("p", "(i & !j) | (X1 & k)");
  t.a->sort();
  const char* extras[] = {"1", "i | j", "!(i & j & k)", "i xor k"};
  for (std::vector<int> state : {std::vector<int>{0, 0}, {0, 1}, {1, 0}, {1, 1}})
    for (const char* extra : extras)
      check_cases(*t.a, state, t.f(extra),
                  "state " + std::to_string(state[0]) + std::to_string(state[1]) + ", " + extra);
}

// Random sums of products over the registers, the inputs and the locals
// defined before: the splits meet implicants of every length and
// conditions of every shape.
TEST(Evaluation, CasesAgreeOnRandomAutomata) {
  std::mt19937 random(11);
  const std::vector<std::string> inputs{"i", "j", "k", "h"}, locals{"l0", "l1", "l2"};
  auto sum = [&](const std::vector<std::string>& vars) { return random_sum(random, vars); };
  for (int round = 0; round < 30; ++round) {
    hand_automaton t({"X0", "X1"}, {inputs.begin(), inputs.end()}, {"o"},
                     {locals.begin(), locals.end()}, {1, 0});
    std::vector<std::string> readable{"X0", "X1", "i", "j", "k", "h"};
    for (const std::string& l : locals) {
      t.eq(l, sum(readable));
      readable.push_back(l);
    }
    t.eq("X0next", sum(readable));
    t.eq("X1next", sum(readable));
    t.eq("o", sum(readable));
    t.a->sort();
    const std::string extra = round % 3 ? sum({"i", "j", "k", "h"}) : "1";
    for (std::vector<int> state : {std::vector<int>{0, 0}, {1, 0}, {1, 1}})
      check_cases(*t.a, state, t.f(extra), "round " + std::to_string(round) + ", " + extra);
  }
}

// ---------------------------------------------------------------------------
// The example charts where the modes agree

TEST(EvaluationAgrees, ExamplesAgainstTheDefaultMode) {
  int compared = 0;
  for (auto& [file, parsed] : agreeing_examples()) {
    tpen_BDD_fichier for_search(parsed.get()), for_equations(parsed.get());
    std::ostringstream log;
    std::unique_ptr<b_automaton> a(genere_systeme_equationnel(for_equations, log));
    ASSERT_EQ(a->make_sortable(0, 0, log), 1) << file;
    default_mode_run explicit_run(for_search);
    ++compared;
    bddpp_manager* m = a->manager_associe();
    const int n = a->nb_state_vars(), ni = a->nb_inputs();
    std::vector<int> current;
    a->etat_init(current);
    std::set<std::vector<int>> split;  // states whose reaction was split
    std::mt19937 random(2024);
    for (int reaction = 0; reaction < 200; ++reaction) {
      const std::string where = file + ", reaction " + std::to_string(reaction);
      std::vector<int> state(current.begin(), current.begin() + n);
      if (split.size() < 4 && split.insert(state).second)
        check_cases(*a, state, m->Bdd_one(), where);
      std::map<std::string, int> inputs;
      for (int j = 0; j < ni; ++j) {
        current[2 * n + j] = static_cast<int>(random() % 2);
        inputs[a->nom_input(j)] = current[2 * n + j];
      }
      std::vector<int> next;
      std::string shown;
      ASSERT_EQ(a->evaluation_etat_suivant(current, 1, next, &shown), 1) << where << shown;
      explicit_run.react(inputs);
      for (auto& [name, value] : explicit_run.emitted)
        ASSERT_EQ(next[m->Index_var_by_name(name)], value) << where << ", output " << name;
      for (auto& [name, value] : explicit_run.steps)
        ASSERT_EQ(next[m->Index_var_by_name(name)], value) << where << ", step " << name;
      // The next reaction starts from the new state alone.
      a->etat_init(current);
      for (int i = 0; i < n; ++i) current[i] = next[i];
    }
  }
  EXPECT_GE(compared, 4);
}

// A negated output is false exactly where it was true, reaction after
// reaction.
TEST(EvaluationAgrees, ReversedOutputIsTheNegation) {
  for (auto& [file, parsed] : agreeing_examples()) {
    tpen_BDD_fichier plain_chart(parsed.get()), reversed_chart(parsed.get());
    std::ostringstream log;
    std::unique_ptr<b_automaton> plain(genere_systeme_equationnel(plain_chart, log));
    std::unique_ptr<b_automaton> reversed(genere_systeme_equationnel(reversed_chart, log));
    ASSERT_EQ(plain->make_sortable(0, 0, log), 1);
    ASSERT_EQ(reversed->make_sortable(0, 0, log), 1);
    if (plain->nb_outputs() == 0) continue;
    const int k = plain->nb_outputs() - 1;
    reversed->reverse_output(k);
    const long o = 2L * plain->nb_state_vars() + plain->nb_inputs() + k;
    std::vector<int> a, b, next_a, next_b;
    plain->etat_init(a);
    reversed->etat_init(b);
    std::mt19937 random(99);
    for (int reaction = 0; reaction < 50; ++reaction) {
      for (int j = 0; j < plain->nb_inputs(); ++j)
        a[2 * plain->nb_state_vars() + j] = b[2 * plain->nb_state_vars() + j] =
            static_cast<int>(random() % 2);
      ASSERT_EQ(plain->evaluation_etat_suivant(a, 0, next_a), 1);
      ASSERT_EQ(reversed->evaluation_etat_suivant(b, 0, next_b), 1);
      ASSERT_EQ(next_b[o], 1 - next_a[o]) << file << ", reaction " << reaction;
      a = next_a;
      b = next_b;
    }
  }
}

}  // namespace
