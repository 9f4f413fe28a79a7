// The chart together with its encoding in binary decision diagrams.
//
// `tpen_BDD_fichier` is a deep copy of a parsed chart that adds one BDD
// manager holding every Boolean variable of the chart, one BDD per
// receptivity, one per assertion and one guard flag per transition.
//
// The variables are created in a fixed order, so that a variable's index is
// its rank of creation:
//   1. per input, in declaration order: "bool" -> the input, then
//      <input>_pre_ (its previous value); "event" -> the input; any other
//      type word -> nothing;
//   2. per step N, in step order: RE<N>, FE<N>, X<N>, RTL<N>.
// Inputs a (bool), go (event), b (bool) and steps 1, 2 give, at indices 0 to
// 12: a, a_pre_, go, b, b_pre_, RE1, FE1, X1, RTL1, RE2, FE2, X2, RTL2.
//
// Receptivity texts:
//   - without ":": "=1" anywhere makes the constant 1, else the whole text is
//     parsed; the transition is not guarded;
//   - with ":": the transition is guarded; the text before the first ":" and
//     the text after it are parsed apart, a side equal to the constant 0 is
//     taken as 1, and the receptivity is their conjunction.
// An empty text, or one of blanks only, is the constant 0.  A text the
// expression parser refuses (a syntax error, an unknown name, a "/",
// unbalanced brackets) ends the run with status 1, as do input and output
// names that would make the encoding ambiguous (see the constructor).
//
// The encoded chart owns its manager; every BDD of the chart, and of the
// valuations and evolutions built from it, belongs to that manager and must
// be released before the chart.
#ifndef TOVK_COMPILER_TOVK_ENCODED_CHART_H
#define TOVK_COMPILER_TOVK_ENCODED_CHART_H

#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "bdd/bddpp.h"
#include "compiler/tovk_index_set.h"
#include "grafcet/gt_norm.h"

class tpen_BDD_fichier : public tpen_fichier {
 public:
  // Copies the parsed chart (which is only read), creates the variables,
  // then encodes the receptivities and the assertions.  Throws an input
  // error (run_error, status 1) with an "ERROR: ..." message on a text that does not parse
  // or on colliding names: two inputs of one name, or an
  // input named like a variable of the encoding (X, RE, FE or RTL followed
  // by a step's name, or the previous value <input>_pre_ of a bool input).
  explicit tpen_BDD_fichier(tpen_fichier* parsed);
  // Releases every BDD of the chart, then the manager.
  ~tpen_BDD_fichier();

  // --- Guards, variables, receptivities, assertions -----------------------
  // Every transition becomes guarded (option -step).
  void force_garde_transitions();
  // The guard flag of t; 0 for t outside the transition table.
  int transition_gardee(int t) const
  {
    return t >= 0 && t < static_cast<int>(table_gardes.size()) ? table_gardes[t] : 0;
  }
  int nombre_variables() const;
  bddpp_manager* man() const { return bdd_manager.get(); }
  // The plain variable at index i (the manager's range message outside).
  bdd bdd_variable(int i) const;
  // "0" and "1" are the constants; any other name its variable, or the
  // constant 0 for an unknown name.
  bdd bdd_variable(std::string name) const;
  std::string nom_variable(int i) const;
  // Assertion i; the constant 1 outside the assertion table.
  bdd assertion(int i) const;
  const std::vector<bdd>& ma_table_assertions() const { return table_bdd_assertions; }
  // When no input satisfies the assertions together, the texts to blame:
  // the first assertion that is the constant 0 by itself, or else every
  // assertion.  Empty when some input satisfies them all.  The conjunction
  // is computed in a scratch manager, so the chart's manager gains no node.
  std::vector<std::string> assertions_jamais_satisfaites() const;
  // The receptivity of t; two misuse lines and the constant 0 outside.
  bdd bdd_receptivite_transition(int t) const;

