// Dates, loop detection and loop breaking, checked against the functions
// that the equations define.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "equations/Bddexpression.h"
#include "forest_fixture.h"
#include "tests/support/capture_stderr.h"

namespace {

using ids = std::set<long>;
using order = std::list<long>;

TEST(ForestDates, ChainsAndDiamonds) {
  forest_fixture t;
  t.vars({"a", "b", "c", "d1", "d2", "d3", "d4", "k"});
  t.eq("d1", "a");
  t.eq("d2", "d1 & b");
  t.eq("d3", "d1 | c");
  t.eq("d4", "(d2 & !d3) | (!d2 & d3)");
  t.eq("k", "1");
  EXPECT_EQ(t.wood->compute_dates(), 4);
  long early[] = {1, 2, 2, 3, 0};
  const char* names[] = {"d1", "d2", "d3", "d4", "k"};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(t.at(names[k])->getEarly(), early[k]) << names[k];
  long late[] = {3, 2, 2, 2, 1, 1, 0, 0};  // a b c d1 d2 d3 d4 k
  for (long i = 0; i < 8; ++i) EXPECT_EQ(t.wood->Late_date(i), late[i]) << i;
  EXPECT_EQ(t.wood->earliest_sort(), order({7, 3, 4, 5, 6}));
  EXPECT_EQ(t.wood->latest_sort(), order({3, 4, 5, 6, 7}));
  EXPECT_TRUE(t.wood->loop_detection().empty());
  // Without resetting the level count nothing is recomputed.
  t.at("d4")->setEarly(0);
  EXPECT_EQ(t.wood->compute_dates(), 4);
  EXPECT_EQ(t.at("d4")->getEarly(), 0);
  // The incremental form carries a change on from the listed indices.
  std::list<long> from{5};
  t.wood->compute_dates(from);
  EXPECT_EQ(t.at("d4")->getEarly(), 3);
}

TEST(ForestDates, InputsOnlyAndNeverComputed) {
  forest_fixture t;
  t.vars({"a", "b", "x", "y", "z"});
  t.eq("x", "a");
  t.eq("y", "a & b");
  t.eq("z", "0");
  EXPECT_EQ(t.wood->earliest_sort(), order({2, 3, 4}));  // level 0: early dates 0
  t.at("x")->setEarly(1);
  EXPECT_EQ(t.wood->earliest_sort(), order({3, 4}));
  t.at("x")->setEarly(0);
  EXPECT_EQ(t.wood->compute_dates(), 2);
  EXPECT_EQ(t.wood->earliest_sort(), order({4, 2, 3}));
  EXPECT_EQ(t.wood->Late_date(0), 1);
  EXPECT_EQ(t.wood->Late_date(1), 1);
  Bddexpressionwood empty;
  EXPECT_EQ(empty.compute_dates(), 0);
  EXPECT_TRUE(empty.loop_detection().empty());
  int ok = -1;
  EXPECT_TRUE(empty.loop_breaking({}, ok).empty());
  EXPECT_EQ(ok, 1);
}

// A chain of 100,000 equations, built in both index orders, is dated
// without deep recursion and in linear time.
TEST(ForestDates, HundredThousandDeepChain) {
  const long n = 100000;
  for (bool ascending : {true, false}) {
    Bddexpressionwood w;
    bddpp_manager* m = w.my_bdd_manager();
    w.New_var_last("in");
    for (long k = 0; k < n; ++k) w.New_var_last("x" + std::to_string(k));
    // x_k reads x_(k-1) (ascending) or x_(k+1) (descending); the end reads in.
    for (long k = 0; k < n; ++k) {
      long source = ascending ? k - 1 : k + 1;
      std::string read = (source < 0 || source >= n) ? "in" : "x" + std::to_string(source);
      new Bddexpression("x" + std::to_string(k), &w, m->Bdd_var_by_index(k + 1),
                        m->Bdd_not(m->Bdd_var_by_name(read)), 0, 0);
    }
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(w.compute_dates(), n + 1);
    EXPECT_TRUE(w.loop_detection().empty());
    std::list<long> sorted = w.earliest_sort();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0);
    ASSERT_EQ(static_cast<long>(sorted.size()), n);
    EXPECT_EQ(sorted.front(), ascending ? 1 : n);
    EXPECT_EQ(sorted.back(), ascending ? n : 1);
    long last = ascending ? n : 1;
    EXPECT_EQ(w.exp_by_index(last)->getEarly(), n);
    EXPECT_EQ(w.Late_date(0), n);
    // The propagations walk the whole chain with their own stacks.
    long first = ascending ? 1 : n;
    w.exp_by_index(first)->setEarly(5);
    std::list<long> from{first};
    w.compute_dates(from);
    EXPECT_EQ(w.exp_by_index(last)->getEarly(), n + 4);
  }
}

