// The list templates over bdd handles.
#include "bdd/list_bdd.h"
#include "bdd_test_util.h"

TEST_F(abc_test, list_templates_over_handles) {
  std::list<bdd> l = {a, b, m.Bdd_and(a, b)};
  // Positions count from 1, and 0 means the handle is absent.
  EXPECT_EQ(item_where(l, b), 2);
  EXPECT_EQ(item_where(l, c), 0);
  // The list holds the handle for a.b, and b.a yields that same function.
  EXPECT_TRUE(item_in(l, m.Bdd_and(b, a)));
  EXPECT_EQ(read_number(l, 1), a);
  EXPECT_EQ(read_number(l, 4), bdd());  // the default value: the empty handle
  replace_number(l, 2, c);
  EXPECT_EQ(read_number(l, 2), c);
  // The array is allocated with new[], so the caller must free it with delete[].
  bdd* array = array_convert(l);
  EXPECT_EQ(array[1], c);
  delete[] array;
  EXPECT_TRUE(empty_list_bdd.empty());
}

TEST(list_bdd, self_test_routine) {
  capture_stderr err;
  // The routine writes its report on the error stream, which is captured here.
  list_bdd_inutile();
  std::string text = err.text();
  EXPECT_EQ(text.rfind("list templates over bdd\nlist: (adr manager= ", 0), 0u);
  EXPECT_NE(text.find("item_where(b): 2\n"), std::string::npos);
  EXPECT_NE(text.find("item_in(a and b): 1\n"), std::string::npos);
  EXPECT_NE(text.find("sup_number(1): ("), std::string::npos);
}
