// The equational automaton as one Esterel module (.strl).  Every variable is
// a pure signal: the inputs and outputs in the interface, the registers,
// next-state variables and locals as local signals.  Each register is a
// parallel branch that runs an instance of the module my_pre (input signal
// S, output signal preS), which is supplied beside the file; the equations
// are parallel present statements in a loop restarted at every tick.
#include "equational/b_automaton_writing.h"

namespace {

// word, then the names one per line, each further line indented by
// `indent` blanks, every line but the last ending with ", ".
void name_lines(std::ostream& os, const char* word, const std::vector<std::string>& names,
                int indent) {
  os << word << joined_names(names, ", \n" + std::string(indent, ' '));
}

// The register of state variable i: it emits its state signal in the first
// instant when the step is initial, and takes its next-state signal.
void register_branch(std::ostream& os, const b_automaton_writing& w, int i) {
  os << "  [" << '\n';
  if (w.initial_value(i) == 1) os << "    emit " << w.states[i] << ";" << '\n';
  os << "    run my_pre [signal " << w.next_states[i] << " / S, " << "  " << w.states[i]
     << " / preS]" << '\n'
     << "  ]" << '\n'
     << "  ||" << '\n';
}

}  // namespace

void ESTEREL_put(const b_automaton& a, std::ostream& os, int method, const std::string& module) {
  b_automaton_writing w(a);
  os << "module " << module << ":" << '\n';
  if (!w.inputs.empty()) {
    name_lines(os, "input ", w.inputs, 7);
    os << ";";
  }
  os << '\n';
  if (!w.outputs.empty()) {
    name_lines(os, "output ", w.outputs, 8);
    os << ";";
  }
  os << '\n' << '\n';

  std::vector<std::string> signals(w.states);
  signals.insert(signals.end(), w.next_states.begin(), w.next_states.end());
  signals.insert(signals.end(), w.locals.begin(), w.locals.end());
  if (!signals.empty()) os << "signal " << joined_names(signals, ", ") << " in" << '\n' << '\n';

  for (int i = 0; i < w.nb_states(); ++i) register_branch(os, w, i);
  os << '\n';
  if (w.has_equations()) {
    os << "  loop" << '\n' << "    [" << '\n';
    w.wood.Put_esterel(os, method);
    os << '\n';
    os.flush();
    os << "    ]" << '\n' << "  each tick" << '\n';
  }
  os << '\n';
  if (!signals.empty()) os << "end signal" << '\n';
  os << "end module" << '\n' << '\n';
}
