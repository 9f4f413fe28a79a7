// The BuDDy side of the oracle test, behind an interface that names no BDD
// type (BuDDy's header and ours cannot meet in one translation unit).
#ifndef TOVK_TESTS_BDD_BUDDY_SIDE_H
#define TOVK_TESTS_BDD_BUDDY_SIDE_H

#include <vector>

#include "random_formula.h"

// Starts and stops BuDDy with `variables` variables.
void buddy_start(int variables);
void buddy_stop();

// The truth table of the formula built with BuDDy (bit k: assignment k, bit
// i of k being the variable at level i).
std::vector<bool> buddy_truth_table(const formula& f, int variables);

#endif
