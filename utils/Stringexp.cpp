/*
 * Checks an expression token by token as a two-state machine: while an operand is expected, a
 * token must be a number, a variable, a prefix operator or an opening word; while an operator is
 * expected, it must be an infix operator or a closing word. rec_check drives one bracket level and
 * recurses through after_operand_expected at each opener. depth, error and position are shared
 * through pointers, so a nested level's text, errors and count carry back to its caller.
 */
#include "utils/Stringexp.h"

#include <iostream>

#include "utils/Stringpp.h"
#include "utils/list_templates.h"

// "-1.5" splits at its first '.' into "-1" (an integer) and "5" (digits), giving 3; "1." gives 0
// because checkuint rejects the empty fraction.
int32_t Stringtype(const std::string& s) {
  if (checkint(s)) return 2;
  const std::size_t point = s.find('.');
  if (point != std::string::npos && checkint(s.substr(0, point)) &&
      checkuint(s.substr(point + 1)))
    return 3;
  return 0;
}

expressions_checker::expressions_checker() : numbers_accepted(0) {}

void expressions_checker::accept_numbers() { numbers_accepted = 1; }

void expressions_checker::add_operator(const std::string& word, int32_t arity) {
  operators.push_back(word);
  arities.push_back(arity);
}

void expressions_checker::add_factor(const std::string& opening,
                                     const std::string& closing) {
  openers.push_back(opening);
  closers.push_back(closing);
}

void expressions_checker::add_variable(const std::string& word) {
  variables.push_back(word);
}

int32_t expressions_checker::check(const std::string& expression) const {
  int32_t depth = 0, error = 0, position = 1;
  const std::string rest = rec_check(expression, &depth, &error, &position);
  // A nonzero depth means unbalanced brackets: "( a" ends with 1 and "a )" with -1, both reported
  // by position.
  if (rest.empty() && error == 0) return depth == 0 ? 0 : position;
  return position;  // an error, or text left over after the top level ended
}

std::string expressions_checker::rec_check(const std::string& text, int32_t* depth,
                                           int32_t* error,
                                           int32_t* position) const {
  std::string remaining = text;
  std::string rest;
  int32_t state = operand_expected;
  while (state == operand_expected || state == operator_expected) {
    const std::string token = next_Stringtoken(remaining, ' ', &rest);
    // The tokeniser gives "" for an empty text and " " for trailing blanks.
    const bool at_end = token.empty() || token == " ";
    std::cerr << "tok=" << token;
    if (state == operand_expected)
      state = after_operand_expected(token, at_end, rest, depth, error, position);
    else
      state = after_operator_expected(token, at_end, depth);
    std::cerr << " state=" << state << "\n";
    remaining = rest;
    // The token that ends a level is not counted.
    if (state != level_ended) *position += static_cast<int32_t>(token.size()) + 1;
  }
  if (state == failed) *error = 1;
  return rest;
}

int32_t expressions_checker::after_operand_expected(const std::string& token,
                                                    bool at_end, std::string& rest,
                                                    int32_t* depth, int32_t* error,
                                                    int32_t* position) const {
  if (at_end) return failed;
  if (numbers_accepted == 1) {
    const int32_t kind = Stringtype(token);
    if (kind == 3 || kind == 2) return operator_expected;
  }
  if (item_in(variables, token)) return operator_expected;
  int32_t arity = 0;
  // A prefix operator keeps an operand expected; an infix operator in operand place fails.
  if (find_operator(token, &arity)) return arity == 1 ? operand_expected : failed;
  if (item_in(openers, token)) {
    ++*depth;
    // The nested level reads up to its closing word, and its rest replaces ours so the loop
    // resumes after that word.
    rest = rec_check(rest, depth, error, position);
    return *error == 0 ? operator_expected : failed;
  }
  return failed;
}

int32_t expressions_checker::after_operator_expected(const std::string& token,
                                                     bool at_end,
                                                     int32_t* depth) const {
  if (at_end) return level_ended;
  int32_t arity = 0;
  if (find_operator(token, &arity)) return arity == 2 ? operand_expected : failed;
  if (item_in(closers, token)) {
    --*depth;
    return level_ended;
  }
  return failed;
}

bool expressions_checker::find_operator(const std::string& word,
                                        int32_t* arity) const {
  const int position = item_where(operators, word);
  // add_operator pushes to both lists, so the same position in arities holds this word's arity.
  if (position == 0) return false;
  *arity = read_number(arities, position);
  return true;
}
