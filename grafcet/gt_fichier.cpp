// The chart: building it from a parse and reading its items by position.
#include <iostream>
#include <iterator>

#include "grafcet/gt_norm.h"
#include "utils/Stringpp.h"

namespace {

// A query used with a position outside its table: two lines on the error
// stream; the caller then returns its neutral value.
void report_misuse(const char* first_line, const std::string& second_line) {
  std::cerr << first_line << std::endl;
  std::cerr << second_line << std::endl;
}

// Builds the second misuse line: prefix "IDENT " and position 5 give "IDENT 5 DEMANDE".
std::string ident_demande(const char* prefix, int position) {
  return std::string(prefix) + long2S(position) + " DEMANDE";
}

// Copies a parsed list in order, so item i of the list is position i of the table; a null list
// gives an empty table.
template <class T>
std::vector<T> to_table(const std::list<T>* items) {
  if (items == nullptr) return std::vector<T>();
  return std::vector<T>(items->begin(), items->end());
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

tpen_fichier::tpen_fichier() {}

// A null name leaves nom_module empty; null input or output lists give empty tables.
tpen_fichier::tpen_fichier(const std::string* name,
                           const std::list<gt_declaration_variables>* inputs,
                           const std::list<gt_declaration_variables>* outputs)
    : table_inputs(to_table(inputs)), table_outputs(to_table(outputs)) {
  if (name) nom_module = *name;
}

void tpen_fichier::parse_etapes(const std::list<tpen_etape>* steps) {
  table_etapes = to_table(steps);
}

// The order matters. normalise_table_transitions must fill table_transitions before
// normalise_liens_etape_transition indexes it, and the arc checks use table_etapes, so
// parse_etapes has to run first; otherwise every arc fails etape_valide and lands in
// arcs_ignores_. The links are copied last, with no check against the tables.
void tpen_fichier::parse_body(const std::list<tpe_transition>* transitions,
                              const std::list<lien_graphique>* links,
                              const std::list<std::string>* assertions) {
  table_assertions = to_table(assertions);
  normalise_table_transitions(transitions);
  normalise_liens_etape_transition(transitions);
  table_liens = to_table(links);
}

// Rebuilds the table from scratch, keeping the position, grafcet number and receptivity of each
// read transition. The arcs stay empty here and are filled by normalise_liens_etape_transition.
void tpen_fichier::normalise_table_transitions(const std::list<tpe_transition>* transitions) {
  table_transitions.clear();
  if (transitions == nullptr) return;
  for (const tpe_transition& read : *transitions) {
    tpen_transition t;
    t.mon_xpos(read.mon_xpos());
    t.mon_ypos(read.mon_ypos());
    t.mon_numero_grafcet(read.mon_numero());
    t.ma_receptivite(read.ma_receptivite());
    table_transitions.push_back(t);
  }
}

// Position t follows the list order, as in normalise_table_transitions. Each FR entry k becomes
// the arc step k -> t, kept both in the transition's etapes_amont and in the step's
// transitions_aval; each TO entry k becomes the arc t -> k. An entry that names no step is
// recorded instead, flagged true for FR and false for TO. With 3 steps, FR {1, 7} on transition 0
// links step 1 and records {0, true, 7}.
void tpen_fichier::normalise_liens_etape_transition(const std::list<tpe_transition>* transitions) {
  arcs_ignores_.clear();
  if (transitions == nullptr) return;
  int t = 0;
  for (const tpe_transition& read : *transitions) {
    // The table may be shorter than the list when it was not built from it.
    if (!transition_valide(t)) return;
    tpen_transition& transition = table_transitions[t];
    for (int k : read.ma_liste_FR()) {
      if (!etape_valide(k)) {  // no such step: dropped
        arcs_ignores_.push_back({t, true, k});
        continue;
      }
      transition.etapes_amont.insert(k);
      table_etapes[k].transitions_aval.insert(t);
    }
    for (int k : read.ma_liste_TO()) {
      if (!etape_valide(k)) {
        arcs_ignores_.push_back({t, false, k});
        continue;
      }
      transition.etapes_aval.insert(k);
      table_etapes[k].transitions_amont.insert(t);
    }
    ++t;
  }
}

// ---------------------------------------------------------------------------
// Items by position

namespace {

// Declaration i of a table, or null after the misuse message.
const gt_declaration_variables* declaration_at(const std::vector<gt_declaration_variables>& table,
                                               int i, const char* first_line,
                                               const char* second_line) {
  // Returns null after the two misuse lines when i is outside the table; the callers then answer
  // "?".
  if (i < 0 || i >= static_cast<int>(table.size())) {
    report_misuse(first_line, second_line);
    return nullptr;
  }
  return &table[i];
}

}  // namespace

std::string tpen_fichier::nom_input(int i) const {
  const gt_declaration_variables* d = declaration_at(
      table_inputs, i, "PROBLEME DANS L'UTILISATION DE 'nom_input()':", "AUCUNE VARIABLE DE CE TYPE");
  return d ? d->nom() : "?";
}

std::string tpen_fichier::type_input(int i) const {
  const gt_declaration_variables* d = declaration_at(
      table_inputs, i, "PROBLEME DANS L'UTILISATION DE 'type_input()':", "IDENT HORS LIMITE");
  return d ? d->typev() : "?";
}

std::string tpen_fichier::nom_output(int i) const {
  const gt_declaration_variables* d = declaration_at(
      table_outputs, i, "PROBLEME DANS L'UTILISATION DE 'nom_output()':", "IDENT HORS LIMITE");
  return d ? d->nom() : "?";
}

std::string tpen_fichier::type_output(int i) const {
  const gt_declaration_variables* d = declaration_at(
      table_outputs, i, "PROBLEME DANS L'UTILISATION DE 'type_output()':", "IDENT HORS LIMITE");
  return d ? d->typev() : "?";
}

// An out-of-range position gives "" here, while the input and output lookups give "?".
std::string tpen_fichier::nom_etape(int i) const {
  if (!etape_valide(i)) {
    report_misuse("PROBLEME DANS L'UTILISATION DE 'nom_etape()':", ident_demande("IDENT ", i));
    return "";
  }
  return table_etapes[i].mon_nom();
}

int tpen_fichier::num_grafcet_transition(int t) const {
  if (!transition_valide(t)) {
    report_misuse("PROBLEME DANS L'UTILISATION DE 'num_grafcet_transition()':",
                  ident_demande("IDENT ", t));
    return -1;
  }
  return table_transitions[t].mon_numero_grafcet();
}

std::string tpen_fichier::receptivite_transition(int t) const {
  if (!transition_valide(t)) {
    report_misuse("PROBLEME DANS L'UTILISATION DE 'receptivite_transition()':",
                  ident_demande("IDENT ", t));
    return "";
  }
  return table_transitions[t].ma_receptivite();
}

int tpen_fichier::nbr_actions(int s) const {
  if (!etape_valide(s)) {
    report_misuse("PROBLEME DANS L'UTILISATION DE `nbr_actions()':",
                  ident_demande("IDENT ETAPE ", s));
    return 0;
  }
  return static_cast<int>(table_etapes[s].actions.size());
}

int tpen_fichier::ident_output(int s, int k) const {
  const char* first_line = "PROBLEME DANS L'UTILISATION DE `ident_output(int,int)':";
  if (!etape_valide(s)) {
    report_misuse(first_line, ident_demande("IDENT ETAPE ", s));
    return 0;
  }
  // The actions are a list, so std::next walks k nodes to reach action k, whose mon_ident is the
  // output position it holds.
  const std::list<tpen_action>& actions = table_etapes[s].actions;
  if (k < 0 || k >= static_cast<int>(actions.size())) {
    report_misuse(first_line, ident_demande("IDENT ACTION ", k));
    return 0;
  }
  return std::next(actions.begin(), k)->mon_ident();
}

std::string tpen_fichier::cond_action(int s, int k) const {
  if (!etape_valide(s)) {
    report_misuse("PROBLEME DANS L'UTILISATION DE `cond_action()':",
                  ident_demande("IDENT ETAPE ", s));
    return "";
  }
  // An action outside the list reads as the default action, condition "1".
  const std::list<tpen_action>& actions = table_etapes[s].actions;
  if (k < 0 || k >= static_cast<int>(actions.size())) return tpen_action().ma_condition();
  return std::next(actions.begin(), k)->ma_condition();
}

// ---------------------------------------------------------------------------
// Other lookups

std::string tpen_fichier::assertion_textuelle(int i) const {
  // An assertion outside the table reads as "1", with no misuse message, unlike the step and
  // transition queries.
  if (i < 0 || i >= nbr_assertions()) return "1";
  return table_assertions[i];
}

// Searches the steps in order by name; the first step with that name wins, and -1 means none.
int tpen_fichier::ident_etape(const std::string& name) const {
  for (int s = 0; s < nbr_etapes(); ++s)
    if (table_etapes[s].mon_nom() == name) return s;
  return -1;
}

// Compares each output name with the C string. A null name or no match gives -1; a repeated name
// gives its first position.
int tpen_fichier::ident_output(const char* name) const {
  if (name == nullptr) return -1;
  for (int i = 0; i < nbr_outputs(); ++i)
    if (table_outputs[i].nom() == name) return i;
  return -1;
}

// A step is initial when its type is etape_IS, etape_EIS or etape_SEIS; an invalid position is not
// initial and writes no message.
bool tpen_fichier::etape_initiale(int s) const {
  if (!etape_valide(s)) return false;
  const int kind = table_etapes[s].mon_type();
  return kind == etape_IS || kind == etape_EIS || kind == etape_SEIS;
}
