// The equational automaton as one BLIF model (.blif): its inputs, outputs,
// one latch per register and one table per BDD node of its equations.  The
// node signals are named "node_" and a number unless a variable of the
// automaton is named that way: the prefix then grows until no net name
// clashes.
#include "equational/b_automaton_writing.h"
#include "equations/equation_nodes.h"

void BLIF_put(const b_automaton& a, std::ostream& os, int, const std::string& module) {
  b_automaton_writing w(a);
  os << ".model " << module << '\n';
  if (!w.inputs.empty()) os << ".inputs " << joined_names(w.inputs, " ");
  os << '\n';
  if (!w.outputs.empty()) os << ".outputs " << joined_names(w.outputs, " ") << '\n';
  for (int i = 0; i < w.nb_states(); ++i)
    os << ".latch " << w.next_states[i] << " " << w.states[i] << " "
       << (w.initial_value(i) == 1 ? "1" : "0") << '\n';
  os << '\n';
  w.wood.Put_blif(os, free_node_prefix(w.manager, "node"));
  os << '\n' << ".end" << '\n' << '\n';
}
