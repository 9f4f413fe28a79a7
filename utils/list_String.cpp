/*
 * Defines the empty global list of texts and runs the self-test over "a", "b", "c".
 */
#include "utils/list_String.h"

#include "utils/list_selftest.h"

std::list<std::string> empty_list_String;

void list_String_inutile() { exercise_list_templates<std::string>("std::string", std::string("a"), std::string("b"), std::string("c")); }