// ---------------------------------------------------------------------------
// Loops

// The equations before breaking, and the check that the broken forest,
// evaluated in date order, gives on every input valuation a solution of
// them; where they have exactly one solution, that one.
class loop_check {
 public:
  loop_check(forest_fixture& t, std::vector<std::string> inputs) : t_(t), inputs_(inputs) {
    for (long i : t.wood->Exp_ids()) original_.push_back({i, t.wood->exp_by_index(i)->getExp()});
  }

  void expect_same_function() {
    const long n_in = static_cast<long>(inputs_.size());
    for (long valuation = 0; valuation < (1L << n_in); ++valuation) {
      std::vector<int> values(t_.m()->nb_vars, 0);
      for (long k = 0; k < n_in; ++k) values[t_.index(inputs_[k])] = (valuation >> k) & 1;
      std::vector<int> base = values;
      ASSERT_TRUE(t_.run(values)) << "an equation is left out of the date order";
      for (auto& [i, f] : original_)
        EXPECT_EQ(values[i], t_.eval(f, values)) << "equation " << i << ", inputs " << valuation;
      // The solutions of the original system, by enumeration.
      long solutions = 0;
      std::vector<int> unique;
      for (long s = 0; s < (1L << original_.size()); ++s) {
        std::vector<int> trial = base;
        for (std::size_t k = 0; k < original_.size(); ++k) trial[original_[k].first] = (s >> k) & 1;
        bool holds = true;
        for (auto& [i, f] : original_) holds = holds && trial[i] == t_.eval(f, trial);
        if (holds) {
          ++solutions;
          unique = trial;
        }
      }
      if (solutions == 1) {
        for (auto& entry : original_) {
          EXPECT_EQ(values[entry.first], unique[entry.first]);
        }
      }
    }
  }

 private:
  forest_fixture& t_;
  std::vector<std::string> inputs_;
  std::vector<std::pair<long, bdd>> original_;
};

