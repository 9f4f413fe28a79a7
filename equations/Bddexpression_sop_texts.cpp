// SystemC and LaTeX texts of one equation.
//
// SystemC: an assignment of C++ Boolean values, "v = a && ! b;": the
// module computes its equations into local bools of the same names (a
// comparison "v <= ..." would compile and assign nothing).
// LaTeX: a formula in which every name is escaped, in math mode as in text.
#include <ostream>

#include "equations/Bddexpression.h"
#include "equations/equation_writing.h"
#include "utils/Stringpp.h"

void Bddexpression::put_systemc(std::ostream& os, int method) {
  bddpp_manager* m = writable_manager(*this);
  if (!m) return;
  os << m->Name_var_by_bdd(var) << " = ";
  m->Print_sop(" || ", " && ", "! ", "", os, exp, method);
  os << ";";
}

void Bddexpression::put_latex(std::ostream& os, int method) {
  bddpp_manager* m = writable_manager(*this);
  if (!m) return;
  os << "$" << latex_escaped(m->Name_var_by_bdd(var)) << " = "
     << m->Print_sop_to_LATEX_String(exp, method) << "$";
}
