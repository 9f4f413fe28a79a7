// Templates over standard lists and ordered sets, shared by every subsystem.
//
// Lists are std::list<T>, sets std::set<T>.  List positions count from 1:
// position 1 is the first element; 0, negative positions and positions past
// the end designate nothing.  An element "matches" a value when the element
// type's operator!= answers false: these templates never call == on elements,
// so a class element type only has to offer !=.
//
// Element types used with read_number or array_convert need a default
// constructor and copy assignment; replace_number needs copy assignment.
//
// Printing: a list is written "(1, 2, 3)" (flushing after each element and at
// the end), a set "{1,2,3}" (no flush).  Neither writes a newline.  The
// printers are global: code inside a namespace that declares an operator<< of
// its own hides them and needs `using ::operator<<;` to print a list there.
//
// Every operation walks from the front on each call: positional access,
// search and membership in a set are linear.  Only priv and set_inter use the
// ordered lookup of their second set.
#ifndef TOVK_UTILS_LIST_TEMPLATES_H
#define TOVK_UTILS_LIST_TEMPLATES_H

#include <cstddef>
#include <list>
#include <ostream>
#include <set>

// The printers are declared first so that a list of lists, a list of sets or
// a set of lists prints its elements with these same templates.
template <class T>
std::ostream& operator<<(std::ostream& os, const std::list<T>& l);
template <class T>
std::ostream& operator<<(std::ostream& os, const std::set<T>& s);

namespace list_templates_detail {

// Keeps a value argument out of template deduction, so that the element type
// comes from the list or set alone: item_where(names, "x") or
// item_in(set_of_long, 3) then convert the value to the element type.
template <class T>
struct same {
  typedef T type;
};

// An element matches a value when its != says they are not different.
template <class T>
bool matches(const T& element, const T& value) {
  return !(element != value);
}

// The element at a 1-based position, or end() when the position designates
// nothing (a position below 1 never equals the counter, so the walk runs out).
template <class List>
auto at_position(List& l, int position) -> decltype(l.begin()) {
  auto it = l.begin();
  int counter = 1;
  while (it != l.end() && counter != position) {
    ++it;
    ++counter;
  }
  return it;
}

// A new array of `count` default-constructed elements, assigned in order from
// [first, last).  The caller releases it with delete[].
template <class T, class Iter>
T* fill_new_array(std::size_t count, Iter first, Iter last) {
  T* array = new T[count];
  std::size_t i = 0;
  for (Iter it = first; it != last; ++it) array[i++] = *it;
  return array;
}

}  // namespace list_templates_detail

// Position (from 1) of the first element matching `value`; 0 when none does.
template <class T>
int item_where(const std::list<T>& l,
               const typename list_templates_detail::same<T>::type& value) {
  int position = 1;
  for (const T& element : l) {
    if (list_templates_detail::matches(element, value)) return position;
    ++position;
  }
  return 0;
}

// Whether some element of the list matches `value`.
template <class T>
bool item_in(const std::list<T>& l,
             const typename list_templates_detail::same<T>::type& value) {
  return item_where(l, value) != 0;
}

// 1 when some element of the set matches `value`, else 0.  The set is scanned
// element by element with !=, not searched through its order.
template <class T>
int item_in(const std::set<T>& s,
            const typename list_templates_detail::same<T>::type& value) {
  for (const T& element : s)
    if (list_templates_detail::matches(element, value)) return 1;
  return 0;
}

// A copy of the element at `position`, or a default-constructed T when the
// position designates nothing.  The result is default-constructed and then
// assigned, so the element type's assignment runs in both cases.
template <class T>
T read_number(const std::list<T>& l, int position) {
  T result = T();
  auto it = list_templates_detail::at_position(l, position);
  if (it != l.end())
    result = *it;
  else
    result = T();
  return result;
}

// Erases the element at `position`, if there is one.
template <class T>
void sup_number(std::list<T>& l, int position) {
  auto it = list_templates_detail::at_position(l, position);
  if (it != l.end()) l.erase(it);
}

// Assigns `value` to the element at `position`, if there is one.
template <class T>
void replace_number(std::list<T>& l, int position,
                    const typename list_templates_detail::same<T>::type& value) {
  auto it = list_templates_detail::at_position(l, position);
  if (it != l.end()) *it = value;
}

// Array (new[]) of the list's elements in order, owned by the caller; null
// for an empty list.
template <class T>
T* array_convert(std::list<T>& l) {
  if (l.empty()) return nullptr;
  return list_templates_detail::fill_new_array<T>(l.size(), l.begin(), l.end());
}

// Same over a read-only list, except that an empty list gives a valid array
// of zero elements, never null.
template <class T>
T* array_convert(const std::list<T>& l) {
  return list_templates_detail::fill_new_array<T>(l.size(), l.begin(), l.end());
}

// Array (new[]) of the set's elements in ascending order; null for an empty
// set.
template <class T>
T* array_convert(const std::set<T>& s) {
  if (s.empty()) return nullptr;
  return list_templates_detail::fill_new_array<T>(s.size(), s.begin(), s.end());
}

// The elements of a that are not in b.
template <class T>
std::set<T> priv(const std::set<T>& a, const std::set<T>& b) {
  std::set<T> result;
  for (const T& element : a)
    if (b.find(element) == b.end()) result.insert(element);
  return result;
}

// The elements of a that are also in b.
template <class T>
std::set<T> set_inter(const std::set<T>& a, const std::set<T>& b) {
  std::set<T> result;
  for (const T& element : a)
    if (b.find(element) != b.end()) result.insert(element);
  return result;
}

// Every element of a and of b.
template <class T>
std::set<T> set_union(const std::set<T>& a, const std::set<T>& b) {
  std::set<T> result = a;
  for (const T& element : b) result.insert(element);
  return result;
}

// 1 when every element of b is in a (b is included in a), else 0.  Note the
// order: the container first, the candidate subset second.
template <class T>
int set_in(const std::set<T>& a, const std::set<T>& b) {
  std::set<T> common = set_inter(a, b);
  if (common.size() != b.size()) return 0;
  auto it = b.begin();
  for (const T& element : common) {
    if (!list_templates_detail::matches(element, *it)) return 0;
    ++it;
  }
  return 1;
}

template <class T>
std::ostream& operator<<(std::ostream& os, const std::list<T>& l) {
  os << "(";
  bool first = true;
  for (const T& element : l) {
    if (!first) os << ", ";
    first = false;
    os << element;
    os.flush();
  }
  os << ")";
  os.flush();
  return os;
}

template <class T>
std::ostream& operator<<(std::ostream& os, const std::set<T>& s) {
  os << "{";
  bool first = true;
  for (const T& element : s) {
    if (!first) os << ",";
    first = false;
    os << element;
  }
  os << "}";
  return os;
}

#endif