TEST(LoopBreaking, TwoEquationLoop) {
  forest_fixture t;
  t.vars({"x", "a", "b"});
  t.eq("a", "x & b");
  t.eq("b", "!x & a");
  loop_check check(t, {"x"});
  EXPECT_EQ(t.wood->loop_detection(), order({1, 2}));
  int ok = -1;
  ids made = t.wood->loop_breaking({0}, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(made, ids({3, 4, 5, 6}));
  const char* names[] = {"a_x", "a_notx", "b_x", "b_notx"};
  for (long k = 0; k < 4; ++k) EXPECT_EQ(t.m()->Name_var_by_index(3 + k), names[k]);
  EXPECT_EQ(t.at("a")->getExp(), t.f("x & a_x | !x & a_notx"));
  EXPECT_EQ(t.at("a_x")->getExp(), t.f("b_x"));
  EXPECT_EQ(t.at("b_x")->getExp(), t.f("0"));
  EXPECT_EQ(t.at("b_notx")->getExp(), t.f("a_notx"));
  EXPECT_TRUE(t.wood->loop_detection().empty());
  check.expect_same_function();
}

TEST(LoopBreaking, NoEligibleVariable) {
  forest_fixture t;
  t.vars({"x", "a", "b"});
  t.eq("a", "x & b");
  t.eq("b", "!x & a");
  int ok = -1;
  EXPECT_TRUE(t.wood->loop_breaking({}, ok).empty());
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(t.at("a")->getExp(), t.f("x & b"));
  EXPECT_EQ(t.m()->nb_vars, 3);
}

TEST(LoopBreaking, TiesGoToTheLowestIndex) {
  forest_fixture t;
  t.vars({"y", "x", "a", "b"});
  t.eq("a", "x & y & b");
  t.eq("b", "!x & !y & a");
  int ok = -1;
  t.wood->loop_breaking({0, 1}, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(t.m()->Name_var_by_index(4), "a_y");
}

// Only the equations of the loop are expanded: the equation read by the
// loop and the one reading it keep their right members.
TEST(LoopBreaking, LoopUpstreamAndDownstreamOfOtherEquations) {
  forest_fixture t;
  t.vars({"x", "i", "u", "a", "b", "d"});
  t.eq("u", "!i");
  t.eq("a", "x & b | u");
  t.eq("b", "!x & a");
  t.eq("d", "a | b");
  loop_check check(t, {"x", "i"});
  EXPECT_EQ(t.wood->loop_detection(), order({2, 3, 4, 5}));
  int ok = -1;
  ids made = t.wood->loop_breaking({0, 1}, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(made, ids({6, 7, 8, 9}));
  EXPECT_EQ(t.at("u")->getExp(), t.f("!i"));
  EXPECT_EQ(t.at("d")->getExp(), t.f("a | b"));
  EXPECT_EQ(t.wood->exp_number(), 8);
  // The dates that the loop raised are fresh again.
  EXPECT_EQ(t.at("d")->getEarly(),
            1 + std::max(t.at("a")->getEarly(), t.at("b")->getEarly()));
  check.expect_same_function();
}

TEST(LoopBreaking, TwoSeparateLoops) {
  forest_fixture t;
  t.vars({"x", "y", "a", "b", "c", "e"});
  t.eq("a", "x & b");
  t.eq("b", "!x & a | y");
  t.eq("c", "y & e");
  t.eq("e", "!y & c | x");
  loop_check check(t, {"x", "y"});
  int ok = -1;
  t.wood->loop_breaking({0, 1}, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(t.wood->loop_detection().empty());
  // Each loop is cut on the input that most of its own equations read.
  EXPECT_EQ(t.at("a")->getExp(), t.f("x & a_x | !x & a_notx"));
  EXPECT_EQ(t.at("c")->getExp(), t.f("y & c_y | !y & c_noty"));
  EXPECT_EQ(t.wood->exp_number(), 4 + 8);
  check.expect_same_function();
}

// k separate loops a<j> = x<j> & b<j>, b<j> = !x<j> & a<j>: one round cuts
// every loop on its own input, so the forest grows by four equations per
// loop, each named after its loop's equation and input.
TEST(LoopBreaking, SeparateLoopsEachCutOnItsOwnInput) {
  for (int k : {1, 2, 3, 40}) {
    forest_fixture t;
    std::vector<std::string> names, inputs;
    for (int j = 0; j < k; ++j) inputs.push_back("x" + std::to_string(j));
    names = inputs;
    for (int j = 0; j < k; ++j) {
      names.push_back("a" + std::to_string(j));
      names.push_back("b" + std::to_string(j));
    }
    t.vars(names);
    for (int j = 0; j < k; ++j) {
      const std::string J = std::to_string(j);
      t.eq("a" + J, "x" + J + " & b" + J);
      t.eq("b" + J, "!x" + J + " & a" + J);
    }
    std::unique_ptr<loop_check> check;
    if (k <= 3) check = std::make_unique<loop_check>(t, inputs);
    std::set<long> S;
    for (int j = 0; j < k; ++j) S.insert(j);
    int ok = -1;
    ids made = t.wood->loop_breaking(S, ok);
    EXPECT_EQ(ok, 1) << k;
    EXPECT_EQ(made.size(), 4u * k) << k;
    EXPECT_EQ(t.wood->exp_number(), 6L * k) << k;
    for (long v : made) {
      const std::string name = t.m()->Name_var_by_index(v);
      const std::string loop = name.substr(1, name.find('_') - 1);
      const std::string suffix = name.substr(name.find('_'));
      EXPECT_TRUE(suffix == "_x" + loop || suffix == "_notx" + loop) << name;
    }
    EXPECT_TRUE(t.wood->loop_detection().empty()) << k;
    if (check) check->expect_same_function();
  }
}

// A loop cut on x first, and a loop that needs both y and x: the second is
// cut on y (its tie goes to the lower index) and then its copies on x,
// although x has cut the first loop already.
TEST(LoopBreaking, LoopCutOnTheInputThatCutAnother) {
  forest_fixture t;
  t.vars({"y", "x", "a", "b", "c0", "c1"});
  t.eq("a", "x & b");
  t.eq("b", "!x & a");
  t.eq("c0", "c1 & !x & !y");
  t.eq("c1", "c0 & (x | y)");
  loop_check check(t, {"y", "x"});
  int ok = -1;
  t.wood->loop_breaking({0, 1}, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(t.at("a")->getExp(), t.f("x & a_x | !x & a_notx"));
  EXPECT_EQ(t.at("c0")->getExp(), t.f("y & c0_y | !y & c0_noty"));
  EXPECT_EQ(t.at("c0_noty")->getExp(), t.f("x & c0_noty_x | !x & c0_noty_notx"));
  EXPECT_TRUE(t.wood->loop_detection().empty());
  check.expect_same_function();
}

// A ring over k inputs that only all of them together cut: every round cuts
// one more input and expands only the ring that is left, so the forest grows
// by 2k equations per round, not by a factor of three.
TEST(LoopBreaking, RingOverSeveralInputsGrowsPolynomially) {
  const int k = 5;
  forest_fixture t;
  std::vector<std::string> names, inputs;
  for (int i = 0; i < k; ++i) inputs.push_back("x" + std::to_string(i));
  names = inputs;
  for (int i = 0; i < k; ++i) names.push_back("y" + std::to_string(i));
  t.vars(names);
  std::string all;
  for (int i = 1; i < k; ++i) all += (i > 1 ? " & " : "") + inputs[i];
  t.eq("y0", "x0 & y" + std::to_string(k - 1) + " & !(" + all + ")");
  for (int i = 1; i < k; ++i)
    t.eq("y" + std::to_string(i), inputs[i] + " & y" + std::to_string(i - 1));
  loop_check check(t, inputs);
  std::set<long> S;
  for (int i = 0; i < k; ++i) S.insert(i);
  int ok = -1;
  t.wood->loop_breaking(S, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_LE(t.wood->exp_number(), k + 2 * k * k);
  check.expect_same_function();

  // Without the term that opens the ring it cannot be broken.
  forest_fixture closed;
  closed.vars(names);
  closed.eq("y0", "x0 & y" + std::to_string(k - 1));
  for (int i = 1; i < k; ++i)
    closed.eq("y" + std::to_string(i), inputs[i] + " & y" + std::to_string(i - 1));
  closed.wood->loop_breaking(S, ok);
  EXPECT_EQ(ok, 0);
  EXPECT_FALSE(closed.wood->loop_breaking_limit_reached());
  EXPECT_LE(closed.wood->exp_number(), k + 2 * k * k);
}

TEST(LoopBreaking, GrowthLimitStopsTheBreaking) {
  forest_fixture t;
  t.vars({"x0", "x1", "x2", "y0", "y1", "y2"});
  t.eq("y0", "x0 & y2");
  t.eq("y1", "x1 & y0");
  t.eq("y2", "x2 & y1");
  t.wood->set_loop_breaking_limit(10);
  int ok = -1;
  t.wood->loop_breaking({0, 1, 2}, ok);
  EXPECT_EQ(ok, 0);
  EXPECT_TRUE(t.wood->loop_breaking_limit_reached());
  EXPECT_LE(t.wood->exp_number(), 10);
  EXPECT_EQ(t.wood->loop_breaking_limit_message(),
            "Error: the causality loops need more than 10 equations to be broken: loop breaking "
            "stopped.");
}

// Names that the expansion would make already exist: the input "a_x", and
// "a_notx" as a chart variable with its own equation.  The copies get fresh
// names and the renaming pairs them right.
TEST(LoopBreaking, CollidingFreshNames) {
  forest_fixture t;
  t.vars({"x", "a_x", "a_notx", "a", "b"});
  t.eq("a_notx", "!a_x");
  t.eq("a", "x & b | a_x");
  t.eq("b", "!x & a & a_notx");
  loop_check check(t, {"x", "a_x"});
  int ok = -1;
  t.wood->loop_breaking({0, 1}, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(t.at("a_notx")->getExp(), t.f("!a_x"));
  EXPECT_EQ(t.at("a")->getExp(), t.f("x & a_x_1 | !x & a_notx_1"));
  check.expect_same_function();
}

TEST(CriticalPaths, ChainWeights) {
  forest_fixture t;
  t.vars({"i", "a", "b", "c"});
  t.eq("a", "i");
  t.eq("b", "a");
  t.eq("c", "!b");
  EXPECT_EQ(t.wood->up_critical_path(3, 0, 0), 3);
  EXPECT_EQ(t.wood->down_critical_path(1, 0, 1), 3);
  EXPECT_EQ(t.wood->up_critical_path(0, 0, 5), 5);
}

TEST(Suppression, WiresLocalsAndUselessLocal) {
  {
    forest_fixture t;
    t.vars({"a", "b", "y", "z"});
    t.eq("y", "!a");
    t.eq("z", "y & b");
    t.wood->suppress_wires();
    EXPECT_EQ(t.at("y"), nullptr);
    EXPECT_EQ(t.at("z")->getExp(), t.f("!a & b"));
    EXPECT_EQ(t.wood->Readers(0), ids({3}));
    EXPECT_EQ(t.wood->Exp_ids(), ids({3}));
  }
  {
    forest_fixture t;
    t.vars({"a", "b", "c", "x", "y", "z"});
    t.eq("x", "a & b");
    t.eq("y", "x | c");
    t.eq("z", "!y");
    t.wood->suppress_locals();
    EXPECT_EQ(t.wood->Exp_ids(), ids({5}));
    EXPECT_EQ(t.at("z")->getExp(), t.f("!((a & b) | c)"));
    EXPECT_EQ(t.at("z")->getDependances(), ids({0, 1, 2}));
  }
  {
    forest_fixture t;
    t.vars({"a", "b", "c", "x", "y"});
    t.eq("x", "a & b");
    t.eq("y", "x | c");
    EXPECT_FALSE(t.wood->useless_local(3).failed());
    EXPECT_EQ(t.at("y")->getExp(), t.f("(a & b) | c"));
    EXPECT_EQ(t.at("x")->getExp(), t.f("a & b"));
    EXPECT_TRUE(t.wood->Readers(3).empty());
  }
  {
    // A variable substituted into its own equation: reported, nothing ends.
    forest_fixture t;
    t.vars({"a", "x", "y"});
    t.eq("x", "x & a");
    t.eq("y", "x");
    {
      capture_stderr err;
      t.wood->suppress_local(1);
      EXPECT_EQ(err.text().rfind("ERROR: detected self-dependance about variable : 1 !!!\n"
                                 "in associated wood:\nwood Bddexpression statistics:\n",
                                 0),
                0u);
    }
    EXPECT_EQ(t.at("y")->getExp(), t.f("x"));
    forest_failure f = t.wood->useless_local(1);
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.message.rfind("ERROR: detected self-dependance about variable : 1 !!!\n", 0), 0u);
    EXPECT_EQ(t.wood->failure().status, 1);
    EXPECT_EQ(t.at("y")->getExp(), t.f("x"));
  }
}

}  // namespace
