// The forest: life cycle, variables created through it, growth of its
// per-variable arrays, registration and forgetting of equations.
#include <iostream>

#include "equations/Bddexpression.h"

namespace {

// The arrays never pass 2^29 slots.
constexpr long slot_limit = 536870912L;

}  // namespace

// ---------------------------------------------------------------------------
// Life cycle

// Doubles `length` until it covers n slots; at the limit records the
// failure (with `limit_owner` in its first line) and answers false.
bool Bddexpressionwood::grow_length_to(long n, const char* limit_owner) {
  while (length < n) {
    if (length >= slot_limit) {
      failure_.status = 1;
      failure_.message = std::string("in ") + limit_owner + ": Nb bdd vars reached!\nprogram aborted ...";
      return false;
    }
    length *= 2;
  }
  return true;
}

void Bddexpressionwood::size_arrays(long n, const char* limit_owner) {
  length = 1;
  nb_bdd_vars = 0;
  if (!grow_length_to(n, limit_owner)) length = 1;
  else nb_bdd_vars = n;
  allocate_arrays();
}

void Bddexpressionwood::allocate_arrays() {
  exp_table = new Bddexpression*[length];
  readers = new std::set<long>[length];
  late_dates = new long[length];
  for (long i = 0; i < length; ++i) {
    exp_table[i] = nullptr;
    late_dates[i] = 0;
  }
}

Bddexpressionwood::Bddexpressionwood() : Bddexpressionwood(new bddpp_manager()) {}

Bddexpressionwood::Bddexpressionwood(bddpp_manager* m) : manager(m) {
  size_arrays(m ? m->nb_vars : 0, "Bddexpression");
}

void Bddexpressionwood::copy_from(const Bddexpressionwood& w) {
  nb_level = w.nb_level;
  shared_manager = w.shared_manager;
  failure_ = w.failure_;
  limit_reached = w.limit_reached;
  breaking_limit = w.breaking_limit;
  positions_moved = w.positions_moved;
  checked_vars = w.checked_vars;
  rank_cache_valid = false;
  manager = shared_manager ? w.manager : (w.manager ? new bddpp_manager(w.manager) : nullptr);
  // Only the covered entries of the source are copied; variables that its
  // manager holds beyond them are covered at the next growth.
  nb_bdd_vars = w.nb_bdd_vars;
  length = w.length;
  allocate_arrays();
  exp_ids = w.exp_ids;
  for (long i = 0; i < nb_bdd_vars; ++i) {
    if (w.exp_table[i]) exp_table[i] = new Bddexpression(this, *w.exp_table[i]);
    readers[i] = w.readers[i];
    late_dates[i] = w.late_dates[i];
  }
}

Bddexpressionwood::Bddexpressionwood(Bddexpressionwood* w) {
  if (w) {
    copy_from(*w);
  } else {
    // A copy of nothing: an empty forest over a new manager.
    manager = new bddpp_manager();
    size_arrays(0, "Bddexpression");
  }
}

Bddexpressionwood::Bddexpressionwood(const Bddexpressionwood& w)
    : Bddexpressionwood(const_cast<Bddexpressionwood*>(&w)) {}

Bddexpressionwood::Bddexpressionwood(Bddexpressionwood& w) : Bddexpressionwood(&w) {}

void Bddexpressionwood::release_arrays() {
  delete[] readers;
  readers = nullptr;
  delete[] late_dates;
  late_dates = nullptr;
  if (exp_table) {
    for (long i = 0; i < nb_bdd_vars; ++i) delete exp_table[i];
    delete[] exp_table;
    exp_table = nullptr;
  }
}

// The forest held before is released as the destructor releases it.
Bddexpressionwood& Bddexpressionwood::operator=(const Bddexpressionwood& w) {
  if (this == &w) return *this;
  release_arrays();
  if (shared_manager == 0) delete manager;
  manager = nullptr;
  exp_ids.clear();
  copy_from(w);
  return *this;
}

Bddexpressionwood& Bddexpressionwood::operator=(Bddexpressionwood& w) {
  return operator=(static_cast<const Bddexpressionwood&>(w));
}

