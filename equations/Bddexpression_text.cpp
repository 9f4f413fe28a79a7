// Debug texts of one equation.
#include <iostream>
#include <sstream>

#include "equations/Bddexpression.h"
#include "utils/Stringpp.h"

namespace {

// A handle counts as set only when it has both a manager and a node.
bool is_set(const bdd& f) { return f.manager_ref() && f.node(); }

}  // namespace

std::ostream& operator<<(std::ostream& os, const Bddexpression& e) {
  os << "(" << static_cast<const void*>(&e) << ") <" << e.name << "> "
     << "[type:" << e.user_type << "]";
  // Without a forest there is no manager to print names, so only an abstraction's defining
  // function is shown.
  if (!e.wood) {
    if (e.abstraction != 0) os << "- = " << e.exp_def << "()";
    return os;
  }
  bddpp_manager* m = e.wood->my_bdd_manager();
  if (!m) {
    os << "- = ";
    if (e.abstraction != 0)
      os << e.exp_def << "()";
    else
      os << "--";
  } else {
    if (is_set(e.var))
      os << m->Name_var_by_bdd(e.var);
    else
      os << "-";
    os << " = ";
    if (is_set(e.exp)) {
      m->Print_sop(" + ", " * ", "!", "", os, e.exp, 1);
      // An abstraction on an equation whose expression is set is flagged as a warning after the
      // sum of products.
      if (e.abstraction != 0) os << "warning ABSTRACTION by " << e.exp_def << "()!";
    } else if (e.abstraction != 0) {
      os << e.exp_def << "()";
    } else {
      os << "--";
    }
  }
  os << "  weight: " << e.W << " usertype: " << e.user_type;
  return os;
}

// Follows operator<< but without the address and type prefix.
std::string Bddexpression::debug_in_string() const {
  std::string text = "<" + name + "> ";
  if (!wood) {
    if (abstraction != 0) text += "- = " + exp_def + "()";
    return text;
  }
  bddpp_manager* m = wood->my_bdd_manager();
  if (!m) {
    text += "- = ";
    text += abstraction != 0 ? exp_def + "()" : std::string("--");
  } else {
    text += is_set(var) ? m->Name_var_by_bdd(var) : std::string("-");
    text += " = ";
    if (is_set(exp)) {
      text += m->Print_sop_to_String(" + ", " * ", "!", "", exp, 1);
      if (abstraction != 0) text += "warning ABSTRACTION by " + exp_def + "()!";
    } else if (abstraction != 0) {
      text += exp_def + "()";
    } else {
      text += "--";
    }
  }
  // The casts show negative values as large unsigned ones, for example a weight of -1 as
  // 4294967295.
  text += "  weight: " + unslong2S(static_cast<uint32_t>(W)) +
          " usertype: " + unslong2S(static_cast<uint32_t>(user_type));
  return text;
}

void affiche_level(long n, bddpp_manager* m, long* levels) {
  // `levels` must hold at least n entries, read by variable index.
  for (long i = 0; i < n; ++i) std::cout << m->Name_var_by_index(i) << ":" << levels[i] << " ";
  std::cout << std::endl;
}
