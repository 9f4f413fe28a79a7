/*
 * Defines the empty global int list and runs the self-test over 1, 2, 3.
 */
#include "utils/list_int.h"

#include "utils/list_selftest.h"

std::list<int> empty_list_int;

void list_int_inutile() { exercise_list_templates<int>("int", 1, 2, 3); }