  // --- Step variables (by step position) ----------------------------------
  // Index of RE<N> / FE<N>: outside the step table, an internal error
  // (run_error) with the internal-access message.
  int ident_garde_RE_etape(int j) const;
  int ident_garde_FE_etape(int j) const;
  // Index of X<N>: outside the step table, a message and 0.
  int ident_cond_X_etape(int j) const;
  // Stubs kept for compatibility: a line on the error stream, then 0.
  int ident_nongarde_RE_etape(int j) const;
  int ident_nongarde_FE_etape(int j) const;
  // The positions of the steps whose RE<N> index is in E.
  std::set<int> ens_ident_etape_by_RE(const std::set<int>& E) const;
  // The FE<N> indices of the steps below transition t.
  std::set<int> ens_ident_FEk_post_transition(int t) const;
  // The condition of action a (0-based) of step j, parsed in the manager; a
  // condition that does not parse ends the run with status 1.
  bdd bdd_cond_action(int j, int a);

  // --- Text of a BDD ------------------------------------------------------
  // f as a Boolean expression over the variable names (Shannon expansion on
  // each node's top variable).  Mode 1 writes the constants "tick" and
  // "not tick", any other mode "1" and "0"; each name is written between
  // prefix and suffix.  A handle without node gives "".
  std::string bddtoString(bdd f, int mode, const std::string& prefix,
                          const std::string& suffix) const;

  // --- Precomputed structure for the evolution rules ------------------------
  // These answer exactly as the lookups above and the chart's set queries,
  // from tables built once: the steps and transitions of an encoded chart
  // never change after construction.  Positions must be valid.  But for the
  // step variables' indices and the literal array, the tables are built on
  // first demand: a compilation that never searches (the equational mode)
  // does without them.
  int re_index(int s) const { return re_of_step[s]; }
  int fe_index(int s) const { return fe_of_step[s]; }
  int x_index(int s) const { return x_of_step[s]; }
  const std::set<int>& pre_transition(int t) const { return table_transitions[t].etapes_amont; }
  const std::set<int>& post_transition(int t) const { return table_transitions[t].etapes_aval; }
  // ens_ident_pre_ens_transitions(T) and ens_ident_post_ens_transitions(T).
  std::set<int> etapes_amont_de(const std::set<int>& T) const;
  std::set<int> etapes_aval_de(const std::set<int>& T) const;
  // ens_ident_post_pre_transitions(t).
  const std::set<int>& concurrentes(int t) const { return evolution().competitors[t]; }
  // ens_ident_FEk_post_transition(t).
  const std::set<int>& FE_post(int t) const { return evolution().fe_post[t]; }
  // The transitions whose receptivity depends on variable v, ascending.
  const std::vector<int>& transitions_dependant_de(int v) const;
  // ens_var_internes(), ascending.
  const std::vector<int>& variables_internes() const { return evolution().internal_vars; }
  // The same variables as the engine's support of their ids, to be met with
  // the support of a function.
  const bdd_support& support_interne() const { return evolution().internal_support; }
  // Whether the receptivities read the inputs and the step activities
  // (X<N>) only: no previous value (<input>_pre_), no edge (RE<N>, FE<N>)
  // and no RTL<N>.  Each receptivity then has one value for the whole of a
  // reaction, fixed by the inputs and the situation it starts from.
  bool reads_inputs_and_activities_only() const
  {
    return evolution().reads_inputs_and_activities_only;
  }
  // Whether receptivity t shows its inputs: whatever the edges, previous
  // values and RTL<N> known, and the inputs known, it depends on an input
  // only while its input part (bdd_entrees) is not constant, so that the
  // rules split on that input before they leave it undecided.  "a and not
  // RE2", "(a or b) and FE1", "a and not a_pre_" and every receptivity that
  // reads inputs and step activities only show their inputs; "a_pre_ or b"
  // does not (its input part is 1, yet it depends on b while a_pre_ is
  // unknown), nor does "RE2 or not a".  The step activities count as known:
  // a situation gives them all.  Built on first demand, in the chart's
  // manager.
  bool receptivity_shows_its_inputs(int t) const;
  // Whether every receptivity shows its inputs (see tovk_compil.cpp,
  // "Cutting"): each input of a situation then reaches the same outcome
  // however the rules cut the input space.
  bool receptivities_show_their_inputs() const;
  // The same links as bit sets: the steps above and below transition t, and
  // the transitions that have step s upstream (leave it) or downstream
  // (enter it).
  const index_set& pre_bits(int t) const { return evolution().pre_of_transition[t]; }
  const index_set& post_bits(int t) const { return evolution().post_of_transition[t]; }
  const index_set& leaving_bits(int s) const { return evolution().leaving_step[s]; }
  const index_set& entering_bits(int s) const { return evolution().entering_step[s]; }
  // The edge variables that transition t makes present when it fires: the
  // falling edges of its upstream steps and the rising edges of its
  // downstream steps.
  const index_set& edges_of_firing(int t) const { return evolution().firing_edges[t]; }
  // A literal array (one entry per variable position) with every entry at
  // 2, for the restrictions by one literal: a caller sets one entry and puts
  // it back to 2 before it returns.
  int* litteraux_libres() const { return free_literals.data(); }
  // The step whose RE<N> is variable v, or -1.
  int step_of_re(int v) const
  {
    const std::vector<int>& re_owner = evolution().re_owner;
    return v >= 0 && v < static_cast<int>(re_owner.size()) ? re_owner[v] : -1;
  }

