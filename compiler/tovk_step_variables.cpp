// The encoded chart's translations between step positions and variables of
// the encoding, the action conditions, and the text form of a BDD.
#include <iostream>
#include <iterator>
#include <string>

#include "compiler/tovk_encoded_chart.h"
#include "utils/run_error.h"

namespace {

// An access by step position outside the step table inside the evolution
// rules is an internal fault: two lines that end the run, without the
// message box.
[[noreturn]] void internal_access_error(const char* operation, int j, int step_count)
{
  // The error carries the operation name, the position asked for and the step count, so the
  // message shows which lookup went out of range.
  throw run_error::internal(std::string("ERREUR INTERNE 2 D'ACCES DANS '") + operation + "()'\n" +
                            "acces a l'etape " + std::to_string(j) + " avec seulement " +
                            std::to_string(step_count) + " etapes!");
}

}  // namespace

// ---------------------------------------------------------------------------
// Step variables, found by name: the prefix followed by the step's name.

int tpen_BDD_fichier::ident_garde_RE_etape(int j) const
{
  // The RE guard of step j is the manager variable whose name is "RE" followed by the step's name,
  // looked up by name on every call. A position outside 0..nbr_etapes()-1 ends the run.
  if (j < 0 || j >= nbr_etapes()) internal_access_error("ident_garde_RE_etape", j, nbr_etapes());
  return bdd_manager->Index_var_by_name("RE" + table_etapes[j].mon_nom());
}

int tpen_BDD_fichier::ident_garde_FE_etape(int j) const
{
  if (j < 0 || j >= nbr_etapes()) internal_access_error("ident_garde_FE_etape", j, nbr_etapes());
  return bdd_manager->Index_var_by_name("FE" + table_etapes[j].mon_nom());
}

// Unlike the RE and FE lookups, an out-of-range position here only writes a line on the error
// stream and answers 0, so the caller goes on with variable index 0.
int tpen_BDD_fichier::ident_cond_X_etape(int j) const
{
  if (j < 0 || j >= nbr_etapes()) {
    std::cerr << "ERREUR INTERNE 2 D'ACCES DANS 'ident_cond_X_etape()'" << std::endl;
    return 0;
  }
  return bdd_manager->Index_var_by_name("X" + table_etapes[j].mon_nom());
}

int tpen_BDD_fichier::ident_nongarde_RE_etape(int j) const
{
  if (j < 0 || j >= nbr_etapes())
    internal_access_error("ident_nongarde_RE_etape", j, nbr_etapes());
  std::cerr << " tpen_fichier::ident_nongarde_RE_etape(int ident) arefaire ?" << std::endl;
  return 0;
}

int tpen_BDD_fichier::ident_nongarde_FE_etape(int j) const
{
  if (j < 0 || j >= nbr_etapes())
    internal_access_error("ident_nongarde_FE_etape", j, nbr_etapes());
  std::cerr << "tpen_fichier::ident_nongarde_FE_etape(int ident) a refaire ?" << std::endl;
  return 0;
}

// Every step is scanned and position j is kept when the index of its RE guard is in E. For
// example, if E holds only the index of step 2's RE guard, the result is {2}. Each step costs one
// name lookup.
std::set<int> tpen_BDD_fichier::ens_ident_etape_by_RE(const std::set<int>& E) const
{
  std::set<int> steps;
  for (int j = 0; j < nbr_etapes(); ++j)
    if (E.count(ident_garde_RE_etape(j))) steps.insert(j);
  return steps;
}

// An out-of-range transition gives the empty set. A downstream step outside the step table is
// reported and adds 0 to the set instead of a FE guard index.
std::set<int> tpen_BDD_fichier::ens_ident_FEk_post_transition(int t) const
{
  std::set<int> edges;
  if (t < 0 || t >= nbr_transitions()) return edges;
  for (int s : table_transitions[t].etapes_aval) {
    if (s < 0 || s >= nbr_etapes()) {
      std::cerr << "ERREUR INTERNE 2 D'ACCES DANS 'ens_ident_FEk_post_transition()'"
                << std::endl;
      edges.insert(0);
    } else {
      edges.insert(ident_garde_FE_etape(s));
    }
  }
  return edges;
}

// ---------------------------------------------------------------------------
// Action conditions

