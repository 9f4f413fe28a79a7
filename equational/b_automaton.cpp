// The equational automaton's model: construction, counts, names, lookups.
#include <iostream>

#include "equational/b_automaton.h"

// Takes the groups and the forest from dec and nulls dec->wood, so only this automaton deletes the
// forest; init is read for as many values as there are state variables.
b_automaton::b_automaton(b_autom_dec* dec, int* init, bdd a, bdd i)
    : state_vars(std::move(dec->state_vars)),
      next_state_vars(std::move(dec->next_state_vars)),
      inputs(std::move(dec->inputs)),
      outputs(std::move(dec->outputs)),
      locals(std::move(dec->locals)),
      wood(dec->wood),
      init_values(init, init + state_vars.size()),
      assertion(a),
      invariant(i) {
  dec->wood = nullptr;
  keep_outputs_registers_equations();
}

b_automaton::~b_automaton() {
  // The forest deletes its equations before the manager they live in; the
  // assertion and invariant are released first for the same reason.
  assertion = bdd();
  invariant = bdd();
  if (wood) {
    // The shared flag is cleared before the delete, whatever set_common_bdd_manager set earlier.
    wood->shared_manager = 0;
    delete wood;
  }
}

// Marks with user type 1 the equations of the next-state variables and of the outputs. Example: 3
// state variables and 2 inputs put next-state equations at indices 3 to 5 and outputs from 2*3+2 =
// 8; indices beyond the forest or without an equation are skipped.
void b_automaton::keep_outputs_registers_equations() {
  const long n = nb_state_vars();
  Bddexpression** table = wood->Exp_table();
  for (long i = 0; i < n; ++i)
    if (n + i < wood->Nb_bdd_vars() && table[n + i]) table[n + i]->setUserType(1);
  const long first_output = 2 * n + nb_inputs();
  for (long k = 0; k < nb_outputs(); ++k)
    if (first_output + k < wood->Nb_bdd_vars() && table[first_output + k])
      table[first_output + k]->setUserType(1);
}

int b_automaton::valeur_initiale_state_var(int i) const {
  if (i >= 0 && i < nb_state_vars()) return init_values[i];
  std::cerr << "Warning: call of b_automaton::valeur_initiale_state_var() with an id out of range ..."
            << std::endl;
  // Out of range gives a warning and the value 2.
  return 2;
}

void b_automaton::set_common_bdd_manager(int flag) {
  if (wood) wood->shared_manager = flag;
}

int b_automaton::ident_associe(const std::string& name) const {
  return static_cast<int>(manager_associe()->Index_var_by_name(name));
}

int b_automaton::ident_associe(bdd f) const {
  return static_cast<int>(manager_associe()->Index_var_by_bdd(f));
}

bdd b_automaton::bdd_ident_associe(const std::string& name) const {
  return manager_associe()->Bdd_var_by_name(name);
}

bdd b_automaton::bdd_exp_ident_associe(const std::string& name) const {
  long i = manager_associe()->Index_var_by_name(name);
  // An unknown name (negative index) or a variable without an equation gives an empty bdd.
  if (i < 0 || i >= wood->Nb_bdd_vars() || !wood->Exp_table()[i]) return bdd();
  return wood->Exp_table()[i]->getExp();
}

std::string b_automaton::nom_associe(long index) const {
  return manager_associe()->Name_var_by_index(index);
}

std::string b_automaton::nom_ident_associe(bdd f) const {
  return manager_associe()->Name_var_by_bdd(f);
}

namespace {

std::string name_at(const std::vector<std::string>& names, int i, const char* member) {
  if (i >= 0 && i < static_cast<int>(names.size())) return names[i];
  // Out of range gives a message and the name "?".
  std::cerr << "dans b_automaton::" << member << "() : indice hors limite !" << std::endl;
  return "?";
}

int position_of(const std::vector<std::string>& names, const std::string& name) {
  // A linear search that returns the first match, or -1 when the name is absent.
  for (std::size_t k = 0; k < names.size(); ++k)
    if (names[k] == name) return static_cast<int>(k);
  return -1;
}

}  // namespace

std::string b_automaton::nom_state_var(int i) const {
  return name_at(state_vars, i, "nom_state_var");
}
std::string b_automaton::nom_next_state_var(int i) const {
  return name_at(next_state_vars, i, "nom_next_state_var");
}
std::string b_automaton::nom_input(int i) const { return name_at(inputs, i, "nom_input"); }
std::string b_automaton::nom_output(int i) const { return name_at(outputs, i, "nom_output"); }
std::string b_automaton::nom_local(int i) const { return name_at(locals, i, "nom_local"); }

int b_automaton::num_input(const std::string& name) const { return position_of(inputs, name); }
int b_automaton::num_output(const std::string& name) const { return position_of(outputs, name); }
int b_automaton::num_local(const std::string& name) const { return position_of(locals, name); }

std::list<std::string> b_automaton::state_vars_list() const {
  return {state_vars.begin(), state_vars.end()};
}
std::list<std::string> b_automaton::next_state_vars_list() const {
  return {next_state_vars.begin(), next_state_vars.end()};
}
std::list<std::string> b_automaton::inputs_list() const { return {inputs.begin(), inputs.end()}; }
std::list<std::string> b_automaton::outputs_list() const {
  return {outputs.begin(), outputs.end()};
}
std::list<std::string> b_automaton::locals_list() const { return {locals.begin(), locals.end()}; }

// Lists the defined variables that have no equation: next-state variables, then those after the
// inputs (outputs and locals). State variables and inputs are never checked. Example: 2 state
// variables and 1 input check indices 2 and 3, then 5 onward.
std::list<std::string> b_automaton::identify_undef_variables() const {
  std::list<std::string> undefined;
  const long n = nb_state_vars();
  Bddexpression** table = wood->Exp_table();
  auto check = [&](long v) {
    if (v < wood->Nb_bdd_vars() && !table[v]) undefined.push_back(nom_associe(v));
  };
  for (long v = n; v < 2 * n; ++v) check(v);
  for (long v = 2 * n + nb_inputs(); v < wood->Nb_bdd_vars(); ++v) check(v);
  return undefined;
}
