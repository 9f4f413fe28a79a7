// The Pelnor writer: the automaton as a Mealy module of the Pelnor
// synchronous language (option -pn, file .pn).
#include "automaton/FBA_writers.h"

void write_pn(const FBA_writing& w, std::ostream& os)
{
  os << "module " << w.name << ":\n";
  if (w.nb_inputs() > 0) os << "Input: " << joined(w.inputs, ", ") << ";\n";
  if (w.nb_actions() > 0) os << "Output: " << joined(w.actions, ", ") << ";\n";
  os << '\n';

  // One register per state variable: its initial value, then the variable
  // that holds its value at the next tick.
  os << "Mealy Machine\n" << "Register:\n";
  for (int i = 0; i < w.nb_states(); ++i) {
    os << "  " << w.states[i] << ": " << (w.initially_true(i) ? "1" : "0") << ": "
       << w.next_states[i] << (i + 1 < w.nb_states() ? "," : ";") << '\n';
  }
  os << '\n';

  for (int i = 0; i < w.nb_states(); ++i)
    os << "  " << w.next_states[i] << "= " << w.streamed_sop(w.next_state(i)) << ";\n";
  os << '\n';
  for (int a = 0; a < w.nb_actions(); ++a)
    os << "  " << w.actions[a] << "= " << w.streamed_sop(w.emission(a)) << ";\n";
  os << '\n' << "end\n" << '\n';
}

void FBA::PN_put(std::ostream& os, int level) const
{
  write_pn(FBA_writing(*this, level), os);
}
