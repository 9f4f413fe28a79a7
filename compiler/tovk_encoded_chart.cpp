// Construction of the encoded chart: the copy of the parsed chart, the name
// checks, the variables, the receptivities and the assertions; and its
// plain accessors.
#include "compiler/tovk_encoded_chart.h"

#include <algorithm>
#include <iostream>
#include <map>

#include "utils/Stringpp.h"
#include "utils/run_error.h"

namespace {

const char* const break_processing = "\n  --> break compilation processing ...\n";

// The texts that the expression parser gives up on before parsing them: a
// "/" or unbalanced round brackets.  Whatever the parser's error flag says
// about them, they are refused.  An empty text is not: it is the constant 0.
bool refused_before_parsing(const std::string& text)
{
  if (text.empty()) return false;
  return text.find('/') != std::string::npos ||
         std::count(text.begin(), text.end(), '(') != std::count(text.begin(), text.end(), ')');
}

[[noreturn]] void refuse_names(const std::string& what)
{
  throw run_error::input("ERROR: " + what + break_processing);
}

}  // namespace

tpen_BDD_fichier::tpen_BDD_fichier(tpen_fichier* parsed)
{
  copie_fichier(*parsed);
  verifie_noms_entrees_sorties();
  cree_bdd_manager();
  cree_table_bdd_recept();
  cree_table_bdd_assertions();
  cree_index_etapes();
}

tpen_BDD_fichier::~tpen_BDD_fichier()
{
  // The handles give their counts back to nodes that the manager owns, so
  // they go first (the manager is the first member, hence destroyed last).
  conditions_actions.clear();
  table_bdd_recept.clear();
  table_bdd_assertions.clear();
}

// ---------------------------------------------------------------------------
// Construction

// Table by table; the four variable-index sets start empty and are filled by
// the encoding alone.
void tpen_BDD_fichier::copie_fichier(const tpen_fichier& parsed)
{
  nom_module = parsed.mon_nom_module();
  table_assertions = parsed.ma_table_assertions_textuelle();
  table_etapes = parsed.ma_table_etapes();
  table_transitions = parsed.ma_table_transitions();
  table_gardes.assign(table_transitions.size(), 0);
  table_inputs = parsed.ma_table_inputs();
  table_outputs = parsed.ma_table_outputs();
  table_liens = parsed.ma_table_liens();
}

// A name given twice would make the manager hand back the existing variable
// while the encoding counts a new one, so the recorded indices would no
// longer be the manager's: such charts are refused before any variable is
// made.  Steps sharing a name are left to the chart checks; outputs make no
// variable, and outputs of one name share one action of the automaton.
void tpen_BDD_fichier::verifie_noms_entrees_sorties() const
{
  std::map<std::string, std::string> step_of_variable;
  for (const tpen_etape& e : table_etapes)
    for (const char* prefix : {"RE", "FE", "X", "RTL"})
      step_of_variable.emplace(prefix + e.mon_nom(), e.mon_nom());

  std::map<std::string, std::string> input_of_previous;
  for (const gt_declaration_variables& d : table_inputs)
    if (d.typev() == "bool") input_of_previous.emplace(d.nom() + "_pre_", d.nom());

  std::set<std::string> seen;
  for (const gt_declaration_variables& d : table_inputs) {
    const std::string name = d.nom();
    if (!seen.insert(name).second)
      refuse_names("two inputs have the same name :\"" + name + "\"!");
    auto step = step_of_variable.find(name);
    if (step != step_of_variable.end())
      refuse_names("the input :\"" + name + "\" has the name of a variable of the step \"" +
                   step->second + "\"!");
    auto previous = input_of_previous.find(name);
    if (previous != input_of_previous.end())
      refuse_names("the input :\"" + name +
                   "\" has the name of the previous value of the input \"" + previous->second +
                   "\"!");
  }
}

int tpen_BDD_fichier::nouvelle_variable(const std::string& name, int& counter)
{
  bdd_manager->New_var_last(name);
  return counter++;
}

void tpen_BDD_fichier::cree_bdd_manager()
{
  bdd_manager.reset(new bddpp_manager());
  int counter = 0;
  for (const gt_declaration_variables& d : table_inputs) {
    const std::string type_word = d.typev();
    if (type_word == "bool") {
      conditions_externes.insert(nouvelle_variable(d.nom(), counter));
      conditions_internes.insert(nouvelle_variable(d.nom() + "_pre_", counter));
    } else if (type_word == "event") {
      evenements_externes.insert(nouvelle_variable(d.nom(), counter));
    }
  }
  for (const tpen_etape& e : table_etapes) {
    const std::string& n = e.mon_nom();
    const int re = nouvelle_variable("RE" + n, counter);
    evenements_internes.insert(re);
    conditions_internes.insert(re);
    const int fe = nouvelle_variable("FE" + n, counter);
    evenements_internes.insert(fe);
    conditions_internes.insert(fe);
    conditions_internes.insert(nouvelle_variable("X" + n, counter));
    conditions_internes.insert(nouvelle_variable("RTL" + n, counter));
  }
}