bdd tpen_BDD_fichier::bdd_cond_action(int j, int a)
{
  // An out-of-range step or action gives the constant 0 after a message, with no exception.
  if (j < 0 || j >= nbr_etapes()) {
    std::cerr << "PROBLEME DANS L'UTILISATION DE `cond_action()':" << std::endl
              << "IDENT ETAPE " << j << " DEMANDE" << std::endl;
    return bdd_manager->Bdd_zero();
  }
  const std::list<tpen_action>& actions = table_etapes[j].actions;
  if (a < 0 || a >= static_cast<int>(actions.size())) {
    std::cerr << "PROBLEME INTERNE DANS L'UTILISATION DE `cond_action()':" << std::endl
              << "IDENT ACTION " << a << " DEMANDE" << std::endl;
    return bdd_manager->Bdd_zero();
  }
  // std::next walks the action list from its start, so reaching action a takes a steps.
  const std::string text = std::next(actions.begin(), a)->ma_condition();

  // A condition is parsed once and kept with its text: parsing it again
  // would only find the same nodes in the unique table.
  if (conditions_actions.size() < table_etapes.size()) conditions_actions.resize(table_etapes.size());
  // The cache is indexed by step position, then by action position, and grows lazily to the
  // current table sizes.
  std::vector<condition_parsee>& parsed = conditions_actions[j];
  if (parsed.size() < actions.size()) parsed.resize(actions.size());
  // A cached condition is reused only while its text is unchanged. An edited condition text is
  // parsed again and replaces the entry.
  if (parsed[a].condition.node() && parsed[a].texte == text) return parsed[a].condition;

  bool refused = false;
  bdd condition = parse_texte(text, refused);
  // A refused condition ends the compilation with an input error that names the step and the text,
  // and the cache is left untouched.
  if (refused)
    throw run_error::input("ERROR about the step :\"" + table_etapes[j].mon_nom() +
                      "\":\n    action post-condition \"" + text + "\" is unknown ...\n\n" +
                      "  --> break compilation processing ...\n");
  parsed[a].texte = text;
  parsed[a].condition = condition;
  return condition;
}

// ---------------------------------------------------------------------------
// Text of a BDD

std::string tpen_BDD_fichier::bddtoString(bdd f, int mode, const std::string& prefix,
                                          const std::string& suffix) const
{
  bddpp_manager* m = bdd_manager.get();
  // An undefined handle gives the empty string.
  if (f.manager_ref() == nullptr || f.node() == nullptr) return "";
  // Under mode 1 the constants are written as "tick" and "not tick", and otherwise as "1" and "0".
  if (m->Bdd_is_tautology(f, 0)) return mode == 1 ? "not tick" : "0";
  if (m->Bdd_is_tautology(f, 1)) return mode == 1 ? "tick" : "1";

  // x is the name of the top variable, wrapped in the prefix and the suffix.
  const std::string x = prefix + m->Name_var_by_index(m->Bdd_if_index(f)) + suffix;
  const bdd then_part = m->Bdd_then(f);
  const bdd else_part = m->Bdd_else(f);
  // A cofactor is bracketed unless it is a single literal.
  auto operand = [&](const bdd& g) {
    if (m->Bdd_is_var(g) || m->Bdd_is_negvar(g)) return bddtoString(g, mode, prefix, suffix);
    return "(" + bddtoString(g, mode, prefix, suffix) + ")";
  };

  // The text follows the Shannon expansion "x and then or not x and else", leaving out any
  // constant parts. For f = a AND b with a on top, the then-part is b and the else-part is 0. The
  // text becomes "a", then "a and b" because b is a literal and gets no brackets, and the false
  // else-part returns it there.
  if (m->Bdd_is_tautology(then_part, 0)) {
    if (m->Bdd_is_tautology(else_part, 1)) return "not " + x;
    return "not " + x + " and " + operand(else_part);
  }
  std::string text = x;
  // A then-part that is constant 1 adds nothing after x.
  if (!m->Bdd_is_tautology(then_part, 1)) text += " and " + operand(then_part);
  if (m->Bdd_is_tautology(else_part, 0)) return text;
  text += " or not " + x;
  if (!m->Bdd_is_tautology(else_part, 1)) text += " and " + operand(else_part);
  return text;
}
