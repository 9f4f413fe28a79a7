// C# texts of one equation: a netlist with one element of a node array per
// BDD node, and a single array assignment as a sum of products.
#include <ostream>

#include "equations/Bddexpression.h"
#include "equations/equation_writing.h"
#include "utils/Stringpp.h"

namespace {

// Two blanks for 0, n blanks for n > 0, nothing below.
std::string indentation(int indent) {
  if (indent == 0) return "  ";
  return indent > 0 ? std::string(static_cast<size_t>(indent), ' ') : std::string();
}

}  // namespace

// Forwards with an empty prefix and suffix, so variable names are written bare.
void Bddexpression::put_csharp(std::ostream& os, const std::string& node_array, int indent) {
  put_csharp(os, node_array, "", "", indent);
}

void Bddexpression::put_csharp(std::ostream& os, const std::string& node_array) {
  put_csharp(os, node_array, "", "", 0);
}

void Bddexpression::put_csharp(std::ostream& os, const std::string& node_array,
                               const std::string& prefix, const std::string& suffix) {
  put_csharp(os, node_array, prefix, suffix, 0);
}

// Indent 0 still gives two blanks, so only a negative indent writes the lines flush.
void Bddexpression::put_csharp(std::ostream& os, const std::string& node_array,
                               const std::string& prefix, const std::string& suffix,
                               int indent) {
  bddpp_manager* m = writable_manager(*this);
  // Without a writable manager nothing is written.
  if (!m) return;
  const std::string head = indentation(indent);
  const std::string target = head + prefix + m->Name_var_by_bdd(var) + suffix;
  // A right member that is a single variable becomes a plain assignment, with no netlist.
  if (m->Bdd_is_var(exp)) {
    os << target << "= " << prefix << m->Name_var_by_bdd(exp) << suffix << ";";
    return;
  }
  m->Print_node_for_eval(" || ", " && ", "!", "", prefix, suffix, "false", ";", head, node_array,
                         os, exp.node());
  // The root's element is negated when its link type is negative: with variable x, root global_id
  // 7, link -1, indent 0 and node_array n, this writes "  x= !n[7];".
  os << target << (exp.link_type() < 0 ? "= !" : "= ") << node_array << "["
     << exp.node()->global_id << "];";
}

void Bddexpression::put_cat(std::ostream& os, const std::string& node_array, int method) {
  bddpp_manager* m = writable_manager(*this);
  if (!m) return;
  // The left member's index, not its name, selects the array element.
  os << "   " << node_array << "["
     << unslong2S(static_cast<uint32_t>(m->Index_var_by_bdd(var))) << "]= ";
  // The right member is written as one sum of products with C# operators, and method is passed on
  // unchanged.
  m->Print_cat_sop(" || ", " && ", "!", "", os, exp, node_array, method);
  os << ";";
}
