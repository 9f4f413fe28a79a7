// The automaton's log dump, the printers of the two kinds of transition, the small
// queries and the enumeration of the sub-functions of a set of BDDs (the
// nets of the SC6 writer).
#include <iostream>

#include "automaton/FBA.h"
#include "utils/Stringpp.h"
#include "utils/list_templates.h"

namespace {

// The dump form of a BDD: a sum of products, "+ " between products, "."
// between literals, "!" before a negated one, cover method 1.
std::string dump_form(bddpp_manager* manager, const bdd& f)
{
  return manager->Print_sop_to_String("+ ", ".", "!", "", f, 1);
}

// One heading and its column line, then "n: text" per row.
void write_table(std::ostream& os, const char* heading, const char* columns,
                 const std::vector<std::string>& rows)
{
  os << heading << std::endl << columns << std::endl;
  for (std::size_t n = 0; n < rows.size(); n++) os << n << ": " << rows[n] << std::endl;
}

std::vector<std::string> dump_forms(bddpp_manager* manager, const std::vector<bdd>& table)
{
  std::vector<std::string> rows;
  for (const bdd& f : table) rows.push_back(dump_form(manager, f));
  return rows;
}

// A name out of range: "?" after a line on the error stream.
std::string bad_access(const char* query)
{
  std::cerr << "ERREUR d'acces dans FBA::" << query << "()" << std::endl;
  return "?";
}

}  // namespace

// ---------------------------------------------------------------------------
// The dump

std::ostream& operator<<(std::ostream& os, const FBA& automaton)
{
  bddpp_manager* manager = automaton.manager.get();

  os << "NOM: " << automaton.name << std::endl << std::endl;

  os << "nombre d'entrees: " << automaton.nb_inputs << std::endl << std::endl;
  os << "table des entrees" << std::endl << "n  (type,nom)" << std::endl;
  for (int k = 0; k < automaton.nb_inputs; k++)
    os << k << " " << automaton.inputs[k] << std::endl;
  os << std::endl;

  os << "nombre de variables d'etat: " << automaton.nb_state_variables << std::endl << std::endl;
  write_table(os, "table des variables d'etat", "n  nom", automaton.state_variables);
  os << std::endl;

  std::vector<std::string> variable_names;
  for (long j = 0; j < manager->nb_vars; j++)
    variable_names.push_back(manager->Name_var_by_index(j));
  write_table(os, "table des BDDs de base", "n  nom", variable_names);
  os << std::endl;

  // No blank line after this count, unlike the two above.
  os << "nombre d'actions: " << automaton.nb_actions << std::endl;
  os << "n  nom" << std::endl;
  for (int a = 0; a < automaton.nb_actions; a++)
    os << a << ": " << automaton.actions[a] << std::endl;
  os << std::endl;

  os << "etat initial: " << std::endl;
  for (int i = 0; i < automaton.nb_state_variables; i++)
    os << manager->Name_var_by_index(i) << "= "
       << (automaton.variable_initialy_true(i) ? "1 " : "0 ") << std::endl;
  os << std::endl << std::endl;

  write_table(os, "table des BDDs de forcage a 0", "n  expression",
              dump_forms(manager, automaton.forcing_to_0));
  os << std::endl;
  write_table(os, "table des BDDs de forcage a 1", "n  expression",
              dump_forms(manager, automaton.forcing_to_1));
  os << std::endl;
  write_table(os, "table des BDDs des emissions d'actions", "n  expression",
              dump_forms(manager, automaton.emissions));
  return os;
}

// The conditions are printed with the owner's manager; a default-constructed
// transition, which has no owner, prints its situations only.
namespace {

// The end of a transition's line: the condition and the action conditions
// in the dump form, then "]"; nothing of them without owner.
void write_conditions(std::ostream& os, const FBA* owner, const bdd& condition,
                      const std::vector<bdd>& action_conditions)
{
  os << ", cond: ";
  if (owner) os << owner->my_bddtoa(condition);
  os << ", cond actions : ";
  const int actions = owner ? owner->get_actions_number() : 0;
  for (int a = 0; a < actions; a++) os << a << "--> " << owner->my_bddtoa(action_conditions[a]) << " ";
  os << "]" << std::endl;
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const FBA_transition& t)
{
  os << "[ initial: " << t.source << ", final:" << t.target;
  write_conditions(os, t.owner, t.condition, t.action_conditions);
  return os;
}

std::ostream& operator<<(std::ostream& os, const FBA_real_transition& t)
{
  os << "[ initial: " << t.source_state << ", final:" << t.target_state;
  write_conditions(os, t.owner, t.condition, t.action_conditions);
  return os;
}

// ---------------------------------------------------------------------------
// Text queries

std::string FBA::my_bddtoa(bdd f) const { return dump_form(manager.get(), f); }

std::string FBA::get_input(int k) const
{
  if (k < 0 || k >= nb_inputs) return bad_access("get_input");
  return inputs[k].my_name();
}

std::string FBA::get_action(int a) const
{
  if (a < 0 || a >= nb_actions) return bad_access("get_action");
  return actions[a];
}

std::string FBA::get_variable(int i) const
{
  if (i < 0 || i >= nb_state_variables) return bad_access("get_variable");
  return manager->Name_var_by_index(i);
}

// ---------------------------------------------------------------------------
// Terms

int FBA::get_bdd_termes_number() const { return static_cast<int>(manager->nb_vars); }

bdd FBA::termetobdd(const std::string& term_name) const
{
  return manager->Bdd_var_by_name(term_name);
}

std::string* FBA::my_table_bdd_nom_termes() const
{
  const long count = manager->nb_vars;
  if (count == 0) return nullptr;
  std::string* names = new std::string[count];
  for (long j = 0; j < count; j++) names[j] = manager->Name_var_by_index(j);
  return names;
}

void FBA::enumeration_bdd(std::list<bdd>& table, bdd f) const
{
  if (f.manager_ref() == nullptr || f.node() == nullptr) return;
  if (manager->Bdd_is_tautology(f, 0) || manager->Bdd_is_tautology(f, 1)) return;
  if (item_in(table, f)) return;
  enumeration_bdd(table, manager->Bdd_then(f));
  enumeration_bdd(table, manager->Bdd_else(f));
  table.push_back(f);
}

// Every entry is compared, in order, so that the comparisons create their
// nodes in the same order whatever matches.
int FBA::internal_enum_numero_associee_bdd(bdd f, bdd* table, int count) const
{
  if (manager->Bdd_is_tautology(f, 0) || manager->Bdd_is_tautology(f, 1)) return -1;
  int number = -1;
  for (int k = 0; k < count; k++)
    if (manager->Bdd_equiv(f, table[k])) number = k;
  return number;
}

std::string FBA::internal_enum_nom_associee_bdd(bdd f, bdd* table, int count) const
{
  if (manager->Bdd_is_tautology(f, 0)) return "0";
  if (manager->Bdd_is_tautology(f, 1)) return "1";
  if (manager->Bdd_is_var(f)) return manager->Name_var_by_index(manager->Bdd_if_index(f));
  std::string net = "wire?";
  for (int k = 0; k < count; k++)
    if (manager->Bdd_equiv(f, table[k])) net = "wire" + unslong2S(k);
  return net;
}
