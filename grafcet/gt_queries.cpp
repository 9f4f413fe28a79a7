// The chart's step and transition set queries, the queries on inputs and
// outputs, and the chart checks run before compiling.
#include <map>

#include "grafcet/gt_norm.h"
#include "utils/Stringexp.h"

// ---------------------------------------------------------------------------
// Whole tables

std::set<int> tpen_fichier::ens_ident_etapes() const {
  // Steps are identified by their position in table_etapes, so the full set is every position from
  // 0 to nbr_etapes() - 1, and it is empty when there are no steps.
  std::set<int> all;
  for (int s = 0; s < nbr_etapes(); ++s) all.insert(s);
  return all;
}

// Transitions likewise: every position from 0 to nbr_transitions() - 1. The tilde queries use this
// set as their universe.
std::set<int> tpen_fichier::ens_ident_transitions() const {
  std::set<int> all;
  for (int t = 0; t < nbr_transitions(); ++t) all.insert(t);
  return all;
}

// ---------------------------------------------------------------------------
// Steps from transitions.  A position outside its table gives the empty set.

std::set<int> tpen_fichier::ens_ident_pre_transition(int t) const {
  if (!transition_valide(t)) return std::set<int>();
  return table_transitions[t].etapes_amont;
}

std::set<int> tpen_fichier::ens_ident_post_transition(int t) const {
  if (!transition_valide(t)) return std::set<int>();
  return table_transitions[t].etapes_aval;
}

std::set<int> tpen_fichier::ens_ident_pre_ens_transitions(std::set<int> T) const {
  std::set<int> steps;
  // Invalid positions contribute nothing, so an empty T, or one holding only invalid positions,
  // gives the empty set.
  for (int t : T) steps = set_union(steps, ens_ident_pre_transition(t));
  return steps;
}

std::set<int> tpen_fichier::ens_ident_post_ens_transitions(std::set<int> T) const {
  std::set<int> steps;
  for (int t : T) steps = set_union(steps, ens_ident_post_transition(t));
  return steps;
}

std::set<int> tpen_fichier::ens_ident_pre_tilde_ens_transitions(std::set<int> T) const {
  const std::set<int> E = ens_ident_etapes();
  const std::set<int> R = ens_ident_transitions();
  // priv is applied to all transitions and T, the upstream steps of that result are collected, and
  // priv is applied again with all steps. E and R are rebuilt on every call, so the cost grows
  // with both table sizes.
  return priv(E, ens_ident_pre_ens_transitions(priv(R, T)));
}

std::set<int> tpen_fichier::ens_ident_post_tilde_ens_transitions(std::set<int> T) const {
  const std::set<int> E = ens_ident_etapes();
  const std::set<int> R = ens_ident_transitions();
  return priv(E, ens_ident_post_ens_transitions(priv(R, T)));
}

// ---------------------------------------------------------------------------
// Transitions from steps

std::set<int> tpen_fichier::ens_ident_pre_etape(int s) const {
  // A chart with no transitions gives the empty set for every step, whatever the step's own
  // transitions_amont holds.
  if (nbr_transitions() == 0 || !etape_valide(s)) return std::set<int>();
  return table_etapes[s].transitions_amont;
}

std::set<int> tpen_fichier::ens_ident_post_etape(int s) const {
  if (nbr_transitions() == 0 || !etape_valide(s)) return std::set<int>();
  return table_etapes[s].transitions_aval;
}

std::set<int> tpen_fichier::ens_ident_pre_ens_etapes(std::set<int> S) const {
  std::set<int> transitions;
  for (int s : S) transitions = set_union(transitions, ens_ident_pre_etape(s));
  return transitions;
}

std::set<int> tpen_fichier::ens_ident_post_ens_etapes(std::set<int> S) const {
  std::set<int> transitions;
  for (int s : S) transitions = set_union(transitions, ens_ident_post_etape(s));
  return transitions;
}

// This yields the downstream transitions of every step upstream of t; an invalid t has no upstream
// steps and gives the empty set.
std::set<int> tpen_fichier::ens_ident_post_pre_transitions(int t) const {
  return ens_ident_post_ens_etapes(ens_ident_pre_transition(t));
}

// ---------------------------------------------------------------------------
// Inputs and outputs by declared type

int tpen_fichier::nombre_input_bool() const {
  // The type word is compared exactly, so only the word "bool" is counted here.
  int count = 0;
  for (const gt_declaration_variables& d : table_inputs)
    if (d.typev() == "bool") ++count;
  return count;
}

int tpen_fichier::nombre_input_ev() const {
  int count = 0;
  for (const gt_declaration_variables& d : table_inputs)
    if (d.typev() == "event") ++count;
  return count;
}

std::set<std::string> tpen_fichier::ens_entrees(std::string type_word) const {
  std::set<std::string> names;
  for (const gt_declaration_variables& d : table_inputs)
    if (d.typev() == type_word) names.insert(d.nom());
  return names;
}

std::list<std::string> tpen_fichier::liste_outputs_impulsionnelles() const {
  // A list in declaration order that keeps duplicate names, unlike ens_entrees.
  std::list<std::string> names;
  for (const gt_declaration_variables& d : table_outputs)
    if (d.typev() == "event") names.push_back(d.nom());
  return names;
}

