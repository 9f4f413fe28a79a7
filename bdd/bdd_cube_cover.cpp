// Cubes packed as bit rows, and whether a cube lies within a union of cubes,
// decided on the cubes themselves instead of on the diagram of the union.
//
// A cube q lies within the union of the cubes C when the cubes of C that
// meet q, each without its literals on q's variables, cover every point:
// a tautology of a cube list.  The list is a tautology when it holds the
// cube without literal; when every variable appears in one sign only (a
// unate list) it is not one otherwise; else it is a tautology when both of
// its cofactors on a variable that appears in both signs are.  The split
// takes the variable that most cubes hold.  Past a budget of splits the
// answer comes from the diagram of the union instead (the same answer).
#include <algorithm>
#include <cstdint>
#include <utility>

#include "bdd/bdd_implicants.h"

namespace {

// The most cofactor lists that one containment test builds before it turns
// to the diagram of the union.
const long split_budget = 1L << 14;

class list_tautology {
 public:
  list_tautology(std::size_t words, long budget) : words_(words), budget_(budget) {}

  // 1 or 0; -1 past the budget.
  int run(const std::vector<uint64_t>& rows) {
    const std::size_t stride = 2 * words_;
    const std::size_t count = rows.size() / stride;
    if (count == 0) return 0;
    if (--budget_ < 0) return -1;
    for (std::size_t k = 0; k < count; ++k) {
      const uint64_t* row = rows.data() + k * stride;
      bool empty = true;
      for (std::size_t w = 0; w < stride && empty; ++w) empty = row[w] == 0;
      if (empty) return 1;
    }
    // The variable held by the most cubes among those held in both signs.
    std::vector<uint64_t> positive(words_, 0), negative(words_, 0);
    for (std::size_t k = 0; k < count; ++k) {
      const uint64_t* row = rows.data() + k * stride;
      for (std::size_t w = 0; w < words_; ++w) {
        positive[w] |= row[w];
        negative[w] |= row[words_ + w];
      }
    }
    long best = -1;
    std::size_t best_count = 0;
    for (std::size_t w = 0; w < words_; ++w) {
      for (uint64_t both = positive[w] & negative[w]; both; both &= both - 1) {
        const int bit = __builtin_ctzll(both);
        const uint64_t mask = uint64_t(1) << bit;
        std::size_t held = 0;
        for (std::size_t k = 0; k < count; ++k) {
          const uint64_t* row = rows.data() + k * stride;
          held += ((row[w] | row[words_ + w]) & mask) != 0;
        }
        if (held > best_count) {
          best_count = held;
          best = static_cast<long>(w * 64 + static_cast<std::size_t>(bit));
        }
      }
    }
    if (best < 0) return 0;  // unate, without the cube without literal
    for (const bool side : {true, false}) {
      const int answer = run(cofactor(rows, best, side));
      if (answer != 1) return answer;
    }
    return 1;
  }

 private:
  // The cubes that hold no literal of the variable against `side`, without
  // their literal of it.
  std::vector<uint64_t> cofactor(const std::vector<uint64_t>& rows, long variable, bool side) const {
    const std::size_t stride = 2 * words_;
    const std::size_t w = static_cast<std::size_t>(variable) / 64;
    const uint64_t mask = uint64_t(1) << (variable % 64);
    const std::size_t against = side ? words_ + w : w, with = side ? w : words_ + w;
    std::vector<uint64_t> out;
    out.reserve(rows.size());
    for (std::size_t k = 0; k < rows.size(); k += stride) {
      if (rows[k + against] & mask) continue;
      out.insert(out.end(), rows.begin() + static_cast<long>(k),
                 rows.begin() + static_cast<long>(k + stride));
      out[out.size() - stride + with] &= ~mask;
    }
    return out;
  }

  std::size_t words_;
  long budget_;
};

}  // namespace

bdd_packed_cubes::bdd_packed_cubes(bddpp_manager& m)
    : m_(m), positions_(static_cast<std::size_t>(m.nb_vars)),
      words_(std::max<std::size_t>(1, (positions_ + 63) / 64)) {}

