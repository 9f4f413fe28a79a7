// The printed 64-bit key holds 12 bits of variable id and 20 bits of each
// child's global id.  Past those widths two different nodes can share a key;
// the unique table is keyed on the full tuple, so they stay two nodes.
#include "bdd_test_util.h"

TEST(unique_table, variable_ids_past_4096) {
  bddpp_manager m;
  std::vector<bdd> v;
  for (int i = 0; i < 5000; ++i) v.push_back(m.New_var_last("v" + std::to_string(i)));
  // Variable nodes of ids 0 and 4096 share the printed key.
  EXPECT_EQ(v[0].node()->signature(), v[4096].node()->signature());
  bdd low = m.Bdd_and(v[0], v[4999]);
  bdd high = m.Bdd_and(v[4096], v[4999]);
  EXPECT_EQ(low.node()->signature(), high.node()->signature());
  EXPECT_NE(low, high);
  EXPECT_EQ(m.Bdd_if(low), v[0]);
  EXPECT_EQ(m.Bdd_if(high), v[4096]);
  EXPECT_EQ(m.Bdd_and(v[4999], v[0]), low);
  EXPECT_EQ(m.Bdd_and(v[4999], v[4096]), high);
  EXPECT_EQ(m.Bdd_var_by_id(4096), v[4096]);
  EXPECT_EQ(m.Bdd_and(low, high), m.Bdd_and(m.Bdd_and(v[0], v[4096]), v[4999]));
}

TEST(unique_table, global_ids_past_2_to_the_20) {
  bddpp_manager m;
  std::vector<bdd> v;
  for (int i = 0; i < 1500; ++i) v.push_back(m.New_var_last("v" + std::to_string(i)));
  // One node per pair of variables (from x2 on) until global ids pass 2^20.
  const long target = (1L << 20) + 5000;
  std::vector<bdd> pairs(target + 1);
  for (int i = 2; i < 1500 && m.Bdd_total_size() <= target; ++i)
    for (int j = i + 1; j < 1500 && m.Bdd_total_size() <= target; ++j) {
      bdd p = m.Bdd_and(v[i], v[j]);
      pairs[p.node()->global_id] = p;
    }
  // y's global id overflows into the variable bits of the key: x0 and y
  // has the printed key of x1 and z, where z's global id is 2^20 less.
  const bdd& y = pairs[target];
  const bdd& z = pairs[target - (1L << 20)];
  ASSERT_NE(y.node(), nullptr);
  ASSERT_NE(z.node(), nullptr);
  bdd first = m.Bdd_and(v[0], y);
  bdd second = m.Bdd_and(v[1], z);
  EXPECT_EQ(first.node()->signature(), second.node()->signature());
  EXPECT_NE(first.node(), second.node());
  EXPECT_EQ(m.Bdd_then(first), y);
  EXPECT_EQ(m.Bdd_then(second), z);
  EXPECT_EQ(m.Bdd_and(y, v[0]), first);
  EXPECT_EQ(m.Bdd_and(z, v[1]), second);
  EXPECT_GT(m.Bdd_total_size(), 1L << 20);
}
