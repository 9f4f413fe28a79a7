// The sets through which the PFI computation decides which transitions fire
// during one instantaneous evolution, the choice of the input literal on
// which it splits the input space, the loaders of known variables into a
// valuation, and the printers of those sets in the chart's own terms.
//
// Notation (f the chart, V the valuation):
//   X      the situation at the start of the evolution (step positions)
//   Xk     the situation reached so far
//   Ecp    edge variables (RE<N>, FE<N> indices) known present; Eca absent
//   Tcf    transitions fired so far; Tcnf transitions that surely do not fire
//   pre(t), post(t)  the steps above and below transition t
//   cond(t)          V.cond(t): 0 true, 1 false, 2 unknown
//
// Every builder walks the transitions in ascending position and returns a
// new set; the arguments are only read.  Each comes in two forms that
// answer alike: over bit sets (steps, transitions and variables by
// position), which the PFI computation uses, and over ordered sets.
#ifndef TOVK_COMPILER_TOVK_PFI_SETS_H
#define TOVK_COMPILER_TOVK_PFI_SETS_H

#include <ostream>
#include <set>
#include <string>

#include "compiler/tovk_index_set.h"
#include "compiler/tovk_valuation.h"

// Tcnf: t with cond(t) = 1; or guarded with pre(t) not within X (or held by
// V.garde); or with a step of pre(t) \ X whose rising edge is in Eca.
std::set<int> cree_Tcnf(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Eca,
                        const valuateur& V);
// Tpf: t with cond(t) = 0 and pre(t) within X or the steps whose rising edge
// is in Ecp; a guarded t needs pre(t) within X.
std::set<int> cree_Tpf(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Ecp,
                       const valuateur& V);
// Tsf: t with cond(t) = 0 and pre(t) within Xk (within X and Xk if guarded).
std::set<int> cree_Tsf(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Xk,
                       const valuateur& V);
// T'k: Tsf less, round after round, the transitions that share an upstream
// step with a transition neither in Tcnf nor still in the set.
std::set<int> cree_Tprimk(tpen_BDD_fichier& f, const std::set<int>& Tsf,
                          const std::set<int>& Tcnf);
// Tk: T'k less the guarded transitions already fired and the transitions
// whose downstream falling edges are not all decided (in Ecp or Eca).
std::set<int> cree_Tk(tpen_BDD_fichier& f, const std::set<int>& Tsf, const std::set<int>& Tcf,
                      const std::set<int>& Tcnf, const std::set<int>& Ecp,
                      const std::set<int>& Eca);
// New present edges: FE of pre(T) and RE of post(T), less Ecp.
std::set<int> cree_delta_Ecp(tpen_BDD_fichier& f, const std::set<int>& Ecp,
                             const std::set<int>& T);
// New absent edges: FE of the steps that only transitions of T leave, RE of
// the steps that only transitions of T enter, less Eca.
std::set<int> cree_delta_Eca(tpen_BDD_fichier& f, const std::set<int>& Eca,
                             const std::set<int>& T);
// The splitting literal: the input part of the last enabled transition whose
// input part is not constant (else of the last undecided one), made a
// literal of its top variable; the constant 0 when there is none.
bdd help_Tpf(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Ecp,
             const std::set<int>& Eca, const std::set<int>& Tcnf, const std::set<int>& Tcf,
             const valuateur& V);

// One round of edge learning of both PFI computations: dEcp from Tpf, Tcnf
// afresh (written to the trace when `explain`), dEca from it; the new edges
// are then loaded into V and added to Ecp and Eca.
void apprend_fronts(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Tpf,
                    std::set<int>& Ecp, std::set<int>& Eca, std::set<int>& Tcnf,
                    std::set<int>& dEcp, std::set<int>& dEca, valuateur& V, bool explain,
                    std::ostream& log);

