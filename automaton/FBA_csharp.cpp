// The C# writer: the automaton as one class that a host program drives.
// Private bool fields hold the inputs, the outputs, the state variables and
// their next values; a property per input ("P_" input) and per output
// ("GS_" output) reads and sets them; Automaton() performs one reaction:
// React() computes every next state then every output, Next() moves to the
// next state, and the inputs are cleared for the next reaction.
//
// C# does not convert 0 and 1 to bool: a constant function is written
// false or true.
#include "automaton/FBA_unselected_writers.h"

namespace {

const std::string rule = "//" + std::string(84, '.');

// A title between two rule lines, then an empty line.
void heading(std::ostream& os, const std::string& title)
{
  os << rule << "\n" << title << "\n" << rule << "\n\n";
}

// The sum of products with " || ", " && " and "! ", every name after a
// blank; false and true for the constants.
std::string csharp_expression(const FBA_writing& w, const bdd& f)
{
  static const sop_words csharp_words{" || ", " && ", "! ", "", " ", ""};
  if (w.is_zero(f)) return "false";
  if (w.is_one(f)) return "true";
  return w.sop(f, csharp_words);
}

// The fields of one kind: "private bool " name ";" each, three empty lines
// after the last; the `none` line and two empty lines without any.
void write_fields(std::ostream& os, const std::vector<std::string>& names, const char* none)
{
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
                    const std::string& test_gap, const std::string& assignment_indent)
{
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
void write_reset_method(std::ostream& os, const char* name, const std::vector<std::string>& lines)
{
  os << " private void " << name << "()\n"
     << " {\n\n";
  for (const std::string& line : lines) os << line << "\n\n";
  os << " }\n\n";
}

std::vector<std::string> cleared(const std::vector<std::string>& fields)
{
  std::vector<std::string> lines;
  for (const std::string& field : fields) lines.push_back("   " + field + " = false;");
  return lines;
}

}  // namespace

void write_csharp(const FBA_writing& w, std::ostream& os)
{
  heading(os, "// Libraries :");
  os << " using System; \n";
  heading(os, "// Class :");
  os << " public class " << w.name << "\n"
     << " {\n";
  heading(os, "// private attributs:");

  os << "// private input variables :\n\n";
  write_fields(os, w.inputs, "// No inputs ...");
  os << "// get & set methods for inputs from the FSM inputs :\n\n";
  for (const std::string& input : w.inputs) write_property(os, "P_" + input, input, "", "        ");
  os << "\n\n";

  os << "// private output variables :\n";
  write_fields(os, w.actions, "// No output ...");
  os << "// private registers variables :\n\n";
  if (w.nb_states() > 0)
    os << "private bool " << joined(followed_by(w.states, w.next_states), ",\n   ") << ";\n\n";
  os << "\n\n";

  heading(os, "//The constructor :");
  os << "public " << w.name << "()\n"
     << "{\n\n"
     << "  Reset_Automaton();\n\n"
     << "}\n\n";

  heading(os, "//The methods :");
  os << "// get & set methods for outputs from the FSM inputs :\n\n";
  for (const std::string& action : w.actions)
    write_property(os, "GS_" + action, action, " ", "       ");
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
  write_reset_method(os, "Reset_Outputs", cleared(w.actions));
  os << "// Initialisation methods of the automaton boolean registers:\n\n";
  std::vector<std::string> registers;
  for (int i = 0; i < w.nb_states(); ++i)
    registers.push_back("  " + w.states[i] + " = " + (w.initially_true(i) ? "!false" : "false") +
                        ";");
  write_reset_method(os, "Reset_Registers", registers);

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
  for (int i = 0; i < w.nb_states(); ++i)
    os << "  " << w.next_states[i] << " = " << csharp_expression(w, w.next_state(i)) << ";\n";
  os << "\n\n";
  for (int a = 0; a < w.nb_actions(); ++a)
    os << "   " << w.actions[a] << " = " << csharp_expression(w, w.emission(a)) << ";\n\n";
  os << " }\n\n";

  os << "// Changing method X=Xnext\n\n"
     << "private void Next()\n"
     << " {\n\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << "  " << w.states[i] << " = " << w.next_states[i] << ";\n\n";
  os << "   }\n\n"
     << "}\n";
}

void FBA::CSHARP_put(std::ostream& os, int level) const
{
  write_csharp(FBA_writing(*this, level), os);
}
