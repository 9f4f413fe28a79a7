// The Arduino writer (option -ino, file .ino): a sketch whose loop() performs
// one reaction per call.  The user supplies three hooks (my_setup,
// my_before, my_after), one reader per input, named like the input, and
// callbacks per output: one named like the output for a pulse output (an
// output declared "event"), called on the ticks where it is emitted; two,
// the name followed by "_true" and "_false", for any other output, one of
// them called on every tick.
#include <algorithm>

#include "automaton/FBA_writers.h"
#include "automaton/FBA_c_text.h"

namespace {

bool is_pulse_output(const std::list<std::string>& pulse_outputs, const std::string& action)
{
  return std::find(pulse_outputs.begin(), pulse_outputs.end(), action) != pulse_outputs.end();
}

// The declarations of the functions that the user supplies.
void write_user_functions(std::ostream& os, const FBA_writing& w,
                          const std::list<std::string>& pulse_outputs)
{
  os << "extern void my_setup(void);\n"
     << "extern void my_before(void);\n"
     << "extern void my_after(void);\n";
  for (const std::string& input : w.inputs) os << "extern int " << input << "(void);\n";
  for (const std::string& action : w.actions) {
    if (is_pulse_output(pulse_outputs, action))
      os << "extern void " << action << "(void);\n";
    else
      os << "extern void " << action << "_true(void);\n"
         << "extern void " << action << "_false(void);\n";
  }
  os << "\n";
}

// The computation of one output and the call of its callback.
void write_output(std::ostream& os, const FBA_writing& w, int a, bool pulse)
{
  const std::string& action = w.actions[a];
  const std::string variable = prefixed_name(w, action);
  os << "  " << variable << "= " << c_expression(w, w.emission(a)) << ";\n"
     << "  if(" << variable << ")\n"
     << "  {\n";
  if (pulse) {
    os << "    " << action << "();\n"
       << "  }\n";
  } else {
    os << "    " << action << "_true();\n"
       << "  }\n"
       << "  else\n"
       << "  {\n"
       << "    " << action << "_false();\n"
       << "  }\n";
  }
}

}  // namespace

void write_ino(const FBA_writing& w, std::ostream& os, const std::list<std::string>& events)
{
  const std::vector<std::string> states = prefixed_names(w, w.states);
  const std::vector<std::string> next_states = prefixed_names(w, w.next_states);

  write_user_functions(os, w, events);
  write_c_declarations(
      os, w,
      followed_by(followed_by(states, prefixed_names(w, w.inputs)), prefixed_names(w, w.actions)));

  os << "void setup()\n"
     << "{\n"
     << "  my_setup();\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << "  " << states[i] << "= " << c_initial_value(w, i) << ";\n";
  os << "}\n\n";

  os << "void loop()\n"
     << "{\n"
     << "  /* user before() function call */\n"
     << "  my_before();\n\n"
     << "  /* inputs reading */\n";
  for (const std::string& input : w.inputs)
    os << "  " << prefixed_name(w, input) << "= " << input << "();\n";
  os << "\n";
  // As in the C writer: every next state from the current state first, then
  // the outputs, which may read the next states, then the new state.
  for (int i = 0; i < w.nb_states(); ++i)
    os << "  " << next_states[i] << "= " << c_expression(w, w.next_state(i)) << ";\n";
  os << "\n";
  for (int a = 0; a < w.nb_actions(); ++a)
    write_output(os, w, a, is_pulse_output(events, w.actions[a]));
  os << "\n";
  for (int i = 0; i < w.nb_states(); ++i)
    os << "  " << states[i] << "= " << next_states[i] << ";\n";
  os << "  /* user after() function call */\n"
     << "  my_after();\n"
     << "}\n\n";
}

void FBA::ino_put_grafcet(std::ostream& os, int level, std::list<std::string>& events) const
{
  write_ino(FBA_writing(*this, level), os, events);
}
