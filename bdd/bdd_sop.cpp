// Sum-of-products covers of a function, by four methods:
//   0  disjoint cubes: a path cube of what remains of f, removed, repeated;
//   1  the method-0 cubes expanded into primes, then the redundant dropped;
//   2  the essential primes, then other primes until f is covered;
//   3  the method-0 cover (the search over variable swaps it was meant to
//      run cannot undo the swaps on the products it finds).
// The covers are built as vectors; Bdd_sop and its per-method members copy
// them into the caller's array, Bdd_sop_products returns them as they are.
#include <string>

#include "bdd/bdd_implicants.h"
#include "utils/run_error.h"

namespace {

// The cover's product limit: an internal error that ends the run.
[[noreturn]] void cover_limit_failure() {
  throw run_error::internal("ERREUR: number of products exceeds limit of " +
                            std::to_string(bdd_implicant_limit) + "\nprocess aborted !");
}

// The method-0 cubes with the product limit.
void limited_disjoint_cubes(bddpp_manager& m, const bdd& f, const bdd_cube_sink& sink) {
  long count = 0;
  bdd_for_each_disjoint_cube(m, f, [&](const bdd_cube_literals& cube) {
    if (count++ >= bdd_implicant_limit) cover_limit_failure();
    sink(cube);
  });
}

std::vector<bdd> disjoint_cubes(bddpp_manager& m, const bdd& f) {
  std::vector<bdd> products;
  if (m.Bdd_is_one_tautologic(f)) {
    products.push_back(f);
    return products;
  }
  limited_disjoint_cubes(
      m, f, [&](const bdd_cube_literals& cube) { products.push_back(bdd_cube_of(m, cube)); });
  return products;
}

// Each product without every literal, top of the order first, whose removal
// keeps it inside f: a prime implicant.
void expand_to_primes(bddpp_manager& m, const bdd& f, std::vector<bdd>& products) {
  std::vector<int> present(static_cast<std::size_t>(m.nb_vars));
  for (bdd& p : products) {
    m.Present_variables(p, present.data());
    for (long j = 0; j < m.nb_vars; ++j) {
      if (!present[j]) continue;
      bdd wider = m.Bdd_exist(p, m.Bdd_var_by_index(j));
      if (m.Bdd_is_one_tautologic(m.Bdd_reduce(f, wider))) p = wider;
    }
  }
}

}  // namespace

// Each product is tested against the OR of the products kept before it and
// of every product after it (none of them dropped yet): a running OR of the
// kept ones and the suffix ORs, one OR per product each.
std::vector<bdd> bdd_drop_redundant(bddpp_manager& m, const bdd& f, std::vector<bdd>& products) {
  bdd zero = m.Bdd_zero();
  const std::size_t n = products.size();
  std::vector<bdd> after(n + 1, zero);  // after[i]: the OR of products i to n-1
  for (std::size_t i = n; i-- > 0;) after[i] = m.Bdd_or(after[i + 1], products[i]);
  bdd kept_before = zero;
  for (std::size_t i = 0; i < n; ++i) {
    if (m.Bdd_equiv(m.Bdd_or(kept_before, after[i + 1]), f))
      products[i] = zero;
    else
      kept_before = m.Bdd_or(kept_before, products[i]);
  }
  std::vector<bdd> kept;
  for (const bdd& p : products)
    if (p != zero) kept.push_back(p);
  return kept;
}

namespace {

std::vector<bdd> essential_first(bddpp_manager& m, const bdd& f) {
  std::vector<bdd> products, other;
  bdd_essential_split(m, f, products, other);
  bdd cover = m.Bdd_zero();
  for (const bdd& p : products) cover = m.Bdd_or(cover, p);
  // Primes disjoint from the cover, the first one each time.
  bool found = true;
  while (cover != f && found) {
    found = false;
    for (const bdd& p : other) {
      if (m.Bdds_excl(p, cover)) {
        products.push_back(p);
        cover = m.Bdd_or(cover, p);
        found = true;
        break;
      }
    }
  }
  if (found) return products;
  // Then any prime that widens the cover, in order.
  for (const bdd& p : other) {
    if (cover == f) break;
    bdd wider = m.Bdd_or(cover, p);
    if (wider != cover) {
      products.push_back(p);
      cover = wider;
    }
  }
  return products;
}

// Method 1; `start_count` receives the number of method-0 cubes it started
// from.
std::vector<bdd> expanded_irredundant(bddpp_manager& m, const bdd& f, std::size_t* start_count) {
  if (m.Bdd_is_tautology(f)) {
    *start_count = 1;
    return std::vector<bdd>(1, f);
  }
  std::vector<bdd> cubes = disjoint_cubes(m, f);
  *start_count = cubes.size();
  expand_to_primes(m, f, cubes);
  return bdd_drop_redundant(m, f, cubes);
}


int copy_out(const std::vector<bdd>& products, bdd* out) {
  for (std::size_t k = 0; k < products.size(); ++k) out[k] = products[k];
  return static_cast<int>(products.size());
}

}  // namespace

void bdd_for_each_cover_cube(bddpp_manager& m, const bdd& f, int method,
                             const bdd_cube_sink& sink) {
  bdd_check_cover_operand(m, f);
  if (method != 1 && method != 2) {
    limited_disjoint_cubes(m, f, sink);
    return;
  }
  for (const bdd& p : bdd_cover(m, f, method)) sink(bdd_literals_of_cube(m, p));
}

void bdd_check_cover_operand(bddpp_manager& m, const bdd& f) {
  if (f.manager_ref() != &m || !f.node()) bdd_foreign_operand("Bdd_sop", f);
}

std::vector<bdd> bdd_cover(bddpp_manager& m, const bdd& f, int method) {
  bdd_check_cover_operand(m, f);
  std::size_t start_count = 0;
  if (method == 1) return expanded_irredundant(m, f, &start_count);
  if (method == 2) return essential_first(m, f);
  return disjoint_cubes(m, f);
}

int bddpp_manager::Bdd_sop(bdd f, bdd* products, int method) {
  bdd_check_cover_operand(*this, f);
  switch (method) {
    case 1:
      return Bdd_sop_1(f, products);
    case 2:
      return Bdd_sop_2(f, products);
    case 3:
      return Bdd_sop_3(f, products);
    default:
      return Bdd_sop_0(f, products);
  }
}

std::vector<bdd> bddpp_manager::Bdd_sop_products(bdd f, int method) {
  return bdd_cover(*this, f, method);
}

void bddpp_manager::Bdd_sop_cubes(
    bdd f, int method, const std::function<void(const std::vector<signed char>&)>& product) {
  bdd_for_each_cover_cube(*this, f, method, product);
}

int bddpp_manager::Bdd_sop_0(bdd f, bdd* products) {
  return copy_out(disjoint_cubes(*this, f), products);
}

// The entries freed by the dropped products are set to 0.
int bddpp_manager::Bdd_sop_1(bdd f, bdd* products) {
  std::size_t start_count = 0;
  int kept = copy_out(expanded_irredundant(*this, f, &start_count), products);
  for (std::size_t k = static_cast<std::size_t>(kept); k < start_count; ++k)
    products[k] = Bdd_zero();
  return kept;
}

int bddpp_manager::Bdd_sop_2(bdd f, bdd* products) {
  return copy_out(essential_first(*this, f), products);
}

int bddpp_manager::Bdd_sop_3(bdd f, bdd* products) { return Bdd_sop_0(f, products); }
