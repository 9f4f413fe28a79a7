// Inclusion of another forest's equations as an instance over renamed
// variables, and the cleaning of isolated equations.
#include <iostream>
#include <vector>

#include "equations/Bddexpression.h"
#include "utils/list_templates.h"

namespace {

// Each dependency is mapped through the table, and indices outside the table are dropped. Several
// indices that map to one entry merge into a single element; for example, deps {0,5} with a table
// of size 3 give {table[0]}.
std::set<long> mapped(const std::set<long>& deps, const std::vector<long>& table) {
  std::set<long> result;
  for (long d : deps)
    if (d >= 0 && d < static_cast<long>(table.size())) result.insert(table[d]);
  return result;
}

}  // namespace

// Every equation of other is copied into this forest, under names that take the instance suffix.
// update_bdd_vars runs first so that nb_bdd_vars is current before the table is sized.
void Bddexpressionwood::Include_wood_instance(Bddexpressionwood& other, std::string& instance) {
  update_bdd_vars();
  bddpp_manager* source = other.manager;
  std::set<long> used = other.Set_of_index_used_variables();
  // With one shared manager the table maps indices to indices within that manager. With two
  // managers it maps other's indices to indices of the renamed variables in this manager, which
  // Bdd_isomorphe then uses.
  const bool shared = manager == source;
  std::vector<long> table;
  if (shared) {
    for (long v : used) New_var_last(source->Name_var_by_index(v) + instance);
    table.resize(nb_bdd_vars);
    // Every variable maps to itself except the used ones, which are redirected to their renamed
    // copies.
    for (long k = 0; k < nb_bdd_vars; ++k) table[k] = k;
    for (long v : used) table[v] = manager->Index_var_by_name(source->Name_var_by_index(v) + instance);
  } else {
    // The table has at least one entry, so table.data() is never null; unused entries map to index
    // 0.
    table.assign(std::max(other.Nb_bdd_vars(), 1L), 0);
    for (long v : used)
      if (v < static_cast<long>(table.size()))
        table[v] = manager->Bdd_if_index(New_var_last(source->Name_var_by_index(v) + instance));
  }
  // The loop walks a snapshot of other's ids, so equations created during the loop are not
  // visited, even when other is this forest.
  std::set<long> ids = other.exp_ids;
  for (long i : ids) {
    Bddexpression* e = other.has_equation(i) ? other.exp_table[i] : nullptr;
    if (!e) continue;
    const std::string name = e->name + instance;
    const long late = e->getLateDate();
    bdd own = manager->Bdd_var_by_name(e->my_bddname() + instance);
    // An equation with abstraction 0 carries a right member, which is translated; for any other
    // equation only the dependency sets are carried over.
    if (e->abstraction == 0) {
      bdd var = shared ? own : Bdd_isomorphe(manager, source, e->var, table.data());
      bdd exp = shared ? manager->Bdd_replace_vars(e->exp, table.data())
                       : Bdd_isomorphe(manager, source, e->exp, table.data());
      new Bddexpression(name, this, var, exp, e->exp_def, e->early_date, late, e->user_type);
      continue;
    }
    std::set<long> deps = mapped(e->dependances, table);
    long k = manager->Bdd_if_index(own);
    Bddexpression* copy;
    if (shared) {
      std::set<long> declared;
      if (i < nb_bdd_vars)
        for (long r : readers[i])
          if (r < static_cast<long>(table.size())) declared.insert(table[r]);
      copy = new Bddexpression(k, this, &declared, &deps, e->exp_def, e->early_date, late);
    } else {
      copy = new Bddexpression(k, this, deps, e->exp_def, e->early_date, late);
    }
    copy->setUserType(e->user_type);
  }
  other.update_bdd_vars();
  // The level count becomes the larger of the two forests' counts.
  if (other.nb_level > nb_level) nb_level = other.nb_level;
}

namespace {

// Forgets each equation that is not kept, has no readers and reads nothing. An id in exp_ids with
// an empty slot is reported and skipped.
template <class Keep>
void clean_forest(Bddexpressionwood& w, Keep kept) {
  for (long i = 0; i < w.Nb_bdd_vars(); ++i) {
    if (!w.Exp_ids().count(i)) continue;
    Bddexpression* e = w.exp_by_index(i);
    if (!e) {
      std::cerr << "Warning in Bddexpressionwood::clean():  Expression for id var " << i
                << " should be existed ..." << std::endl;
      continue;
    }
    if (!kept(i) && w.Readers(i).empty() && e->getDependances().empty())
      w.absolute_forget_expression_by_bddid(i);
  }
}

}  // namespace

void Bddexpressionwood::clean(std::set<long>& keep) {
  clean_forest(*this, [&](long i) { return keep.count(i) != 0; });
}

void Bddexpressionwood::clean(std::list<long>& keep) {
  // Membership in the list is tested per index by a linear search.
  clean_forest(*this, [&](long i) { return item_in(keep, i); });
}
