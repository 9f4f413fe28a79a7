/*
 * Tests the generic helpers of list_templates.h: 1-based positional reads and edits on std::list,
 * search and membership, conversion to new[] arrays, set algebra, and the stream printers that
 * write lists as "(a, b)" and sets as "{a,b}". The element struct has != and << but no ==, so
 * every helper it is used with works from those two alone. counting_buffer counts the sync calls
 * of its stream, which shows which printer flushes. The last test runs the per-type self-test
 * routines and searches their standard error output for known lines.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>

#include "tests/support/capture_stderr.h"
#include "utils/list_String.h"
#include "utils/list_int.h"
#include "utils/list_long.h"
#include "utils/list_templates.h"
// After the list headers: their operator<< on std::list is a global one,
// which printed() only finds when it is declared before the template.
#include "tests/support/text.h"

// A stand-in for the element classes of the chart model: it offers != and <<
// but no ==, and its default value is recognisable.  Like those classes it
// lives in the global namespace, where the list printers are.
struct element {
  // These defaults let a test tell a default-constructed element, as read_number returns for a
  // position out of range, from a real one.
  int code = -1;
  std::string label = "?";
};
// With only != defined, read_number, item_where and printed all compile for element without any
// ==.
bool operator!=(const element& a, const element& b) {
  return a.code != b.code || a.label != b.label;
}
std::ostream& operator<<(std::ostream& os, const element& e) {
  return os << e.code << ":" << e.label;
}

namespace {

// A stream buffer that counts the flushes of its stream.
class counting_buffer : public std::stringbuf {
 public:
  // Each flush of an ostream reaches its buffer as a sync call, which increments this counter.
  int flushes = 0;

 protected:
  int sync() override {
    ++flushes;
    return std::stringbuf::sync();
  }
};

}  // namespace

TEST(ListTemplates, PositionsDesignateElementsFromOne) {
  const std::list<int> l = {5, 3, 3};
  EXPECT_EQ(read_number(l, 1), 5);
  EXPECT_EQ(read_number(l, 3), 3);
  // Position 0, negative positions and positions past the end all return a value-initialised
  // element, here 0.
  for (int nothing : {0, -1, 4, 100}) EXPECT_EQ(read_number(l, nothing), 0) << nothing;

  std::list<element> elements = {{1, "a"}, {2, "b"}};
  EXPECT_EQ(read_number(elements, 2).label, "b");
  const element default_value = read_number(elements, 3);
  EXPECT_EQ(default_value.code, -1);
  EXPECT_EQ(default_value.label, "?");
}

TEST(ListTemplates, ItemWhereFindsTheFirstMatch) {
  const std::list<int> l = {5, 3, 3};
  // With a duplicate the position of the first match, 2, is returned; 0 means absent, also for an
  // empty list.
  EXPECT_EQ(item_where(l, 3), 2);
  EXPECT_EQ(item_where(l, 5), 1);
  EXPECT_EQ(item_where(l, 7), 0);
  EXPECT_EQ(item_where(std::list<int>(), 3), 0);
  EXPECT_TRUE(item_in(l, 3));
  EXPECT_FALSE(item_in(l, 7));

  // The value converts to the element type: texts from literals, long from int.
  const std::list<std::string> names = {"x", "y"};
  EXPECT_EQ(item_where(names, "y"), 2);
  const std::list<element> elements = {{1, "a"}, {2, "b"}, {2, "b"}};
  EXPECT_EQ(item_where(elements, element{2, "b"}), 2);
  // An element with the same code but another label differs under !=, so it is not found.
  EXPECT_EQ(item_where(elements, element{2, "a"}), 0);
}

TEST(ListTemplates, ItemInOverASetAnswersAnInt) {
  std::set<long> modifiable = {1, 5, 9};
  const std::set<int> read_only = {2, 4};
  // The return type depends on the container: int for a set, const or not, and bool for a list.
  static_assert(std::is_same<decltype(item_in(modifiable, 5)), int>::value, "");
  static_assert(std::is_same<decltype(item_in(read_only, 2)), int>::value, "");
  static_assert(std::is_same<decltype(item_in(std::list<int>(), 2)), bool>::value, "");
  EXPECT_EQ(item_in(modifiable, 5), 1);
  EXPECT_EQ(item_in(modifiable, 4), 0);
  EXPECT_EQ(item_in(read_only, 4), 1);
  EXPECT_EQ(item_in(std::set<int>(), 0), 0);
}

TEST(ListTemplates, SupAndReplaceChangeOnlyADesignatedElement) {
  std::list<int> l = {1, 2, 3};
  // Out-of-range positions leave the list unchanged for both removal and replacement.
  for (int nothing : {0, -2, 4}) {
    sup_number(l, nothing);
    replace_number(l, nothing, 9);
  }
  EXPECT_EQ(l, (std::list<int>{1, 2, 3}));

  sup_number(l, 1);
  EXPECT_EQ(l, (std::list<int>{2, 3}));
  // After removing position 1, the former second element is now at position 1.
  EXPECT_EQ(read_number(l, 1), 2);
  replace_number(l, 2, 7);
  EXPECT_EQ(l, (std::list<int>{2, 7}));
  sup_number(l, 2);
  EXPECT_EQ(l, (std::list<int>{2}));

  std::list<std::list<int>> lists = {{1}, {2, 3}};
  replace_number(lists, 1, std::list<int>{4, 5});
  sup_number(lists, 2);
  EXPECT_EQ(lists, (std::list<std::list<int>>{{4, 5}}));
}

TEST(ListTemplates, ArrayConvertCopiesInOrder) {
  std::list<std::string> names = {"b", "a", "c"};
  // array_convert allocates with new[] and the caller owns the result, so unique_ptr<T[]> releases
  // it with delete[].
  std::unique_ptr<std::string[]> array(array_convert(names));
  ASSERT_NE(array, nullptr);
  names.front() = "changed";  // the array holds copies
  EXPECT_EQ(array[0], "b");
  EXPECT_EQ(array[1], "a");
  EXPECT_EQ(array[2], "c");

  // A set comes out in its sorted order, not in the order of the initialiser.
  const std::set<int> s = {3, 1, 2};
  std::unique_ptr<int[]> sorted(array_convert(s));
  ASSERT_NE(sorted, nullptr);
  EXPECT_EQ(sorted[0], 1);
  EXPECT_EQ(sorted[1], 2);
  EXPECT_EQ(sorted[2], 3);

  const std::set<std::string> words = {"y", "x"};
  std::unique_ptr<std::string[]> word_array(array_convert(words));
  EXPECT_EQ(word_array[0], "x");
}

TEST(ListTemplates, ArrayConvertOfEmptyCollections) {
  std::list<int> modifiable;
  // An empty non-const list and an empty set both yield nullptr instead of an array.
  EXPECT_EQ(array_convert(modifiable), nullptr);
  EXPECT_EQ(array_convert(std::set<int>()), nullptr);

  // A read-only list always gives an array, of zero elements when empty.
  const std::list<int> read_only;
  int* array = array_convert(read_only);
  EXPECT_NE(array, nullptr);
  // The zero-length array still comes from new[] and must be released with delete[].
  delete[] array;
}

TEST(ListTemplates, SetAlgebra) {
  const std::set<int> s123 = {1, 2, 3}, s23 = {2, 3}, s2 = {2}, empty;
  // set_in(a, b) is 1 when b is a subset of a; the empty set is a subset of every set, itself
  // included.
  EXPECT_EQ(set_in(s123, s23), 1);
  EXPECT_EQ(set_in(s23, s123), 0);
  EXPECT_EQ(set_in(s123, empty), 1);
  EXPECT_EQ(set_in(empty, empty), 1);
  EXPECT_EQ(set_in(s2, std::set<int>{4}), 0);

  // priv is the difference: the elements of the first set that are not in the second.
  EXPECT_EQ(priv(s123, s2), (std::set<int>{1, 3}));
  EXPECT_EQ(priv(s2, s123), empty);
  EXPECT_EQ(set_inter(s123, empty), empty);
  EXPECT_EQ(set_inter(s123, std::set<int>{0, 3, 4}), (std::set<int>{3}));
  EXPECT_EQ(set_union(std::set<int>{1}, std::set<int>{1, 2}), (std::set<int>{1, 2}));

  const std::set<long> a = {10, 20}, b = {20, 30};
  EXPECT_EQ(set_union(a, b), (std::set<long>{10, 20, 30}));
  EXPECT_EQ(set_inter(a, b), (std::set<long>{20}));
  EXPECT_EQ(priv(a, b), (std::set<long>{10}));
}

TEST(ListTemplates, PrintedForms) {
  // Lists print as "(x, y)" with a comma and a blank, sets as "{x,y}" in sorted order with no
  // blank; nested collections use the printer of their inner type.
  EXPECT_EQ(printed(std::list<int>{1, 2, 3}), "(1, 2, 3)");
  EXPECT_EQ(printed(std::list<int>{}), "()");
  EXPECT_EQ(printed(std::list<std::string>{"a b", "c"}), "(a b, c)");
  EXPECT_EQ(printed(std::list<long>{-4}), "(-4)");
  EXPECT_EQ(printed(std::set<int>{3, 1, 2}), "{1,2,3}");
  EXPECT_EQ(printed(std::set<long>{}), "{}");
  EXPECT_EQ(printed(std::list<std::list<int>>{{1, 2}, {3}}), "((1, 2), (3))");
  EXPECT_EQ(printed(std::list<std::set<int>>{{2, 1}, {3}}), "({1,2}, {3})");
  EXPECT_EQ(printed(std::list<element>{{1, "a"}}), "(1:a)");
}

TEST(ListTemplates, ListPrinterFlushesAfterEachElementSetPrinterNever) {
  counting_buffer list_buffer;
  std::ostream list_stream(&list_buffer);
  list_stream << std::list<int>{1, 2, 3};
  // One flush per element plus one at the end: three elements give 4, and the empty list gives 1.
  EXPECT_EQ(list_buffer.flushes, 4);

  counting_buffer empty_buffer;
  std::ostream empty_stream(&empty_buffer);
  empty_stream << std::list<int>{};
  EXPECT_EQ(empty_buffer.flushes, 1);

  counting_buffer set_buffer;
  std::ostream set_stream(&set_buffer);
  set_stream << std::set<int>{1, 2, 3};
  // The set printer never syncs, yet its whole text is already in the buffer.
  EXPECT_EQ(set_buffer.flushes, 0);
  EXPECT_EQ(set_buffer.str(), "{1,2,3}");
}

TEST(ListTemplates, SelfTestRoutinesAndEmptyLists) {
  EXPECT_TRUE(empty_list_int.empty());
  EXPECT_TRUE(empty_list_long.empty());
  EXPECT_TRUE(empty_list_String.empty());

  // The self-test routines print to standard error; only a few known lines are searched for, not
  // the whole output.
  capture_stderr captured;
  list_int_inutile();
  list_long_inutile();
  list_String_inutile();
  const std::string text = captured.text();
  EXPECT_NE(text.find("list: (1, 2, 3)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("list of lists: ((10, 20, 30), (30))\n"), std::string::npos);
  EXPECT_NE(text.find("sup_number(1): (b, a)\n"), std::string::npos);
}