Bddexpressionwood::~Bddexpressionwood() {
  release_arrays();
  if (shared_manager == 0) delete manager;
}

// ---------------------------------------------------------------------------
// Variables created through the forest

bdd Bddexpressionwood::New_var_last(const std::string& name) {
  bdd b = manager->New_var_last(name);
  update_bdd_vars();
  return b;
}

long Bddexpressionwood::Index_new_var_last(const std::string& name) {
  bdd b = New_var_last(name);
  return manager->Bdd_if_index(b);
}

bdd Bddexpressionwood::New_var_before_by_bdd(bdd v, const std::string& name) {
  long k = manager->Bdd_if_index(v);
  bdd b = manager->New_var_before(v, name);
  update_bdd_vars(k);
  return b;
}

bdd Bddexpressionwood::New_var_before_by_index(long i, const std::string& name) {
  bdd b = manager->New_var_before(i, name);
  update_bdd_vars(i);
  return b;
}

bdd Bddexpressionwood::New_var_after_by_bdd(bdd v, const std::string& name) {
  long k = manager->Bdd_if_index(v) + 1;
  bdd b = manager->New_var_after(v, name);
  update_bdd_vars(k);
  return b;
}

bdd Bddexpressionwood::New_var_after_by_index(long i, const std::string& name) {
  bdd b = manager->New_var_after(i, name);
  update_bdd_vars(i + 1);
  return b;
}

// ---------------------------------------------------------------------------
// Growth

// A variable created last stays at the position of its creation number
// until one is placed before it; while every variable created since the last
// check is where it was created, none has moved (the earlier ones keep their
// places and their order), and the dependencies, kept as positions, hold.
void Bddexpressionwood::note_moved_positions(long n) {
  for (long id = checked_vars; id < n && !positions_moved; ++id)
    if (manager->id_to_index[id] != id) positions_moved = true;
  checked_vars = n;
}

void Bddexpressionwood::update_bdd_vars() {
  if (!manager) return;
  long n = manager->nb_vars;
  if (nb_bdd_vars >= n) return;
  note_moved_positions(n);
  if (length < n) {
    long old_length = length;
    if (!grow_length_to(n, "Bddexpressionwood")) {
      length = old_length;
      return;
    }
    auto* new_table = new Bddexpression*[length];
    auto* new_readers = new std::set<long>[length];
    auto* new_late = new long[length];
    // The dependencies follow the variables that moved; when none did,
    // they are what they were.
    for (long i = 0; i < nb_bdd_vars; ++i) {
      new_table[i] = exp_table[i];
      if (new_table[i] && positions_moved) new_table[i]->internal_build_dependances();
      new_readers[i].swap(readers[i]);
      new_late[i] = late_dates[i];
    }
    positions_moved = false;
    delete[] exp_table;
    delete[] readers;
    delete[] late_dates;
    exp_table = new_table;
    readers = new_readers;
    late_dates = new_late;
  }
  for (long i = nb_bdd_vars; i < n; ++i) {
    exp_table[i] = nullptr;
    readers[i].clear();
    late_dates[i] = 0;
  }
  nb_bdd_vars = n;
}

void Bddexpressionwood::update_bdd_vars(long p) {
  long n = manager->nb_vars;
  if (nb_bdd_vars != n - 1) {
    std::cerr << "Internal error in update_bdd_vars(nouv_index):" << std::endl
              << "awaited " << nb_bdd_vars + 1 << " variables, found: " << n << std::endl;
    return;
  }
  long old_length = length;
  if (!grow_length_to(n, "Bddexpressionwood")) {
    length = old_length;
    return;
  }
  auto shift = [p](long w) { return w < p ? w : w + 1; };
  auto* new_table = new Bddexpression*[length];
  auto* new_readers = new std::set<long>[length];
  auto* new_late = new long[length];
  for (long j = 0; j < length; ++j) {
    new_table[j] = nullptr;
    new_late[j] = 0;
  }
  for (long j = 0; j < n; ++j) {
    if (j == p) continue;
    long source = j < p ? j : j - 1;
    new_table[j] = exp_table[source];
    if (new_table[j]) new_table[j]->internal_build_dependances();
    for (long r : readers[source]) new_readers[j].insert(shift(r));
  }
  std::set<long> shifted;
  for (long i : exp_ids) shifted.insert(shift(i));
  exp_ids.swap(shifted);
  rank_cache_valid = false;
  delete[] exp_table;
  delete[] readers;
  delete[] late_dates;
  exp_table = new_table;
  readers = new_readers;
  late_dates = new_late;
  nb_bdd_vars = n;
}

