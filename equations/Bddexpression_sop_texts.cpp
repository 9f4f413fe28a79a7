// SystemC and LaTeX texts of one equation.
#include <ostream>

#include "equations/Bddexpression.h"
#include "equations/equation_writing.h"
#include "utils/Stringpp.h"

void Bddexpression::put_systemc(std::ostream& os, int method) {
  bddpp_manager* m = writable_manager(*this);
  if (!m) return;
  os << m->Name_var_by_bdd(var) << " <= ";
  m->Print_sop(" || ", " && ", "! ", "", os, exp, method);
  os << ";";
}

void Bddexpression::put_latex(std::ostream& os, int method) {
  bddpp_manager* m = writable_manager(*this);
  if (!m) return;
  const std::string sop = m->Print_sop_to_String(" + ", ".", "\\overline{", "}", exp, method);
  os << "$" << latex_String_filter(m->Name_var_by_bdd(var)) << " = " << latex_String_filter(sop)
     << "$";
}
