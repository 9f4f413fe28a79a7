// The equational automaton as an Arduino sketch (.ino): the user's hooks,
// input readers and output callbacks declared extern, the registers as
// globals, setup() loading their initial values and loop() performing one
// reaction: the inputs read, every equation evaluated node by node in date
// order (an output calls its callbacks at once), the registers updated.
//
// As in the C code, the node array holds only the nodes written, numbered
// densely: an ATmega328P has 2 KB of RAM for its whole stack.
#include <algorithm>

#include "equational/b_automaton_writing.h"
#include "equations/equation_nodes.h"

namespace {

bool is_pulse(const std::list<std::string>& pulse_outputs, const std::string& output) {
  return std::find(pulse_outputs.begin(), pulse_outputs.end(), output) != pulse_outputs.end();
}

// "  int P name0,\n      P name1;\n\n": a declaration inside loop().
void loop_declaration(std::ostream& os, const std::vector<std::string>& names,
                      const std::string& P, const std::string& suffix) {
  os << "  int " << P << names[0] << suffix;
  for (size_t k = 1; k < names.size(); ++k) os << "," << '\n' << "      " << P << names[k] << suffix;
  os << ";" << '\n' << '\n';
}

}  // namespace

void INO_put_grafcet(const b_automaton& a, std::ostream& os, int, const std::string& module,
                     const std::list<std::string>& pulse_outputs) {
  b_automaton_writing w(a);
  const std::string P = module + "_";
  const std::string node_array = module + "_def_node";

  os << "extern void my_setup(void);" << '\n'
     << "extern void my_before(void);" << '\n'
     << "extern void my_after(void);" << '\n';
  for (const std::string& i : w.inputs) os << "extern int " << i << "(void);" << '\n';
  for (const std::string& o : w.outputs)
    if (is_pulse(pulse_outputs, o))
      os << "extern void " << o << "(void);" << '\n';
    else
      os << "extern void " << o << "_true(void);" << '\n'
         << "extern void " << o << "_false(void);" << '\n';
  os << '\n';

  if (w.nb_states() > 0) {
    os << "int " << P << w.states[0];
    for (int i = 1; i < w.nb_states(); ++i) os << "," << '\n' << "    " << P << w.states[i];
    os << ";" << '\n' << '\n';
  }

  os << "void setup()" << '\n' << "{" << '\n' << "  my_setup();" << '\n';
  for (int i = 0; i < w.nb_states(); ++i)
    os << "  " << P << w.states[i] << "= " << (w.initial_value(i) == 1 ? "!0" : "0") << ";"
       << '\n';
  os << "}" << '\n' << '\n';

  os << "void loop()" << '\n' << "{" << '\n';
  if (w.nb_states() > 0) loop_declaration(os, w.states, P, "next");
  std::vector<std::string> locals_and_inputs = w.locals;
  locals_and_inputs.insert(locals_and_inputs.end(), w.inputs.begin(), w.inputs.end());
  if (!locals_and_inputs.empty()) {
    loop_declaration(os, locals_and_inputs, P, "");
    os.flush();
  }

  // Level outputs call a pair of callbacks, pulse outputs one.
  std::vector<int> mask(w.manager.nb_vars, 1);
  for (const std::string& pulse : pulse_outputs) {
    long index = w.manager.Index_var_by_name(pulse);
    if (index >= 0 && index < static_cast<long>(mask.size())) mask[index] = 0;
  }
  // The array is sized by the nodes that the equations will write, counted
  // first: the equations then go straight to the file.
  const long node_count = w.has_equations() ? w.wood.C_node_count() : 0;
  // Without any node written, no array: C has no array of no element.
  if (node_count > 0) os << "  int " << node_array << "[" << node_count << "];" << '\n' << '\n';

  os << "  /* user before() function call */" << '\n' << "  my_before();" << '\n' << '\n';
  os << "  /* inputs reading */" << '\n';
  for (const std::string& i : w.inputs) os << "  " << P << i << "=" << i << "();" << '\n';
  os << '\n';

  put_reaction_end(os, w, P, [&](std::ostream& out) {
    equation_nodes nodes(equation_nodes::dense);
    nodes.reserve(node_count);
    std::list<std::string> outputs(w.outputs.begin(), w.outputs.end());
    w.wood.Put_ino_grafcet(out, node_array, outputs, P, "", mask.data(), &nodes);
  });
  os << "  /* user after() function call */" << '\n' << "  my_after();" << '\n' << "}" << '\n'
     << '\n';
}
