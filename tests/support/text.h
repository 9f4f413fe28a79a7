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

// Whether the line is the one a copy into the automaton writes for a
// variable the automaton lacks: "variable RE2not found in new space".
inline bool names_a_missing_variable(const std::string& line)
{
  return line.compare(0, 9, "variable ") == 0 && ends_with(line, "not found in new space");
}

// The text without those lines.
inline std::string without_missing_variables(const std::string& text)
{
  std::istringstream lines(text);
  std::string result, line;
  while (std::getline(lines, line))
    if (!names_a_missing_variable(line)) result += line + "\n";
  return result;
}

// Those lines only, in their order.
inline std::string missing_variables(const std::string& text)
{
  std::istringstream lines(text);
  std::string result, line;
  while (std::getline(lines, line))
    if (names_a_missing_variable(line)) result += line + "\n";
  return result;
}

// Those lines of a .log by situation: after each "PFI_symbolique termine"
// line a "--" line, then the lines written while that situation's
// evolutions went into the automaton, each the first time it comes there.
// Where the rules conclude several contexts of a situation with one
// outcome, a search that joins them writes the outcome's lines once, at
// the first: the lines that come first stay the same, in the same order.
inline std::string missing_variables_by_situation(const std::string& log)
{
  std::istringstream lines(log);
  std::string result, line, block;
  while (std::getline(lines, line)) {
    if (line == "PFI_symbolique termine") {
      result += "--\n";
      block.clear();
      continue;
    }
    if (!names_a_missing_variable(line)) continue;
    if (block.find(line + "\n") != std::string::npos) continue;
    block += line + "\n";
    result += line + "\n";
  }
  return result;
}

#endif
