// The body shared by the self-test routines list_int_inutile,
// list_long_inutile and list_String_inutile: applies the list templates to a
// small list of T and to a list of such lists, printing on std::cerr.
#ifndef TOVK_UTILS_LIST_SELFTEST_H
#define TOVK_UTILS_LIST_SELFTEST_H

#include <iostream>
#include <list>

#include "utils/list_templates.h"

// Prints "<label>: (...)" of an array made by array_convert, then releases it.
template <class T>
void print_and_release_array(const char* label, T* array, std::size_t count) {
  std::cerr << label << ": (";
  for (std::size_t i = 0; i < count; ++i) std::cerr << (i ? ", " : "") << array[i];
  std::cerr << ")\n";
  delete[] array;
}

// Exercises the templates on the list (a, b, c) and the list of lists
// ((a, b, c), (c)).
template <class T>
void exercise_list_templates(const char* type_name, const T& a, const T& b, const T& c) {
  std::cerr << "list templates over " << type_name << "\n";
  std::list<T> l = {a, b, c};
  std::cerr << "list: " << l << "\n";
  std::cerr << "item_where(" << b << "): " << item_where(l, b) << "\n";
  std::cerr << "item_in(" << c << "): " << item_in(l, c) << "\n";
  std::cerr << "read_number(2): " << read_number(l, 2) << "\n";
  replace_number(l, 3, a);
  std::cerr << "replace_number(3): " << l << "\n";
  print_and_release_array("array_convert", array_convert(l), l.size());
  sup_number(l, 1);
  std::cerr << "sup_number(1): " << l << "\n";

  std::list<std::list<T>> lists = {{a, b, c}, {c}};
  std::cerr << "list of lists: " << lists << "\n";
  std::cerr << "item_where((" << c << ")): " << item_where(lists, std::list<T>{c}) << "\n";
  replace_number(lists, 1, std::list<T>{b});
  std::cerr << "replace_number(1): " << lists << "\n";
  print_and_release_array("array_convert", array_convert(lists), lists.size());
  sup_number(lists, 2);
  std::cerr << "sup_number(2): " << lists << "\n";
}

#endif