  // The four variable-index sets filled by the encoding: bool inputs, event
  // inputs, internal conditions (previous values and every step variable),
  // internal events (RE<N>, FE<N>).
  const std::set<int>& ens_conditions_externes() const { return conditions_externes; }
  const std::set<int>& ens_evenements_externes() const { return evenements_externes; }
  const std::set<int>& ens_conditions_internes() const { return conditions_internes; }
  const std::set<int>& ens_evenements_internes() const { return evenements_internes; }

 private:
  // Construction steps, in this order.
  void copie_fichier(const tpen_fichier& parsed);
  void verifie_noms_entrees_sorties() const;
  void cree_bdd_manager();
  void cree_table_bdd_recept();
  void cree_table_bdd_assertions();
  void cree_index_etapes();

  // One creation call of the encoding: the variable and its recorded index.
  int nouvelle_variable(const std::string& name, int& counter);
  // Parses a text; `refused` tells whether the parser refused it.
  bdd parse_texte(const std::string& text, bool& refused);
  bdd parse_receptivite(const std::string& text);
  [[noreturn]] void refuse_receptivite(const std::string& text) const;

  std::unique_ptr<bddpp_manager> bdd_manager;  // destroyed after every table below
  std::vector<bdd> table_bdd_assertions;       // one per assertion; empty without
  std::vector<bdd> table_bdd_recept;           // one per transition
  std::vector<int32_t> table_gardes;           // one per transition: 1 guarded

  // The parsed action conditions, by step and action, with their text.
  struct condition_parsee {
    std::string texte;
    bdd condition;
  };
  std::vector<std::vector<condition_parsee>> conditions_actions;

  std::vector<int> re_of_step, fe_of_step, x_of_step;
  mutable std::vector<int> free_literals;

  // The tables of the evolution rules behind concurrentes() ... step_of_re(),
  // built by cree_structure_evolution() on first demand.  Each bit set has
  // room for its members only: sized by the step, transition or variable
  // count, they would take memory quadratic in the chart.
  struct evolution_tables {
    std::vector<std::set<int>> competitors;
    std::vector<std::set<int>> fe_post;
    std::vector<std::vector<int>> readers_of_var;
    std::vector<int> internal_vars;
    bdd_support internal_support;
    bool reads_inputs_and_activities_only = true;
    std::vector<int> re_owner;
    std::vector<index_set> pre_of_transition, post_of_transition;
    std::vector<index_set> leaving_step, entering_step;
    std::vector<index_set> firing_edges;
  };
  const evolution_tables& evolution() const
  {
    if (!evolution_built) cree_structure_evolution();
    return *evolution_built;
  }
  void cree_structure_evolution() const;
  mutable std::unique_ptr<evolution_tables> evolution_built;
  // By transition: 1 when its receptivity shows its inputs, 0 when not;
  // empty until asked.  By variable, with it: 1 for the internal variables
  // but the step activities, which the receptivity's input part quantifies.
  mutable std::vector<char> inputs_shown, hidden_variables;
  // Whether every receptivity shows its inputs: -1 until asked.
  mutable int all_inputs_shown = -1;
};

#endif
