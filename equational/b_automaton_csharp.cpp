// The equational automaton as one C# class named after the module, which a
// host program drives: private bool fields hold the inputs, the outputs,
// the registers and their next values, each under the variable's own name;
// a property per input ("P_" input) and per output ("GS_" output) reads and
// sets them; Automaton() performs one reaction: React() computes every
// equation in earliest-date order, node by node into a bool array, with
// the locals as variables of the method, Next() moves each register to
// its next value, and the inputs are cleared for the next reaction.
#include "equational/b_automaton_writing.h"
#include "utils/generated_documents.h"

namespace {

// React(): the node array, the locals, the equations.  A local that an
// equation defines is declared without value (C# proves that the equations,
// in date order, assign it before reading it); a variable that no equation
// defines stays false.
void write_react(std::ostream& os, const b_automaton_writing& w, const std::string& module) {
  const std::string node_array = module + "_def_node";
  os << "  bool[] " << node_array << " = new bool[" << w.manager.Bdd_total_size() << "];\n";
  for (const auto* names : {&w.locals, &w.undeclared})
    for (const std::string& name : *names)
      os << "  bool " << name << (w.defined(name) ? "" : " = false") << ";\n";
  if (w.has_equations()) {
    os << "// internal definitions \n";
    w.automaton.wood_associee()->Put_csharp(os, node_array, "", "", 0);
    os << "\n";
    os.flush();
  }
}

}  // namespace

std::string CSHARP_put(const b_automaton& a, std::ostream& os, int, const std::string& module) {
  const std::string refusal = csharp_names_refusal(a, module);
  if (!refusal.empty()) return refusal;
  const b_automaton_writing w(a);
  csharp_class c;
  c.rule = "//" + std::string(77, '.');
  c.name = module;
  c.inputs = w.inputs;
  c.outputs = w.outputs;
  c.states = w.states;
  c.next_states = w.next_states;
  for (int i = 0; i < w.nb_states(); ++i) c.initially_true.push_back(w.initial_value(i) == 1);
  c.react_body = [&](std::ostream& out) { write_react(out, w, module); };
  c.next_end = " }";
  write_csharp_class(os, c);
  return "";
}
