// The default compilation: the breadth-first search of the situations that
// a chart reaches from its initial situation, building the explicit
// automaton.
//
// Each situation found is expanded once, in the order in which it was
// found: the PFI computation gives its instantaneous evolutions, each
// becomes a transition of the automaton, and each final situation not met
// before is queued.  Under explain_mode the search traces its work into the
// log; under show_mode it keeps a progress line on the standard output.
//
// An instability cycle or an undeterminism (or causality violation) found
// by the PFI computation ends the search with an input error (run_error,
// status 1) whose text names the failing transitions; the log has received
// them already, whatever the flags.  A cycle ends the search where it is
// found; an undeterminism is reported once every reachable situation has
// been expanded and none cycles, so that the verdict does not depend on the
// order in which the situations were found.
#ifndef TOVK_COMPILER_TOVK_SEARCH_H
#define TOVK_COMPILER_TOVK_SEARCH_H

#include <ostream>

#include "automaton/FBA.h"
#include "compiler/tovk_compil.h"

// What a search met, for measurements.
struct search_counts {
  long situations = 0;  // reachable situations, the initial one included
  long evolutions = 0;  // instantaneous evolutions, one transition each
};

// The explicit automaton of the chart, new, owned by the caller.
FBA* genere_FBA_symbolique(tpen_BDD_fichier& chart, std::ostream& log);
// The same, filling `counts` when it is not null.
FBA* genere_FBA_symbolique(tpen_BDD_fichier& chart, std::ostream& log, search_counts* counts);

#endif
