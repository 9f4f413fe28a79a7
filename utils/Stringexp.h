// Syntax checker of textual expressions over a vocabulary declared at run
// time: operator words with their arity (1 prefix, 2 infix), bracket words,
// operand words and, optionally, numbers.
//
// The expression is cut into tokens by next_Stringtoken with the separator
// blank.  check() answers 0 for a well-formed expression, else the 1-based
// character position where checking stopped, and traces every token with the
// state reached on std::cerr ("tok=a state=2").
//
// Any closing word closes any opening word: "( a ]" is accepted.
#ifndef TOVK_UTILS_STRINGEXP_H
#define TOVK_UTILS_STRINGEXP_H

#include <cstdint>
#include <list>
#include <string>

// Kind of a token for the checker: 2 for a decimal integer numeral ("12",
// "-3"), 3 for a decimal numeral with a fraction ("1.5"), 0 for any other
// text.  The checker takes 2 and 3 as numbers.
int32_t Stringtype(const std::string& s);

class expressions_checker {
 public:
  expressions_checker();

  void accept_numbers();  // numbers become operands
  // The first declaration of an operator word decides its arity.
  void add_operator(const std::string& word, int32_t arity);
  void add_factor(const std::string& opening, const std::string& closing);
  void add_variable(const std::string& word);

  int32_t check(const std::string& expression) const;

  // Reads one bracket level of `text`; returns the text after the token that
  // ended it.  `depth` follows the brackets, `error` becomes 1 on an error and
  // `position` counts the characters read.
  std::string rec_check(const std::string& text, int32_t* depth, int32_t* error,
                        int32_t* position) const;

 private:
  // Checker states.
  enum { operand_expected = 1, operator_expected = 2, level_ended = 3, failed = 4 };

  int32_t after_operand_expected(const std::string& token, bool at_end,
                                 std::string& rest, int32_t* depth,
                                 int32_t* error, int32_t* position) const;
  int32_t after_operator_expected(const std::string& token, bool at_end,
                                  int32_t* depth) const;
  // Whether `word` is an operator word; its arity is then written.
  bool find_operator(const std::string& word, int32_t* arity) const;

  int32_t numbers_accepted;
  std::list<int32_t> arities;
  std::list<std::string> operators;
  std::list<std::string> openers;
  std::list<std::string> closers;
  std::list<std::string> variables;
};

#endif
