// What the C source writer and the Arduino sketch writer share: the names of
// the generated variables, the C text of a function and the declaration
// block of the global ints.
//
// Every generated variable is named from the automaton's name P, an
// underscore and the automaton's own name of the variable: P_X3 (state),
// P_X3next (next state), P_go (input), P_lamp (action).  The BDD variables
// carry the same names without the prefix, so a function is printed with
// the prefix P_ before every variable name (prefixed_name, FBA_code_names.h).
#ifndef TOVK_AUTOMATON_FBA_C_TEXT_H
#define TOVK_AUTOMATON_FBA_C_TEXT_H

#include <ostream>
#include <string>
#include <vector>

#include "automaton/FBA_code_names.h"
#include "automaton/FBA_writing.h"

// f as a C expression: products joined by " || ", literals by " && ", a
// negated literal "! " and the prefixed name; "0" and "1" for the constants.
// No parentheses: C's precedence reads it as the sum of products.
FBA_writing::streamed_text c_expression(const FBA_writing& w, const bdd& f);

// "!0" when state variable i starts at 1, else "0".
const char* c_initial_value(const FBA_writing& w, int i);

// "int " and the names, one per line, followed by the generated next-state
// variable of every state variable, then ";" and an empty line.  Nothing
// for an empty list.
void write_c_declarations(std::ostream& os, const FBA_writing& w,
                          const std::vector<std::string>& names);

#endif
