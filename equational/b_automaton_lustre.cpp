// The equational automaton as one Lustre node (.lus): one flow per
// register, initialised by "->" and fed by "pre" of its next-state flow,
// and one equation per next-state variable, output and local in
// earliest-date order.
#include <algorithm>
#include <iostream>

#include "equational/b_automaton_writing.h"
#include "utils/mode_flags.h"

namespace {

// Lustre does not take 0 and 1 for Booleans: the constants are written
// false and true.
std::string lustre_text(const b_automaton_writing& w, const bdd& f, int method) {
  if (w.manager.Bdd_is_zero_tautologic(f)) return "false";
  if (w.manager.Bdd_is_one_tautologic(f)) return "true";
  return w.sop(f, method);
}

bool names_flow(const b_automaton_writing& w, const std::string& name) {
  for (const std::vector<std::string>* names :
       {&w.inputs, &w.outputs, &w.locals, &w.states, &w.next_states})
    if (std::find(names->begin(), names->end(), name) != names->end()) return true;
  return false;
}

// A node returns at least one flow: without output it returns one that is
// always false, named so that no flow of the node has its name.
std::string unused_output_name(const b_automaton_writing& w) {
  std::string name = "useless_output";
  for (int k = 0; names_flow(w, name); ++k)
    name = "useless_output" + std::to_string(k);
  return name;
}

}  // namespace

void LUSTRE_put(const b_automaton& a, std::ostream& os, int method, const std::string& module) {
  b_automaton_writing w(a);
  // A node needs a parameter: without input it gets one that nothing reads.
  os << "node " << module
     << (w.inputs.empty() ? "(useless : bool)" : "(" + joined_names(w.inputs, ", ") + ": bool)")
     << '\n';
  const std::string unused_output = w.outputs.empty() ? unused_output_name(w) : "";
  os << "     returns ("
     << (w.outputs.empty() ? unused_output : joined_names(w.outputs, ", ")) << ": bool);"
     << '\n' << '\n';

  if (show_mode) std::cout << "nb_var locale detecte: " << w.locals.size() << std::endl;

  std::vector<std::string> flows(w.locals);
  flows.insert(flows.end(), w.states.begin(), w.states.end());
  flows.insert(flows.end(), w.next_states.begin(), w.next_states.end());
  if (!flows.empty()) os << "var " << joined_names(flows, ", ") << ": bool;";
  os << '\n';

  os << "let" << '\n';
  for (int i = 0; i < w.nb_states(); ++i)
    os << "  " << w.states[i] << "= " << (w.initial_value(i) == 1 ? "true" : "false") << "-> pre("
       << w.next_states[i] << ");" << '\n';
  os << '\n';
  if (w.has_equations()) {
    os << "  /* internal definitions */" << '\n';
    w.each_equation([&](const std::string& name, const bdd& f) {
      os << name << " = " << lustre_text(w, f, method) << ";" << '\n';
    });
    os << '\n';
    os.flush();
  }
  if (!unused_output.empty()) os << unused_output << " = false;" << '\n' << '\n';
  os << "tel" << '\n' << '\n';
}
