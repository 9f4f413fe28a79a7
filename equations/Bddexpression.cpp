// One equation: construction, copies, dependencies, comparisons and setters.
#include "equations/Bddexpression.h"

#include <iostream>

// ---------------------------------------------------------------------------
// Construction

void Bddexpression::init_fields(const std::string& n, Bddexpressionwood* w, long early, int type) {
  // Every equation starts abstract (abstraction 1) with weight 1; only register_concrete, the
  // setters and a copy of a concrete source make it concrete (0).
  wood = w;
  name = n;
  abstraction = 1;
  W = 1;
  early_date = early;
  user_type = type;
}

void Bddexpression::store_late(long late) {
  // Without a variable there is no slot to date. An index outside the forest's covered range is
  // skipped silently, so the late date is simply lost.
  if (!var.manager_ref() || !var.node()) return;
  long i = wood->Bdd_if_index(var);
  if (i >= 0 && i < wood->nb_bdd_vars) wood->late_dates[i] = late;
}

// Steps 3 to 6 of the registering constructors, with a forest.
void Bddexpression::register_concrete(bdd v, bdd e, long late) {
  // The members are set before build_normal_dependances because the support walk reads exp. That
  // call also grows the forest to the manager's variable count, so the late date is stored last,
  // once the slot of var is covered.
  abstraction = 0;
  var = v;
  exp = e;
  build_normal_dependances();
  wood->learn_expression(this);
  store_late(late);
}

void Bddexpression::register_abstract(long id, std::set<long>* readers_of, long late) {
  // Without a forest or a manager nothing is registered, and var and name keep their empty values.
  // Otherwise the given name is replaced by the manager's name of the variable of creation id
  // `id`.
  if (!wood || !wood->manager) return;
  var = wood->manager->Bdd_var_by_id(id);
  name = wood->manager->Name_var_by_bdd(var);
  wood->learn_abstract_expression(this, readers_of);
  store_late(late);
}

// The user type is 0 for this form.
Bddexpression::Bddexpression(std::string n, Bddexpressionwood* w, bdd v, bdd e, long early,
                             long late) {
  init_fields(n, w, early, 0);
  if (w) register_concrete(v, e, late);
}

Bddexpression::Bddexpression(std::string n, Bddexpressionwood* w, bdd v, bdd e, long early,
                             long late, int type) {
  init_fields(n, w, early, type);
  if (w) register_concrete(v, e, late);
}

Bddexpression::Bddexpression(std::string n, Bddexpressionwood* w, bdd v, bdd e, std::string def,
                             long early, long late, int type) {
  init_fields(n, w, early, type);
  exp_def = def;
  if (!w) return;
  // An empty definition gives a concrete equation. A non-empty one keeps var, drops e, and is
  // learned as abstract with no readers.
  if (def.empty()) {
    register_concrete(v, e, late);
    return;
  }
  var = v;
  std::set<long> none;
  wood->learn_abstract_expression(this, &none);
  store_late(late);
}

Bddexpression::Bddexpression(Bddexpressionwood* w, bdd v, bdd e, long early, long late) {
  init_fields("", w, early, 0);
  if (!w) return;
  var = v;
  // The name is taken from the manager before register_concrete sets var again to the same v.
  name = w->manager->Name_var_by_bdd(v);
  register_concrete(v, e, late);
}

Bddexpression::Bddexpression(long id, Bddexpressionwood* w, std::set<long>* readers_of,
                             std::set<long>* deps, long early, long late) {
  init_fields("", w, early, 0);
  // The given dependencies are copied first, because an abstract equation never computes them from
  // a right member.
  dependances = *deps;
  register_abstract(id, readers_of, late);
}

Bddexpression::Bddexpression(long id, Bddexpressionwood* w, std::set<long>* readers_of,
                             std::set<long>* deps, std::string def, long early, long late) {
  init_fields("", w, early, 0);
  exp_def = def;
  dependances = *deps;
  register_abstract(id, readers_of, late);
}

Bddexpression::Bddexpression(long id, Bddexpressionwood* w, std::set<long>& deps, std::string def,
                             long early, long late) {
  init_fields("", w, early, 0);
  exp_def = def;
  dependances = deps;
  // This form has no readers argument, so an empty set stands for it.
  std::set<long> none;
  register_abstract(id, &none, late);
}

Bddexpression::Bddexpression() { init_fields("", nullptr, 0, 0); }

Bddexpression::Bddexpression(Bddexpressionwood* w) { init_fields("", w, 0, 0); }

// ---------------------------------------------------------------------------
// Copies

