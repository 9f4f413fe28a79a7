// Esterel statements of equations (one present statement each, the
// equations running as parallel branches) and the decision tree of one
// equation.
#include <ostream>

#include "equations/equation_writing.h"

void Bddexpression::put_esterel(std::ostream& os, int method) const {
  bddpp_manager* m = writable_manager(*this);
  if (!m) return;
  os << "  present [" << m->Print_sop_to_ESTEREL_String(exp, method) << "] then" << '\n'
     << "    emit " << left_name(*m, *this) << '\n'
     << "  end present";
}

void Bddexpression::put_tree(std::ostream& os) const {
  bddpp_manager* m = writable_manager(*this);
  if (!m) return;
  os << left_name(*m, *this) << "=" << '\n';
  m->Print_bdd_structure(os, exp);
  m->Bdd_clear_marks(exp);  // the tree printer's own marks are not left set
}

void Bddexpressionwood::Put_esterel(std::ostream& os, int method) const {
  bool first = true;
  each_equation_by_date(*this, [&](const Bddexpression& e, long) {
    if (!first) os << "  ||" << '\n';
    first = false;
    e.put_esterel(os, method);
    os << '\n';
  });
}
