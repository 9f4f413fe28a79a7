// Restriction by a cube and under an assertion, quantification of one
// variable, simplification against a function to stay disjoint from, the
// depth cut, and one satisfying cube.
#include <algorithm>
#include <iostream>
#include <utility>
#include <vector>

#include "bdd/bdd_errors.h"
#include "bdd/bdd_implicants.h"
#include "bdd/bdd_memo.h"
#include "bdd/bdd_pair_memo.h"

namespace {

[[noreturn]] void null_function_node() {
  bdd_fault("Error in Bdd_cube_reduce(): bdd has a Null pointer!");
}

// f with the variables valued in a literal array (1 or 0 by position)
// fixed; variables at 2 stay.  Then side first; the memo keeps the result of
// each node taken with the link +1 (the other link gives the same node, the
// unique table storing a regular then edge).
class cube_restriction {
 public:
  cube_restriction(bddpp_manager& m, const int* literals) : m_(m), literals_(literals), memo_(m) {}

  bdd_node* run(int l, bdd_node* f, int& link) {
    if (!f) null_function_node();
    link = l;
    if (f == m_.one_node) return f;
    long position = f->var_index();
    int value = literals_[position];
    if (value == 1) return run(l, f->then_node, link);
    if (value != 2) return run(l * f->else_link_type, f->else_node, link);
    if (const auto* known = memo_.find(f, 1)) {
      link = l * known->second;
      return known->first;
    }
    int then_link = 1, else_link = 1;
    bdd_node* then_part = run(1, f->then_node, then_link);
    bdd_node* else_part = run(f->else_link_type, f->else_node, else_link);
    int result_link = then_link;
    bdd_node* result = then_part;
    if (then_part != else_part || then_link != else_link) {
      result_link = 1;
      result = m_.Find_or_create_bdd_node(position, then_link, else_link, then_part, else_part,
                                          result_link);
    }
    memo_.store(f, 1, std::make_pair(result, result_link));
    link = l * result_link;
    return result;
  }

 private:
  bddpp_manager& m_;
  const int* literals_;
  bdd_walk_memo<std::pair<bdd_node*, int>> memo_;
};

// The restrict generalised cofactor (Coudert and Madre) of f by a care set
// c that is not the constant 0: a function that agrees with f wherever c
// holds and depends only on variables of f.  Where c tests a variable that
// f does not, c is replaced by its existential abstraction on it; where
// c forbids one side of f's variable, f is replaced by its other side.
class care_restriction {
 public:
  explicit care_restriction(bddpp_manager& m) : m_(m), memo_(m) {}

  bdd run(const bdd& f, const bdd& c) {
    if (m_.Bdd_is_tautology(f) || m_.Bdd_is_one_tautologic(c)) return f;
    if (const bdd* known = memo_.find(f, c)) return *known;
    bdd result = step(f, c);
    memo_.store(f, c, result);
    return result;
  }

 private:
  bdd step(const bdd& f, const bdd& c) {
    long i = f.node()->var_index(), j = c.node()->var_index();
    if (j < i) return run(f, m_.Bdd_or(m_.Bdd_then(c), m_.Bdd_else(c)));
    bdd c_then = i == j ? m_.Bdd_then(c) : c;
    bdd c_else = i == j ? m_.Bdd_else(c) : c;
    if (m_.Bdd_is_zero_tautologic(c_then)) return run(m_.Bdd_else(f), c_else);
    if (m_.Bdd_is_zero_tautologic(c_else)) return run(m_.Bdd_then(f), c_then);
    bdd then_part = run(m_.Bdd_then(f), c_then);
    bdd else_part = run(m_.Bdd_else(f), c_else);
    if (then_part == else_part) return then_part;
    int link = 1;
    bdd_node* node = m_.Find_or_create_bdd_node(i, then_part.link_type(), else_part.link_type(),
                                                then_part.node(), else_part.node(), link);
    return bdd(&m_, link, node);
  }

  bddpp_manager& m_;
  bdd_pair_memo<bdd> memo_;
};

// Keeps the tests on the positions below n; sub-diagrams from n on become 1.
class depth_cut {
 public:
  depth_cut(bddpp_manager& m, long n) : m_(m), n_(n), memo_(m) {}

