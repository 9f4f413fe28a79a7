// Internal to the BDD engine's sources: implicant lists and covers as
// vectors, without the caller-sized arrays of the public members.
#ifndef TOVK_BDD_BDD_IMPLICANTS_H
#define TOVK_BDD_BDD_IMPLICANTS_H

#include <cstdint>
#include <functional>
#include <memory>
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


// Sets to 0, first to last, each product that the products still kept
// without it cover (the OR of the kept products before it and of every
// product after it equals f); returns the kept ones in order.  The products
// are cubes (or the constant 0) whose OR is f.
std::vector<bdd> bdd_drop_redundant(bddpp_manager& m, const bdd& f, std::vector<bdd>& products);

// The failure of a cover asked of another manager's function.
void bdd_check_cover_operand(bddpp_manager& m, const bdd& f);

// The cover of f by `method`, as Bdd_sop fills its array (manager check and
// limit failure included).
std::vector<bdd> bdd_cover(bddpp_manager& m, const bdd& f, int method);

// A cube as a literal array by position: 1 positive, 0 negated, 2 absent.
typedef std::vector<signed char> bdd_cube_literals;

// Whether the cube meets d (some path of d to 1 agrees with it).
bool bdd_cube_meets(const bddpp_manager& m, const bdd_cube_literals& cube, const bdd& d);
bool bdd_cube_meets_node(const bddpp_manager& m, const bdd_cube_literals& cube, bdd_node* node,
                         int link);

// Receives the cubes of a cover one by one; the array is valid during the
// call only.
typedef std::function<void(const bdd_cube_literals&)> bdd_cube_sink;

// The cubes of f's method-0 cover, in cover order, without the product
// limit: none for the constant 0, one without literal for the constant 1.
// No node is created.
void bdd_for_each_disjoint_cube(bddpp_manager& m, const bdd& f, const bdd_cube_sink& sink);

// The products of the cover of f by `method`, in cover order, as Bdd_sop
// gives them (manager check and limit failure included), f not a constant.
void bdd_for_each_cover_cube(bddpp_manager& m, const bdd& f, int method,
                             const bdd_cube_sink& sink);

// Widens the cubes, whose OR is a function g, as Bdd_simplify widens g
// against d: for each variable of `ids` in turn, its literal goes from every
// cube when all the cubes stay disjoint from d.  When g meets d, nothing
// goes and the answer is false.  No node is created.
bool bdd_widen_cubes(bddpp_manager& m, std::vector<bdd_cube_literals>& cubes, const bdd& d,
                     const std::vector<long>& ids);

// The ids of f's variables, in ascending order, by a walk of its nodes
// (the supports of the nodes are neither computed nor kept).
std::vector<long> bdd_walked_support(bddpp_manager& m, const bdd& f);

class bdd_numbered_function;

// Widenings of cubes against one function d, as bdd_widen_cubes, with d's
// nodes numbered once for all of them.
class bdd_widening {
 public:
  bdd_widening(bddpp_manager& m, const bdd& d);
  ~bdd_widening();
  bdd_widening(const bdd_widening&) = delete;
  bdd_widening& operator=(const bdd_widening&) = delete;

  bool widen(std::vector<bdd_cube_literals>& cubes, const std::vector<long>& ids);

 private:
  bddpp_manager& m_;
  bdd d_;
  std::unique_ptr<bdd_numbered_function> numbered_;
};

// The literals of a cube that is not the constant 0, and back.
bdd_cube_literals bdd_literals_of_cube(bddpp_manager& m, const bdd& cube);
bdd bdd_cube_of(bddpp_manager& m, const bdd_cube_literals& literals);

// The cubes of f's paths to 1, then side first; false when there are more
// than `limit` of them.
bool bdd_path_cubes(bddpp_manager& m, const bdd& f, std::size_t limit,
                    std::vector<bdd_cube_literals>& cubes);

// The prime implicants of f, in an order of their own, from the cubes of its
// paths; false when f has more than `limit` paths or primes.
bool bdd_primes_of_few_cubes(bddpp_manager& m, const bdd& f, std::size_t limit,
                             std::vector<bdd_cube_literals>& primes);

// Cubes over the manager's positions packed as bit rows (the positive
// literals, then the negative ones), for the covers' decisions on cube
// lists.
class bdd_packed_cubes {
 public:
  explicit bdd_packed_cubes(bddpp_manager& m);

  // Adds a cube (not the constant 0) at the end; its index.
  std::size_t add(const bdd_cube_literals& cube);
  std::size_t size() const { return rows_.size() / (2 * words_); }
  bdd_cube_literals literals(std::size_t k) const;

  // Whether cubes a and b clash on some variable (their AND is 0).
  bool disjoint(std::size_t a, std::size_t b) const;
  bool same(std::size_t a, std::size_t b) const;
  // Whether cube a implies cube b (every literal of b is in a).
  bool implies(std::size_t a, std::size_t b) const;
  // When a and b clash on exactly one variable, adds their consensus (the
  // literals of both but that variable's) at the end: true.
  bool add_consensus(std::size_t a, std::size_t b);
  void pop_back() { rows_.resize(rows_.size() - 2 * words_); }
  // Whether cube q lies within the union of the cubes `among`.
  bool covered(std::size_t q, const std::vector<std::size_t>& among) const;

 private:
  const uint64_t* row(std::size_t k) const { return rows_.data() + k * 2 * words_; }

  bddpp_manager& m_;
  std::size_t positions_;
  std::size_t words_;
  std::vector<uint64_t> rows_;
};

// The primes of f split into essential ones (the OR of the others is not f)
// and the others, each list in prime order.
void bdd_essential_split(bddpp_manager& m, const bdd& f, std::vector<bdd>& essential,
                         std::vector<bdd>& other);
// The same split of the primes of a function that is not a constant, given
// as packed cubes: their indices.
void bdd_essential_split(const bdd_packed_cubes& primes, std::vector<std::size_t>& essential,
                         std::vector<std::size_t>& other);

// The limit failure of an implicant collection: an internal error
// (run_error) with its message, which ends the run.
[[noreturn]] void bdd_implicant_limit_failure();

#endif
