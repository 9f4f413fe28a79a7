// Lists of int: the empty global list and the self-test routine of the list
// templates over int.
#ifndef TOVK_UTILS_LIST_INT_H
#define TOVK_UTILS_LIST_INT_H

#include <list>

#include "utils/list_templates.h"

extern std::list<int> empty_list_int;

// Applies the list templates to small lists of int and lists of such lists,
// printing the results on std::cerr.
void list_int_inutile();

#endif
