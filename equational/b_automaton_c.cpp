// The equational automaton as C code (.c and .h): the registers as globals,
// a reset function that loads their initial values, and a reaction function
// that evaluates every equation node by node into a local array, in date
// order, then copies each next value into its register.
//
// The nodes are numbered densely in the order they are first written, and
// the array has exactly that many elements: sized by the BDD manager's
// whole node count it would not fit a small target's stack.
#include "equational/b_automaton_writing.h"
#include "equations/equation_nodes.h"

namespace {

// "int m_in1, int m_in2, int *m_out1": the parameters of both functions.
std::string c_parameters(const b_automaton_writing& w, const std::string& P) {
  std::string text;
  for (size_t k = 0; k < w.inputs.size(); ++k) text += (k ? ", int " : "int ") + P + w.inputs[k];
  for (size_t k = 0; k < w.outputs.size(); ++k)
    text += (k ? ", int *" : (w.inputs.empty() ? "int *" : ", int *")) + P + w.outputs[k];
  return text;
}

}  // namespace

void C_put(const b_automaton& a, std::ostream& os, std::ostream& header, int,
           const std::string& module) {
  b_automaton_writing w(a);
  const std::string P = module + "_";
  const std::string parameters = c_parameters(w, P);
  const std::string node_array = module + "_def_node";

  if (w.nb_states() > 0) {
    os << "int " << P << w.states[0];
    for (int i = 1; i < w.nb_states(); ++i) os << "," << '\n' << "    " << P << w.states[i];
    for (int i = 0; i < w.nb_states(); ++i) os << "," << '\n' << "    " << P << w.next_states[i];
    os << ";" << '\n' << '\n';
  }

  os << "void " << module << "_reset_automaton(" << parameters << ")" << '\n';
  header << "extern void " << module << "_reset_automaton(" << parameters << ");" << '\n' << '\n';
  os << "{" << '\n';
  for (int i = 0; i < w.nb_states(); ++i)
    os << "  " << P << w.states[i] << "= " << (w.initial_value(i) == 1 ? "!0" : "0") << ";"
       << '\n';
  os << "}" << '\n' << '\n';

  os << "void " << module << "_automaton(" << parameters << ")" << '\n';
  header << "extern void " << module << "_automaton(" << parameters << ");" << '\n' << '\n';
  os << "{" << '\n';
  if (!w.locals.empty()) {
    os << "  int " << P << w.locals[0];
    for (size_t l = 1; l < w.locals.size(); ++l) os << ", " << P << w.locals[l];
    os << ";" << '\n' << '\n';
    os.flush();
  }

  // The array is sized by the nodes that the equations will write, counted
  // first: the equations then go straight to the file.
  const long node_count = w.has_equations() ? w.wood.C_node_count() : 0;
  // Without any node written, no array: C has no array of no element.
  if (node_count > 0) os << "  int " << node_array << "[" << node_count << "];" << '\n';
  put_reaction_end(os, w, P, [&](std::ostream& out) {
    equation_nodes nodes(equation_nodes::dense);
    nodes.reserve(node_count);
    std::list<std::string> outputs(w.outputs.begin(), w.outputs.end());
    w.wood.Put_c(out, node_array, outputs, P, "", &nodes);
  });
  os << "}" << '\n' << '\n';
}
