// The dump of the equational automaton in the log.
#include <iostream>

#include "equational/b_automaton.h"

std::string b_automaton::bddtoString(bdd f, int method) const {
  return manager_associe()->Print_sop_to_String(" or ", " and ", " not ", "", f, method);
}

void b_automaton::putbdd(bdd f, std::ostream& os, int method) const {
  manager_associe()->Print_sop(" or ", " and ", "not ", "", os, f, method);
  os.flush();
}

namespace {

bool is_set(const bdd& f) { return f.manager_ref() && f.node(); }

// "<head>a, b, c;" and a blank line, for a group that is not empty.
void name_group(std::ostream& os, const char* head, const std::list<std::string>& names) {
  if (names.empty()) return;
  os << head;
  bool first = true;
  for (const std::string& name : names) {
    if (!first) os << ", ";
    first = false;
    os << name;
  }
  os << ";" << std::endl << std::endl;
}

}  // namespace

std::ostream& operator<<(std::ostream& os, b_automaton& a) {
  const int n = a.nb_state_vars();
  if (n > 0) {
    os << "state ";
    for (int i = 0; i < n; ++i) {
      if (i > 0) os << ", ";
      os << a.state_vars[i] << ":" << a.next_state_vars[i] << ":" << a.init_values[i];
    }
    os << ";" << std::endl << std::endl;
  }
  name_group(os, "inputs ", a.inputs_list());
  name_group(os, "outputs ", a.outputs_list());
  name_group(os, "locals ", a.locals_list());

  // Each register under the left member of equation i, the next-state
  // equation of register i in every compiled automaton; its next-state name
  // when there are fewer equations than registers.
  os << "initial " << std::endl;
  for (int i = 0; i < n; ++i) {
    std::string name = i < a.nb_equ_def() ? a.bddtoString(a.equ_def(i)->getVar(), 2)
                                          : a.next_state_vars[i];
    os << name << "' = " << a.init_values[i] << std::endl;
  }
  os << std::endl;
  os.flush();

  if (a.nb_equ_def() > 0) {
    os << "definitions" << std::endl;
    for (int i = 0; i < a.nb_equ_def(); ++i) {
      Bddexpression* e = a.equ_def(i);
      os << a.bddtoString(e->getVar(), 2) << " = ";
      a.putbdd(e->getExp(), os, 2);
      os << ";" << std::endl;
    }
    os << std::endl;
    os.flush();
  }
  if (is_set(a.assertion))
    os << "assertion " << a.bddtoString(a.assertion, 2) << ";" << std::endl << std::endl;
  if (is_set(a.invariant))
    os << "invariant " << a.bddtoString(a.invariant, 2) << ";" << std::endl << std::endl;
  os.flush();
  return os;
}
