// Keys, nodes and handles.
#include <sstream>

#include "bdd_test_util.h"

TEST(g_longlong, widening_order_and_printing) {
  // Widening sign-extends into a signed high word and an unsigned low word, so -1 becomes high -1
  // and low 4294967295.
  EXPECT_EQ(g_longlong(-1L).high(), -1);
  EXPECT_EQ(g_longlong(-1L).low(), 4294967295ul);
  EXPECT_EQ(g_longlong(5L), g_longlong(0L, 5ul));
  // Comparison looks at the high word, signed, and then at the low word, unsigned.
  EXPECT_LT(g_longlong(-3L), g_longlong(-1L));
  EXPECT_LT(g_longlong(-1L), g_longlong(0L, 2097154ul));
  EXPECT_LT(g_longlong(0L, 4294967295ul), g_longlong(1L, 0ul));  // low word unsigned
  EXPECT_LT(g_longlong(-1L, 0ul), g_longlong(0L, 0ul));          // high word signed
  EXPECT_TRUE(g_longlong(3L) <= g_longlong(3L));
  EXPECT_TRUE(g_longlong(3L) >= g_longlong(2L));
  EXPECT_NE(g_longlong(1L, 0ul), g_longlong(0L, 1ul));
  g_longlong v;
  v = -3;
  EXPECT_EQ(v, g_longlong(-3L));

  std::ostringstream os;
  os << g_longlong(-1L);
  // Printing gives "high *2E32 + low".
  EXPECT_EQ(os.str(), "-1 *2E32 + 4294967295");
}

TEST(g_longlong, shifts_and_or) {
  struct shift_case {
    g_longlong value;
    unsigned n;
    g_longlong left, right;
  };
  const shift_case cases[] = {
      {g_longlong(0L, 0x80000001ul), 1, g_longlong(1L, 2ul), g_longlong(0L, 0x40000000ul)},
      {g_longlong(1L, 0ul), 20, g_longlong(0x100000L, 0ul), g_longlong(0L, 0x1000ul)},
      {g_longlong(-1L, 0ul), 4, g_longlong(-16L, 0ul), g_longlong(-1L, 0xF0000000ul)},
  };
  // Shifts carry bits across the two words: 0x80000001 shifted left by 1 becomes high 1 and low 2,
  // and a right shift keeps the sign of a negative high word (high -1, low 0 shifted by 4 gives
  // high -1, low 0xF0000000).
  for (const shift_case& c : cases) {
    g_longlong left = c.value, right = c.value;
    left.lshift(c.n);
    right.rshift(c.n);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(c.value << static_cast<long>(c.n), c.left);
  }
  // Or-ing an unsigned value changes only the low word: 1 | 6 is 7.
  EXPECT_EQ(g_longlong(7L, 1ul) | 6ul, g_longlong(7L, 7ul));
}

TEST_F(abc_test, node_keys) {
  // Variable node of id 0: children ONE (global id 1), complemented else.
  EXPECT_EQ(a.node()->signature(), g_longlong(0L, 2097154ul));
  EXPECT_EQ(b.node()->signature().value(), 2199025352706LL);
  // The terminal's key is its variable id, -1, widened.
  EXPECT_EQ(m.one_node->signature(), g_longlong(-1L));
  // Only the else sign differs: bit 0 of the key.
  g_longlong regular = bdd_node_signature(0, 1, m.one_node, m.one_node);
  EXPECT_EQ(regular.value(), 2097155LL);
  // A default node's key is 0, and a node with null children gets only its variable id.
  EXPECT_EQ(bdd_node().signature(), g_longlong(0L));
  EXPECT_EQ(bdd_node_signature(-3, 1, nullptr, nullptr), g_longlong(-3L));
}

TEST(bdd_node, default_node) {
  // A default node has no manager, variable id -3, a regular else edge and no children, so it
  // depends on no variable.
  bdd_node n;
  EXPECT_EQ(n.manager, nullptr);
  EXPECT_EQ(n.var_id, -3);
  EXPECT_EQ(n.var_index(), -3);
  EXPECT_EQ(n.else_link_type, 1);
  EXPECT_EQ(n.then_node, nullptr);
  EXPECT_TRUE(n.depend_on_ids().empty());
  EXPECT_TRUE(n == bdd_node());
}

TEST_F(abc_test, constants_and_negation) {
  // Both constants share the terminal node and differ only in link sign, 1 or -1; negation
  // likewise flips the sign and keeps the node.
  EXPECT_EQ(one.node(), zero.node());
  EXPECT_EQ(one.link_type(), 1);
  EXPECT_EQ(zero.link_type(), -1);
  EXPECT_NE(one, zero);
  EXPECT_EQ(one, m.Bdd_one());
  EXPECT_EQ(m.Bdd_not(m.Bdd_not(a)), a);
  EXPECT_EQ(m.Bdd_not(a).node(), a.node());

  bddpp_manager other;
  // Constants of different managers differ, while any two empty handles are equal.
  EXPECT_NE(other.Bdd_one(), m.Bdd_one());
  EXPECT_EQ(bdd(), bdd());
}

TEST_F(abc_test, handles_count_references) {
  bdd ab = m.Bdd_and(a, b);
  bdd_node* node_a = a.node();
  bdd_node* node_ab = ab.node();

  int count_a = node_a->refs;
  bdd& same = a;
  // Assigning a handle to itself must leave the count unchanged.
  a = same;  // self-assignment
  EXPECT_EQ(node_a->refs, count_a);

  int count_ab = node_ab->refs;
  bdd h = ab;
  EXPECT_EQ(node_ab->refs, count_ab + 1);
  // Assignment lowers the count of the old node and raises that of the new one.
  h = a;  // moves the count from ab's node to a's
  EXPECT_EQ(node_ab->refs, count_ab);
  EXPECT_EQ(node_a->refs, count_a + 1);
  h = bdd();
  EXPECT_EQ(node_a->refs, count_a);
  // An empty handle has no manager, link type 0 and no node.
  EXPECT_EQ(h.manager_ref(), nullptr);
  EXPECT_EQ(h.link_type(), 0);
  EXPECT_EQ(h.node(), nullptr);

  // Destroying the last handle leaves the node in the table, count lowered.
  bdd_node* node_bc;
  int count;
  {
    bdd last = m.Bdd_and(b, c);
    node_bc = last.node();
    count = node_bc->refs;
  }
  // The node stays in the unique table with its count lowered, so the same conjunction finds it
  // again.
  EXPECT_EQ(node_bc->refs, count - 1);
  EXPECT_EQ(m.Bdd_and(b, c).node(), node_bc);
}

TEST_F(abc_test, debug_form_of_a_handle) {
  std::ostringstream expected, actual;
  // The stream form gives the manager address, link type, node address and node key; an empty
  // handle prints 0 addresses and no key.
  actual << a;
  expected << "adr manager= " << static_cast<const void*>(&m) << ", link type =1, adr node= "
           << static_cast<const void*>(a.node()) << ", node signature: 0 *2E32 + 2097154";
  EXPECT_EQ(actual.str(), expected.str());

  std::ostringstream empty;
  empty << bdd();
  EXPECT_EQ(empty.str(), "adr manager= 0, link type =0, adr node= 0, ");
}