  bdd run(const bdd& f) {
    if (m_.Bdd_is_tautology(f)) return m_.Bdd_is_one_tautologic(f) ? m_.Bdd_one() : m_.Bdd_zero();
    long index = f.node()->var_index();
    if (index >= n_) return m_.Bdd_one();
    if (const bdd* known = memo_.find(f)) return *known;
    bdd then_part = run(m_.Bdd_then(f));
    bdd else_part = run(m_.Bdd_else(f));
    bdd result = m_.Bdd_ite(+1, index, then_part, else_part);
    memo_.store(f, result);
    return result;
  }

 private:
  bddpp_manager& m_;
  long n_;
  bdd_walk_memo<bdd> memo_;
};

}  // namespace

// ---------------------------------------------------------------------------
// Restriction

bdd_node* bddpp_manager::Bdd_cube_reduce(int lf, bdd_node* f, int* literals, int& link) {
  return cube_restriction(*this, literals).run(lf, f, link);
}

bdd_node* bddpp_manager::Bdd_cube_reduce(int lf, bdd_node* f, int lc, bdd_node* c, int& link) {
  if (!f) null_function_node();
  link = lf;
  if (f == one_node) return f;
  if (!c) bdd_fault("Error in Bdd_cube_reduce(): assertion has a Null pointer!");
  if (c == one_node) return f;
  std::vector<int> literals(static_cast<std::size_t>(nb_vars));
  Bdd_node_to_literals(lc, c, literals.data());
  return Bdd_cube_reduce(lf, f, literals.data(), link);
}

bdd bddpp_manager::Bdd_cube_reduce(bdd f, bdd c) {
  int link = 1;
  bdd_node* node = Bdd_cube_reduce(f.link_type(), f.node(), c.link_type(), c.node(), link);
  return bdd(this, link, node);
}

// An assertion that shares no variable with f leaves it; a cube fixes its
// variables; any other gives the restrict cofactor, which agrees with f
// wherever the assertion holds.
bdd bddpp_manager::Bdd_reduce(bdd f, bdd a) {
  if (!exists_common_variables(f, a)) return f;
  if (Bdd_is_cube(a)) return Bdd_cube_reduce(f, a);
  return care_restriction(*this).run(f, a);
}

// ---------------------------------------------------------------------------
// Quantification of one literal's variable

namespace {

// f with x's variable at 1, computed first, and at 0, combined by OR (exist)
// or AND (forall); f itself when x is not a literal or f does not depend on
// it.
bdd quantify(bddpp_manager& m, const bdd& f, const bdd& x, bool existential) {
  if (!m.Bdd_is_var(x) && !m.Bdd_is_negvar(x)) return f;
  if (!m.Bdd_depends_on(f, x)) return f;
  bdd a = m.Bdd_cube_reduce(f, x);
  bdd b = m.Bdd_cube_reduce(f, m.Bdd_not(x));
  return existential ? m.Bdd_or(b, a) : m.Bdd_and(b, a);
}

}  // namespace

bdd bddpp_manager::Bdd_exist(bdd f, bdd x) { return quantify(*this, f, x, true); }

bdd bddpp_manager::Bdd_forall(bdd f, bdd x) { return quantify(*this, f, x, false); }

// ---------------------------------------------------------------------------
// Simplification against d

namespace {

bdd fresh_constant(bddpp_manager& m, const bdd& f) {
  return m.Bdd_is_one_tautologic(f) ? m.Bdd_one() : m.Bdd_zero();
}

// f without each listed variable in turn, when the result stays disjoint
// from d.
bdd widen(bddpp_manager& m, bdd f, const bdd& d, const std::vector<long>& ids) {
  for (long id : ids) {
    bdd g = m.Bdd_exist(f, m.Bdd_var_by_id(id));
    if (m.Bdds_excl(g, d)) f = g;
  }
  return f;
}

// The most path cubes of f that the widening takes on; a function with more
// is widened through its diagram.
const std::size_t widened_paths_limit = 4096;

// The most paths (and primes) of a function whose primes come from the
// consensus of its path cubes.
const std::size_t few_cubes = 512;

// The OR of the cubes, by halves: the operands stay near the size of their
// own cubes instead of the whole sum's.
bdd sum_of_cubes(bddpp_manager& m, const std::vector<bdd_cube_literals>& cubes) {
  if (cubes.empty()) return m.Bdd_zero();
  std::vector<bdd> sums;
  sums.reserve(cubes.size());
  for (const bdd_cube_literals& c : cubes) sums.push_back(bdd_cube_of(m, c));
  while (sums.size() > 1) {
    std::size_t k = 0;
    for (std::size_t i = 0; i + 1 < sums.size(); i += 2) sums[k++] = m.Bdd_or(sums[i], sums[i + 1]);
    if (sums.size() % 2) sums[k++] = sums.back();
    sums.resize(k);
  }
  return sums.front();
}

}  // namespace

