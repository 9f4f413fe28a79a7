// Texts that writers of both automata (the explicit one and the equational
// one) put in the same form: the C# class that a host program drives and
// the preamble of a LaTeX article.
//
//   csharp_class c;                 name, fields, registers, React's body
//   write_csharp_class(os, c);
//   write_latex_preamble(os);       "\documentclass..." to "\begin{document}"
#ifndef TOVK_UTILS_GENERATED_DOCUMENTS_H
#define TOVK_UTILS_GENERATED_DOCUMENTS_H

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// One C# class named `name`: private bool fields for the inputs, the
// outputs, the registers and their next values; a property per input
// ("P_" input) and per output ("GS_" output); a constructor that resets
// everything; Reset_Automaton, Reset_Inputs, Reset_Outputs and
// Reset_Registers; Automaton(), one reaction: React(), Next() (each
// register takes its next value), Reset_Inputs().
struct csharp_class {
  std::string rule;  // the line between the titles of the sections
  std::string name;
  std::vector<std::string> inputs, outputs, states, next_states;
  std::vector<bool> initially_true;  // one per register
  // The statements of React(), between its opening brace and an empty line
  // and its closing brace.
  std::function<void(std::ostream&)> react_body;
  std::string next_end;  // the line that closes Next()
};

void write_csharp_class(std::ostream& os, const csharp_class& c);

// The preamble of an 11pt A4 article in French, up to "\begin{document}".
void write_latex_preamble(std::ostream& os);

#endif