std::set<int> tpen_fichier::outputs_of_type(const std::string& type_word) const {
  // The result holds positions in table_outputs, not names; both ens_ident_outputs_impuls and
  // ens_ident_outputs_cont use this helper.
  std::set<int> positions;
  for (int i = 0; i < nbr_outputs(); ++i)
    if (table_outputs[i].typev() == type_word) positions.insert(i);
  return positions;
}

std::set<int> tpen_fichier::ens_ident_outputs_impuls() const { return outputs_of_type("event"); }

std::set<int> tpen_fichier::ens_ident_outputs_cont() const { return outputs_of_type("bool"); }

// ---------------------------------------------------------------------------
// Outputs by action qualifier

std::set<int> tpen_fichier::outputs_of_qualifier(int s, int qualifier) const {
  std::set<int> positions;
  if (!etape_valide(s)) return positions;
  for (const tpen_action& a : table_etapes[s].actions)
    if (a.mon_qualificatif() == qualifier) positions.insert(a.mon_ident());
  return positions;
}

std::set<int> tpen_fichier::ens_ident_outputs_impuls_etape(int s) const {
  return outputs_of_qualifier(s, 4);  // P
}

std::set<int> tpen_fichier::ens_ident_outputs_cont_etape(int s) const {
  return outputs_of_qualifier(s, 1);  // N
}

std::set<int> tpen_fichier::ens_ident_outputs_cont_ens_etapes(std::set<int> S) const {
  std::set<int> positions;
  for (int s : S) positions = set_union(positions, ens_ident_outputs_cont_etape(s));
  return positions;
}

std::set<int> tpen_fichier::ens_var_internes() const {
  // Returns the union of the two member sets.
  return set_union(conditions_internes, evenements_internes);
}

// ---------------------------------------------------------------------------
// Checks

bool tpen_fichier::verif_existence_etape_initiale() const {
  // Returns true at the first initial step; a chart with no steps gives false.
  for (int s = 0; s < nbr_etapes(); ++s)
    if (etape_initiale(s)) return true;
  return false;
}

std::string tpen_fichier::verif_traitement_tout_type_etape_tovk() const {
  // Returns the label of the first step, in table order, whose kind is one of the seven listed.
  // The default branch keeps scanning, so "" means no step has any of those kinds.
  for (const tpen_etape& e : table_etapes) {
    switch (e.mon_type()) {
      case etape_MS: return "Macro Step";
      case etape_BMS: return "Begin Macro Step";
      case etape_EMS: return "End Macro Step";
      case etape_ES: return "Encapsulated Step";
      case etape_EIS: return "Encapsulated Initial Step";
      case etape_SES: return "Start Encapsulated Step";
      case etape_SEIS: return "Start Encapsulated Initial Step";
      default: break;
    }
  }
  return "";
}

std::string tpen_fichier::verif_noms_identiques_etapes() const {
  // The first step, in position order, whose name occurs more than once is
  // the first occurrence of a repeated name, so it has a later namesake.
  std::map<std::string, int> occurrences;
  // For example, steps named "A", "B", "A" give the counts A = 2 and B = 1, and the second pass
  // returns "A" at position 0.
  for (const tpen_etape& e : table_etapes) ++occurrences[e.mon_nom()];
  for (const tpen_etape& e : table_etapes)
    if (occurrences[e.mon_nom()] > 1) return e.mon_nom();
  return "";
}

bool tpen_fichier::verif_sorties_des_actions(int& step, int& output) const {
  // Steps are scanned in position order and actions in list order. The first action whose output
  // position is outside 0 .. nbr_outputs() - 1 is reported through step and output with true; when
  // false is returned, both are left untouched.
  for (int s = 0; s < nbr_etapes(); ++s) {
    for (const tpen_action& action : table_etapes[s].actions) {
      if (action.mon_ident() >= 0 && action.mon_ident() < nbr_outputs()) continue;
      step = s;
      output = action.mon_ident();
      return true;
    }
  }
  return false;
}

bool tpen_fichier::expression_valide(std::string expression) const {
  // A new checker is built on each call. It knows the binary and unary operators, the bracket
  // pairs (), and [], every input name, the constants 1, 0 and tick, and for each step name the
  // variables X, RE and FE followed by that name; step "3" gives X3, RE3 and FE3. The expression
  // is valid when check returns 0.
  expressions_checker checker;
  for (const char* op : {"+", "or", "OR", "*", "and", "AND"}) checker.add_operator(op, 2);
  for (const char* op : {"!", "not", "NOT"}) checker.add_operator(op, 1);
  checker.add_factor("(", ")");
  checker.add_factor("[", "]");
  for (const gt_declaration_variables& d : table_inputs) checker.add_variable(d.nom());
  for (const char* constant : {"1", "0", "tick"}) checker.add_variable(constant);
  for (const tpen_etape& e : table_etapes) {
    checker.add_variable("X" + e.mon_nom());
    checker.add_variable("RE" + e.mon_nom());
    checker.add_variable("FE" + e.mon_nom());
  }
  return checker.check(expression) == 0;
}
