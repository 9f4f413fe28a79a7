// Documentation text of equations: a sum of products per equation, and the
// small netlist form (one assignment per BDD node).
#include <ostream>

#include "equations/equation_writing.h"

namespace {

// "   " P "_" g ":= " ... ";" per node not yet written.
void doc_node_lines(std::ostream& os, const bdd_node* root, const std::string& prefix,
                    equation_nodes& nodes) {
  // Names are prefix_g, numbered by `nodes`, as in the BLIF and C writers.
  auto signal = [&](const bdd_node* node) { return prefix + "_" + std::to_string(nodes.number(node)); };
  auto define = [&](const bdd_node* node) {
    // Each node gives one assignment. The terminal is TRUE and a plain variable is its name. An
    // inner node on x with then P_3 and complemented else P_2 gives "x & P_3 | !x & !P_2".
    os << "   " << signal(node) << ":= ";
    equation_node_kind kind = kind_of_equation_node(node);
    if (kind == equation_node_kind::terminal) {
      os << "TRUE";
    } else {
      std::string x = node_variable_name(node);
      os << x;
      if (kind == equation_node_kind::inner)
        os << " & " << signal(node->then_node) << " | !" << x << " & "
           << (node->else_link_type == -1 ? "!" : "") << signal(node->else_node);
    }
    os << ";" << '\n';
  };
  walk_equation_nodes(root, nodes, define);
}

}  // namespace

void Bddexpression::put_basic_doc(std::ostream& os, int method) const {
  bddpp_manager* m = writable_manager(*this);
  if (!m) return;
  os << left_name(*m, *this) << " = ";
  // The sum of products comes from the manager's printer with words as operators; `method` is
  // passed on unchanged.
  m->Print_sop(" or ", " and ", "not ", "", os, exp, method);
}

void Bddexpression::put_doc(std::ostream& os, const std::string& node_prefix,
                            equation_nodes* nodes) const {
  bddpp_manager* m = equation_manager(*this);
  if (!m) return;
  if (!valid_member(var)) {
    os << "   not defined!";
    return;
  }
  std::string L = "   " + left_name(*m, *this);
  if (!valid_member(exp)) {
    os << L << "= ???";
  } else if (m->Bdd_is_tautology(exp)) {
    // A tautology is a constant, and Bdd_is_one_tautologic tells true from false.
    os << L << (m->Bdd_is_one_tautologic(exp) ? "= true;" : "= false;");
  } else if (m->Bdd_is_var(exp)) {
    os << L << "= " << m->Name_var_by_bdd(exp) << ";";
  } else {
    equation_nodes own;
    equation_nodes& written = nodes_of_call(nodes, own);
    doc_node_lines(os, exp.node(), node_prefix, written);
    // A complemented root handle is written with "!" before the root node's name.
    os << L << (exp.link_type() == -1 ? "= !" : "= ") << node_prefix << "_"
       << written.number(exp.node());
  }
}

void Bddexpressionwood::Put_basic_doc(std::ostream& os, int method) const {
  each_equation_by_date(*this, [&](const Bddexpression& e, long) {
    e.put_basic_doc(os, method);
    // Every equation ends with ";" and a line break, appended here after put_basic_doc.
    os << ";" << '\n';
  });
}

void Bddexpressionwood::Put_doc(std::ostream& os, const std::string& node_prefix) const {
  if (!manager) return;
  // The shared record lets later equations refer to nodes already written by earlier ones.
  equation_nodes nodes;
  each_equation_by_date(*this, [&](const Bddexpression& e, long) {
    e.put_doc(os, node_prefix, &nodes);
    os << '\n';
  });
}