// ---------------------------------------------------------------------------
// Registration

void Bddexpressionwood::ids_insert(long i) {
  if (exp_ids.insert(i).second) rank_cache_valid = false;
}

void Bddexpressionwood::ids_erase(long i) {
  if (exp_ids.erase(i)) rank_cache_valid = false;
}

long Bddexpressionwood::Bdd_if_index(bdd f) const { return manager->Bdd_if_index(f); }

namespace {

const char learn_head[] = "INTERNAL ERROR in Bddexpressionwood::learn_expression():";

}  // namespace

void Bddexpressionwood::learn_abstract_expression(Bddexpression* e, std::set<long>* readers_of) {
  if (!e) {
    std::cerr << learn_head << std::endl << "no expression !!!" << std::endl << std::endl;
    return;
  }
  long i = Bdd_if_index(e->var);
  if (i < 0 || i >= manager->nb_vars) {
    std::cerr << learn_head << std::endl
              << (i < 0 ? "no left member in expression"
                        : "bdd variable doesn't exist in Bdd manager")
              << std::endl
              << std::endl;
    return;
  }
  if (i >= nb_bdd_vars) update_bdd_vars();
  if (i >= nb_bdd_vars) return;  // the growth failed at the limit
  if (exp_table[i] == e) return;
  // The forest owns what it holds: the equation replaced goes.
  if (Bddexpression* old = exp_table[i]) {
    for (long u : old->dependances)
      if (u >= 0 && u < nb_bdd_vars) readers[u].erase(i);
    delete old;
  } else {
    ids_insert(i);
  }
  exp_table[i] = e;
  for (long u : e->dependances)
    if (u >= 0 && u < nb_bdd_vars) readers[u].insert(i);
  if (readers_of)
    for (long u : *readers_of)
      if (u >= 0 && u < nb_bdd_vars) readers[i].insert(u);
  if (nb_level < e->early_date) nb_level = e->early_date;
  if (nb_level < late_dates[i]) nb_level = late_dates[i];
}

void Bddexpressionwood::learn_expression(Bddexpression* e) { learn_abstract_expression(e, nullptr); }

// ---------------------------------------------------------------------------
// Forgetting

// The range check of both forget operations; true when v may be forgotten.
bool Bddexpressionwood::forget_index_checked(long v) {
  if (v < 0 || v >= nb_bdd_vars) {
    std::cerr << "Error in Bddexpressionwood::forget_expression_by_bddid(): " << std::endl
              << v << " value not found ..." << std::endl;
    return false;
  }
  return exp_table[v] && readers[v].empty();
}

void Bddexpressionwood::forget_expression_by_bddid(long v) {
  if (!forget_index_checked(v)) return;
  Bddexpression* e = exp_table[v];
  for (long u : e->dependances)
    if (u >= 0 && u < nb_bdd_vars) readers[u].erase(v);
  late_dates[v] = 0;
  delete e;
  exp_table[v] = nullptr;
  ids_erase(v);
}

// The readers of the variables it read keep v, and its late date stays.
void Bddexpressionwood::absolute_forget_expression_by_bddid(long v) {
  if (!forget_index_checked(v)) return;
  delete exp_table[v];
  exp_table[v] = nullptr;
  ids_erase(v);
}

void Bddexpressionwood::internal_global_build_dependances() {
  for (long v = 0; v < nb_bdd_vars; ++v) readers[v].clear();
  for (long i : exp_ids) {
    Bddexpression* e = exp_table[i];
    e->internal_build_dependances();
    for (long u : e->dependances)
      if (u >= 0 && u < nb_bdd_vars) readers[u].insert(i);
  }
}
