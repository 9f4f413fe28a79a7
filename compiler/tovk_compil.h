// The evolution rules of an encoded chart: the PFI computation.
//
// For one situation (a set of active steps), `PFI_symbolique` computes every
// instantaneous evolution that the inputs allow.  It keeps a three-valued
// valuation of the variables and a context (the condition on the inputs
// assumed so far); within a context it fires, round after round, every
// transition that can fire from the situation reached so far, all together
// once each of them is decided, and records which step edges are surely
// present or absent.  A transition that could fire a second time makes the
// evolution an instability cycle.  When nothing can fire and some
// receptivity still reads an input, it splits the context on one input
// literal: the half where the literal holds is queued, the other half is
// continued at once.  Each context that settles yields one evolution;
// together they partition the input space allowed by the assertions.
// A context is split as soon as nothing fires.  Untraced, the computation
// drops a context that reaches a state that another context went through
// before it: from there it would only repeat that one's work later
// (tovk_compil.cpp, "Following"); the evolutions then come one per
// outcome, with the inputs of every context that reaches it (and the join
// of their conditions under the assertions), in the order of the rules.  A caller that needs neither the order of the
// evolutions nor the transitions named by a refusal may ask for them in any
// order (pfi_room::free_order): the input space is then cut wider where the
// outcome cannot depend on the cut, and past a budget of splits the
// outcome of every input is computed at once (tovk_outcomes.h).
//
// What the reachable-situation search uses:
//
//     #include "compiler/tovk_compil.h"
//
//     tpen_BDD_fichier& chart = ...;             // the encoded chart
//     std::set<int> initial;
//     lis_Xtheta(chart, initial);                // the steps of kind IS
//     std::set<int> none;                        // no edge known at the start
//     std::list<trans_instantanee> evolutions;
//     std::set<int> failing;
//     int r = PFI_symbolique(chart, situation, none, none, &evolutions, &failing,
//                            explain_mode, log);
//     // r == 0: one evolution per context, in the order they settled:
//     //   e.situation_initiale, e.situation_finale (step positions),
//     //   e.condition (on the inputs, in chart.man()),
//     //   e.cond_actions[o] (emission condition of output o; 0 for "bool" outputs)
//     // r == 1: instability cycle, r == 2: transitions left undecided;
//     //   `failing` holds the transitions (chaine_ens_num_grafcet_trans names them)
//
//     chart.nombre_variables(), chart.nom_variable(i), chart.man(),
//     chart.bdd_cond_action(step, action)      // for the automaton's variables and actions
//
// Every call writes "PFI_symbolique termine" into the log, and its detailed
// trace when `explain` (and the process-wide explain_mode) is set.
#ifndef TOVK_COMPILER_TOVK_COMPIL_H
#define TOVK_COMPILER_TOVK_COMPIL_H

#include <list>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include "compiler/tovk_encoded_chart.h"
#include "compiler/tovk_evolution.h"
#include "compiler/tovk_pfi_sets.h"
#include "compiler/tovk_valuation.h"

// Every evolution from situation X, given the edge variables known present
// (Ecp) and absent (Eca) at the start.  Clears `evolutions` and `erreurs`
// first.  Returns 0 when every context yielded an evolution; 1 on an
// instability cycle (a transition fired earlier in the context would fire
// again; `erreurs` holds those transitions); 2 when a context settled with
// transitions neither fired nor surely not firing (`erreurs` holds them).
// A cycle ends the call at once, dropping the contexts still queued;
// undecided transitions do not, so that a cycle in a later context is
// reported as such (`erreurs` then names the first context's undecided
// transitions when no context cycles).  The evolutions of the contexts that
// settled stay in `evolutions`.
int PFI_symbolique(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Ecp,
                   const std::set<int>& Eca, std::list<trans_instantanee>* evolutions,
                   std::set<int>* erreurs, bool explain, std::ostream& log);

// The working room of the computation, kept from one call to the next by a
// caller that makes many calls on one chart: the calls then allocate only
// when a situation needs more room than every one before.  It holds BDDs of
// the chart's manager, so it must go before the chart does.
struct pfi_room {
  tpe_contexte queue;  // the contexts set aside
  // The evolutions of the earlier calls, whose list nodes and situation sets
  // the next evolutions reuse.  A caller done with the situations of an
  // evolution may give their sets back to the evolution (the search moves
  // them into the automaton's transitions, then back).
  std::list<trans_instantanee> spare;
  // After a call, the final situation of each evolution, in their order.
  std::vector<index_set> finals;
  // What the computations keep of the chart (see tovk_compil.cpp), made at
  // the first call.
  struct chart_room;
  std::shared_ptr<chart_room> chart;
  // Untraced and no edge known at the start: the evolutions may come in any
  // order, one per context or joined, and a refusal may name the
  // transitions of another context than the rules' first; its kind (a
  // cycle, else undecided transitions) is the rules'.
  bool free_order = false;
  // Untraced: no context of the situation cycles, and the computation may
  // end at the first context left undecided.
  bool stop_at_undecided = false;
};

// The same, working in `room`; the outcome does not depend on what the room
// held before.  The evolutions that `evolutions` held go to the room.
int PFI_symbolique(tpen_BDD_fichier& f, const std::set<int>& X, const std::set<int>& Ecp,
                   const std::set<int>& Eca, std::list<trans_instantanee>* evolutions,
                   std::set<int>* erreurs, bool explain, std::ostream& log, pfi_room& room);

// Untraced, and with assertions that read inputs and step activities only:
// once the contexts of one situation have split this many times, and four
// more for each outcome concluded, the
// outcome of every input is computed at once, and, where the order is
// wanted, the rules are followed only where a context may conclude first
// with an outcome (tovk_compil.cpp, "Following").  The tests set it to 0 so
// that every situation that splits groups.
extern int pfi_splits_before_grouping;
// The situations so grouped so far in the process.
extern long pfi_grouped_situations;
// The times the evolutions joined by outcome did not account for the
// contexts the rules concluded, and the rules ran again in full.  It stays
// 0; the tests check it.
extern long pfi_grouping_mismatches;

// Adds to S the position of every step of kind IS (1), in position order.
void lis_Xtheta(tpen_BDD_fichier& f, std::set<int>& S);

// --- Explicit variant (not used by the compilation) -------------------------

// One evolution from X for one explicit input valuation: W holds the input
// variables that are true (bool inputs that hold, events present), E0 the
// edge variables present at the start.  Returns 0 and sets *final and
// *actions (the event outputs of P actions of the steps entered); 1 on a
// cycle, 2 on undecided transitions, setting *erreurs.  The sets not
// concerned by the outcome are left untouched.
int PFI(tpen_BDD_fichier& f, std::set<int>& X, std::set<int>& E0, std::set<int>& W,
        std::set<int>* final, std::set<int>* actions, std::set<int>* erreurs, bool explain,
        std::ostream& log);

// Tcnf of the explicit variant: A the edges known absent, B edges whose
// presence blocks a transition unless it is in T.
std::set<int> cree_Tcnf_MPI(tpen_BDD_fichier& f, std::set<int>& X, std::set<int>& A,
                            std::set<int>& B, std::set<int>& T, valuateur& V);
// T less the guarded transitions of G.
std::set<int> cree_Tk_MPI(tpen_BDD_fichier& f, std::set<int>& T, std::set<int>& G);
// The cube fixing every variable of B (true when in CB) and then of A (true
// when in CA); the constant 1 when A and B are empty.
bdd inputversbdd(tpen_BDD_fichier& f, std::set<int>& A, std::set<int>& B, std::set<int>& CA,
                 std::set<int>& CB);

#endif
