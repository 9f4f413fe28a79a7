// Lists of long: the empty global list and the self-test routine of the list
// templates over long.
#ifndef TOVK_UTILS_LIST_LONG_H
#define TOVK_UTILS_LIST_LONG_H

#include <list>

#include "utils/list_templates.h"

extern std::list<long> empty_list_long;

// Applies the list templates to small lists of long and lists of such lists,
// printing the results on std::cerr.
void list_long_inutile();

#endif
