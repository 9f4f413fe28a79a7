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

// Each cube without every literal, top of the order first, whose removal
// keeps it inside f (disjoint from NOT f): a prime implicant.  The cube
// is widened against NOT f, its variables tried top of the order first,
// which takes one walk down NOT f for all of its trials.
void expand_to_primes(bddpp_manager& m, const bdd& f, std::vector<bdd_cube_literals>& cubes) {
  const bdd outside = m.Bdd_not(f);
  std::vector<long> ids;
  std::vector<bdd_cube_literals> one(1);
  bdd_widening widening(m, outside);
  for (bdd_cube_literals& cube : cubes) {
    ids.clear();
    for (std::size_t j = 0; j < cube.size(); ++j)
      if (cube[j] != 2) ids.push_back(m.index_to_id[j]);
    one.front().swap(cube);
    widening.widen(one, ids);
    one.front().swap(cube);
  }
}

// The products, whose OR is f, kept by bdd_drop_redundant: each is dropped
// when it lies within the union of the kept ones before it and of every
// one after it.
std::vector<bool> redundant_dropped(const bdd_packed_cubes& products) {
  const std::size_t n = products.size();
  std::vector<bool> dropped(n, false);
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < n; ++i) {
    others.clear();
    for (std::size_t k = 0; k < n; ++k)
      if (k != i && !dropped[k]) others.push_back(k);
    dropped[i] = products.covered(i, others);
  }
  return dropped;
}

}  // namespace

std::vector<bdd> bdd_drop_redundant(bddpp_manager& m, const bdd& f, std::vector<bdd>& products) {
  bdd zero = m.Bdd_zero();
  // f is the OR of the products: the constant 0 keeps none of them.
  if (m.Bdd_is_zero_tautologic(f)) {
    for (bdd& p : products) p = zero;
    return {};
  }
  bdd_packed_cubes cubes(m);
  std::vector<std::size_t> index_of;  // by cube: its product
  for (std::size_t i = 0; i < products.size(); ++i) {
    if (m.Bdd_is_zero_tautologic(products[i])) continue;  // within anything
    cubes.add(bdd_literals_of_cube(m, products[i]));
    index_of.push_back(i);
  }
  const std::vector<bool> dropped = redundant_dropped(cubes);
  std::vector<bool> keep(products.size(), false);
  for (std::size_t k = 0; k < index_of.size(); ++k) keep[index_of[k]] = !dropped[k];
  std::vector<bdd> kept;
  for (std::size_t i = 0; i < products.size(); ++i) {
    if (keep[i])
      kept.push_back(products[i]);
    else
      products[i] = zero;
  }
  return kept;
}

namespace {

// Method 2 on a function that is not a constant: the essential primes, then
// the first prime disjoint from the cover, again and again; when none is,
// the primes that widen the cover, in order, until it is f.  The cover is f
// when every prime lies within it.
std::vector<bdd_cube_literals> essential_first_cubes(bddpp_manager& m, const bdd& f) {
  bdd_packed_cubes primes(m);
  for (const bdd& p : bdd_prime_list(m, f)) primes.add(bdd_literals_of_cube(m, p));
  std::vector<std::size_t> products, other;
  bdd_essential_split(primes, products, other);
  std::vector<bool> outside(primes.size(), false);  // not within the cover
  std::size_t outside_count = 0;
  for (std::size_t q : other)
    if (!primes.covered(q, products)) {
      outside[q] = true;
      ++outside_count;
    }
  auto take = [&](std::size_t p) {
    products.push_back(p);
    for (std::size_t q : other)
      if (outside[q] && !primes.disjoint(p, q) && primes.covered(q, products)) {
        outside[q] = false;
        --outside_count;
      }
  };
  bool found = true;
  while (outside_count > 0 && found) {
    found = false;
    for (std::size_t p : other) {
      bool disjoint = true;
      for (std::size_t c : products) disjoint = disjoint && primes.disjoint(p, c);
      if (disjoint) {
        take(p);
        found = true;
        break;
      }
    }
  }
  if (!found)
    for (std::size_t p : other) {
      if (outside_count == 0) break;
      if (outside[p]) take(p);
    }
  std::vector<bdd_cube_literals> cubes;
  cubes.reserve(products.size());
  for (std::size_t p : products) cubes.push_back(primes.literals(p));
  return cubes;
}

// Method 1 on a function that is not a constant; `start_count` receives
// the number of method-0 cubes it started from.
std::vector<bdd_cube_literals> expanded_irredundant_cubes(bddpp_manager& m, const bdd& f,
                                                         std::size_t* start_count) {
  std::vector<bdd_cube_literals> cubes;
  limited_disjoint_cubes(m, f, [&](const bdd_cube_literals& cube) { cubes.push_back(cube); });
  *start_count = cubes.size();
  expand_to_primes(m, f, cubes);
  bdd_packed_cubes packed(m);
  for (const bdd_cube_literals& cube : cubes) packed.add(cube);
  const std::vector<bool> dropped = redundant_dropped(packed);
  std::vector<bdd_cube_literals> kept;
  for (std::size_t k = 0; k < cubes.size(); ++k)
    if (!dropped[k]) kept.push_back(std::move(cubes[k]));
  return kept;
}

std::vector<bdd> cubes_to_products(bddpp_manager& m, const std::vector<bdd_cube_literals>& cubes) {
  std::vector<bdd> products;
  products.reserve(cubes.size());
  for (const bdd_cube_literals& cube : cubes) products.push_back(bdd_cube_of(m, cube));
  return products;
}

std::vector<bdd> essential_first(bddpp_manager& m, const bdd& f) {
  if (m.Bdd_is_one_tautologic(f)) return std::vector<bdd>(1, f);
  if (m.Bdd_is_zero_tautologic(f)) return {};
  return cubes_to_products(m, essential_first_cubes(m, f));
}

std::vector<bdd> expanded_irredundant(bddpp_manager& m, const bdd& f, std::size_t* start_count) {
  if (m.Bdd_is_tautology(f)) {
    *start_count = 1;
    return std::vector<bdd>(1, f);
  }
  return cubes_to_products(m, expanded_irredundant_cubes(m, f, start_count));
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
  if (m.Bdd_is_tautology(f)) {
    for (const bdd& p : bdd_cover(m, f, method)) sink(bdd_literals_of_cube(m, p));
    return;
  }
  std::size_t start_count = 0;
  const std::vector<bdd_cube_literals> cubes =
      method == 1 ? expanded_irredundant_cubes(m, f, &start_count) : essential_first_cubes(m, f);
  for (const bdd_cube_literals& cube : cubes) sink(cube);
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
