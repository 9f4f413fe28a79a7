#include "equational/b_automaton_writing.h"

#include <string_view>
#include <unordered_set>

namespace {

// The names are looked up in place, without a copy of each.
std::vector<std::string> undeclared_variables(const b_automaton& a) {
  std::unordered_set<std::string_view> declared;
  for (const std::vector<std::string>* names : {&a.state_names(), &a.next_state_names(),
                                                &a.input_names(), &a.output_names(),
                                                &a.local_names()})
    declared.insert(names->begin(), names->end());
  std::vector<std::string> others;
  const bddpp_manager& m = *a.manager_associe();
  for (long index = 0; index < m.nb_vars; ++index) {
    const std::string& name = m.var_names[m.index_to_id[index]];
    if (!declared.count(name)) others.push_back(name);
  }
  return others;
}

}  // namespace

b_automaton_writing::b_automaton_writing(const b_automaton& a)
    : automaton(a),
      wood(*a.wood_associee()),
      manager(*a.manager_associe()),
      states(a.state_names()),
      next_states(a.next_state_names()),
      inputs(a.input_names()),
      outputs(a.output_names()),
      locals(a.local_names()),
      undeclared(undeclared_variables(a)) {}

bool b_automaton_writing::defined(const std::string& name) const {
  const long index = manager.Index_var_by_name(name);
  return index >= 0 && index < wood.Nb_bdd_vars() && wood.exp_by_index(index) != nullptr;
}

std::string joined_names(const std::vector<std::string>& names, const std::string& separator) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) text += (i ? separator : "") + names[i];
  return text;
}

std::string b_automaton_writing::sop(const bdd& f, int method) const {
  return manager.Print_sop_to_String(" or ", " and ", "not ", "", f, method);
}

void put_reaction_end(std::ostream& os, const b_automaton_writing& w, const std::string& P,
                      const std::function<void(std::ostream&)>& write_definitions) {
  if (w.has_equations()) {
    os << "  /* internal definitions */" << '\n';
    write_definitions(os);
    os << '\n';
    os.flush();
  }
  if (w.nb_states() > 0) {
    os << "  /* internal transitions */" << '\n';
    for (int i = 0; i < w.nb_states(); ++i)
      os << "  " << P << w.states[i] << "= " << P << w.next_states[i] << ";" << '\n';
    os << '\n';
    os.flush();
  }
}
