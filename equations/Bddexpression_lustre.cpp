// Lustre texts of one equation: node netlists over an array or over one
// variable per node, the flags of the nodes they define, and a single
// sum-of-products equation.
#include <ostream>

#include "equations/Bddexpression.h"

namespace {

bool is_set(const bdd& f) { return f.manager_ref() && f.node(); }

}  // namespace

void Bddexpression::put_lustre(std::ostream& os, const std::string& node_array) {
  bddpp_manager* m = wood ? wood->my_bdd_manager() : nullptr;
  if (!m || !is_set(var) || !is_set(exp)) return;
  const std::string target = "   " + m->Name_var_by_bdd(var);
  if (m->Bdd_is_var(exp)) {
    os << target << "= " << m->Name_var_by_bdd(exp) << ";";
    return;
  }
  m->Print_node_for_eval(" or ", " and ", "not ", "", "", "", "false", ";", node_array, os,
                         exp.node());
  os << target << (exp.link_type() < 0 ? "= not " : "= ") << node_array << "["
     << exp.node()->global_id << "];";
}

void Bddexpression::put_lustre_arrayless(std::ostream& os, const std::string& node_array) {
  bddpp_manager* m = wood ? wood->my_bdd_manager() : nullptr;
  if (!m || !is_set(var) || !is_set(exp)) return;
  const std::string target = "   " + m->Name_var_by_bdd(var);
  if (m->Bdd_is_var(exp)) {
    os << target << "= " << m->Name_var_by_bdd(exp) << ";";
    return;
  }
  m->Print_node_for_eval_arrayless(" or ", " and ", "not ", "", "", "", "false", ";", node_array,
                                   os, exp.node());
  os << target << (exp.link_type() < 0 ? "= not " : "= ") << node_array << "_"
     << exp.node()->global_id << ";";
}

void Bddexpression::Lustre_writing_node_used(int* used) {
  bddpp_manager* m = wood ? wood->my_bdd_manager() : nullptr;
  if (!m || !is_set(var) || !is_set(exp) || !used) return;
  if (m->Bdd_is_var(exp)) return;
  exp.node()->Lustre_writing_node_used(used, m->Bdd_one().node());
}

// The constants are written as Lustre's own "false" and "true".
void Bddexpression::put_lustre_compatibilite(std::ostream& os, int method) {
  bddpp_manager* m = wood ? wood->my_bdd_manager() : nullptr;
  if (!m || !is_set(var) || !is_set(exp)) return;
  os << "  " << m->Name_var_by_bdd(var) << "= ";
  if (exp.node()->var_id == -1)
    os << (exp == m->Bdd_one() ? "true" : "false");
  else
    m->Print_sop(" or ", " and ", "not ", "", os, exp, method);
  os << ";";
}
