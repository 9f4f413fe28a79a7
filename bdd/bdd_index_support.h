// The support of a function as variable positions, found by one walk of its
// graph with a visited set of its own: nothing is kept on the nodes, so the
// cost is the size of the function's graph, whatever the number of
// variables of the manager.
#ifndef TOVK_BDD_BDD_INDEX_SUPPORT_H
#define TOVK_BDD_BDD_INDEX_SUPPORT_H

#include <set>

#include "bdd/bddpp.h"

// The positions of the variables tested in f's graph: what
// m.set_of_index_depend_on(f) answers, with the same warning for a handle of
// another manager or without node (and then the empty set).
std::set<long> Bdd_walk_index_support(bddpp_manager& m, const bdd& f);

#endif
