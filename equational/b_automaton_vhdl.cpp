// The equational automaton as one VHDL entity and its architecture (.vhd):
// ports for the inputs, reset, clk and the outputs; one signal per register,
// next value and local; a vector with one element per BDD node written; a
// clocked process (reset, inputs sampled on the rising edge, outputs and
// registers set on the falling edge) and the equations as concurrent
// assignments, node by node.
//
// The plain variant types everything "bit", the Altera variant "std_logic"
// with the IEEE library.  The port list is closed by ";" only when output
// ports follow, so that it stays valid without output.  The nodes are
// numbered densely, the sampled inputs first.
#include <sstream>

#include "equational/b_automaton_writing.h"
#include "equations/equation_nodes.h"

void VHDL_put(const b_automaton& a, std::ostream& os, int altera, const std::string& module) {
  b_automaton_writing w(a);
  const std::string T = altera ? "std_logic" : "bit";
  const std::string node_array = module + "_node";

  os << "-- VHDL generation from " << module << '\n' << '\n';
  if (altera) os << "LIBRARY ieee;" << '\n' << "USE ieee.std_logic_1164.all;" << '\n';
  os << "entity " << module << " is" << '\n';
  os << "  port(";
  for (const std::string& i : w.inputs) os << i << ", ";
  os << " reset, clk: in " << T << (w.outputs.empty() ? "" : ";") << '\n';
  if (w.outputs.empty())
    os << "     );" << '\n';
  else
    os << "       " << joined_names(w.outputs, ", ") << ": out " << T << ");" << '\n';
  os << "end " << module << ";" << '\n' << '\n';

  // The process and the equations first, so that the vector is sized by the
  // nodes written.
  std::list<std::string> inputs(w.inputs.begin(), w.inputs.end());
  std::list<std::string> outputs(w.outputs.begin(), w.outputs.end());
  std::list<std::string> reset_lines, clock_lines;
  for (int i = 0; i < w.nb_states(); ++i) {
    reset_lines.push_back("  " + w.states[i] + " <= " + (w.initial_value(i) == 1 ? "'1'" : "'0'"));
    clock_lines.push_back("  " + w.states[i] + " <= " + w.next_states[i]);
  }
  equation_nodes nodes(equation_nodes::dense);
  std::ostringstream body;
  w.wood.Put_vhdl(body, node_array, inputs, outputs, reset_lines, clock_lines, &nodes);

  os << "architecture " << module << "_a of " << module << " is" << '\n';
  const long top = nodes.count() > 0 ? nodes.count() - 1 : 0;
  os << "TYPE array_" << node_array << " IS ARRAY (" << top << " downto 0) OF " << T << " ;"
     << '\n';
  for (const std::string& s : w.states) os << "signal " << s << " : " << T << ";" << '\n';
  for (const std::string& x : w.next_states) os << "signal " << x << " : " << T << ";" << '\n';
  for (const std::string& l : w.locals) os << "signal " << l << " : " << T << ";" << '\n';
  os << "signal " << node_array << " : array_" << node_array << ";" << '\n' << '\n';
  os << "begin" << '\n' << "-- state and output computation" << '\n';
  os << body.str();
  os << "end " << module << "_a;" << '\n' << '\n';
}
