// Internal to the BDD engine's sources: the faults that stop an operation.
//
// Each one throws the run's internal error (run_error: its text on the error
// stream, status 1), which reaches the caller; the engine never ends the
// process itself.  The throw happens before the operation changes anything
// it cannot leave as is: nodes it made on the way are complete and filed,
// and every handle keeps its count.  Running out of memory throws
// std::bad_alloc (bdd_map_zeroed_pages).
//
// These functions are kept out of their callers' code (never inlined), so
// that a check on a hot path costs one test and one jump.
#ifndef TOVK_BDD_BDD_ERRORS_H
#define TOVK_BDD_BDD_ERRORS_H

#include <string>

#include "bdd/bddpp.h"

// Throws the internal error with this text (lines separated by "\n", no
// line end after the last).
[[noreturn]] __attribute__((cold, noinline)) void bdd_fault(const std::string& text);

// A handle without node given to `operation`: "ERROR: call
// bddpp_manager::<operation>() with null reference".
[[noreturn]] __attribute__((cold, noinline)) void bdd_null_operand(const char* operation);

// A handle of another manager, or without node, given to `operation`:
// "ERROR in bddpp_manager::<operation>():", then "   bdd : ", the handle
// and ", is not allocated or associated with a bad BDD manager...".
[[noreturn]] __attribute__((cold, noinline)) void bdd_foreign_operand(const char* operation,
                                                                       const bdd& f);

#endif
