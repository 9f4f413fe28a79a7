// The Esterel writer: the automaton as an Esterel module (option -esterel,
// file .strl).  Every state variable is a pair of signals, its value and its
// next value, joined by an instance of the register module my_pre, which
// the user supplies; a loop restarted at every tick computes the next
// values and emits the outputs.
#include "automaton/FBA_writers.h"

std::string local_FSM_bddtoexpesterel(bddpp_manager* manager, bdd f, int level)
{
  return manager->Print_sop_to_ESTEREL_String(f, level);
}

namespace {

// The same text through the writer's cover buffer.
std::string esterel_text(const FBA_writing& w, const bdd& f)
{
  if (w.is_zero(f)) return "not tick";
  if (w.is_one(f)) return "tick";
  return w.sop(f);
}

// word, then the names one per line, each further line indented by
// `indent` blanks, every line but the last ending with ", ".  The last
// line is left open for the caller's ending.
void name_lines(std::ostream& os, const char* word, const std::vector<std::string>& names,
                int indent)
{
  os << word << joined(names, ", \n" + std::string(indent, ' '));
}

// The register of state variable i: it holds the value of Xi, loaded with
// Xinext at every tick, and starts by emitting Xi when the step is initial.
void register_block(std::ostream& os, const FBA_writing& w, int i)
{
  os << "  [\n";
  if (w.initially_true(i)) os << "    emit " << w.states[i] << ";\n";
  os << "    run my_pre [signal " << w.next_states[i] << " / S, " << w.states[i]
     << " / preS]\n"
     << "  ]\n"
     << "  ||\n";
}

// Xinext is emitted under forcing_to_1, unless forcing_to_0 holds.
void forcing_block(std::ostream& os, const FBA_writing& w, int i, const bdd& to_0,
                   const bdd& to_1)
{
  os << "    abort\n"
     << "    [\n"
     << "      present [ " << esterel_text(w, to_1)
     << " ] then \n"
     << "        emit " << w.next_states[i] << "\n"
     << "      end present\n"
     << "    ] when [ " << esterel_text(w, to_0) << " ]\n";
}

void output_block(std::ostream& os, const FBA_writing& w, int a)
{
  os << "    present [ " << esterel_text(w, w.emission(a))
     << " ] then \n"
     << "      emit " << w.actions[a] << "\n"
     << "    end present\n";
}

}  // namespace

void write_esterel(const FBA_writing& w, std::ostream& os)
{
  os << "module " << w.name << ":\n";
  if (w.nb_inputs() > 0) {
    name_lines(os, "input ", w.inputs, 7);
    os << ";";
  }
  os << "\n\n";
  if (w.nb_actions() > 0) {
    name_lines(os, "output ", w.actions, 8);
    os << ";";
  }
  os << "\n\n";

  // The search builds no automaton without state variable; should one come,
  // it gets neither the signal declaration nor its closing.
  const bool has_states = w.nb_states() > 0;
  if (has_states) {
    name_lines(os, "signal ", followed_by(w.states, w.next_states), 7);
    os << " in\n\n";
  }
  for (int i = 0; i < w.nb_states(); ++i) register_block(os, w, i);
  os << "\n";

  // The loop's parallel branches: the forcing blocks, then one block per
  // output that can be emitted, each after a "||" but the very first.
  os << "  loop\n"
     << "    [\n";
  bool first_branch = true;
  for (int i = 0; i < w.nb_states(); ++i) {
    if (!first_branch) os << "    ||\n";
    first_branch = false;
    forcing_block(os, w, i, w.forcing_to_0(i), w.forcing_to_1(i));
  }
  os << "\n";
  for (int a = 0; a < w.nb_actions(); ++a) {
    if (w.is_zero(w.emission(a))) continue;
    if (!first_branch) os << "    ||\n";
    first_branch = false;
    output_block(os, w, a);
  }
  if (first_branch) os << "      nothing\n";
  os << "    ]\n"
     << "  each tick\n\n";
  if (has_states) os << "end signal\n";
  os << "end module\n\n";
}

void FBA::ESTEREL_put(std::ostream& os, int level) const
{
  write_esterel(FBA_writing(*this, level), os);
}
