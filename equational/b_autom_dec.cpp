// The declaration of an equational automaton's variables.
#include "equational/b_automaton.h"

// Both forms copy the containers into the groups; the set form gives the inputs, outputs and
// locals in sorted order, the list form in the caller's order.
b_autom_dec::b_autom_dec(std::list<std::string>& state, std::list<std::string>& next,
                         std::list<std::string>& in, std::list<std::string>& out,
                         std::list<std::string>& loc)
    : state_vars(state.begin(), state.end()),
      next_state_vars(next.begin(), next.end()),
      inputs(in.begin(), in.end()),
      outputs(out.begin(), out.end()),
      locals(loc.begin(), loc.end()) {
  declare("lists");
}

b_autom_dec::b_autom_dec(std::list<std::string>& state, std::list<std::string>& next,
                         std::set<std::string>& in, std::set<std::string>& out,
                         std::set<std::string>& loc)
    : state_vars(state.begin(), state.end()),
      next_state_vars(next.begin(), next.end()),
      inputs(in.begin(), in.end()),
      outputs(out.begin(), out.end()),
      locals(loc.begin(), loc.end()) {
  declare("sets");
}

// The manager, the forest, and the variables group after group.
void b_autom_dec::declare(const char* form) {
  // Mismatched state and next-state counts are recorded in failure_, and every group is emptied so
  // the forest below gets no variables.
  if (state_vars.size() != next_state_vars.size()) {
    failure_.status = 1;
    failure_.message = std::string("Parameters error in b_autom_dec::b_autom_dec(") + form + ")";
    state_vars.clear();
    next_state_vars.clear();
    inputs.clear();
    outputs.clear();
    locals.clear();
  }
  // The manager and forest are made in every case, even after a failure.
  wood = new Bddexpressionwood(new bddpp_manager());
  // Variables are declared group after group, and b_automaton relies on that layout: with 2 state
  // variables and 3 inputs, next-state variables take indices 2 and 3 and inputs 4 to 6.
  for (const auto* group : {&state_vars, &next_state_vars, &inputs, &outputs, &locals})
    for (const std::string& name : *group) wood->New_var_last(name);
}

bdd b_autom_dec::bdd_ident_associe(const std::string& name) const {
  return manager_associe()->Bdd_var_by_name(name);
}

int b_autom_dec::ident_associe(const std::string& name) const {
  return static_cast<int>(manager_associe()->Index_var_by_name(name));
}

int b_autom_dec::ident_associe(bdd f) const {
  return static_cast<int>(manager_associe()->Index_var_by_bdd(f));
}

std::string b_autom_dec::nom_ident_associe(bdd f) const {
  return manager_associe()->Name_var_by_bdd(f);
}

void b_autom_dec::add_ident(const std::string& name) {
  bddpp_manager* m = manager_associe();
  // A name the manager already knows is ignored; any other becomes a local and the last variable
  // of the forest.
  if (m->name_to_id.count(name)) return;
  locals.push_back(name);
  wood->New_var_last(name);
}