// The copy into forest w, its right member translated from source_manager
// (null: the source's handles are taken as they are).
void Bddexpression::copy_from(Bddexpressionwood* w, bddpp_manager* source_manager,
                              const Bddexpression& src) {
  wood = w;
  name = src.name;
  exp_def = src.exp_def;
  W = src.W;
  dependances = src.dependances;
  early_date = src.early_date;
  user_type = src.user_type;
  // The handles are cleared first, so a copy into a forest without a manager has neither member
  // and stays abstract.
  var = bdd();
  exp = bdd();
  abstraction = 1;
  if (!w) return;
  if (w->manager) {
    abstraction = src.abstraction;
    if (source_manager) {
      // Both members are rebuilt in w's manager. The right member is translated only for a
      // concrete source, and the dependencies are then recomputed there rather than trusted from
      // src.
      var = Bdd_isomorphe(w->manager, source_manager, src.var);
      if (abstraction == 0) exp = Bdd_isomorphe(w->manager, source_manager, src.exp);
    } else {
      var = src.var;
      if (abstraction == 0) exp = src.exp;
    }
    build_normal_dependances();
  }
}

Bddexpression::Bddexpression(Bddexpressionwood* w, Bddexpression& src) {
  // A source without a forest gives no manager, so its handles are taken unchanged.
  bddpp_manager* from = src.wood ? src.wood->manager : nullptr;
  copy_from(w, from, src);
}

// Both copy constructors stay in the source's forest, untranslated and not registered.
Bddexpression::Bddexpression(const Bddexpression& src) { copy_from(src.wood, nullptr, src); }

Bddexpression::Bddexpression(Bddexpression& src) { copy_from(src.wood, nullptr, src); }

Bddexpression::Bddexpression(Bddexpressionwood* from, Bddexpressionwood* to, Bddexpression& src) {
  copy_from(to, from ? from->manager : nullptr, src);
  // Only this copy form enters the destination's table, and only when the destination has a
  // manager.
  if (to && to->manager) to->learn_expression(this);
}

Bddexpression& Bddexpression::operator=(const Bddexpression& src) {
  if (this == &src) return *this;
  name = src.name;
  abstraction = src.abstraction;
  exp_def = src.exp_def;
  W = src.W;
  // The dependencies are copied, not recomputed. The readers of the forest are not updated and the
  // equation is not registered.
  dependances = src.dependances;
  early_date = src.early_date;
  user_type = src.user_type;
  wood = src.wood;
  if (!wood || !wood->manager) {
    var = bdd();
    exp = bdd();
  } else {
    var = src.var;
    exp = abstraction == 0 ? src.exp : bdd();
  }
  return *this;
}

Bddexpression& Bddexpression::operator=(Bddexpression& src) {
  return operator=(static_cast<const Bddexpression&>(src));
}

Bddexpression::~Bddexpression() = default;

// ---------------------------------------------------------------------------
// Dependencies and comparisons

void Bddexpression::internal_build_dependances() {
  // An abstract equation, or one without a manager, keeps whatever dependencies it already had.
  if (abstraction != 0 || !wood || !wood->manager) return;
  dependances = Bdd_walk_index_support(*wood->manager, exp);
}

void Bddexpression::internal_build_dependances(bddpp_manager* m) {
  if (abstraction != 0 || !m) return;
  dependances = Bdd_walk_index_support(*m, exp);
}

void Bddexpression::build_normal_dependances() {
  if (!wood) return;
  wood->update_bdd_vars();
  internal_build_dependances();
}

bool operator==(const Bddexpression& a, const Bddexpression& b) {
  // Dependencies, dates and forest play no part in equality.
  return a.abstraction == b.abstraction && a.var == b.var && a.exp == b.exp &&
         a.user_type == b.user_type && a.W == b.W && a.name == b.name && a.exp_def == b.exp_def;
}

bool operator!=(const Bddexpression& a, const Bddexpression& b) { return !(a == b); }

// ---------------------------------------------------------------------------
// Setters

bool Bddexpression::needs_wood(const char* operation) const {
  // A missing forest is reported on the error stream, and the caller's operation is dropped.
  if (wood) return true;
  std::cerr << "In Bddexpression::" << operation << "(): " << std::endl
            << "   no wood defined! Aborted  ..." << std::endl;
  return false;
}

