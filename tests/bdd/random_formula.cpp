/*
 * Builds random Boolean formulas as lists of steps and computes their truth tables by direct
 * evaluation. make_random_formula lays down one step per variable and the two constants, then
 * appends operator steps whose operands are always earlier steps. formula_truth_table evaluates
 * the last step under every assignment through an evaluator that memoises each step's value per
 * assignment.
 */
#include "random_formula.h"

#include <algorithm>

formula make_random_formula(std::mt19937& rng, int variables, int steps) {
  formula f;
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int v = 0; v < variables; ++v) f.push_back({formula_op::variable, 0, 0, 0, v, {}});
  f.push_back({formula_op::constant, 0, 0, 0, 0, {}});
  f.push_back({formula_op::constant, 0, 0, 0, 1, {}});
  for (int s = 0; s < steps; ++s) {
    // n is at least 2 because of the constants. For example, with n = 10 the recent branch picks
    // 0..5, giving steps 9 down to 4.
    int n = static_cast<int>(f.size());
    // Mostly recent steps, so that formulas grow deep.
    auto operand = [&]() { return pick(3) == 0 ? pick(n) : n - 1 - pick(std::min(n, 6)); };
    // 2 + pick(11) spans negation (2) to rename (12), so random steps are never variables or
    // constants. All three operands are drawn even when the op uses fewer of them.
    formula_step step{static_cast<formula_op>(2 + pick(11)), operand(), operand(), operand(),
                      pick(variables), {}};
    if (step.op == formula_op::rename)
      for (int v = 0; v < variables; ++v) step.map.push_back(pick(variables));
    f.push_back(step);
  }
  return f;
}

namespace {

unsigned long with_bit(unsigned long assignment, int position, bool value) {
  // For example, with_bit(0b101, 1, true) gives 0b111.
  return value ? assignment | (1ul << position) : assignment & ~(1ul << position);
}

// The value of each step under each assignment, memoised: compose and rename
// evaluate their operand under other assignments.
class evaluator {
 public:
  // One memo entry per step and assignment; -1 marks a value not yet computed.
  evaluator(const formula& f, int variables)
      : f_(f), assignments_(1ul << variables), memo_(f.size() * assignments_, -1) {}

  bool value_of(std::size_t k, unsigned long x) {
    signed char& known = memo_[k * assignments_ + x];
    if (known < 0) known = compute(k, x) ? 1 : 0;
    return known == 1;
  }

 private:
  bool compute(std::size_t k, unsigned long x) {
    const formula_step& s = f_[k];
    switch (s.op) {
      case formula_op::variable: return (x >> s.value) & 1u;
      case formula_op::constant: return s.value != 0;
      case formula_op::negation: return !value_of(s.a, x);
      case formula_op::conjunction: return value_of(s.a, x) && value_of(s.b, x);
      case formula_op::disjunction: return value_of(s.a, x) || value_of(s.b, x);
      case formula_op::exclusive_or: return value_of(s.a, x) != value_of(s.b, x);
      case formula_op::equivalence: return value_of(s.a, x) == value_of(s.b, x);
      case formula_op::implication: return !value_of(s.a, x) || value_of(s.b, x);
      case formula_op::nand_op: return !(value_of(s.a, x) && value_of(s.b, x));
      case formula_op::nor_op: return !(value_of(s.a, x) || value_of(s.b, x));
      case formula_op::if_then_else: return value_of(s.a, x) ? value_of(s.b, x) : value_of(s.c, x);
      // b is evaluated under x, and its value replaces bit `value` before a is evaluated.
      case formula_op::compose: return value_of(s.a, with_bit(x, s.value, value_of(s.b, x)));
      case formula_op::rename: {
        unsigned long renamed = 0;
        // Bit i of the new assignment is bit map[i] of x. For example, map {1, 0} turns x = 0b01
        // into 0b10.
        for (std::size_t i = 0; i < s.map.size(); ++i)
          renamed = with_bit(renamed, static_cast<int>(i), (x >> s.map[i]) & 1u);
        return value_of(s.a, renamed);
      }
    }
    return false;
  }

  const formula& f_;
  unsigned long assignments_;
  std::vector<signed char> memo_;
};

}  // namespace

std::vector<bool> formula_truth_table(const formula& f, int variables) {
  evaluator e(f, variables);
  std::vector<bool> table(1ul << variables);
  for (unsigned long x = 0; x < table.size(); ++x) table[x] = e.value_of(f.size() - 1, x);
  return table;
}
