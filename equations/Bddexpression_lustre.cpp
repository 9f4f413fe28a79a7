// Lustre texts of one equation: node netlists over an array or over one
// variable per node, the flags of the nodes they define, and a single
// sum-of-products equation.
#include <ostream>

#include "equations/Bddexpression.h"
#include "equations/equation_writing.h"

namespace {

// The manager when the equation's netlist is to be written; null when the
// equation cannot be written or its right member is one variable, which is
// then written as a plain assignment.
bddpp_manager* netlist_manager(const Bddexpression& e, std::ostream& os) {
  bddpp_manager* m = writable_manager(e);
  if (m && m->Bdd_is_var(e.getExp())) {
    os << "   " << left_name(*m, e) << "= " << m->Name_var_by_bdd(e.getExp()) << ";";
    return nullptr;
  }
  return m;
}

}  // namespace

void Bddexpression::put_lustre(std::ostream& os, const std::string& node_array) {
  bddpp_manager* m = netlist_manager(*this, os);
  if (!m) return;
  const std::string target = "   " + m->Name_var_by_bdd(var);
  m->Print_node_for_eval(" or ", " and ", "not ", "", "", "", "false", ";", node_array, os,
                         exp.node());
  os << target << (exp.link_type() < 0 ? "= not " : "= ") << node_array << "["
     << exp.node()->global_id << "];";
}

void Bddexpression::put_lustre_arrayless(std::ostream& os, const std::string& node_array) {
  bddpp_manager* m = netlist_manager(*this, os);
  if (!m) return;
  const std::string target = "   " + m->Name_var_by_bdd(var);
  m->Print_node_for_eval_arrayless(" or ", " and ", "not ", "", "", "", "false", ";", node_array,
                                   os, exp.node());
  os << target << (exp.link_type() < 0 ? "= not " : "= ") << node_array << "_"
     << exp.node()->global_id << ";";
}

void Bddexpression::Lustre_writing_node_used(int* used) {
  bddpp_manager* m = writable_manager(*this);
  if (!m || !used) return;
  if (m->Bdd_is_var(exp)) return;
  exp.node()->Lustre_writing_node_used(used, m->Bdd_one().node());
}

// The constants are written as Lustre's own "false" and "true".
void Bddexpression::put_lustre_compatibilite(std::ostream& os, int method) {
  bddpp_manager* m = writable_manager(*this);
  if (!m) return;
  os << "  " << m->Name_var_by_bdd(var) << "= ";
  if (exp.node()->var_id == -1)
    os << (exp == m->Bdd_one() ? "true" : "false");
  else
    m->Print_sop(" or ", " and ", "not ", "", os, exp, method);
  os << ";";
}
