// The chart-level VHDL writer: the automaton as a design unit closer to the
// chart than the .vhd target.  The ports bear the chart's own input and
// output names beside "reset" (asynchronous, active at '0') and "clk"; the
// expressions read the input ports directly, without a sampling register;
// outputs and state change together on the rising clock edge.  The reset
// loads every state variable with its next value from the initial state,
// an expression over the inputs, so the process also wakes on the inputs
// that the reset reads.
//
// The Altera variant types every port and signal std_logic and opens with
// the IEEE library clause; the plain variant types them bit.
#include "automaton/FBA_unselected_writers.h"
#include "automaton/FBA_vhdl_text.h"

namespace {

// The reset value of state variable i: its next-state function restricted
// to the initial state.
bdd chart_reset_function(const FBA_writing& w, int i)
{
  const FBA& automaton = w.automaton;
  const bdd& initial = automaton.get_initial_state();
  return w.manager.Bdd_simplify3(w.manager.Bdd_and(automaton.forcing_to_1_of(i), initial),
                                 w.manager.Bdd_and(automaton.forcing_to_0_of(i), initial),
                                 w.level);
}

void write_entity(std::ostream& os, const FBA_writing& w, const std::string& type)
{
  os << "entity " << w.name << " is\n";
  // The reset and clock declaration is closed by ";" only when output ports
  // follow it, so that the port list is valid without output.
  os << "  port(";
  for (const std::string& input : w.inputs) os << input << ", ";
  os << " reset, clk: in " << type << (w.nb_actions() > 0 ? ";" : "") << "\n";
  if (w.nb_actions() == 0)
    os << "     );\n";
  else
    os << "     " << joined(w.actions, ", ") << ": out " << type << ");\n";
  os << "end " << w.name << ";\n\n";
}

// "clk,reset" and the inputs that a reset value reads, in input order.
std::string sensitivity_list(const FBA_writing& w, const std::vector<bdd>& reset_values)
{
  std::string list = "clk,reset";
  for (int k = 0; k < w.nb_inputs(); ++k) {
    const bdd& input = w.automaton.input_variable(k);
    for (const bdd& value : reset_values) {
      if (w.manager.Bdd_exist(value, input) != value) {
        list += "," + w.inputs[k];
        break;
      }
    }
  }
  return list;
}

}  // namespace

void write_chart_vhdl(const FBA_writing& w, std::ostream& os, bool altera)
{
  const std::string type = altera ? "std_logic" : "bit";
  std::vector<bdd> reset_values;
  for (int i = 0; i < w.nb_states(); ++i) reset_values.push_back(chart_reset_function(w, i));

  os << "-- VHDL generation by tovk from " << w.name << " grafcet\n\n";
  if (altera)
    os << "LIBRARY ieee;\n"
       << "USE ieee.std_logic_1164.all;\n\n";
  write_entity(os, w, type);

  os << "architecture " << w.name << "_a of " << w.name << " is\n";
  if (w.nb_states() > 0)
    os << "signal " << joined(followed_by(w.states, w.next_states), ", ") << " :" << type
       << ";\n\n";
  os << "begin\n"
     << "-- state and output computation\n"
     << "process (" << sensitivity_list(w, reset_values) << ")\n"
     << "begin\n"
     << "  if (reset = '0') then \n";
  for (const std::string& action : w.actions) os << "    " << action << " <= '0';\n";
  os << "\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << "    " << w.states[i] << " <= " << vhdl_expression(w, reset_values[i]) << ";\n";
  os << "  elsif ( clk'event and clk='1') then \n";
  for (int a = 0; a < w.nb_actions(); ++a)
    os << "    " << w.actions[a] << " <= " << vhdl_expression(w, w.emission(a)) << ";\n";
  os << "\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << "    " << w.states[i] << " <= " << w.next_states[i] << ";\n";
  os << "  end if;\n"
     << "end process;\n\n";

  os << "-- future computation\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << "  " << w.next_states[i] << " <= " << vhdl_expression(w, w.next_state(i)) << ";\n\n";
  os << "end " << w.name << "_a;\n\n";
}

void FBA::VHDL_grafcet_put(std::ostream& os, int altera, int level) const
{
  write_chart_vhdl(FBA_writing(*this, level), os, altera != 0);
}
