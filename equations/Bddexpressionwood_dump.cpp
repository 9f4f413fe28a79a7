// The forest dump of the log, its statistics block, the check of the
// readers and the dependency tree of one variable.
#include <iostream>
#include <vector>

#include "equations/Bddexpression.h"
#include "utils/list_templates.h"

namespace {

// The indices of `ids` whose date is `level`, by level 0..top (dates
// outside that range are left out), each list ascending.
template <class DateOf>
std::vector<std::vector<long>> by_level(const std::set<long>& ids, long top, DateOf date_of) {
  // A negative top gives no levels at all; otherwise there are top + 1 lists, so a date equal to
  // top still has a slot (top 3 gives lists for levels 0 to 3).
  std::vector<std::vector<long>> levels(top >= 0 ? top + 1 : 0);
  for (long i : ids) {
    long d = date_of(i);
    if (d >= 0 && d <= top) levels[d].push_back(i);
  }
  return levels;
}

}  // namespace

// Prints the summary first, then the equations grouped by early date and by late date for each
// level, then both date orders.
void Bddexpressionwood::stat(std::ostream& os) const {
  long manager_count = manager ? manager->nb_vars : 0;
  os << "wood Bddexpression statistics:" << std::endl;
  os << "  - adress: " << static_cast<const void*>(this) << std::endl;
  os << "  - bbd variables number of the bdd manager: " << manager_count << std::endl;
  os << "  - variables number used : " << nb_bdd_vars << std::endl;
  // A missing manager counts as 0 variables, so this mismatch is reported whenever nb_bdd_vars is
  // non-zero.
  if (nb_bdd_vars != manager_count)
    os << "INTERNAL ERROR: bdd variables number doesn't corresponding !!!" << std::endl;
  os << "  - arrays's length  : " << length << std::endl;
  os << "  - expression ids set " << exp_ids << std::endl;
  os << "  - nb levels " << nb_level << std::endl;
  auto early = by_level(exp_ids, nb_level, [this](long i) { return exp_table[i]->early_date; });
  auto late = by_level(exp_ids, nb_level, [this](long i) { return late_dates[i]; });
  // early and late both hold nb_level + 1 lists, so early[L] and late[L] are in range for every L
  // here.
  for (long L = 0; L <= nb_level; ++L) {
    os << "      level: " << L << std::endl;
    os << "        early date: ";
    for (long i : early[L]) os << i << " ";
    os << std::endl;
    os << "        late date: ";
    for (long i : late[L]) os << i << " ";
    os << std::endl;
  }
  os << std::endl;
  os << "   earliest date sorting:" << std::endl;
  for (long i : earliest_sort()) os << i << " ";
  os << std::endl << std::endl;
  os << "   latest date sorting:" << std::endl;
  for (long i : latest_sort()) os << i << " ";
  os << std::endl << std::endl;
}

// After the statistics, prints one line per variable: an equation with its early and late dates
// and what it reads, or an input with its name, early date 0 and late date; then the variables
// that read it.
std::ostream& operator<<(std::ostream& os, const Bddexpressionwood& w) {
  w.stat(os);
  os << "Equations list:" << std::endl;
  for (long i = 0; i < w.nb_bdd_vars; ++i) {
    os << i << ": ";
    if (const Bddexpression* e = w.exp_table[i]) {
      os << *e << " dates (" << e->getEarly() << "," << e->getLateDate() << ")"
         << " from vars " << e->getDependances();
    } else {
      os << w.manager->Name_var_by_index(i) << " = - dates (0," << w.late_dates[i] << ")";
    }
    os << "  to vars " << w.readers[i] << std::endl;
  }
  return os;
}

// Rebuilds each variable's reader set from the equations' dependency sets, then compares it with
// readers and reports each difference on std::cerr.
void Bddexpressionwood::coherence_dependances_check(std::ostream&) const {
  std::vector<std::set<long>> computed(nb_bdd_vars);
  // Dependencies outside 0..nb_bdd_vars-1 are skipped, so they never show up as differences.
  for (long i : exp_ids)
    for (long u : exp_table[i]->dependances)
      if (u >= 0 && u < nb_bdd_vars) computed[u].insert(i);
  for (long v = 0; v < nb_bdd_vars; ++v)
    if (computed[v] != readers[v])
      std::cerr << "incoherence sur table des amonts pour la variable " << v
                << ": calcule: " << computed[v] << " trouve" << readers[v] << std::endl;
}

void Bddexpressionwood::stat_early_dep(std::ostream& os, long v) {
  std::list<long> visited;
  internal_stat_early_dep(os, v, 0, &visited);
}

// Indents three spaces per depth. A variable that was already printed gets "-->" and is not
// expanded again, which stops cycles: if a reads b and b reads a, the output is a, then | b, then
// | a -->.
void Bddexpressionwood::internal_stat_early_dep(std::ostream& os, long v, int depth,
                                                std::list<long>* visited) {
  for (int k = 0; k < depth; ++k) os << "   ";
  if (depth > 0) os << "| ";
  if (item_in(*visited, v)) {
    os << manager->Name_var_by_index(v) << " (" << v << ") -->" << std::endl;
    return;
  }
  os << manager->Name_var_by_index(v) << " (" << v << ")" << std::endl;
  visited->push_back(v);
  if (v >= 0 && v < nb_bdd_vars && exp_table[v]) {
    std::set<long> deps = exp_table[v]->dependances;
    for (long u : deps) internal_stat_early_dep(os, u, depth + 1, visited);
  }
}