std::size_t bdd_packed_cubes::add(const bdd_cube_literals& cube) {
  const std::size_t k = size();
  rows_.resize(rows_.size() + 2 * words_, 0);
  uint64_t* row = rows_.data() + k * 2 * words_;
  for (std::size_t j = 0; j < positions_; ++j) {
    if (cube[j] == 2) continue;
    row[(cube[j] == 1 ? 0 : words_) + j / 64] |= uint64_t(1) << (j % 64);
  }
  return k;
}

bdd_cube_literals bdd_packed_cubes::literals(std::size_t k) const {
  bdd_cube_literals cube(positions_, 2);
  const uint64_t* r = row(k);
  for (std::size_t j = 0; j < positions_; ++j) {
    const uint64_t mask = uint64_t(1) << (j % 64);
    if (r[j / 64] & mask) cube[j] = 1;
    if (r[words_ + j / 64] & mask) cube[j] = 0;
  }
  return cube;
}

bool bdd_packed_cubes::disjoint(std::size_t a, std::size_t b) const {
  const uint64_t* x = row(a);
  const uint64_t* y = row(b);
  for (std::size_t w = 0; w < words_; ++w)
    if ((x[w] & y[words_ + w]) | (x[words_ + w] & y[w])) return true;
  return false;
}

bool bdd_packed_cubes::same(std::size_t a, std::size_t b) const {
  return std::equal(row(a), row(a) + 2 * words_, row(b));
}

bool bdd_packed_cubes::implies(std::size_t a, std::size_t b) const {
  const uint64_t* x = row(a);
  const uint64_t* y = row(b);
  for (std::size_t w = 0; w < 2 * words_; ++w)
    if (y[w] & ~x[w]) return false;
  return true;
}

bool bdd_packed_cubes::add_consensus(std::size_t a, std::size_t b) {
  int clashes = 0;
  {
    const uint64_t* x = row(a);
    const uint64_t* y = row(b);
    for (std::size_t w = 0; w < words_ && clashes < 2; ++w)
      clashes += __builtin_popcountll((x[w] & y[words_ + w]) | (x[words_ + w] & y[w]));
  }
  if (clashes != 1) return false;
  rows_.resize(rows_.size() + 2 * words_);
  const uint64_t* x = row(a);
  const uint64_t* y = row(b);
  uint64_t* c = rows_.data() + rows_.size() - 2 * words_;
  for (std::size_t w = 0; w < words_; ++w) {
    const uint64_t clash = (x[w] & y[words_ + w]) | (x[words_ + w] & y[w]);
    c[w] = (x[w] | y[w]) & ~clash;
    c[words_ + w] = (x[words_ + w] | y[words_ + w]) & ~clash;
  }
  return true;
}

bool bdd_packed_cubes::covered(std::size_t q, const std::vector<std::size_t>& among) const {
  const std::size_t stride = 2 * words_;
  const uint64_t* cube = row(q);
  std::vector<uint64_t> rows;
  for (std::size_t c : among) {
    if (disjoint(q, c)) continue;
    const uint64_t* r = row(c);
    bool empty = true;
    for (std::size_t w = 0; w < stride; ++w) {
      // q's variables are decided: the literals of c on them agree with q.
      const uint64_t free = r[w] & ~(cube[w % words_] | cube[words_ + w % words_]);
      rows.push_back(free);
      empty = empty && free == 0;
    }
    if (empty) return true;
  }
  const int answer = list_tautology(words_, split_budget).run(rows);
  if (answer >= 0) return answer == 1;
  // Past the budget: the union's diagram, and q's walk down its complement.
  bdd sum = m_.Bdd_zero();
  for (std::size_t c : among)
    if (!disjoint(q, c)) sum = m_.Bdd_or(sum, bdd_cube_of(m_, literals(c)));
  return !bdd_cube_meets(m_, literals(q), m_.Bdd_not(sum));
}
