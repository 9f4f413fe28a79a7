// The equational automaton as one C# class named after the module, which a
// host program drives: private bool fields hold the inputs, the outputs,
// the registers and their next values, each under the variable's own name;
// a property per input ("P_" input) and per output ("GS_" output) reads and
// sets them; Automaton() performs one reaction: React() computes every
// equation in earliest-date order, node by node into a bool array, with
// the locals as variables of the method, Next() moves each register to
// its next value, and the inputs are cleared for the next reaction.
#include "equational/b_automaton_writing.h"

namespace {

const std::string rule = "//" + std::string(77, '.');

// A title between two rule lines, then an empty line.
void heading(std::ostream& os, const std::string& title) {
  os << rule << "\n" << title << "\n" << rule << "\n\n";
}

// "private bool " name ";" per name, then three empty lines; the `none`
// line and two empty lines without any.
void write_fields(std::ostream& os, const std::vector<std::string>& names, const char* none) {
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

// " private void " name "()", " {", each line followed by an empty line,
// " }".
void write_reset_method(std::ostream& os, const char* name, const std::vector<std::string>& lines) {
  os << " private void " << name << "()\n"
     << " {\n\n";
  for (const std::string& line : lines) os << line << "\n\n";
  os << " }\n\n";
}

std::vector<std::string> cleared(const std::vector<std::string>& fields) {
  std::vector<std::string> lines;
  for (const std::string& field : fields) lines.push_back("   " + field + " = false;");
  return lines;
}

// React(): the node array, the locals, the equations.  A local that an
// equation defines is declared without value (C# proves that the equations,
// in date order, assign it before reading it, and warns of none that is
// left unread); a variable that no equation defines stays false.
void write_react(std::ostream& os, const b_automaton_writing& w, const std::string& module) {
  const std::string node_array = module + "_def_node";
  os << "// Next state method computing:\n\n"
     << "private void  React()\n"
     << " {\n\n"
     << "  bool[] " << node_array << " = new bool[" << w.manager.Bdd_total_size() << "];\n";
  for (const auto* names : {&w.locals, &w.undeclared})
    for (const std::string& name : *names)
      os << "  bool " << name << (w.defined(name) ? "" : " = false") << ";\n";
  if (w.has_equations()) {
    os << "// internal definitions \n";
    w.automaton.wood_associee()->Put_csharp(os, node_array, "", "", 0);
    os << "\n";
    os.flush();
  }
  os << " }\n\n";
}

void write_class(std::ostream& os, const b_automaton_writing& w, const std::string& module) {
  heading(os, "// Libraries :");
  os << " using System; \n";
  heading(os, "// Class :");
  os << " public class " << module << "\n"
     << " {\n";
  heading(os, "// private attributs:");

  os << "// private input variables :\n\n";
  write_fields(os, w.inputs, "// No inputs ...");
  os << "// get & set methods for inputs from the FSM inputs :\n\n";
  for (const std::string& input : w.inputs) write_property(os, "P_" + input, input, "", "        ");
  os << "\n\n";

  os << "// private output variables :\n";
  write_fields(os, w.outputs, "// No output ...");
  os << "// private registers variables :\n\n";
  if (w.nb_states() > 0) {
    std::vector<std::string> registers = w.states;
    registers.insert(registers.end(), w.next_states.begin(), w.next_states.end());
    os << "private bool " << joined_names(registers, ",\n   ") << ";\n\n";
  }
  os << "\n\n";

  heading(os, "//The constructor :");
  os << "public " << module << "()\n"
     << "{\n\n"
     << "  Reset_Automaton();\n\n"
     << "}\n\n";

  heading(os, "//The methods :");
  os << "// get & set methods for outputs from the FSM inputs :\n\n";
  for (const std::string& output : w.outputs)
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
  write_reset_method(os, "Reset_Inputs", cleared(w.inputs));
  os << "// Initialisation methods of the automaton boolean outputs:\n\n";
  write_reset_method(os, "Reset_Outputs", cleared(w.outputs));
  os << "// Initialisation methods of the automaton boolean registers:\n\n";
  std::vector<std::string> registers;
  for (int i = 0; i < w.nb_states(); ++i)
    registers.push_back("  " + w.states[i] + " = " + (w.initial_value(i) == 1 ? "!false" : "false") +
                        ";");
  write_reset_method(os, "Reset_Registers", registers);

  os << "// FSM Transition methods:\n\n"
     << "public void Automaton()\n"
     << " {\n\n"
     << "  React();\n"
     << "  Next();\n"
     << "  Reset_Inputs();\n\n"
     << " }\n\n";
  write_react(os, w, module);

  os << "// Changing method X=Xnext\n\n"
     << "private void Next()\n"
     << " {\n\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << "  " << w.states[i] << " = " << w.next_states[i] << ";\n\n";
  os << " }\n\n"
     << "}\n";
}

}  // namespace

std::string CSHARP_put(const b_automaton& a, std::ostream& os, int, const std::string& module) {
  const std::string refusal = csharp_names_refusal(a, module);
  if (!refusal.empty()) return refusal;
  write_class(os, b_automaton_writing(a), module);
  return "";
}
