// The next-state function that the writers print for a state variable.  In
// a source of its own: only the writers need the simplification.
#include "automaton/FBA.h"

// Holds wherever forcing_to_1 holds and, where the two forcing conditions
// do not overlap, nowhere forcing_to_0 holds; elsewhere (situations and
// inputs the search never met) the simplification chooses.
bdd FBA::next_state_function(int i, int level) const
{
  return manager->Bdd_simplify3(forcing_to_1[i], forcing_to_0[i], level);
}
