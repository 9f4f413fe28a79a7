// What the two VHDL writers (the .vhd target and the chart-level design
// unit) share: the VHDL text of a function.
#ifndef TOVK_AUTOMATON_FBA_VHDL_TEXT_H
#define TOVK_AUTOMATON_FBA_VHDL_TEXT_H

#include <string>

#include "automaton/FBA_writing.h"

// '0' or '1' for a constant; otherwise the sum of products with every
// product in parentheses: "(a and not b) or (c)".
std::string vhdl_expression(const FBA_writing& w, const bdd& f);

#endif
