// SystemC and LaTeX texts of one equation.
#include <ostream>

#include "equations/Bddexpression.h"
#include "utils/Stringpp.h"

namespace {

bool is_set(const bdd& f) { return f.manager_ref() && f.node(); }

}  // namespace

void Bddexpression::put_systemc(std::ostream& os, int method) {
  bddpp_manager* m = wood ? wood->my_bdd_manager() : nullptr;
  if (!m || !is_set(var) || !is_set(exp)) return;
  os << m->Name_var_by_bdd(var) << " <= ";
  m->Print_sop(" || ", " && ", "! ", "", os, exp, method);
  os << ";";
}

void Bddexpression::put_latex(std::ostream& os, int method) {
  bddpp_manager* m = wood ? wood->my_bdd_manager() : nullptr;
  if (!m || !is_set(var) || !is_set(exp)) return;
  const std::string sop = m->Print_sop_to_String(" + ", ".", "\\overline{", "}", exp, method);
  os << "$" << latex_String_filter(m->Name_var_by_bdd(var)) << " = " << latex_String_filter(sop)
     << "$";
}