// The variables of `vars`, in ascending order, become 1 (vrai) or 0 (faux).
void pec_cond_vrai(valuateur& V, const std::set<int>& vars);
void pec_ev_present(valuateur& V, const std::set<int>& vars);
void pec_cond_faux(valuateur& V, const std::set<int>& vars);
void pec_ev_absent(valuateur& V, const std::set<int>& vars);
// X<N> becomes 1 for the steps of X and 0 for every other step.
void pec_etapes_initiales(valuateur& V, tpen_BDD_fichier& f, const std::set<int>& X);

// --- The same over bit sets ------------------------------------------------
// Steps, transitions and edge variables by position.  Where the rules read
// the steps whose rising edge is known present (`entered`, from Ecp) or
// known absent (`unentered`, from Eca), these forms take those step sets,
// which the PFI computation keeps as it learns edges.
namespace pfi_bits {
// The steps whose rising edge RE<N> is in E.
index_set steps_by_RE(tpen_BDD_fichier& f, const index_set& E);
index_set cree_Tcnf(tpen_BDD_fichier& f, const index_set& X, const index_set& unentered,
                    const valuateur& V);
index_set cree_Tpf(tpen_BDD_fichier& f, const index_set& X, const index_set& entered,
                   const valuateur& V);
index_set cree_Tsf(tpen_BDD_fichier& f, const index_set& X, const index_set& Xk,
                   const valuateur& V);
index_set cree_Tprimk(tpen_BDD_fichier& f, const index_set& Tsf, const index_set& Tcnf);
index_set cree_Tk(tpen_BDD_fichier& f, const index_set& Tsf, const index_set& Tcf,
                  const index_set& Tcnf, const index_set& Ecp, const index_set& Eca);
index_set cree_delta_Ecp(tpen_BDD_fichier& f, const index_set& Ecp, const index_set& T);
// Whether cree_delta_Ecp would not be empty.
bool brings_edges(tpen_BDD_fichier& f, const index_set& Ecp, const index_set& T);
// The edges that T leaves absent, known or not: cree_delta_Eca before Eca
// is taken away.
index_set absent_edges(tpen_BDD_fichier& f, const index_set& T);
// absent_edges(f, T) from absent = absent_edges(f, T less added): only the
// steps that the transitions of `added` enter or leave can change.
void absent_edges_added(tpen_BDD_fichier& f, const index_set& T, const index_set& added,
                        index_set& absent);
index_set cree_delta_Eca(tpen_BDD_fichier& f, const index_set& Eca, const index_set& T);
bdd help_Tpf(tpen_BDD_fichier& f, const index_set& X, const index_set& entered,
             const index_set& Tcnf, const index_set& Tcf, const valuateur& V);
void pec_ev_present(valuateur& V, const index_set& vars);
void pec_ev_absent(valuateur& V, const index_set& vars);
void pec_etapes_initiales(valuateur& V, tpen_BDD_fichier& f, const index_set& X);
}  // namespace pfi_bits

// --- Printers of the PFI trace ---------------------------------------------
// "{t1,t5}": the transitions by the number they bear in the chart.
std::string chaine_ens_num_grafcet_trans(tpen_BDD_fichier& f, const std::set<int>& T);
// " soit {t1,t5}"
void affiche_ens_num_grafcet_trans(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& T);
// " soit {X1,X2}": steps by their activity variable.
void affiche_ens_nom_etapes(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& S);
// " soit {RE2,FE1}": BDD variables by name, in index order.
void affiche_ens_nom_event(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& E);
void affiche_ens_nom_cond(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& E);

// Trace lines: the set as bare members ({0,2}), then its " soit {...}" form
// and a line end; the block forms put a line end between the two.
void ligne_etapes(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& S);
void ligne_evenements(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& E);
void ligne_transitions(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& T);
void bloc_etapes(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& S);
void bloc_evenements(std::ostream& os, tpen_BDD_fichier& f, const std::set<int>& E);

#endif
