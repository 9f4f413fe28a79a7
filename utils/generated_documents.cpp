/*
 * Writes a C# class from a csharp_class, section by section under rule-framed headings, and a
 * fixed LaTeX preamble. Helpers write the repeated shapes: field lists, get/set properties and
 * reset methods. write_csharp_class calls them in order and writes the glue text itself. Only
 * React's statements come from the caller, through react_body.
 */
#include "utils/generated_documents.h"

namespace {

// A title between two rule lines, then an empty line.
void heading(std::ostream& os, const csharp_class& c, const std::string& title) {
  os << c.rule << "\n" << title << "\n" << c.rule << "\n\n";
}

// "private bool " name ";" per name, then three empty lines; the `none`
// line and two empty lines without any.
void write_fields(std::ostream& os, const std::vector<std::string>& names, const char* none) {
  // An empty list gets the none line instead, so the section still says there are no fields.
  if (names.empty()) {
    os << none << "\n\n\n";
    return;
  }
  for (const std::string& name : names) os << "private bool " << name << ";\n";
  os << "\n\n\n";
}

// The property `property` over the field `field`; `test_gap` and
// `assignment_indent` are the blanks that the two kinds of property put
// before the field in the test and in the assignment.
void write_property(std::ostream& os, const std::string& property, const std::string& field,
                    const std::string& test_gap, const std::string& assignment_indent) {
  // The generated setter assigns only when the value differs. Input properties pass an empty gap
  // and eight blanks, output properties one blank and seven, so the two kinds differ only in
  // spacing.
  os << " public bool " << property << "\n"
     << " {\n\n"
     << "   get {\n"
     << "   return " << field << ";\n\n"
     << "      }\n\n"
     << "   set {\n"
     << "     if (value != " << test_gap << field << "){\n"
     << assignment_indent << field << " = value;\n\n"
     << "      }\n"
     << "    }\n"
     << "  }\n\n";
}

// " private void " name "()", " {", the body lines, " }".
void write_reset_method(std::ostream& os, const char* name, const std::vector<std::string>& lines) {
  os << " private void " << name << "()\n"
     << " {\n\n";
  for (const std::string& line : lines) os << line << "\n\n";
  os << " }\n\n";
}

// Gives one "   field = false;" line per field, in order. It serves both inputs and outputs, which
// all reset to false.
std::vector<std::string> cleared(const std::vector<std::string>& fields) {
  std::vector<std::string> lines;
  for (const std::string& field : fields) lines.push_back("   " + field + " = false;");
  return lines;
}

}  // namespace

void write_csharp_class(std::ostream& os, const csharp_class& c) {
  heading(os, c, "// Libraries :");
  os << " using System; \n";
  heading(os, c, "// Class :");
  os << " public class " << c.name << "\n"
     << " {\n";
  heading(os, c, "// private attributs:");

  os << "// private input variables :\n\n";
  write_fields(os, c.inputs, "// No inputs ...");
  os << "// get & set methods for inputs from the FSM inputs :\n\n";
  for (const std::string& input : c.inputs) write_property(os, "P_" + input, input, "", "        ");
  os << "\n\n";

  os << "// private output variables :\n";
  write_fields(os, c.outputs, "// No output ...");
  os << "// private registers variables :\n\n";
  // The registers and their next values share one declaration, states first. With no states
  // nothing is declared, next values included.
  if (!c.states.empty()) {
    os << "private bool ";
    const char* separator = "";
    // The separator is empty before the first name and ",\n   " after it, so each later name
    // starts an indented line.
    for (const auto* names : {&c.states, &c.next_states})
      for (const std::string& name : *names) os << separator << name, separator = ",\n   ";
    os << ";\n\n";
  }
  os << "\n\n";

  heading(os, c, "//The constructor :");
  // The constructor only calls Reset_Automaton, so a new object starts with every input, output
  // and register at its reset value.
  os << "public " << c.name << "()\n"
     << "{\n\n"
     << "  Reset_Automaton();\n\n"
     << "}\n\n";

  heading(os, c, "//The methods :");
  os << "// get & set methods for outputs from the FSM inputs :\n\n";
  for (const std::string& output : c.outputs)
    write_property(os, "GS_" + output, output, " ", "       ");
  os << "\n\n";

  os << "// Initialisation of the automaton:\n\n"
     << " private void Reset_Automaton()\n"
     << " {\n\n"
     << "  Reset_Inputs();\n"
     << "  Reset_Outputs();\n"
     << "  Reset_Registers();\n\n"
     << " }\n\n";
  os << "// Initialisation methods of the automaton boolean inputs:\n\n";
  write_reset_method(os, "Reset_Inputs", cleared(c.inputs));
  os << "// Initialisation methods of the automaton boolean outputs:\n\n";
  write_reset_method(os, "Reset_Outputs", cleared(c.outputs));
  os << "// Initialisation methods of the automaton boolean registers:\n\n";
  std::vector<std::string> registers;
  // initially_true is read by state index, so it needs at least as many entries as there are
  // states. A register that starts true is written as "!false".
  for (std::size_t i = 0; i < c.states.size(); ++i)
    registers.push_back("  " + c.states[i] + " = " + (c.initially_true[i] ? "!false" : "false") +
                        ";");
  write_reset_method(os, "Reset_Registers", registers);

  // Automaton runs one reaction: React computes the next values, and Next copies them into the
  // registers. The inputs are then cleared, so the following reaction sees only inputs set after
  // this one.
  os << "// FSM Transition methods:\n\n"
     << "public void Automaton()\n"
     << " {\n\n"
     << "  React();\n"
     << "  Next();\n"
     << "  Reset_Inputs();\n\n"
     << " }\n\n";

  os << "// Next state method computing:\n\n"
     << "private void  React()\n"
     << " {\n\n";
  c.react_body(os);
  os << " }\n\n";

  os << "// Changing method X=Xnext\n\n"
     << "private void Next()\n"
     << " {\n\n";
  // Pairs states[i] with next_states[i], so next_states needs at least as many entries as there
  // are states.
  for (std::size_t i = 0; i < c.states.size(); ++i)
    os << "  " << c.states[i] << " = " << c.next_states[i] << ";\n\n";
  os << c.next_end << "\n\n"
     << "}\n";
}

void write_latex_preamble(std::ostream& os) {
  os << "\\documentclass[11pt,a4paper]{article}\n"
     << "\\usepackage[francais]{babel}\n"
     << "\\usepackage{epsfig}\n"
     << "\\usepackage{float}\n"
     << "\\usepackage{amsmath}\n"
     << "\\usepackage{amssymb}\n"
     << "\\usepackage{times}\n"
     << "\\setlength{\\textheight}{23.5cm}\n"
     << "\\setlength{\\hoffset}{-2cm}\n"
     << "\\setlength{\\oddsidemargin}{1cm}\n"
     << "\\setlength{\\voffset}{-1cm}\n"
     << "\\setlength{\\textwidth}{17cm}\n\n"
     << "\\pagestyle{empty}\n\n"
     << "\\begin{document}\n";
}
