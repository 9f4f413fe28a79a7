// The equational automaton as a system of Boolean equations for the QUD
// analyser (.qd), in the form of the default mode's file: the registers,
// the inputs, the other variables as locals, the initial state, the
// transition of each register and the definitions, here every equation of
// the automaton in earliest-date order.
#include "equational/b_automaton_writing.h"

namespace {

// "word a, b, c;" on a line of its own, nothing for an empty list.
void declaration(std::ostream& os, const char* word, const std::vector<std::string>& names) {
  if (!names.empty()) os << word << joined_names(names, ", ") << ";" << '\n';
}

// The initial state as one product over the registers, "1" without any.
std::string initial_state(const b_automaton_writing& w) {
  std::vector<std::string> literals;
  for (int i = 0; i < w.nb_states(); ++i)
    literals.push_back((w.initial_value(i) == 1 ? "" : "not ") + w.states[i]);
  return literals.empty() ? "1" : joined_names(literals, " and ");
}

}  // namespace

void QUD_put(const b_automaton& a, std::ostream& os, int method, const std::string&) {
  b_automaton_writing w(a);
  declaration(os, "state ", w.states);
  declaration(os, "inputs ", w.inputs);
  std::vector<std::string> locals(w.next_states);
  locals.insert(locals.end(), w.outputs.begin(), w.outputs.end());
  locals.insert(locals.end(), w.locals.begin(), w.locals.end());
  declaration(os, "locals ", locals);
  os << '\n';

  os << "initial " << initial_state(w) << ";" << '\n' << '\n';

  os << "transition" << '\n';
  for (int i = 0; i < w.nb_states(); ++i) os << w.states[i] << "'= " << w.next_states[i] << ";" << '\n';
  os << '\n';

  os << "definitions" << '\n';
  w.each_equation([&](const std::string& name, const bdd& f) {
    os << name << "= " << w.sop(f, method) << ";" << '\n';
  });
  os << '\n';
}
