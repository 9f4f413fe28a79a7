/*
 * Builds the read-only view that each writer takes of an automaton, and the helpers the writers
 * share: joining names, printing a sum of products, testing whether a variable has an equation,
 * and writing the end of a reaction. The constructor binds references to the automaton's own name
 * lists, forest and manager. The one list it computes, the variables that none of those lists
 * declares, is found once here, so each writer call pays for it only once.
 */
#include "equational/b_automaton_writing.h"

#include <string_view>
#include <unordered_set>

namespace {

// A variable is declared when its name is one of the automaton's.  Each
// declared name is first looked up in the manager's table of names to mark
// its variable; only a variable left unmarked (renamed, or not declared)
// has its name looked up among the declared ones, gathered then.
std::vector<std::string> undeclared_variables(const b_automaton& a) {
  const std::vector<const std::vector<std::string>*> lists{
      &a.state_names(), &a.next_state_names(), &a.input_names(), &a.output_names(),
      &a.local_names()};
  const bddpp_manager& m = *a.manager_associe();
  std::vector<char> marked(static_cast<std::size_t>(m.nb_vars), 0);
  for (const std::vector<std::string>* names : lists)
    for (const std::string& name : *names) {
      const auto found = m.name_to_id.find(name);
      // A name marks its variable only when its id is in range and the id's stored name is the
      // same name, so an entry left for a renamed variable marks nothing.
      if (found != m.name_to_id.end() && found->second < m.nb_vars &&
          m.var_names[found->second] == name)
        marked[static_cast<std::size_t>(found->second)] = 1;
    }
  std::unordered_set<std::string_view> declared;
  std::vector<std::string> others;
  for (long index = 0; index < m.nb_vars; ++index) {
    // The walk goes by index and maps each index to an id, so the undeclared names come out in
    // index order while the marks are kept by id.
    const long id = m.index_to_id[index];
    if (marked[static_cast<std::size_t>(id)]) continue;
    if (declared.empty())
      for (const std::vector<std::string>* names : lists) declared.insert(names->begin(), names->end());
    const std::string& name = m.var_names[id];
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
  // An unknown name, or an index outside the forest's variables, counts as not defined.
  return index >= 0 && index < wood.Nb_bdd_vars() && wood.exp_by_index(index) != nullptr;
}

std::string joined_names(const std::vector<std::string>& names, const std::string& separator) {
  std::string text;
  // For {"a", "b"} and ", " this gives "a, b"; an empty list gives the empty text.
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
