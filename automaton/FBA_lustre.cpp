// The Lustre writer: the automaton as a Lustre node (option -lustre, file
// .lus): one flow per state variable, initialised by "->" and fed by "pre"
// of its next-state flow, and one equation per next-state flow and output.
#include "automaton/FBA_writers.h"

namespace {

// Lustre does not take 0 and 1 for Booleans: the constants are written
// false and true.
std::string lustre_text(const FBA_writing& w, const bdd& f)
{
  if (w.is_zero(f)) return "false";
  if (w.is_one(f)) return "true";
  return w.sop(f);
}

}  // namespace

void write_lustre(const FBA_writing& w, std::ostream& os)
{
  // A node needs a parameter: without input it gets one that nothing reads.
  os << "node " << w.name << "("
     << (w.nb_inputs() > 0 ? joined(w.inputs, ", ") + ": bool)" : "useless : bool)") << "\n";
  if (w.nb_actions() > 0) os << "     returns (" << joined(w.actions, ", ") << ": bool);";
  os << "\n\n";
  if (w.nb_states() > 0)
    os << "var " << joined(followed_by(w.states, w.next_states), ", ") << " :bool;\n\n";

  os << "let\n";
  for (int i = 0; i < w.nb_states(); ++i) {
    os << "  " << w.states[i] << "= " << (w.initially_true(i) ? "true" : "false") << "-> pre("
       << w.next_states[i] << ");\n";
  }
  os << "\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << "  " << w.next_states[i] << "= " << lustre_text(w, w.next_state(i)) << ";\n";
  os << "\n";
  for (int a = 0; a < w.nb_actions(); ++a)
    os << "  " << w.actions[a] << "= " << lustre_text(w, w.emission(a)) << ";\n";
  os << "\n"
     << "tel\n\n";
}

void FBA::LUSTRE_put(std::ostream& os, int level) const
{
  write_lustre(FBA_writing(*this, level), os);
}