bdd tpen_BDD_fichier::parse_texte(const std::string& text, bool& refused)
{
  // A text of blanks only (a side left empty around a ":", for instance) is
  // an empty text, not a name made of a blank.
  refused = false;
  if (text.find_first_not_of(' ') == std::string::npos) return bdd_manager->Bdd_zero();
  int priority = 0;
  int error = 0;
  // The chart's manager writes no node number, so its runs of operands are
  // combined bottom-up.
  bdd result = bdd_manager->Parse_expression(text, &priority, &error, parse_order::bottom_up);
  refused = error != 0 || refused_before_parsing(text);
  return result;
}

void tpen_BDD_fichier::refuse_receptivite(const std::string& text) const
{
  throw run_error::input("ERROR: the receptivity :\"" + text + "\" has an uncorrect syntax!" +
                    break_processing);
}

// One side of a receptivity, or a whole unguarded one.
bdd tpen_BDD_fichier::parse_receptivite(const std::string& text)
{
  bool refused = false;
  bdd result = parse_texte(text, refused);
  if (refused) refuse_receptivite(text);
  return result;
}

void tpen_BDD_fichier::cree_table_bdd_recept()
{
  table_bdd_recept.reserve(table_transitions.size());
  for (std::size_t t = 0; t < table_transitions.size(); ++t) {
    const std::string text = table_transitions[t].ma_receptivite();
    const int colon = find(text, ":");
    if (colon < 0) {
      table_bdd_recept.push_back(contains(text, "=1") ? bdd_manager->Bdd_one()
                                                      : parse_receptivite(text));
      bdd_manager->Bdd_gc_when_grown();
      continue;
    }
    // Guarded: "guard : condition", each side true when it is empty or false.
    table_gardes[t] = 1;
    bdd left = parse_receptivite(my_before(text, colon));
    bdd right = parse_receptivite(my_after(text, colon + 1));
    if (bdd_manager->Bdd_is_tautology(left, 0)) left = bdd_manager->Bdd_one();
    if (bdd_manager->Bdd_is_tautology(right, 0)) right = bdd_manager->Bdd_one();
    table_bdd_recept.push_back(bdd_manager->Bdd_and(left, right));
    bdd_manager->Bdd_gc_when_grown();
  }
}

void tpen_BDD_fichier::cree_table_bdd_assertions()
{
  table_bdd_assertions.reserve(table_assertions.size());
  for (const std::string& text : table_assertions) {
    bool refused = false;
    bdd assertion = parse_texte(text, refused);
    if (refused)
      throw run_error::input("ERROR: the assertion :\"" + text + "\" has an uncorrect syntax!" +
                        break_processing);
    table_bdd_assertions.push_back(assertion);
    bdd_manager->Bdd_gc_when_grown();
  }
}

// The step variables' indices and the literal array, which the translation
// of a search's automaton reads as well.
void tpen_BDD_fichier::cree_index_etapes()
{
  for (const tpen_etape& e : table_etapes) {
    re_of_step.push_back(bdd_manager->Index_var_by_name("RE" + e.mon_nom()));
    fe_of_step.push_back(bdd_manager->Index_var_by_name("FE" + e.mon_nom()));
    x_of_step.push_back(bdd_manager->Index_var_by_name("X" + e.mon_nom()));
  }
  free_literals.assign(static_cast<std::size_t>(nombre_variables()), 2);
}

