// The equational automaton as a SystemC module: a header with the module's
// class (the chart's inputs and outputs as ports beside reset and clk, one
// signal per register, next value and local) and a body with its process.
//
// While reset is true the process clears the outputs and loads the
// registers' initial values.  On a rising edge of clk it performs one
// reaction: the inputs and the registers are read into local bools of the
// same names, the equations are computed into locals in earliest-date
// order (signal writes only take effect after the process, so an equation
// could not read the value that an earlier one writes), and then the
// outputs, next values and locals are written to their signals and each
// register takes its next value.  Only the rising edge reacts: an input
// that changes with the falling edge does not start a second reaction.
#include <set>

#include "equational/b_automaton_writing.h"

namespace {

void write_header(std::ostream& os, const b_automaton_writing& w, const std::string& M) {
  os << "#ifndef " << M << "_H\n"
     << "#define " << M << "_H\n\n"
     << "#include <systemc.h>\n\n"
     << "SC_MODULE(" << M << ")\n"
     << "{\n"
     << "    // Port Declaration\n";
  for (const std::string& input : w.inputs) os << "    sc_in<bool> " << input << ";\n";
  os << "    sc_in<bool> reset;\n"
     << "    sc_in<bool> clk;\n";
  for (const std::string& output : w.outputs) os << "    sc_out<bool> " << output << ";\n";
  os << "\n"
     << "   // Data Members\n";
  for (const auto* names : {&w.states, &w.next_states, &w.locals})
    for (const std::string& name : *names) os << "    sc_signal<bool> " << name << ";\n";
  os << "\n"
     << "    // Constructor\n"
     << "    SC_CTOR(" << M << ")\n"
     << "    {\n"
     << "      SC_METHOD(" << M << "_thread);\n";
  for (const std::string& input : w.inputs) os << "      sensitive(" << input << ");\n";
  os << "      sensitive(reset);\n"
     << "      sensitive << clk.pos();\n"
     << "    }\n\n"
     << "    // Processes\n"
     << "    void " << M << "_thread();\n"
     << "};\n\n"
     << "#endif\n";
}

// The variables that some equation reads.
std::set<std::string> read_by_equations(const b_automaton_writing& w) {
  std::set<std::string> read;
  w.each_equation([&](const std::string&, const bdd& f) {
    for (long index : w.manager.set_of_index_depend_on(f))
      read.insert(w.manager.Name_var_by_index(index));
  });
  return read;
}

// The locals of one reaction: the inputs and the registers that the
// equations read, from their port or signal ("this->" reaches the member
// that the local hides); every variable that the process writes to a
// signal, false until its equation computes it; and a variable that no
// list declares, false, when an equation reads it.
void write_reaction_locals(std::ostream& os, const b_automaton_writing& w) {
  const std::set<std::string> read = read_by_equations(w);
  for (const auto* names : {&w.inputs, &w.states})
    for (const std::string& name : *names)
      if (read.count(name)) os << "    bool " << name << " = this->" << name << ".read();\n";
  for (const auto* names : {&w.next_states, &w.outputs, &w.locals})
    for (const std::string& name : *names) os << "    bool " << name << " = false;\n";
  for (const std::string& name : w.undeclared)
    if (read.count(name)) os << "    bool " << name << " = false;\n";
}

void write_body(std::ostream& os, const b_automaton_writing& w, int method, const std::string& M) {
  os << "#include <systemc.h>\n"
     << "#include \"" << M << ".h\"\n\n"
     << "// Processes\n"
     << "void " << M << "::" << M << "_thread()\n"
     << "{\n"
     << "  // state and output computation\n"
     << "  if (reset == !false){\n";
  for (const std::string& output : w.outputs) os << "    " << output << ".write(false);\n";
  os << "\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << "    " << w.states[i] << ".write(" << (w.initial_value(i) == 1 ? "!false" : "false")
       << ");\n";
  os << "  }\n"
     << "  else if ( clk.posedge()){ \n";
  write_reaction_locals(os, w);
  if (w.has_equations()) {
    os << " //internal definitions\n";
    w.automaton.wood_associee()->Put_systemc(os, method);
    os << "\n";
    os.flush();
  }
  for (const auto* names : {&w.outputs, &w.next_states, &w.locals})
    for (const std::string& name : *names)
      os << "    this->" << name << ".write(" << name << ");\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << "    this->" << w.states[i] << ".write(" << w.next_states[i] << ");\n";
  os << "  }\n"
     << "};\n";
}

}  // namespace

std::string SYSTEMC_put(const b_automaton& a, std::ostream& body, std::ostream& header,
                        int method, const std::string& module) {
  const std::string refusal = systemc_names_refusal(a, module);
  if (!refusal.empty()) return refusal;
  b_automaton_writing w(a);
  write_header(header, w, module);
  write_body(body, w, method, module);
  return "";
}
