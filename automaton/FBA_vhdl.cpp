// The VHDL writer (options -vhdl and -altera, file .vhd): one entity whose
// ports are the inputs, an active-low asynchronous reset, a clock and the
// outputs, and one architecture in which a clocked process holds the state
// and the outputs while concurrent assignments compute the next state.
//
// On the rising clock edge the process only samples the inputs; on the
// falling edge it sets the outputs from the sampled inputs, the state and
// the next state, and loads every state variable with its next value.  The
// expressions read the signals named like the automaton's BDD variables
// (sampled inputs, X<step>, X<step>next), never the ports.
//
// The Altera variant types every port and signal std_logic and opens with
// the IEEE library clauses; the plain variant types them bit.
#include "automaton/FBA_writers.h"
#include "automaton/FBA_code_names.h"
#include "automaton/FBA_vhdl_text.h"

std::string vhdl_expression(const FBA_writing& w, const bdd& f)
{
  static const sop_words vhdl_words{") or (", " and ", "not ", "", "", ""};
  const std::string text = w.sop(f, vhdl_words);
  if (w.is_zero(f) || w.is_one(f)) return "'" + text + "'";
  return "(" + text + ")";
}

namespace {

// The reset value of state variable i: '0' when the state variable AND the
// initial state is 0, else '1'.
const char* vhdl_reset_value(const FBA& automaton, int i)
{
  bddpp_manager& manager = *automaton.get_manager();
  const bdd both = manager.Bdd_and(automaton.state_variable(i), automaton.get_initial_state());
  return manager.Bdd_is_zero_tautologic(both) ? "'0'" : "'1'";
}

void write_entity(std::ostream& os, const FBA_writing& w, const std::string& type)
{
  const std::string& P = w.name;
  os << "entity " << P << " is\n";
  // Inputs, reset and clock; the declaration is closed by ";" only when
  // output ports follow it, so that the list is valid without output.
  os << "  port(";
  for (const std::string& input : prefixed_names(w, w.inputs)) os << input << ", ";
  os << " " << P << "_reset, " << P << "_clk: in " << type << (w.nb_actions() > 0 ? ";" : "")
     << "\n";
  if (w.nb_actions() == 0)
    os << "     );\n";
  else
    os << "     " << joined(prefixed_names(w, w.actions), ", ") << ": out " << type << ");\n";
  os << "end " << P << ";\n\n";
}

// Sampled inputs and state variables, then their "next" signals (those of
// the inputs are declared but unused).
void write_signals(std::ostream& os, const FBA_writing& w, const std::string& type)
{
  const std::vector<std::string> signals = followed_by(w.inputs, w.states);
  if (signals.empty()) return;
  std::vector<std::string> next_signals;
  for (const std::string& signal : signals) next_signals.push_back(signal + "next");
  os << "signal " << joined(followed_by(signals, next_signals), ", ") << " :" << type << ";\n\n";
}

void write_process(std::ostream& os, const FBA& automaton, const FBA_writing& w)
{
  const std::string& P = w.name;
  const std::vector<std::string> action_ports = prefixed_names(w, w.actions);
  os << "-- state and output computation\n"
     << "process (" << P << "_clk," << P << "_reset)\n"
     << "begin\n"
     << "  if (" << P << "_reset = '0') then \n";
  for (const std::string& action : action_ports) os << "    " << action << " <= '0';\n";
  os << "\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << "    " << w.states[i] << " <= " << vhdl_reset_value(automaton, i) << ";\n";
  os << "  elsif ( " << P << "_clk'event and " << P << "_clk='1') then \n";
  for (int k = 0; k < w.nb_inputs(); ++k)
    os << "    " << w.inputs[k] << " <= " << prefixed_name(w, w.inputs[k]) << ";\n";
  os << "  elsif ( " << P << "_clk'event and " << P << "_clk='0') then \n";
  for (int a = 0; a < w.nb_actions(); ++a)
    os << "    " << action_ports[a] << " <= " << vhdl_expression(w, w.emission(a)) << ";\n";
  os << "\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << "    " << w.states[i] << " <= " << w.next_states[i] << ";\n";
  os << "  end if;\n"
     << "end process;\n\n";
}

}  // namespace

void write_vhdl(const FBA_writing& w, std::ostream& os, int altera)
{
  const std::string type = altera ? "std_logic" : "bit";
  const std::string& P = w.name;

  os << "-- VHDL generation from " << P << "\n\n";
  if (altera)
    os << "LIBRARY ieee;\n"
       << "USE ieee.std_logic_1164.all;\n";
  write_entity(os, w, type);

  os << "architecture " << P << "_a of " << P << " is\n";
  write_signals(os, w, type);
  os << "begin\n";
  write_process(os, w.automaton, w);

  os << "-- future computation\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << "  " << w.next_states[i] << " <= " << vhdl_expression(w, w.next_state(i)) << ";\n\n";
  os << "end " << P << "_a;\n\n";
}

void FBA::VHDL_put(std::ostream& os, int altera, int level) const
{
  write_vhdl(FBA_writing(*this, level), os, altera);
}