void Bddexpression::setBddExp(bdd b, long early, long late) {
  if (!needs_wood("setBddExp")) return;
  // k, the equation's own index, leaves the readers of every old dependency before exp changes,
  // since afterwards the old support is no longer known. For example, going from a&b to a&c, k
  // leaves readers[a] and readers[b], then rejoins readers[a] and joins readers[c]. Indices beyond
  // the forest's range are skipped.
  long k = wood->manager->Index_var_by_bdd(var);
  for (long u : dependances)
    if (u >= 0 && u < wood->nb_bdd_vars) wood->readers[u].erase(k);
  exp = b;
  early_date = early;
  // Unlike setBddExp(b), this form also resets the early date and stores the late date.
  store_late(late);
  abstraction = 0;
  build_normal_dependances();
  for (long u : dependances)
    if (u >= 0 && u < wood->nb_bdd_vars) wood->readers[u].insert(k);
}

// The readers leave the old dependencies and join the new ones.  The
// critical paths that the first design queried here and discarded are not
// computed: a setter neither reads nor rewrites the rest of the forest.
void Bddexpression::replace_right_member(const bdd& b) {
  long k = wood->manager->Index_var_by_bdd(var);
  for (long u : dependances)
    if (u >= 0 && u < wood->nb_bdd_vars) wood->readers[u].erase(k);
  exp = b;
  abstraction = 0;
  build_normal_dependances();
  for (long u : dependances)
    if (u >= 0 && u < wood->nb_bdd_vars) wood->readers[u].insert(k);
}

void Bddexpression::setBddExp(bdd b) {
  if (!needs_wood("setBddExp")) return;
  replace_right_member(b);
}

void Bddexpression::setBddExp(bddpp_manager* m, bdd b) {
  // This form serves only standalone equations. The dependencies come from the given manager, and
  // no readers exist to update.
  if (wood) {
    std::cerr << "In Bddexpression::setBddExp(bddpp_manager *, bdd): " << std::endl
              << "   wood already defined! Aborted  ..." << std::endl
              << "   use only Bddexpression::setBddExp(bdd) !!!" << std::endl;
    return;
  }
  exp = b;
  abstraction = 0;
  internal_build_dependances(m);
}

// The manager argument is not read.
void Bddexpression::setBddVar(bddpp_manager*, bdd v) {
  if (wood) {
    std::cerr << "In Bddexpression::setBddVar(bddpp_manager *, bdd): " << std::endl
              << "   wood already defined! Aborted  ..." << std::endl;
    return;
  }
  var = v;
}

void Bddexpression::setBddexpressionwood(Bddexpressionwood* w) {
  // A null forest only detaches the equation; nothing is unregistered.
  wood = w;
  if (w) w->learn_expression(this);
}

void Bddexpression::append_or_exp(bdd b) {
  if (!needs_wood("append_or_exp")) return;
  replace_right_member(wood->manager->Bdd_or(exp, b));
}

void Bddexpression::append_and_exp(bdd b) {
  if (!needs_wood("append_and_exp")) return;
  replace_right_member(wood->manager->Bdd_and(exp, b));
}

void Bddexpression::append_not_exp() {
  if (!needs_wood("append_not_exp")) return;
  // Negation keeps the support of the right member, so the dependencies and readers stay valid
  // without recomputation.
  exp = wood->manager->Bdd_not(exp);
}

// Only the equation's own set grows; the forest's readers are not told.
void Bddexpression::add_specific_var_dependance(long v) { dependances.insert(v); }

void Bddexpression::setLateDate(long late) {
  if (!wood) {
    std::cerr << "internal error in Bddexpression::setLateDate(): no wood found!" << std::endl;
    return;
  }
  store_late(late);
}

long Bddexpression::getLateDate() const {
  // This returns 0 both without a variable and for an uncovered index, the same value a real date
  // of 0 would give.
  if (!wood || !var.manager_ref() || !var.node()) return 0;
  long j = wood->Bdd_if_index(var);
  return j >= 0 && j < wood->nb_bdd_vars ? wood->late_dates[j] : 0;
}

std::string Bddexpression::my_bddname() const {
  if (!wood || !wood->manager || !var.manager_ref() || !var.node()) return "";
  return wood->manager->Name_var_by_bdd(var);
}

std::set<long> Bddexpression::set_of_index_used_variables() const {
  std::set<long> result = dependances;
  // The result is the variables read plus the left member's own index.
  if (wood && wood->manager) result.insert(wood->manager->Bdd_if_index(var));
  return result;
}

void Bddexpression::setExpDef(const std::string& s) {
  exp_def = s;
  // An empty text leaves the abstraction as it was, so clearing the definition does not make the
  // equation concrete.
  if (!s.empty()) abstraction = 1;
}
