// Bit sets of positions: the evolution rules keep their step, edge and
// transition sets in them, held in place up to 256 members and on the heap
// beyond.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "compiler/tovk_index_set.h"

namespace {

std::vector<int> members(const index_set& s)
{
  std::vector<int> out;
  s.for_each([&](int i) { out.push_back(i); });
  return out;
}

}  // namespace

TEST(IndexSet, GrowsPastItsLocalRoomKeepingEveryMember)
{
  // Inserted out of order, across the place where the set leaves its local
  // words (256 positions) for the heap.
  index_set s(10);
  const std::vector<int> wanted = {0, 3, 63, 64, 200, 255, 256, 300, 1000};
  for (int i : {1000, 3, 256, 0, 64, 255, 300, 63, 200}) s.insert(i);
  EXPECT_EQ(members(s), wanted);
  EXPECT_EQ(s.to_set(), std::set<int>(wanted.begin(), wanted.end()));
  for (int i : wanted) EXPECT_TRUE(s.contains(i)) << i;
  for (int i : {-1, 1, 62, 65, 257, 999, 1001, 5000}) EXPECT_FALSE(s.contains(i)) << i;

  s.erase(256);
  s.erase(5000);  // beyond the room: nothing to do
  s.erase(-3);
  EXPECT_FALSE(s.contains(256));
  s.clear();
  EXPECT_TRUE(s.empty());
  EXPECT_TRUE(members(s).empty());
}

TEST(IndexSet, SetsOfDifferentRoomCompareByTheirMembers)
{
  index_set small(4), large(700);
  EXPECT_EQ(small, large);
  small.insert(2);
  large.insert(2);
  EXPECT_EQ(small, large);
  large.insert(600);
  EXPECT_NE(small, large);
  EXPECT_TRUE(small.subset_of(large));
  EXPECT_FALSE(large.subset_of(small));
  EXPECT_TRUE(small.meets(large));

  // Union, difference and the subset of a union across the two forms.
  index_set u = small;
  u.insert_all(large);
  EXPECT_EQ(members(u), (std::vector<int>{2, 600}));
  u.erase_all(small);
  EXPECT_EQ(members(u), (std::vector<int>{600}));
  index_set a(1), b(1);
  a.insert(1);
  b.insert(400);
  index_set both(1);
  both.insert(1);
  both.insert(400);
  EXPECT_TRUE(both.subset_of_union(a, b));
  both.insert(5);
  EXPECT_FALSE(both.subset_of_union(a, b));
  EXPECT_FALSE(a.meets(b));
}

TEST(IndexSet, CopiesAreIndependent)
{
  index_set heap_set(0);
  for (int i = 0; i < 600; i += 7) heap_set.insert(i);
  index_set copy = heap_set;
  copy.erase(7);
  EXPECT_TRUE(heap_set.contains(7));
  index_set local_set(0);
  local_set.insert(9);
  index_set local_copy = local_set;
  local_copy.insert(10);
  EXPECT_FALSE(local_set.contains(10));
  EXPECT_EQ(index_set(std::set<int>{5, 700}, 0).to_set(), (std::set<int>{5, 700}));
}
