// The equational automaton as one BLIF model (.blif): its inputs, outputs,
// one latch per register and one table per BDD node of its equations.  The
// node signals are named "node_" and a number unless a variable of the
// automaton is named that way: the prefix then grows until no net name
// clashes.
//
// The restricted form writes only the inputs, latches and equations of the
// variables that a mask selects (by variable index), an empty line in the
// place of each equation left out; every output is listed.
#include "equational/b_automaton_writing.h"
#include "equations/equation_nodes.h"

namespace {

void write_blif(const b_automaton_writing& w, std::ostream& os, const std::string& module,
                const int* mask) {
  auto selected = [&](const std::string& name) {
    if (!mask) return true;
    const long index = w.manager.Index_var_by_name(name);
    return index >= 0 && mask[index] == 1;
  };
  os << ".model " << module << '\n';
  if (!w.inputs.empty()) {
    os << ".inputs";
    for (const std::string& input : w.inputs)
      if (selected(input)) os << " " << input;
  }
  os << '\n';
  if (!w.outputs.empty()) os << ".outputs " << joined_names(w.outputs, " ") << '\n';
  for (int i = 0; i < w.nb_states(); ++i)
    if (selected(w.states[i]))
      os << ".latch " << w.next_states[i] << " " << w.states[i] << " "
         << (w.initial_value(i) == 1 ? "1" : "0") << '\n';
  os << '\n';
  const std::string prefix = free_node_prefix(w.manager, "node");
  if (mask)
    w.wood.Put_blif(os, prefix, mask);
  else
    w.wood.Put_blif(os, prefix);
  os << '\n' << ".end" << '\n' << '\n';
}

}  // namespace

void BLIF_put(const b_automaton& a, std::ostream& os, int, const std::string& module) {
  write_blif(b_automaton_writing(a), os, module, nullptr);
}

void BLIF_restrict_put(const b_automaton& a, std::ostream& os, int, const std::string& module,
                       const int* mask) {
  write_blif(b_automaton_writing(a), os, module, mask);
}
