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

// The text with each run of equal lines written once.
inline std::string collapsed(const std::string& text)
{
  std::istringstream lines(text);
  std::string result, line, last;
  bool first = true;
  while (std::getline(lines, line)) {
    if (!first && line == last) continue;
    result += line + "\n";
    last = line;
    first = false;
  }
  return result;
}

#endif
