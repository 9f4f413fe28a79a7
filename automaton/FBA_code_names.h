// The identifiers that the code writers (C, Arduino, VHDL, C#) make of the
// chart's names, and whether the target language can take them.
//
// Chart names are free texts (an input may be called "a b", "1", "in" or
// "X1"), so a writer could make a file that its compiler rejects.  Before a
// code target is written, its check lists every identifier the writer will
// make, with the chart name it comes from, and refuses the first one that
// the language cannot take: not an identifier of the language, a reserved
// word (or a name the target's environment already defines), or the same
// identifier as another one in the same scope (for VHDL, whatever the case
// of its letters).  The answer is an error text naming the target and the
// name, or the empty text when every identifier can be written.  The rules
// of each language are in utils/code_identifiers.h.
#ifndef TOVK_AUTOMATON_FBA_CODE_NAMES_H
#define TOVK_AUTOMATON_FBA_CODE_NAMES_H

#include <list>
#include <string>
#include <vector>

#include "automaton/FBA_writing.h"

// P "_" name, P being the automaton's name: how the generated code names a
// variable of the automaton (state, next state, input, output).
std::string prefixed_name(const FBA_writing& w, const std::string& name);
std::vector<std::string> prefixed_names(const FBA_writing& w,
                                        const std::vector<std::string>& names);

// The refusal of the .c and .h files, empty when they can be written.
std::string c_names_refusal(const FBA& automaton);
// The refusal of the .ino sketch; `pulse_outputs` as for ino_put_grafcet.
std::string ino_names_refusal(const FBA& automaton, const std::list<std::string>& pulse_outputs);
// The refusal of the .vhd file (both variants).
std::string vhdl_names_refusal(const FBA& automaton);
// The refusal of the chart-level VHDL design unit (both variants).
std::string chart_vhdl_names_refusal(const FBA& automaton);
// The refusal of the C# class.
std::string csharp_names_refusal(const FBA& automaton);

#endif
