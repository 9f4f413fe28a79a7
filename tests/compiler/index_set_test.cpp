// Bit sets of positions: the evolution rules keep their step, edge and
// transition sets in them, held in place up to 256 members and on the heap
// beyond.
#include <algorithm>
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

// Assignments and moves between sets held in place and on the heap, either
// way: the target holds the source's members and stays usable, and a set
// moved from is empty.
TEST(IndexSet, AssignsAndMovesBetweenPlaceAndHeap)
{
  const std::vector<std::vector<int>> contents = {{}, {3, 60}, {2, 255}, {1, 256, 900}, {4000}};
  for (const auto& from : contents)
    for (const auto& to : contents) {
      SCOPED_TRACE(testing::Message() << from.size() << " into " << to.size());
      index_set source(0), target(0);
      for (int i : from) source.insert(i);
      for (int i : to) target.insert(i);
      target = source;
      EXPECT_EQ(members(target), from);
      target.insert(5);
      EXPECT_FALSE(source.contains(5) && std::find(from.begin(), from.end(), 5) == from.end());
      target.insert(1500);  // grows from either form
      EXPECT_TRUE(target.contains(1500) && target.contains(5));

      index_set moved(0);
      for (int i : to) moved.insert(i);
      moved = std::move(source);
      EXPECT_EQ(members(moved), from);
      EXPECT_TRUE(source.empty());
      source.insert(7);  // a set moved from takes members again
      EXPECT_EQ(members(source), (std::vector<int>{7}));
      index_set built(std::move(moved));
      EXPECT_EQ(members(built), from);
      EXPECT_TRUE(moved.empty());
    }
}
