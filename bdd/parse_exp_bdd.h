// The parser of textual Boolean expressions (chart conditions) into BDDs.
//
// Callers use bddpp_manager::Parse_expression (bdd/bddpp.h); this class is
// the object behind it, one per text:
//
//     class_exp_bdd_parser parser(&manager);   // becomes pexp_bdd_parser
//     int status = parser.parse("<2> a and not b");
//     if (status == 0) { bdd f = parser.bddexpression(); int p = parser.prio(); }
//
// parse() returns 0 when the text is accepted, 1 when it is refused (syntax
// error, bad priority, unknown name, tokens after a complete expression), 2
// when the parser stack is exhausted; the message is already on std::cerr.
//
// Syntax, loosest binding first: "or" "+" "|", "xor", "xnor" (one level,
// from the left); "and" "." "&" (from the left); prefix "not" "!" "~"; then
// brackets "(" "[" closed by ")" "]", the constants 0 and 1 and variable
// names.  An optional priority "<n>" may open the text ("other" and
// "default" stand for -1).  The grammar is parse_exp_bdd.y.
#ifndef TOVK_BDD_PARSE_EXP_BDD_H
#define TOVK_BDD_PARSE_EXP_BDD_H

#include <memory>
#include <string>

#include "bdd/bddpp.h"

class class_exp_bdd_parser {
 public:
  // Stores the manager (not owned) and the order of the runs of operands;
  // the new object becomes the current parser, pexp_bdd_parser.
  explicit class_exp_bdd_parser(bddpp_manager* manager, parse_order order = parse_order::text);
  // Stops being the current parser.
  ~class_exp_bdd_parser();
  class_exp_bdd_parser(const class_exp_bdd_parser&) = delete;
  class_exp_bdd_parser& operator=(const class_exp_bdd_parser&) = delete;

  int parse(const std::string& text);
  // The accepted function (an empty handle before acceptance).
  bdd bddexpression() const;
  int prio() const { return priority; }

  bddpp_manager* manager;       // names are looked up and functions built here
  parse_order order;            // how runs of "and" and of "or" are combined
  std::string text;             // the text being parsed
  std::size_t position;         // start of the part not yet cut into tokens
  std::string word;             // the token cut last
  int priority;                 // priority of the accepted text
  std::unique_ptr<bdd> result;  // null until a text is accepted
};

// The parser in use; the token function and the grammar's actions reach it
// only through this pointer (one text is parsed at a time).
extern class_exp_bdd_parser* pexp_bdd_parser;

// The token function: the code of the next token of the current parser's
// text, 0 at the end of the text.
int exp_bddlex();
// The generated parser: 0, 1 or 2 as class_exp_bdd_parser::parse.
int exp_bddparse();
// Writes a message of the parser and a line end on std::cerr.
void exp_bdderror(const char* message);

#endif
