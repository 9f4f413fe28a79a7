// The outcomes of the evolution rules for every input at once: which part
// of the input space concludes how.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/tovk_outcomes.h"
#include "compiler_test_util.h"

namespace {

// The part whose outcome is `kind` with these steps (evolution) or
// transitions (cycle, undecided); null when there is none.
const outcome_part* part_of(const std::vector<outcome_part>& parts, rule_outcome::kind_t kind,
                            const std::set<int>& members)
{
  for (const outcome_part& part : parts) {
    if (part.outcome.kind != kind) continue;
    const index_set& set =
        kind == rule_outcome::evolution ? part.outcome.steps : part.outcome.transitions;
    if (set.to_set() == members) return &part;
  }
  return nullptr;
}

// The parts cover the input space, each input once.
void expect_partition(bddpp_manager* m, const std::vector<outcome_part>& parts)
{
  bdd covered = m->Bdd_zero();
  for (const outcome_part& part : parts) {
    EXPECT_TRUE(m->Bdd_is_zero_tautologic(m->Bdd_and(covered, part.inputs)));
    covered = m->Bdd_or(covered, part.inputs);
  }
  EXPECT_TRUE(m->Bdd_is_one_tautologic(covered));
}

// A chain of eleven steps, transition j on i<j>: from step 1, the inputs
// with i0 to i<k-1> and not i<k> move k steps in one reaction.
TEST(OutcomesByInput, StepsMovedInOneReaction)
{
  test_chart c;
  for (int j = 0; j < 10; ++j) c.input("i" + std::to_string(j));
  for (int s = 1; s <= 11; ++s) c.step(s, s == 1 ? etape_IS : etape_NS);
  for (int j = 0; j < 10; ++j) c.transition(j + 1, {j}, {j + 1}, "i" + std::to_string(j));
  // Reading its step's edge keeps the chart off the wider cut.
  c.transition(11, {10}, {0}, "not i0 and not RE11");
  auto f = encode(c);
  bddpp_manager* m = f->man();
  const std::vector<outcome_part> parts = outcomes_by_input(*f, index_set(std::set<int>{0}, 11));
  expect_partition(m, parts);
  ASSERT_EQ(parts.size(), 11u);
  bdd before = m->Bdd_one();
  for (int k = 0; k <= 10; ++k) {
    SCOPED_TRACE("moved " + std::to_string(k));
    const outcome_part* part = part_of(parts, rule_outcome::evolution, {k});
    ASSERT_NE(part, nullptr);
    const bdd inputs = k < 10 ? m->Bdd_and(before, m->Bdd_not(f->bdd_variable("i" + std::to_string(k))))
                              : before;
    EXPECT_EQ(text_of(*f, part->inputs), text_of(*f, inputs));
    if (k < 10) before = m->Bdd_and(before, f->bdd_variable("i" + std::to_string(k)));
  }
}

// Two source transitions, t1 on 1 into step 2, t2 on c and RE2: the rules
// split on c first; where c does not hold t1 cycles alone, where it holds
// t1 enters step 2 and t2 cycles with it.
TEST(OutcomesByInput, CyclesOfEachPart)
{
  test_chart c;
  c.input("c");
  c.step(1, etape_IS).step(2);
  c.transition(1, {}, {1}, "1").transition(2, {}, {}, "c and RE2");
  auto f = encode(c);
  bddpp_manager* m = f->man();
  const std::vector<outcome_part> parts = outcomes_by_input(*f, index_set(std::set<int>{0}, 2));
  expect_partition(m, parts);
  ASSERT_EQ(parts.size(), 2u);
  const outcome_part* alone = part_of(parts, rule_outcome::cycle, {0});
  const outcome_part* both = part_of(parts, rule_outcome::cycle, {0, 1});
  ASSERT_NE(alone, nullptr);
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(text_of(*f, alone->inputs), "not c");
  EXPECT_EQ(text_of(*f, both->inputs), "c");
}

// Step 1 is left on a for step 2, which a loop on b and RE2 holds: where a
// and b hold the loop cycles (in the second round), where a alone holds
// the chart reaches step 2, else it stays.  Asked for the cycles alone,
// the parts that settle are left out; asked for the first round's
// cycles, the same here.
TEST(OutcomesByInput, CyclesAloneWhereSomeContextCycles)
{
  test_chart c;
  c.input("a").input("b");
  c.step(1, etape_IS).step(2);
  c.transition(1, {0}, {1}, "a").transition(2, {1}, {1}, "b and not RE1");
  auto f = encode(c);
  bddpp_manager* m = f->man();
  const index_set X(std::set<int>{0}, 2);
  const std::vector<outcome_part> every = outcomes_by_input(*f, X);
  expect_partition(m, every);
  ASSERT_EQ(every.size(), 3u);
  ASSERT_NE(part_of(every, rule_outcome::evolution, {0}), nullptr);
  ASSERT_NE(part_of(every, rule_outcome::evolution, {1}), nullptr);
  for (outcome_parts wanted : {outcome_parts::cycles_first, outcome_parts::first_cycle}) {
    const std::vector<outcome_part> cycles = outcomes_by_input(*f, X, wanted);
    ASSERT_EQ(cycles.size(), 1u);
    const outcome_part* loop = part_of(cycles, rule_outcome::cycle, {1});
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(text_of(*f, loop->inputs), "a and b");
  }
}

// t1 leaves step 1 on a and the previous value of a, which no rule values:
// where a holds it stays undecided, where it does not nothing moves.
TEST(OutcomesByInput, UndecidedAndSettledParts)
{
  test_chart c;
  c.input("a");
  c.output("p").step(1, etape_IS).step(2).action(0, 4);
  c.transition(1, {0}, {1}, "a and a_pre_");
  auto f = encode(c);
  bddpp_manager* m = f->man();
  const std::vector<outcome_part> parts = outcomes_by_input(*f, index_set(std::set<int>{0}, 2));
  expect_partition(m, parts);
  const outcome_part* undecided = part_of(parts, rule_outcome::undecided, {0});
  const outcome_part* stays = part_of(parts, rule_outcome::evolution, {0});
  ASSERT_NE(undecided, nullptr);
  ASSERT_NE(stays, nullptr);
  EXPECT_EQ(text_of(*f, undecided->inputs), "a");
  EXPECT_EQ(text_of(*f, stays->inputs), "not a");
  EXPECT_TRUE(stays->outcome.emitting.empty());
  // Without a cycle, every part comes whatever is asked.
  const index_set X(std::set<int>{0}, 2);
  for (outcome_parts wanted : {outcome_parts::cycles_first, outcome_parts::first_cycle})
    EXPECT_EQ(outcomes_by_input(*f, X, wanted).size(), parts.size());
}

}  // namespace
