// The equational automaton as plain-text documentation in French (.doc).
#include "equational/b_automaton_writing.h"

namespace {

const char* initial_word(int value) {
  return value == 1 ? "true" : value == 0 ? "false" : "???";
}

}  // namespace

// Writes the module, inputs, outputs, registers and equations in that order; `method` is passed
// only to the equation writer.
void DOC_put(const b_automaton& a, std::ostream& os, int method, const std::string& module) {
  b_automaton_writing w(a);
  os << "module: " << module << '\n' << '\n';
  // An empty group prints a "none" sentence rather than an empty list.
  if (w.inputs.empty())
    os << "Aucune Entree ...";
  else
    os << "Entree(s) booleenne(s): " << joined_names(w.inputs, ", ");
  os << '\n' << '\n';
  if (w.outputs.empty())
    os << "Aucune Sortie ...";
  else
    os << "Sortie(s) booleenne(s): " << joined_names(w.outputs, ", ");
  os << '\n' << '\n';
  os << "Registre(s):" << '\n';
  for (int i = 0; i < w.nb_states(); ++i)
    os << " - " << w.states[i] << ": " << "valeur initiale: " << initial_word(w.initial_value(i))
       << ", prochaine valeur: " << w.next_states[i] << '\n';
  os << '\n';
  // Without equations the whole section is left out, but the closing line is still written.
  if (w.has_equations()) {
    os << "Equation(s):" << '\n';
    w.wood.Put_basic_doc(os, method);
    os << '\n';
    os.flush();
  }
  os << "fin de la documentation ..." << '\n' << '\n';
}