// Drops f's support variables, in ascending order of id.  On the cubes of
// f's paths when they are few: the same drops.
bdd bddpp_manager::Bdd_simplify(bdd f, bdd d) {
  if (Bdd_is_tautology(f)) return fresh_constant(*this, f);
  if (f.manager_ref() != this || !f.node()) {
    Support_or_warn(f);
    return f;
  }
  const std::vector<long> support = bdd_walked_support(*this, f);
  std::vector<bdd_cube_literals> cubes;
  if (!bdd_path_cubes(*this, f, widened_paths_limit, cubes)) return widen(*this, f, d, support);
  if (!bdd_widen_cubes(*this, cubes, d, support)) return f;
  return sum_of_cubes(*this, cubes);
}

// As Bdd_simplify, from the bottom of the order up: the variables nearest the
// leaves go first, which tends to keep the tests near the root.
bdd bddpp_manager::Bdd_simplify2(bdd f, bdd d) {
  if (Bdd_is_tautology(f)) return fresh_constant(*this, f);
  std::set<long> positions = set_of_index_depend_on(f);
  std::vector<long> ids;
  for (auto p = positions.rbegin(); p != positions.rend(); ++p) ids.push_back(index_to_id[*p]);
  return widen(*this, f, d, ids);
}

// The OR of f's prime implicants, each widened like Bdd_simplify.  A cube is
// its own only prime.
bdd bddpp_manager::Bdd_simplify3(bdd f, bdd d, int) {
  if (!f.node()) bdd_null_operand("Bdd_simplify3");
  if (Bdd_is_tautology(f)) return fresh_constant(*this, f);
  std::vector<bdd_cube_literals> primes;
  if (!bdd_primes_of_few_cubes(*this, f, few_cubes, primes))
    for (const bdd& p : bdd_prime_set(*this, f)) primes.push_back(bdd_literals_of_cube(*this, p));
  std::vector<long> ids;
  std::vector<bdd_cube_literals> cube(1);
  bdd_widening widening(*this, d);
  for (bdd_cube_literals& p : primes) {
    ids.clear();
    for (long j = 0; j < nb_vars; ++j)
      if (p[static_cast<std::size_t>(j)] != 2) ids.push_back(index_to_id[j]);
    std::sort(ids.begin(), ids.end());
    cube.front().swap(p);
    widening.widen(cube, ids);
    cube.front().swap(p);
  }
  return sum_of_cubes(*this, primes);
}

bdd bddpp_manager::Bdd_keep_first_variables(bdd f, long n) {
  if (!f.node()) bdd_null_operand("Bdd_keep_first_variables");
  return depth_cut(*this, n).run(f);
}

// ---------------------------------------------------------------------------
// One satisfying cube

int bddpp_manager::Bdd_OneSat(bdd_node* node, int link, int* literals) {
  if (!node) bdd_null_operand("Bdd_OneSat");
  if (node == one_node) return link == 1 ? 1 : 0;
  long position = id_to_index[node->var_id];
  literals[position] = 1;
  if (Bdd_OneSat(node->then_node, link, literals)) return 1;
  literals[position] = 0;
  return Bdd_OneSat(node->else_node, link * node->else_link_type, literals);
}

// The constant 0 has no satisfying cube: it gives 0.
bdd bddpp_manager::Bdd_satisfy(bdd f) {
  if (Bdd_is_zero_tautologic(f)) return Bdd_zero();
  std::vector<int> literals(static_cast<std::size_t>(nb_vars), 2);
  Bdd_OneSat(f.node(), f.link_type(), literals.data());
  return Literals_to_bdd(literals.data());
}

int bddpp_manager::Bdd_is_cube(bdd f) {
  bdd zero = Bdd_zero();
  while (!Bdd_is_tautology(f)) {
    bdd then_part = Bdd_then(f), else_part = Bdd_else(f);
    if (then_part == zero)
      f = else_part;
    else if (else_part == zero)
      f = then_part;
    else
      return 0;
  }
  return 1;
}

void bddpp_manager::Bdd_free(bdd) {
  std::cerr << "bddpp_manager::Bdd_free() is now became useless" << std::endl;
}
