// Lists of texts: the empty global list and the self-test routine of the list
// templates over std::string.
#ifndef TOVK_UTILS_LIST_STRING_H
#define TOVK_UTILS_LIST_STRING_H

#include <list>
#include <string>

#include "utils/list_templates.h"

extern std::list<std::string> empty_list_String;

// Applies the list templates to small lists of texts and lists of such
// lists, printing the results on std::cerr.
void list_String_inutile();

#endif
