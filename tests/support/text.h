// Small text helpers of the tests.
#ifndef TOVK_TESTS_SUPPORT_TEXT_H
#define TOVK_TESTS_SUPPORT_TEXT_H

#include <sstream>
#include <string>

// What operator<< writes for the value.
template <class T>
std::string printed(const T& value)
{
  std::ostringstream out;
  out << value;
  return out.str();
}

// Whether `text` ends with `tail`.
inline bool ends_with(const std::string& text, const std::string& tail)
{
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

#endif
