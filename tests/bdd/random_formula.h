// Random Boolean formulas over variables numbered by position, described
// without any BDD type, so that this system's engine and BuDDy can both build
// them (BuDDy's header and ours cannot meet in one translation unit).
#ifndef TOVK_TESTS_BDD_RANDOM_FORMULA_H
#define TOVK_TESTS_BDD_RANDOM_FORMULA_H

#include <random>
#include <vector>

enum class formula_op {
  variable,      // the variable at position `value`
  constant,      // 0 or 1 (`value`)
  negation,      // not a
  conjunction,   // a and b
  disjunction,   // a or b
  exclusive_or,  // a xor b
  equivalence,   // a xnor b
  implication,   // a implies b
  nand_op,       // not (a and b)
  nor_op,        // not (a or b)
  if_then_else,  // a ? b : c
  compose,       // a with the variable at position `value` replaced by b
  rename,        // a with the variable at position i replaced by the one at map[i]
};

struct formula_step {
  formula_op op;
  int a, b, c;  // earlier steps
  int value;
  std::vector<long> map;  // rename: one entry per position
};

// The steps in order; each operand is an earlier step; the last is the
// result.
typedef std::vector<formula_step> formula;

formula make_random_formula(std::mt19937& rng, int variables, int steps);

// Bit k of the result is the value of the formula under assignment k (bit i
// of k is the variable at position i).
std::vector<bool> formula_truth_table(const formula& f, int variables);

#endif
