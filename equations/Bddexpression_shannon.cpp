// Shannon expansion of one equation on one variable.
#include "equations/Bddexpression.h"

std::string fresh_var_name(const bddpp_manager& m, const std::string& wanted) {
  if (m.name_to_id.find(wanted) == m.name_to_id.end()) return wanted;
  for (long k = 1;; ++k) {
    std::string candidate = wanted + "_" + std::to_string(k);
    if (m.name_to_id.find(candidate) == m.name_to_id.end()) return candidate;
  }
}

void Bddexpression::Shannon_expand(long v, long& a, long& b) {
  a = -3;
  b = -3;
  if (!wood || !wood->manager) return;
  bddpp_manager* m = wood->manager;
  if (!exp.manager_ref() || !exp.node()) return;
  if (v < 0 || v >= m->nb_vars) return;

  bdd x = m->Bdd_var_by_index(v);
  std::string V = m->Name_var_by_index(v);
  bdd y1 = wood->New_var_last(fresh_var_name(*m, name + "_" + V));
  bdd y0 = wood->New_var_last(fresh_var_name(*m, name + "_not" + V));
  if (wood->failure().failed()) return;
  bdd f1 = wood->cofactor(exp, v, 1);
  bdd f0 = wood->cofactor(exp, v, 0);
  new Bddexpression(wood, y1, f1, 0, 0);  // held and owned by the forest
  new Bddexpression(wood, y0, f0, 0, 0);
  bdd t = m->Bdd_ite(x, y1, y0);
  setBddExp(t, 0, 0);
  a = m->Index_var_by_bdd(y1);
  b = m->Index_var_by_bdd(y0);
}

// The restriction by one literal, over a literal array that the forest
// keeps between calls (all free but the variable fixed for the call): the
// same walk as a restriction by the literal's cube, without an array of
// the manager's size made for every call.
bdd Bddexpressionwood::cofactor(const bdd& f, long v, int value) {
  if (static_cast<long>(split_literals.size()) < manager->nb_vars)
    split_literals.resize(manager->nb_vars, 2);
  split_literals[v] = value;
  int link = 1;
  bdd_node* node = manager->Bdd_cube_reduce(f.link_type(), f.node(), split_literals.data(), link);
  split_literals[v] = 2;
  return bdd(manager, link, node);
}
