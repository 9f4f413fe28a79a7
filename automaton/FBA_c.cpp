// The C writer (option -c, files .c and .h): the state variables as global
// ints, a function that sets the initial state and a function that performs
// one reaction, taking the inputs as ints and the outputs as pointers to
// ints.  Also the pieces of C text that the Arduino sketch shares.
#include "automaton/FBA_writers.h"
#include "automaton/FBA_c_text.h"

FBA_writing::streamed_text c_expression(const FBA_writing& w, const bdd& f)
{
  const sop_words c_words{" || ", " && ", "! ", "", w.name + "_", ""};
  return w.streamed_sop(f, c_words);
}

const char* c_initial_value(const FBA_writing& w, int i)
{
  return w.initially_true(i) ? "!0" : "0";
}

void write_c_declarations(std::ostream& os, const FBA_writing& w,
                          const std::vector<std::string>& names)
{
  if (names.empty()) return;
  const std::vector<std::string> all = followed_by(names, prefixed_names(w, w.next_states));
  os << "int " << joined(all, ",\n    ") << ";\n\n";
}

namespace {

// "int " P_input for every input, then "int *" P_action for every action,
// separated by ", ": the parameters of both functions.
std::string c_parameters(const FBA_writing& w)
{
  std::vector<std::string> parameters;
  for (const std::string& input : w.inputs) parameters.push_back("int " + prefixed_name(w, input));
  for (const std::string& action : w.actions)
    parameters.push_back("int *" + prefixed_name(w, action));
  return joined(parameters, ", ");
}

}  // namespace

void write_c(const FBA_writing& w, std::ostream& c_file, std::ostream& h_file)
{
  const std::string parameters = c_parameters(w);
  const std::vector<std::string> states = prefixed_names(w, w.states);
  const std::vector<std::string> next_states = prefixed_names(w, w.next_states);

  write_c_declarations(c_file, w, states);

  // The reset function takes the reaction's parameters and uses none.
  c_file << "void " << w.name << "_reset_automaton(" << parameters << ")\n"
         << "{\n";
  for (int i = 0; i < w.nb_states(); ++i)
    c_file << "  " << states[i] << "= " << c_initial_value(w, i) << ";\n";
  c_file << "}\n\n";

  // Every next state is computed from the current state before any state
  // variable is overwritten; the outputs may read the next states.
  c_file << "void " << w.name << "_automaton(" << parameters << ")\n"
         << "{\n";
  for (int i = 0; i < w.nb_states(); ++i)
    c_file << "  " << next_states[i] << "= " << c_expression(w, w.next_state(i)) << ";\n";
  c_file << "\n";
  for (int a = 0; a < w.nb_actions(); ++a)
    c_file << "  *" << prefixed_name(w, w.actions[a]) << "= " << c_expression(w, w.emission(a))
           << ";\n";
  c_file << "\n";
  for (int i = 0; i < w.nb_states(); ++i)
    c_file << "  " << states[i] << "= " << next_states[i] << ";\n";
  c_file << "}\n\n";

  h_file << "extern void " << w.name << "_reset_automaton(" << parameters << ");\n\n"
         << "extern void " << w.name << "_automaton(" << parameters << ");\n";
}

void FBA::c_put(std::ostream& c_file, std::ostream& h_file, int level) const
{
  write_c(FBA_writing(*this, level), c_file, h_file);
}