// The tables behind concurrentes(), FE_post(), ... built from the very
// lookups and queries they stand for.
void tpen_BDD_fichier::cree_structure_evolution() const
{
  auto tables = std::make_unique<evolution_tables>();
  for (int t = 0; t < nbr_transitions(); ++t) {
    tables->competitors.push_back(ens_ident_post_pre_transitions(t));
    tables->fe_post.push_back(ens_ident_FEk_post_transition(t));
  }
  // A receptivity only loses variables as values and contexts are applied,
  // so the transitions reading a variable are found among these.
  tables->readers_of_var.assign(nombre_variables(), std::vector<int>());
  for (int t = 0; t < nbr_transitions(); ++t)
    for (long v : bdd_manager->set_of_index_depend_on(table_bdd_recept[t]))
      if (v >= 0 && v < nombre_variables()) tables->readers_of_var[v].push_back(t);
  const std::set<int> internal = ens_var_internes();
  tables->internal_vars.assign(internal.begin(), internal.end());
  // Steps of one name share their variables, so that the encoding may count
  // more variables than the manager holds: only the manager's are taken.
  for (int v : tables->internal_vars)
    if (v >= 0 && v < nombre_variables())
      tables->internal_support = bdd_support::join(
          tables->internal_support,
          bdd_support::single(bdd_manager->Id_var_by_bdd(bdd_manager->Bdd_var_by_index(v))));
  // The internal variables that a receptivity reads, but for the step
  // activities.
  std::vector<char> activity(static_cast<std::size_t>(nombre_variables()), 0);
  for (int v : x_of_step)
    if (v >= 0 && v < nombre_variables()) activity[static_cast<std::size_t>(v)] = 1;
  tables->reads_inputs_and_activities_only = true;
  for (int v : tables->internal_vars)
    if (v >= 0 && v < nombre_variables() && !activity[static_cast<std::size_t>(v)] &&
        !tables->readers_of_var[v].empty())
      tables->reads_inputs_and_activities_only = false;
  tables->re_owner.assign(nombre_variables(), -1);
  for (int s = 0; s < nbr_etapes(); ++s)
    if (re_of_step[s] >= 0 && re_of_step[s] < nombre_variables())
      tables->re_owner[re_of_step[s]] = s;

  tables->leaving_step.resize(nbr_etapes());
  tables->entering_step.resize(nbr_etapes());
  tables->pre_of_transition.reserve(nbr_transitions());
  tables->post_of_transition.reserve(nbr_transitions());
  for (int t = 0; t < nbr_transitions(); ++t) {
    tables->pre_of_transition.emplace_back(pre_transition(t), 0);
    tables->post_of_transition.emplace_back(post_transition(t), 0);
    for (int s : pre_transition(t))
      if (s >= 0 && s < nbr_etapes()) tables->leaving_step[s].insert(t);
    for (int s : post_transition(t))
      if (s >= 0 && s < nbr_etapes()) tables->entering_step[s].insert(t);
  }
  tables->firing_edges.resize(nbr_transitions());
  for (int t = 0; t < nbr_transitions(); ++t) {
    index_set& edges = tables->firing_edges[t];
    tables->pre_of_transition[t].for_each([&](int s) {
      if (s < nbr_etapes()) edges.insert(fe_of_step[s]);
    });
    tables->post_of_transition[t].for_each([&](int s) {
      if (s < nbr_etapes()) edges.insert(re_of_step[s]);
    });
  }
  evolution_built = std::move(tables);
}

// ---------------------------------------------------------------------------
// Receptivities that show their inputs

// Where r, with every input fixed, would still depend on some internal
// variable, the rules may leave it undecided.  Receptivity r fails to show
// its inputs when, for some set of values known, it depends on an input
// whose part (r with the unknown internal variables quantified) is the
// constant 1.  Fixing fewer internal variables only keeps such a case, so
// none fixed is the worst; and it is enough to look at one input x at a
// time, every other input fixed: r with x false and r with x true, as
// functions of the internal variables, must be equal or one of them 0.
// The step activities are not quantified: every situation fixes them.
bool tpen_BDD_fichier::receptivity_shows_its_inputs(int t) const
{
  if (inputs_shown.empty()) {
    inputs_shown.assign(static_cast<std::size_t>(nbr_transitions()), 2);
    hidden_variables.assign(static_cast<std::size_t>(nombre_variables()), 0);
    for (int v : variables_internes())
      if (v >= 0 && v < nombre_variables()) hidden_variables[static_cast<std::size_t>(v)] = 1;
    for (int v : x_of_step)
      if (v >= 0 && v < nombre_variables()) hidden_variables[static_cast<std::size_t>(v)] = 0;
  }
  char& known = inputs_shown[static_cast<std::size_t>(t)];
  if (known != 2) return known == 1;
  bddpp_manager* m = bdd_manager.get();
  const std::vector<char>& hidden = hidden_variables;
  // Some value of the hidden variables makes f true, for each value of the
  // others.
  auto some_hidden = [&](bdd f) {
    for (long i : m->set_of_index_depend_on(f))
      if (hidden[static_cast<std::size_t>(i)]) f = m->Bdd_exist(f, m->Bdd_var_by_index(i));
    return f;
  };
  const bdd& r = table_bdd_recept[static_cast<std::size_t>(t)];
  known = 1;
  if (m->Bdd_is_tautology(r)) return true;
  // Reading no hidden variable, r is its own input part.
  const std::set<long> read = m->set_of_index_depend_on(r);
  if (std::none_of(read.begin(), read.end(),
                   [&](long i) { return hidden[static_cast<std::size_t>(i)] != 0; }))
    return true;
  for (long x : read) {
    const int v = static_cast<int>(x);
    if (!conditions_externes.count(v) && !evenements_externes.count(v)) continue;
    const bdd input = m->Bdd_var_by_index(x);
    const bdd when_true = m->Bdd_cube_reduce(r, input);
    const bdd when_false = m->Bdd_cube_reduce(r, m->Bdd_not(input));
    const bdd apart = m->Bdd_and(m->Bdd_and(some_hidden(when_true), some_hidden(when_false)),
                                 some_hidden(m->Bdd_xor(when_true, when_false)));
    if (!m->Bdd_is_tautology(apart, 0)) {
      known = 0;
      return false;
    }
  }
  return true;
}

