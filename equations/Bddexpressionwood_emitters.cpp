// Emitters of the whole forest for the library targets: each walks the
// equations in earliest-date order around the equation's own writer.
#include <iostream>
#include <ostream>

#include "equations/Bddexpression.h"

namespace {

// Calls write(e) for every equation in earliest-date order; a netlist walk
// (clear_marks) needs the manager and starts from cleared marks.
template <typename Write>
void each_equation(Bddexpressionwood& w, bool clear_marks, Write write) {
  bddpp_manager* m = w.my_bdd_manager();
  if (clear_marks) {
    // Without a manager a netlist walk writes nothing at all; a walk that does not clear marks
    // runs even without one.
    if (!m) return;
    m->Bdd_global_clear_marks();
  }
  // Slots that hold no expression are skipped; exp_by_index also answers null, after a message on
  // cerr, for an index outside the forest.
  for (long i : w.earliest_sort())
    if (Bddexpression* e = w.exp_by_index(i)) write(*e);
}

}  // namespace

// Prefix and method are passed to put_cat unchanged, and each equation ends with a newline; the
// manager's marks are left as they are.
void Bddexpressionwood::Put_cat(std::ostream& os, const std::string& prefix, int method) {
  each_equation(*this, false, [&](Bddexpression& e) {
    e.put_cat(os, prefix, method);
    os << "\n";
  });
}

void Bddexpressionwood::Put_lustre(std::ostream& os, const std::string& prefix) {
  each_equation(*this, true, [&](Bddexpression& e) {
    e.put_lustre(os, prefix);
    os << "\n";
  });
}

void Bddexpressionwood::Put_lustre_arrayless(std::ostream& os, const std::string& prefix) {
  each_equation(*this, true, [&](Bddexpression& e) {
    e.put_lustre_arrayless(os, prefix);
    os << "\n";
  });
}

// used must hold at least n ints. It is zeroed first and then filled by each equation, so with no
// manager it comes back all zero.
void Bddexpressionwood::Lustre_writing_node_used(int n, int* used) {
  for (int i = 0; i < n; ++i) used[i] = 0;
  each_equation(*this, true, [&](Bddexpression& e) { e.Lustre_writing_node_used(used); });
}

// One equation per line, each indented by four spaces.
void Bddexpressionwood::Put_systemc(std::ostream& os, int method) {
  each_equation(*this, false, [&](Bddexpression& e) {
    os << "    ";
    e.put_systemc(os, method);
    os << "\n";
  });
}

// Wrapped in a LaTeX itemize environment, with one \item per equation; an empty forest still gets
// the begin and end lines.
void Bddexpressionwood::Put_latex(std::ostream& os, int method) {
  os << "\\begin{itemize}\n";
  each_equation(*this, false, [&](Bddexpression& e) {
    os << "\\item ";
    e.put_latex(os, method);
    os << "\n";
  });
  os << "\\end{itemize}\n";
}

// Writes at level 0.
void Bddexpressionwood::Put_csharp(std::ostream& os, const std::string& node_array) {
  Put_csharp(os, node_array, 0);
}

void Bddexpressionwood::Put_csharp(std::ostream& os, const std::string& node_array, int level) {
  each_equation(*this, true, [&](Bddexpression& e) {
    e.put_csharp(os, node_array, level);
    os << "\n";
  });
}

// Writes at level 0 with the given prefix and suffix.
void Bddexpressionwood::Put_csharp(std::ostream& os, const std::string& node_array,
                                   const std::string& prefix, const std::string& suffix) {
  Put_csharp(os, node_array, prefix, suffix, 0);
}

void Bddexpressionwood::Put_csharp(std::ostream& os, const std::string& node_array,
                                   const std::string& prefix, const std::string& suffix,
                                   int level) {
  each_equation(*this, true, [&](Bddexpression& e) {
    e.put_csharp(os, node_array, prefix, suffix, level);
    os << "\n";
  });
}

void Bddexpressionwood::delete_prefixe_names(const std::string&) {
  std::cerr << "a faire" << '\n';
}
