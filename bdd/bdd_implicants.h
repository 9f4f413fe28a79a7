// Internal to the BDD engine's sources: implicant lists and covers as
// vectors, without the caller-sized arrays of the public members.
#ifndef TOVK_BDD_BDD_IMPLICANTS_H
#define TOVK_BDD_BDD_IMPLICANTS_H

#include <vector>

#include "bdd/bdd_errors.h"
#include "bdd/bddpp.h"

// The most implicants one collection may hold.
const long bdd_implicant_limit = 1000000;

// The most steps spent on reproducing the order of the ternary tree's walk
// for the prime list; beyond it the order is that of a merge of the
// sub-trees' prime lists (bdd_primes.cpp).
const long bdd_exact_order_work_limit = 1000000;

// The prime implicants of f in the order of Bdd_prime_implicants (a constant
// is its own only entry); past the limit, the limit failure of the ternary
// tree.
std::vector<bdd> bdd_prime_list(bddpp_manager& m, const bdd& f,
                                long exact_order_work_limit = bdd_exact_order_work_limit);

// The same primes in an order of their own (for callers whose result does
// not depend on the order).
std::vector<bdd> bdd_prime_set(bddpp_manager& m, const bdd& f);

// The primes of f split into essential ones (the OR of the others is not f)
// and the others, each list in prime order.
void bdd_essential_split(bddpp_manager& m, const bdd& f, std::vector<bdd>& essential,
                         std::vector<bdd>& other);

// Sets to 0, first to last, each product that the products still kept
// without it cover (the OR of the kept products before it and of every
// product after it equals f); returns the kept ones in order.
std::vector<bdd> bdd_drop_redundant(bddpp_manager& m, const bdd& f, std::vector<bdd>& products);

// The cover of f by `method`, as Bdd_sop fills its array (manager check and
// limit failure included).
std::vector<bdd> bdd_cover(bddpp_manager& m, const bdd& f, int method);

// The limit failure of an implicant collection: an internal error
// (run_error) with its message, which ends the run.
[[noreturn]] void bdd_implicant_limit_failure();

#endif
