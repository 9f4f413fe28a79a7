// A chart's assertions as the evolution rules read them: the blocks they
// fall into, whether the rules read them as none, and the conditions that
// simplifying a context by them gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/tovk_assertions.h"
#include "compiler_test_util.h"

namespace {

// Inputs a, go (event), b; steps 1 and 2 linked both ways.
std::unique_ptr<tpen_BDD_fichier> asserted(const std::vector<std::string>& assertions)
{
  test_chart c;
  c.input("a").input("go", "event").input("b").step(1, etape_IS).step(2);
  c.transition(1, {0}, {1}, "a").transition(2, {1}, {0}, "b");
  for (const std::string& text : assertions) c.assertion(text);
  return encode(c);
}

TEST(ChartAssertions, FallIntoBlocksAndTellWhetherTheRulesReadThem)
{
  const struct {
    std::vector<std::string> assertions;
    bool none, readable, inert;
    std::size_t blocks;
  } cases[] = {
      {{}, true, true, false, 0},
      {{"a or not a"}, true, true, false, 0},
      {{"not (a and b)"}, false, true, false, 1},
      {{"not (a and b)", "not (b and go)"}, false, true, false, 1},
      {{"not (a and b)", "go"}, false, true, false, 2},
      // Every input combination is allowed while step 1 is not active, and
      // the conditions of the parts stay theirs.
      {{"not (X1 and a)"}, false, true, true, 1},
      {{"not (X1 and X2)"}, false, true, true, 1},
      // A part cut on b alone, b false, gets the condition a and not b.
      {{"a or b"}, false, true, false, 1},
      {{"not (a and RE1)"}, false, false, false, 1},
      {{"not a_pre_"}, false, false, false, 1},
  };
  for (const auto& k : cases) {
    std::string texts;
    for (const std::string& text : k.assertions) texts += text + "; ";
    SCOPED_TRACE(texts);
    const auto f = asserted(k.assertions);
    const chart_assertions a(*f);
    EXPECT_EQ(a.none(), k.none);
    EXPECT_EQ(a.readable(), k.readable);
    EXPECT_EQ(a.inert(), k.inert);
    EXPECT_EQ(a.blocks().size(), k.blocks);
  }
}

// restrict(A and K, A) is K where A holds; where it does not, it keeps or
// drops the point according to the literals of K.
TEST(ChartAssertions, GiveTheConditionsOfThePartsCutOnTheirInputs)
{
  const auto f = asserted({"not (a and b)"});
  chart_assertions a(*f);
  bddpp_manager* m = f->man();
  const bdd va = f->bdd_variable("a"), vb = f->bdd_variable("b");
  const struct {
    bdd K;
    const char* condition;
  } cases[] = {
      {m->Bdd_one(), "1"},
      {va, "a"},
      {m->Bdd_not(va), "not a"},
      {vb, "not a and b"},
      {m->Bdd_not(vb), "not b"},
      {m->Bdd_and(va, m->Bdd_not(vb)), "a"},
      {m->Bdd_and(m->Bdd_not(va), vb), "not a and b"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(text_of(*f, k.K));
    EXPECT_EQ(text_of(*f, a.condition(0, k.K)), k.condition);
  }
  EXPECT_EQ(a.inputs(), (std::vector<int>{0, 3}));
  EXPECT_EQ(a.block_of(0), 0);
  EXPECT_EQ(a.block_of(2), -1);
}

}  // namespace
