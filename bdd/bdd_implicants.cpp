// Implicants: the ternary tree of a function and its prime implicants, the
// split of the primes into essential and other ones, and one implicant.
#include "bdd/bdd_implicants.h"

#include <iostream>

#include "utils/run_error.h"

void bdd_implicant_limit_failure() {
  throw run_error::internal("error in Tdd::Bdd_implicants_loc() \nexcessive number of products ...");
}

// ---------------------------------------------------------------------------
// The ternary tree

Tdd::Tdd(bddpp_manager* m, bdd f)
    : manager(m), then_tree(nullptr), else_tree(nullptr), dont_care_tree(nullptr) {
  if (!manager) {
    std::cerr << "in Tdd::Tdd() : error: bdd manager not yet created !" << std::endl;
    return;
  }
  if (manager->Bdd_is_tautology(f)) {
    top = f;
    return;
  }
  top = manager->Bdd_if(f);
  bdd then_part = manager->Bdd_then(f);
  bdd else_part = manager->Bdd_else(f);
  then_tree = new Tdd(manager, then_part);
  else_tree = new Tdd(manager, else_part);
  dont_care_tree = new Tdd(manager, manager->Bdd_and(then_part, else_part));
}

Tdd::~Tdd() {
  delete then_tree;
  delete else_tree;
  delete dont_care_tree;
}

void Tdd::Print_bdd_structure(std::ostream& os) { Print_bdd_structure_loc(os, 0); }

void Tdd::Print_bdd_structure_loc(std::ostream& os, int indent) {
  if (!manager) return;
  const std::string margin(static_cast<std::size_t>(indent > 0 ? indent : 0), ' ');
  std::string name = manager->Name_var_by_bdd(top);
  if (!then_tree) {
    os << margin << name << std::endl;
    return;
  }
  os << margin << "if " << name << std::endl;
  then_tree->Print_bdd_structure_loc(os, indent + 2);
  os << margin << "else if !" << name << std::endl;
  else_tree->Print_bdd_structure_loc(os, indent + 2);
  os << margin << "dont care " << name << std::endl;
  dont_care_tree->Print_bdd_structure_loc(os, indent + 2);
}

// The path cubes of the leaves of 1, depth first (then, else, don't care).
// A new cube takes the place of the first stored cube that implies it.
int Tdd::Bdd_implicants_loc(bdd cube, int count, bdd* list) {
  if (!manager) return count;
  if (!then_tree) {
    if (manager->Bdd_is_zero_tautologic(top)) return count;
    for (int k = 0; k < count; ++k) {
      if (manager->Bdd_imply(list[k], cube)) {
        list[k] = cube;
        return count;
      }
    }
    if (count >= bdd_implicant_limit) bdd_implicant_limit_failure();
    list[count] = cube;
    return count + 1;
  }
  count = then_tree->Bdd_implicants_loc(manager->Bdd_and(cube, top), count, list);
  count = else_tree->Bdd_implicants_loc(manager->Bdd_and(cube, manager->Bdd_not(top)), count, list);
  return dont_care_tree->Bdd_implicants_loc(cube, count, list);
}

// The path implicants without the later cubes that imply an earlier one.
int Tdd::Bdd_prime_implicants(bdd* list) {
  if (!manager) return 0;
  int n = Bdd_implicants_loc(manager->Bdd_one(), 0, list);
  bdd zero = manager->Bdd_zero();
  for (int i = 0; i < n; ++i) {
    bdd p = list[i];
    for (int k = i + 1; k < n; ++k)
      if (manager->Bdd_imply(list[k], p)) list[k] = zero;
  }
  int kept = 0;
  for (int i = 0; i < n; ++i)
    if (list[i] != zero) list[kept++] = list[i];
  return kept;
}

// ---------------------------------------------------------------------------
// The manager's members

int bddpp_manager::Bdd_prime_implicants(bdd f, bdd* list) {
  std::vector<bdd> primes = bdd_prime_list(*this, f);
  for (std::size_t k = 0; k < primes.size(); ++k) list[k] = primes[k];
  return static_cast<int>(primes.size());
}

// A prime is essential when the OR of all the others is not f: as the OR
// of all the primes is f, when it does not lie within the union of the
// others.
void bdd_essential_split(const bdd_packed_cubes& primes, std::vector<std::size_t>& essential,
                         std::vector<std::size_t>& other) {
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < primes.size(); ++i) {
    others.clear();
    for (std::size_t k = 0; k < primes.size(); ++k)
      if (k != i) others.push_back(k);
    (primes.covered(i, others) ? other : essential).push_back(i);
  }
}

// The constant 1 is its own essential prime; the constant 0 has one other
// "prime", itself.
void bdd_essential_split(bddpp_manager& m, const bdd& f, std::vector<bdd>& essential,
                         std::vector<bdd>& other) {
  std::vector<bdd> primes = bdd_prime_list(m, f);
  if (m.Bdd_is_tautology(f)) {
    (m.Bdd_is_one_tautologic(f) ? essential : other).push_back(f);
    return;
  }
  bdd_packed_cubes cubes(m);
  for (const bdd& p : primes) cubes.add(bdd_literals_of_cube(m, p));
  std::vector<std::size_t> essential_index, other_index;
  bdd_essential_split(cubes, essential_index, other_index);
  for (std::size_t i : essential_index) essential.push_back(primes[i]);
  for (std::size_t i : other_index) other.push_back(primes[i]);
}

void bddpp_manager::Bdd_essential_implicants(bdd f, int* essential_count, bdd* essential,
                                             int* other_count, bdd* other) {
  std::vector<bdd> essential_list, other_list;
  bdd_essential_split(*this, f, essential_list, other_list);
  for (std::size_t k = 0; k < essential_list.size(); ++k) essential[k] = essential_list[k];
  for (std::size_t k = 0; k < other_list.size(); ++k) other[k] = other_list[k];
  *essential_count = static_cast<int>(essential_list.size());
  *other_count = static_cast<int>(other_list.size());
}

// Follows at each variable the side with the smaller support.
bdd bddpp_manager::Bdd_one_implicant(bdd f) {
  if (f.manager_ref() != this || !f.node()) bdd_foreign_operand("Bdd_one_implicant", f);
  if (Bdd_is_tautology(f) || Bdd_is_var(f) || Bdd_is_negvar(f)) return f;
  bdd x = Bdd_if(f);
  bdd t = Bdd_then(f), e = Bdd_else(f);
  if (Bdd_is_one_tautologic(t)) return x;
  bool take_else;
  if (Bdd_is_zero_tautologic(t))
    take_else = true;
  else if (Bdd_is_one_tautologic(e))
    return Bdd_not(x);
  else if (Bdd_is_zero_tautologic(e))
    take_else = false;
  else
    take_else = Node_support(e.node()).count() < Node_support(t.node()).count();
  if (take_else) {
    bdd rest = Bdd_one_implicant(e);
    return Bdd_and(Bdd_not(x), rest);
  }
  bdd rest = Bdd_one_implicant(t);
  return Bdd_and(x, rest);
}