bool tpen_BDD_fichier::receptivities_show_their_inputs() const
{
  if (all_inputs_shown < 0) {
    all_inputs_shown = 1;
    for (int t = 0; t < nbr_transitions() && all_inputs_shown; ++t)
      if (!receptivity_shows_its_inputs(t)) all_inputs_shown = 0;
  }
  return all_inputs_shown == 1;
}

// ---------------------------------------------------------------------------
// Accessors

void tpen_BDD_fichier::force_garde_transitions()
{
  std::fill(table_gardes.begin(), table_gardes.end(), 1);
}

int tpen_BDD_fichier::nombre_variables() const
{
  return static_cast<int>(bdd_manager->nb_vars);
}

bdd tpen_BDD_fichier::bdd_variable(int i) const
{
  return bdd_manager->Bdd_var_by_index(i);
}

bdd tpen_BDD_fichier::bdd_variable(std::string name) const
{
  if (name == "0") return bdd_manager->Bdd_zero();
  if (name == "1") return bdd_manager->Bdd_one();
  return bdd_manager->Bdd_var_by_name(name);
}

std::string tpen_BDD_fichier::nom_variable(int i) const
{
  return bdd_manager->Name_var_by_index(i);
}

std::vector<std::string> tpen_BDD_fichier::assertions_jamais_satisfaites() const
{
  for (std::size_t i = 0; i < table_bdd_assertions.size(); ++i)
    if (bdd_manager->Bdd_is_zero_tautologic(table_bdd_assertions[i]))
      return {table_assertions[i]};
  if (table_bdd_assertions.size() < 2) return {};
  bddpp_manager scratch(bdd_manager.get());
  bdd all = scratch.Bdd_one();
  for (const bdd& assertion : table_bdd_assertions)
    all = scratch.Bdd_and(all, Bdd_isomorphe(&scratch, bdd_manager.get(), assertion));
  if (!scratch.Bdd_is_zero_tautologic(all)) return {};
  return table_assertions;
}

bdd tpen_BDD_fichier::assertion(int i) const
{
  if (i < 0 || i >= static_cast<int>(table_bdd_assertions.size())) return bdd_manager->Bdd_one();
  return table_bdd_assertions[i];
}

bdd tpen_BDD_fichier::bdd_receptivite_transition(int t) const
{
  if (t < 0 || t >= static_cast<int>(table_bdd_recept.size())) {
    std::cerr << "PROBLEME DANS L'UTILISATION DE 'bdd_receptivite_transition()':" << std::endl
              << "IDENT " << t << " DEMANDE" << std::endl;
    return bdd_manager->Bdd_zero();
  }
  return table_bdd_recept[t];
}

std::set<int> tpen_BDD_fichier::etapes_amont_de(const std::set<int>& T) const
{
  std::set<int> steps;
  for (int t : T) steps.insert(pre_transition(t).begin(), pre_transition(t).end());
  return steps;
}

std::set<int> tpen_BDD_fichier::etapes_aval_de(const std::set<int>& T) const
{
  std::set<int> steps;
  for (int t : T) steps.insert(post_transition(t).begin(), post_transition(t).end());
  return steps;
}

const std::vector<int>& tpen_BDD_fichier::transitions_dependant_de(int v) const
{
  static const std::vector<int> none;
  const std::vector<std::vector<int>>& readers_of_var = evolution().readers_of_var;
  if (v < 0 || v >= static_cast<int>(readers_of_var.size())) return none;
  return readers_of_var[v];
}
