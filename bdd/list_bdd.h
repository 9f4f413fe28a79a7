// Lists of bdd handles: the empty global list and the self-test routine of
// the list templates over bdd.
#ifndef TOVK_BDD_LIST_BDD_H
#define TOVK_BDD_LIST_BDD_H

#include <list>

#include "bdd/bddpp.h"
#include "utils/list_templates.h"

extern std::list<bdd> empty_list_bdd;

// Applies the list templates to a small list of bdd handles of a manager of
// its own, printing the results on std::cerr.
void list_bdd_inutile();

#endif
