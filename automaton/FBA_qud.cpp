// The QUD writer: the automaton as a system of Boolean equations for the
// QUD analyser (option -qud, file .qd).
#include "automaton/FBA_writers.h"

namespace {

// "word a, b, c;" on a line of its own, nothing for an empty list.
void declaration(std::ostream& os, const char* word, const std::vector<std::string>& names)
{
  if (!names.empty()) os << word << joined(names, ", ") << ";\n";
}

}  // namespace

void write_qud(const FBA_writing& w, std::ostream& os)
{
  declaration(os, "state ", w.states);
  declaration(os, "inputs ", w.inputs);
  declaration(os, "locals ", followed_by(w.next_states, w.actions));
  os << '\n';

  // Without state variable the initial state is the empty conjunction.
  os << "initial " << (w.nb_states() > 0 ? w.sop(w.automaton.get_initial_state()) : "1") << ";\n"
     << '\n';

  os << "transition\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << w.states[i] << "'= " << w.next_states[i] << ";\n";
  os << '\n';

  os << "definitions\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << w.next_states[i] << "= " << w.streamed_sop(w.next_state(i)) << ";\n";
  os << '\n';
  for (int a = 0; a < w.nb_actions(); ++a)
    os << w.actions[a] << "= " << w.streamed_sop(w.emission(a)) << ";\n";
  os << '\n';
}

void FBA::QUD_put(std::ostream& os, int level) const
{
  write_qud(FBA_writing(*this, level), os);
}
