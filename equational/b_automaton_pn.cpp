// The equational automaton as one Mealy module of the Pelnor synchronous
// language (.pn): the interface, the registers with their initial values
// and next-state variables, and the equations in earliest-date order.
#include "equational/b_automaton_writing.h"

void PN_put(const b_automaton& a, std::ostream& os, int method, const std::string& module) {
  b_automaton_writing w(a);
  os << "module " << module << ":" << '\n';
  if (!w.inputs.empty()) os << "Input: " << joined_names(w.inputs, ", ") << ";" << '\n';
  if (!w.outputs.empty()) os << "Output: " << joined_names(w.outputs, ", ") << ";" << '\n';
  os << '\n';
  // The locals, and the braces around the machine, only when there are any.
  const bool has_locals = !w.locals.empty();
  if (has_locals) os << "local " << joined_names(w.locals, ", ") << '\n' << "{";
  os << '\n';
  os << "Mealy Machine" << '\n' << '\n';

  if (w.nb_states() > 0) {
    os << "Register: " << '\n';
    for (int i = 0; i < w.nb_states(); ++i)
      os << w.states[i] << " : " << (w.initial_value(i) == 1 ? "1" : "0") << " : "
         << w.next_states[i] << (i + 1 < w.nb_states() ? "," : ";") << '\n';
    os << '\n';
  }
  if (w.has_equations()) {
    w.wood.Put_basic_doc(os, method);
    os << '\n';
    os.flush();
  }
  if (has_locals) os << "}" << '\n';
  os << "end" << '\n' << '\n';
}
