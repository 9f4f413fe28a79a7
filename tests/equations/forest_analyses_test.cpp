// Dependency closures, critical paths and PERT dating of small forests.
#include <gtest/gtest.h>

#include "equations/Bddexpression.h"
#include "forest_fixture.h"
#include "tests/support/capture_stderr.h"

namespace {

using ids = std::set<long>;

const std::string up_warning =
    "WARNING in Bddexpressionwood::up_critical_path():\n"
    "   possible infinite recursion due to a signals cycle\n";
const std::string down_warning =
    "WARNING in Bddexpressionwood::down_critical_path():\n"
    "   possible infinite recursion due to a signals cycle\n";

// c reads b, b reads a, a reads input i; d reads a and j.
struct chain_forest : forest_fixture {
  chain_forest() {
    vars({"i", "j", "a", "b", "c", "d"});
    eq("a", "i");
    eq("b", "!a");
    eq("c", "b & j");
    eq("d", "a | j");
  }
};

TEST(ForestClosures, ChainsSeenSetsAndInputs) {
  chain_forest t;
  ids none;
  EXPECT_EQ(t.wood->up_dependances(t.index("c"), 0, none), ids({0, 1, 2, 3}));
  EXPECT_EQ(t.wood->down_dependances(t.index("a"), 0, none), ids({3, 4, 5}));
  EXPECT_EQ(t.wood->down_dependances(t.index("i"), 0, none), ids({2, 3, 4, 5}));
  // Nobody reads c; i is an input: seen comes back unchanged.
  ids seen{1};
  EXPECT_EQ(t.wood->down_dependances(t.index("c"), 0, seen), seen);
  EXPECT_EQ(t.wood->up_dependances(t.index("i"), 0, seen), seen);
  // b already seen: c, reached only through b, is not visited.
  ids with_b{3};
  EXPECT_EQ(t.wood->down_dependances(t.index("a"), 0, with_b), ids({3, 5}));
}

TEST(ForestClosures, CriticalPathsTakeTheHeaviestChain) {
  chain_forest t;
  EXPECT_EQ(t.wood->up_critical_path(t.index("c"), 0, 0), 3);
  EXPECT_EQ(t.wood->down_critical_path(t.index("a"), 0, 1), 3);
  EXPECT_EQ(t.wood->down_critical_path(t.index("c"), 0, 5), 5);  // nobody reads c
  EXPECT_EQ(t.wood->up_critical_path(t.index("i"), 0, 7), 7);    // an input
  // d is lighter than b then c, until its weight says otherwise.
  t.at("d")->setW(4);
  EXPECT_EQ(t.wood->down_critical_path(t.index("a"), 0, 0), 4);
  EXPECT_EQ(t.wood->up_critical_path(t.index("d"), 0, 0), 5);
}

// Shared dependencies: each level of the ladder reads both nodes of the
// level below, so the chains are exponentially many but each variable is
// computed once.
TEST(ForestClosures, SharedLaddersAreLinear) {
  forest_fixture t;
  const int n = 60;
  t.vars({"in"});
  for (int k = 0; k < n; ++k) t.vars({"p" + std::to_string(k), "q" + std::to_string(k)});
  t.eq("p0", "in");
  t.eq("q0", "!in");
  for (int k = 1; k < n; ++k) {
    std::string below = "p" + std::to_string(k - 1) + " & q" + std::to_string(k - 1);
    t.eq("p" + std::to_string(k), below);
    t.eq("q" + std::to_string(k), "!(" + below + ")");
  }
  long top = t.index("p" + std::to_string(n - 1));
  EXPECT_EQ(t.wood->up_critical_path(top, 0, 0), n);
  EXPECT_EQ(t.wood->down_critical_path(t.index("in"), 0, 0), n);
  ids none;
  EXPECT_EQ(t.wood->up_dependances(top, 0, none).size(), static_cast<size_t>(2 * n - 1));
}

TEST(ForestClosures, LoopsEndTheWalkAndLeaveTheForest) {
  forest_fixture t;
  t.vars({"i", "a", "b", "c"});
  t.eq("a", "i & b");
  t.eq("b", "a");
  t.eq("c", "b");
  std::ostringstream before;
  before << *t.wood;
  ids none;
  {
    capture_stderr err;
    EXPECT_EQ(t.wood->up_dependances(t.index("c"), 0, none), ids({0, 1, 2}));
    EXPECT_EQ(t.wood->down_dependances(t.index("a"), 0, none), ids({1, 2, 3}));
    EXPECT_EQ(err.text(), "");
  }
  // The critical paths go round the loop a, b until the depth reaches the
  // variable count (4), where each warns and stops.  Upwards from c:
  // c, b (depth 1), a (2), b (3), a (4): five weights, a warning for b.
  // Downwards from i: a (1), b (2), then a (3) or c (3), b (4): four weights,
  // a warning for each of b's readers, a and c.
  {
    capture_stderr err;
    EXPECT_EQ(t.wood->up_critical_path(t.index("c"), 0, 0), 5);
    EXPECT_EQ(err.text(), up_warning);
  }
  {
    capture_stderr err;
    EXPECT_EQ(t.wood->down_critical_path(t.index("i"), 0, 0), 4);
    EXPECT_EQ(err.text(), down_warning + down_warning);
  }
  std::ostringstream after;
  after << *t.wood;
  EXPECT_EQ(before.str(), after.str());
  // A self-reading equation: a at depths 0 to 3 of 3 upwards; downwards a
  // at depths 1 to 3, then warnings for its readers a and b.
  forest_fixture s;
  s.vars({"i", "a", "b"});
  s.eq("a", "a & i");
  s.eq("b", "a");
  {
    capture_stderr err;
    EXPECT_EQ(s.wood->up_critical_path(s.index("a"), 0, 0), 4);
    EXPECT_EQ(s.wood->down_critical_path(s.index("a"), 0, 0), 3);
    EXPECT_EQ(err.text(), up_warning + down_warning + down_warning);
  }
  // Starting at the variable count, every new index is a warning.
  capture_stderr err;
  ids out = t.wood->down_dependances(t.index("i"), 4, none);
  EXPECT_EQ(out, ids({1}));
  EXPECT_EQ(err.text(),
            "WARNING in Bddexpressionwood::down_dependances():\n"
            "   possible infinite recusion due to a signals cycle\n");
}

// The loop a = b, b = a over two variables, all weights 1: from a, with
// a's own weight, the descent takes b (depth 1) and a again (depth 2), the
// variable count, where it writes one warning for b and stops: 3.  The
// forest is left as it was, whatever the depth the walk starts at.
TEST(ForestClosures, CriticalPathsOfTheTwoEquationLoop) {
  forest_fixture t;
  t.vars({"a", "b"});
  t.eq("a", "b");
  t.eq("b", "a");
  std::ostringstream before;
  before << *t.wood;
  struct {
    bool up;
    long depth, w, expected;
    int warnings;
  } cases[] = {
      {false, 0, 1, 3, 1}, {true, 0, 0, 3, 1},  // the loop, round from depth 0
      {false, 1, 0, 1, 1}, {true, 1, 1, 3, 1},  // from depth 1: one link less
      {false, 2, 5, 5, 1}, {true, 2, 0, 1, 1},  // at the variable count: no link
      {false, 7, 0, 0, 1}, {true, 7, 2, 3, 1},  // beyond it likewise
  };
  for (const auto& c : cases) {
    capture_stderr err;
    long got = c.up ? t.wood->up_critical_path(t.index("a"), c.depth, c.w)
                    : t.wood->down_critical_path(t.index("a"), c.depth, c.w);
    EXPECT_EQ(got, c.expected) << (c.up ? "up" : "down") << " from depth " << c.depth;
    std::string warnings;
    for (int k = 0; k < c.warnings; ++k) warnings += c.up ? up_warning : down_warning;
    EXPECT_EQ(err.text(), warnings) << (c.up ? "up" : "down") << " from depth " << c.depth;
  }
  std::ostringstream after;
  after << *t.wood;
  EXPECT_EQ(before.str(), after.str());
}

// ---------------------------------------------------------------------------
// PERT dating

TEST(ForestPert, DatesACollection) {
  forest_fixture t;
  t.vars({"x", "a", "b"});
  Bddexpression* eqs[] = {t.eq("a", "x"), t.eq("b", "!a")};
  capture_stdout out;
  EXPECT_EQ(PERT_original_version(2, eqs), 3);
  EXPECT_EQ(t.at("a")->getEarly(), 1);
  EXPECT_EQ(t.at("b")->getEarly(), 2);
  EXPECT_EQ(t.wood->Late_date(t.index("a")), 1);
  EXPECT_EQ(t.wood->Late_date(t.index("b")), 0);
  EXPECT_EQ(PERT_original_version(0, eqs), 0);
  EXPECT_EQ(out.text(), "");
}

TEST(ForestPert, LoopIsReportedAndNothingWritten) {
  forest_fixture t;
  t.vars({"a", "b"});
  Bddexpression* eqs[] = {t.eq("a", "b"), t.eq("b", "!a")};
  capture_stdout out;
  EXPECT_EQ(PERT_original_version(2, eqs), -1);
  std::ostringstream expected;
  expected << "CYCLE DE CAUSALITE SUR:\n" << *eqs[0] << "\n" << *eqs[1] << "\n\n";
  EXPECT_EQ(out.text(), expected.str());
  EXPECT_EQ(t.at("a")->getEarly(), 0);
  EXPECT_EQ(t.at("b")->getEarly(), 0);
}

TEST(ForestPert, StepsNormalisationAndWholeForest) {
  long a[] = {2, 3, 5}, b[] = {1, 1, 4};
  EXPECT_EQ(normalise_min_min(3, a, b), 3);
  EXPECT_EQ(std::vector<long>(a, a + 3), std::vector<long>({0, 1, 3}));
  EXPECT_EQ(std::vector<long>(b, b + 3), std::vector<long>({0, 0, 3}));
  EXPECT_EQ(normalise_min_min(0, a, b), 0);

  forest_fixture t;
  t.vars({"x", "a"});
  Bddexpression* e = t.eq("a", "x");
  long dates[2] = {0, 0};
  int loop = 7;
  EXPECT_EQ(learn_upstream_dependance(2, dates, *e, &loop), 1);
  EXPECT_EQ(dates[1], 1);
  EXPECT_EQ(loop, 0);
  EXPECT_EQ(learn_upstream_dependance(2, dates, *e, &loop), 0);
  EXPECT_EQ(learn_downstream_dependance(2, dates, *e, &loop), 1);
  EXPECT_EQ(dates[0], 2);
  {
    capture_stderr err;
    EXPECT_EQ(learn_upstream_dependance(1, dates, *e, &loop), 0);
    EXPECT_EQ(err.text(), "INTERNAL ERROR in learn_upstream_dependance()\n");
  }
  EXPECT_EQ(PERT(t.wood), 2);
  t.at("a")->setEarly(9);
  EXPECT_EQ(PERT(t.wood), 2);  // level count set: nothing recomputed
  EXPECT_EQ(t.at("a")->getEarly(), 9);
}

}  // namespace
