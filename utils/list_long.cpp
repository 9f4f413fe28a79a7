/*
 * Defines the empty global long list and runs the self-test over 10, 20, 30.
 */
#include "utils/list_long.h"

#include "utils/list_selftest.h"

std::list<long> empty_list_long;

void list_long_inutile() { exercise_list_templates<long>("long", 10L, 20L, 30L); }
