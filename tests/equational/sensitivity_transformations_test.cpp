// Input sensitivity of an automaton from a given state, and the
// transformations of a built automaton: negated outputs, forgotten inputs,
// renames and the cleaning of useless variables.
#include <gtest/gtest.h>


#include "equational/b_automaton.h"
#include "tests/equational/hand_automaton.h"
#include "tests/support/capture_stderr.h"

namespace {

using names = hand_automaton::names;

std::vector<std::string> texts(const hand_automaton& t, const std::list<bdd>& cases) {
  std::vector<std::string> result;
  for (const bdd& c : cases) result.push_back(t.sop(c));
  return result;
}

// The cases are disjoint, cover everything and none is empty.
void expect_partition(const hand_automaton& t, const std::list<bdd>& cases) {
  bddpp_manager* m = t.m();
  bdd all = m->Bdd_zero();
  for (const bdd& c : cases) {
    EXPECT_FALSE(m->Bdd_is_zero_tautologic(c));
    EXPECT_TRUE(m->Bdd_is_zero_tautologic(m->Bdd_and(all, c))) << t.sop(c);
    all = m->Bdd_or(all, c);
  }
  EXPECT_TRUE(m->Bdd_is_one_tautologic(all));
}

// ---------------------------------------------------------------------------
// Sensitivity

TEST(Sensitivity, WholeAutomaton) {
  // Every equation constant under the state: the single case true.
  hand_automaton t({"X0"}, {"i"}, {"y"}, {}, {1});
  t.eq("X0next", "X0");
  {
    capture_stderr err;
    EXPECT_EQ(texts(t, t.a->old_sensibilite_entrees(t.f("X0"))), std::vector<std::string>{"1"});
    EXPECT_EQ(err.text(), "call sensibilite_entrees()\n");
  }
  // y = i splits once on i: i, then !i.
  t.eq("y", "i");
  capture_stderr err;
  EXPECT_EQ(texts(t, t.a->old_sensibilite_entrees(t.f("X0"))),
            (std::vector<std::string>{"i", "!i"}));
  EXPECT_EQ(err.text(),
            "call sensibilite_entrees()\n"
            "---> 0: 1\n"
            "evaluation impossible pour: i\n"
            "   empilement de i\n"
            "   empilement de !i\n"
            "---> 1: i\n"
            "Adding :i\n"
            "---> 0: !i\n"
            "Adding :!i\n");
  // The automaton's own equations are untouched.
  EXPECT_EQ(t.text("X0next"), "X0");
  EXPECT_EQ(t.text("y"), "i");
}

TEST(Sensitivity, WholeAutomatonSplitsInsideEachCase) {
  // Implicants of two literals: the negated halves are not cubes.
  hand_automaton t({"X0"}, {"i", "j", "k"}, {"y", "z"}, {"l"}, {1});
  t.eq("l", "(i & j) | k");
  t.eq("y", "l xor (j & X0)");
  t.eq("z", "(!i & k) | (X0 & j & !k)");
  t.eq("X0next", "y | z");
  t.a->sort();
  for (const char* state : {"X0", "!X0"}) {
    capture_stderr err;
    std::list<bdd> cases = t.a->old_sensibilite_entrees(t.f(state));
    expect_partition(t, cases);
    // Within every case each equation has one value.
    for (const bdd& c : cases) {
      bdd care = t.m()->Bdd_and(c, t.f(state));
      for (const char* v : {"l", "y", "z", "X0next"}) {
        // The equation's value, its inputs given: a function of the inputs.
        bdd value = t.a->wood_associee()->exp_by_index(t.index(v))->getExp();
        for (int pass = 0; pass < 3; ++pass)
          for (const char* local : {"l", "y", "z"}) {
            bdd x = t.m()->Bdd_var_by_name(local);
            bdd e = t.a->wood_associee()->exp_by_index(t.index(local))->getExp();
            value = t.m()->Bdd_compose(value, x, e);
          }
        bdd on = t.m()->Bdd_and(care, value), off = t.m()->Bdd_and(care, t.m()->Bdd_not(value));
        EXPECT_TRUE(t.m()->Bdd_is_zero_tautologic(on) || t.m()->Bdd_is_zero_tautologic(off))
            << state << ": " << v << " undecided in " << t.sop(c);
      }
    }
  }
}

TEST(Sensitivity, UpstreamOfOneVariable) {
  hand_automaton t({"X0"}, {"i", "j"}, {"v"}, {"y"}, {1});
  // Without equation for the variable: nothing upstream, one case.
  {
    capture_stderr err;
    EXPECT_EQ(texts(t, t.a->sensibilite_entrees(t.f("X0"), t.index("v"))),
              std::vector<std::string>{"1"});
    EXPECT_EQ(err.text(),
              "call sensibilite_entrees()\nSENSIBILITE ENTREES pour ETAT:\nX0\n"
              "---> 0: 1\nsensibilite terminee ...\n");
  }
  t.eq("v", "y");
  t.eq("y", "i & j");
  t.eq("X0next", "!X0 & y");  // not upstream of v
  t.a->sort();
  capture_stderr err;
  EXPECT_EQ(texts(t, t.a->sensibilite_entrees(t.f("X0"), t.index("v"))),
            (std::vector<std::string>{"!i", "i.j", "i.!j"}));
  EXPECT_NE(err.text().find("exp bloquante:"), std::string::npos);
  EXPECT_NE(err.text().find("apres reduction: i.j\n"), std::string::npos);
  EXPECT_NE(err.text().find("apres reduction: j\n"), std::string::npos);
  EXPECT_EQ(err.text().find("X0next"), std::string::npos);
  // A state that already decides y: one case.
  capture_stderr quiet;
  EXPECT_EQ(texts(t, t.a->sensibilite_entrees(t.f("X0 & !i"), t.index("v"))),
            std::vector<std::string>{"1"});
}

TEST(Sensitivity, StateThatIsNotACube) {
  // Under X0 xor X1 the restriction of v still reads X0: the cases split on
  // the registers as well as on the inputs, and v is decided in each.
  hand_automaton t({"X0", "X1"}, {"i", "j"}, {"w"}, {"v"}, {1, 0});
  t.eq("w", "v");
  t.eq("v", "(X0 & i) | (X1 & j)");
  t.a->sort();
  capture_stderr err;
  const bdd state = t.f("X0 xor X1");
  std::list<bdd> cases = t.a->sensibilite_entrees(state, t.index("w"));
  EXPECT_EQ(cases.size(), 4u);
  expect_partition(t, cases);
  bdd value = t.a->bdd_exp_ident_associe("v");
  for (const bdd& c : cases) {
    bdd care = t.m()->Bdd_and(c, state);
    EXPECT_FALSE(t.m()->Bdd_is_zero_tautologic(care)) << t.sop(c);
    EXPECT_TRUE(t.m()->Bdd_is_zero_tautologic(t.m()->Bdd_and(care, value)) ||
                t.m()->Bdd_is_zero_tautologic(t.m()->Bdd_and(care, t.m()->Bdd_not(value))))
        << t.sop(c);
  }
}

// The value of a variable's equation as a function of the registers and
// inputs: the locals and outputs it reads replaced by their equations.
bdd flat_value(const hand_automaton& t, const std::string& name,
               const std::vector<std::string>& defined) {
  bdd value = t.a->bdd_exp_ident_associe(name);
  for (std::size_t pass = 0; pass <= defined.size(); ++pass)
    for (const std::string& d : defined)
      value = t.m()->Bdd_compose(value, t.m()->Bdd_var_by_name(d), t.a->bdd_exp_ident_associe(d));
  return value;
}

bool decided(const hand_automaton& t, const bdd& care, const bdd& value) {
  return t.m()->Bdd_is_zero_tautologic(t.m()->Bdd_and(care, value)) ||
         t.m()->Bdd_is_zero_tautologic(t.m()->Bdd_and(care, t.m()->Bdd_not(value)));
}

TEST(Sensitivity, RandomAutomataAndStates) {
  std::mt19937 random(5);
  auto sum = [&](const std::vector<std::string>& vars) { return random_sum(random, vars); };
  const std::vector<std::string> defined{"l0", "l1", "o", "X0next"};
  for (int round = 0; round < 12; ++round) {
    hand_automaton t({"X0", "X1"}, {"i", "j", "k"}, {"o"}, {"l0", "l1"}, {1, 0});
    std::vector<std::string> readable{"X0", "X1", "i", "j", "k"};
    for (const std::string& d : defined) {
      t.eq(d, sum(readable));
      readable.push_back(d);
    }
    t.a->sort();
    for (const char* text : {"X0 & !X1", "X0 xor X1", "X0 | (X1 & i)"}) {
      const bdd state = t.f(text);
      const std::string where = "round " + std::to_string(round) + ", " + text;
      capture_stderr err;
      std::list<bdd> cases = t.a->old_sensibilite_entrees(state);
      expect_partition(t, cases);
      for (const bdd& c : cases)
        for (const std::string& d : defined)
          EXPECT_TRUE(decided(t, t.m()->Bdd_and(c, state), flat_value(t, d, defined)))
              << where << ": " << d << " in " << t.sop(c);
      // Upstream of X0next: the equations it reads, directly or not, are
      // decided (X0next's own is not examined).
      cases = t.a->sensibilite_entrees(state, t.index("X0next"));
      expect_partition(t, cases);
      std::set<long> none;
      const std::set<long> upstream =
          t.a->wood_associee()->up_dependances(t.index("X0next"), 0, none);
      for (const bdd& c : cases)
        for (const char* d : {"l0", "l1", "o"}) {
          if (!upstream.count(t.index(d))) continue;
          EXPECT_TRUE(decided(t, t.m()->Bdd_and(c, state), flat_value(t, d, defined)))
              << where << ": " << d << " in " << t.sop(c);
        }
    }
  }
}

// ---------------------------------------------------------------------------
// Transformations

TEST(Transformations, ReverseOutput) {
  hand_automaton t({}, {"i", "j"}, {"o", "p"}, {}, {});
  t.eq("o", "i & j");
  t.a->reverse_output(0);
  EXPECT_EQ(t.text("o"), "!j + !i");
  t.a->reverse_output(0);
  EXPECT_TRUE(t.a->bdd_exp_ident_associe("o") == t.f("i & j"));
  // An output without equation: nothing.
  t.a->reverse_output(1);
  EXPECT_EQ(t.text("p"), "-");
  capture_stderr err;
  t.a->reverse_output(2);
  t.a->reverse_output(-1);
  EXPECT_EQ(err.text(),
            "dans b_automaton::reverse_output() : indice hors limite !\n"
            "dans b_automaton::reverse_output() : indice hors limite !\n");
}

TEST(Transformations, ForgetInputs) {
  struct row {
    bool exist;
    const char* o;
    const char* r;
    const char* next;
  };
  // o = i & a read by r = o | b: abstracting i existentially leaves a,
  // universally the constant 0, which is propagated into r and yet stays
  // the output's equation.
  for (row c : {row{true, "a", "o + b", "1"}, row{false, "0", "b", "0"}}) {
    hand_automaton t({"X0"}, {"i"}, {"o"}, {"a", "b", "r"}, {0});
    t.eq("o", "i & a");
    t.eq("r", "o | b");
    t.eq("X0next", "i xor X0");
    c.exist ? t.a->forget_exist_inputs() : t.a->forget_forall_inputs();
    EXPECT_EQ(t.text("o"), c.o) << c.exist;
    EXPECT_EQ(t.text("r"), c.r) << c.exist;
    EXPECT_EQ(t.text("X0next"), c.next) << c.exist;
    EXPECT_TRUE(t.a->wood_associee()->Readers(t.index("i")).empty());
    EXPECT_EQ(t.a->nb_inputs(), 1);
  }
}

TEST(Transformations, Renames) {
  hand_automaton t({}, {"i"}, {"o"}, {}, {});
  t.eq("o", "i");
  t.a->change_nom_output(0, "out");
  t.a->change_nom_input(0, "in");
  EXPECT_EQ(t.a->outputs_list(), names{"out"});
  EXPECT_EQ(t.a->inputs_list(), names{"in"});
  // The manager and the forest keep the old names.
  EXPECT_EQ(t.a->nom_associe(1), "o");
  EXPECT_EQ(t.text("o"), "i");
  capture_stderr err;
  t.a->change_nom_output(1, "x");
  t.a->change_nom_input(-1, "x");
  EXPECT_EQ(err.text(),
            "dans b_automaton::change_nom_output() : indice hors limite !\n"
            "dans b_automaton::change_nom_input() : indice hors limite !\n");
  EXPECT_EQ(t.a->outputs_list(), names{"out"});
}

TEST(Transformations, UselessClean) {
  hand_automaton t({"X0", "X1"}, {"i", "j"}, {"o"}, {"a", "b", "c"}, {1, 0});
  t.eq("o", "a & X0");
  t.eq("a", "i");
  t.eq("b", "j");          // used by nobody
  t.eq("X0next", "c | X1");  // register 0 is used by o: its next state too
  t.eq("c", "j & !X0");
  t.eq("X1next", "X1");    // register 1 is used through X0next
  std::vector<int> marks;
  {
    capture_stderr err;
    capture_stdout out;
    marks = t.a->useless_clean();
    EXPECT_EQ(out.text(),
              "useless_clean report:\n variable: b\n\n"
              "1 useless variables identified ... cancelling\n"
              "0 useless latches identified ... cancelling\n");
    EXPECT_EQ(err.text(), "b_automaton::useless_clean() A CONTROLER ...\n0\nen particulier ici ...\n");
  }
  // X0 X1 X0next X1next i j o a b c
  EXPECT_EQ(marks, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 0, 1}));
  EXPECT_EQ(t.text("b"), "-");
  EXPECT_EQ(t.text("X0next"), "X1 + c");
  EXPECT_EQ(t.text("c"), "!X0.j");

  // No output: everything is reported; what nobody reads goes.
  hand_automaton u({"X0"}, {"i"}, {}, {"a"}, {0});
  u.eq("X0next", "a");
  u.eq("a", "i");
  capture_stderr err;
  capture_stdout out;
  marks = u.a->useless_clean();
  EXPECT_EQ(marks, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(u.text("X0next"), "-");
  EXPECT_EQ(u.text("a"), "i");  // still read (by the forgotten equation) when met
  EXPECT_NE(out.text().find("3 useless variables identified"), std::string::npos);
  EXPECT_NE(out.text().find("1 useless latches identified"), std::string::npos);
  // Without any variable: no marks.
  hand_automaton empty({}, {}, {}, {}, {});
  EXPECT_TRUE(empty.a->useless_clean().empty());
}

TEST(Transformations, UseDetection) {
  hand_automaton t({}, {"i"}, {"o"}, {"a", "b", "c"}, {});
  t.eq("o", "a");
  t.eq("a", "i & b");
  t.eq("b", "a");  // a loop: the walk ends
  t.eq("c", "i");  // not used by o
  std::vector<int> marks(5, 0);
  Bddexpressionwood* w = t.a->wood_associee();
  EXPECT_EQ(internal_use_detection(w, marks, t.index("o")), 1);
  EXPECT_EQ(marks, (std::vector<int>{1, 1, 1, 1, 0}));
  EXPECT_EQ(internal_use_detection(w, marks, t.index("o")), 0);  // nothing new
  EXPECT_EQ(internal_use_detection(w, marks, t.index("i")), 0);  // no equation
  EXPECT_EQ(internal_use_detection(w, marks, 99), 0);
  EXPECT_EQ(internal_use_detection(w, marks, -1), 0);
}

}  // namespace
