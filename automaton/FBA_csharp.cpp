// The C# writer: the automaton as one class that a host program drives.
// Private bool fields hold the inputs, the outputs, the state variables and
// their next values; a property per input ("P_" input) and per output
// ("GS_" output) reads and sets them; Automaton() performs one reaction:
// React() computes every next state then every output, Next() moves to the
// next state, and the inputs are cleared for the next reaction.
//
// C# does not convert 0 and 1 to bool: a constant function is written
// false or true.
#include "automaton/FBA_unselected_writers.h"
#include "utils/generated_documents.h"

namespace {

// The sum of products with " || ", " && " and "! ", every name after a
// blank; false and true for the constants.
std::string csharp_expression(const FBA_writing& w, const bdd& f)
{
  static const sop_words csharp_words{" || ", " && ", "! ", "", " ", ""};
  if (w.is_zero(f)) return "false";
  if (w.is_one(f)) return "true";
  return w.sop(f, csharp_words);
}

}  // namespace

void write_csharp(const FBA_writing& w, std::ostream& os)
{
  csharp_class c;
  c.rule = "//" + std::string(84, '.');
  c.name = w.name;
  c.inputs = w.inputs;
  c.outputs = w.actions;
  c.states = w.states;
  c.next_states = w.next_states;
  for (int i = 0; i < w.nb_states(); ++i) c.initially_true.push_back(w.initially_true(i));
  // Every next state, then every output.
  c.react_body = [&w](std::ostream& out) {
    for (int i = 0; i < w.nb_states(); ++i)
      out << "  " << w.next_states[i] << " = " << csharp_expression(w, w.next_state(i)) << ";\n";
    out << "\n\n";
    for (int a = 0; a < w.nb_actions(); ++a)
      out << "   " << w.actions[a] << " = " << csharp_expression(w, w.emission(a)) << ";\n\n";
  };
  c.next_end = "   }";
  write_csharp_class(os, c);
}

void FBA::CSHARP_put(std::ostream& os, int level) const
{
  write_csharp(FBA_writing(*this, level), os);
}
