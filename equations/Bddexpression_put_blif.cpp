// BLIF tables of equations: one multiplexer table per BDD node, then a
// buffer (or inverter) from the root node's signal to the left member.
#include <ostream>

#include "equations/equation_writing.h"

namespace {

// Signals are named prefix_g, with g the number that `nodes` gives the node, so equations that
// share one record also share the signals of their common nodes.
void blif_node_tables(std::ostream& os, const bdd_node* root, const std::string& prefix,
                      equation_nodes& nodes) {
  auto signal = [&](const bdd_node* node) { return prefix + "_" + std::to_string(nodes.number(node)); };
  auto define = [&](const bdd_node* node) {
    switch (kind_of_equation_node(node)) {
      case equation_node_kind::terminal:
        // The terminal is a table with no inputs and the single row "1", so its signal is constant
        // 1.
        os << ".names " << signal(node) << '\n' << "1" << '\n';
        break;
      case equation_node_kind::variable:
        os << ".names " << node_variable_name(node) << " " << signal(node) << '\n'
           << "1 1" << '\n';
        break;
      case equation_node_kind::inner:
        // The multiplexer is written as two on-set rows over (variable, then, else). "11-" gives 1
        // when the variable and the then-signal are 1. "0-0" for a complemented else, or "0-1"
        // otherwise, gives 1 when the variable is 0 and the else-signal is 0 or 1 respectively.
        os << ".names " << node_variable_name(node) << " " << signal(node->then_node) << " "
           << signal(node->else_node) << " " << signal(node) << '\n'
           << "11- 1" << '\n'
           << "0-" << (node->else_link_type == -1 ? "0" : "1") << " 1" << '\n';
        break;
    }
    os << '\n';
  };
  walk_equation_nodes(root, nodes, define);
}

}  // namespace

void Bddexpression::put_blif(std::ostream& os, const std::string& node_prefix,
                             equation_nodes* nodes) const {
  bddpp_manager* m = writable_manager(*this);
  if (!m) return;
  std::string v = left_name(*m, *this);
  // A plain variable needs no node tables, only one buffer from its name to the left member.
  if (m->Bdd_is_var(exp)) {
    os << ".names " << m->Name_var_by_bdd(exp) << " " << v << '\n' << "1 1" << '\n';
    return;
  }
  equation_nodes own;
  // With the record shared by Put_blif, nodes already numbered by earlier equations keep their
  // numbers.
  equation_nodes& written = nodes_of_call(nodes, own);
  blif_node_tables(os, exp.node(), node_prefix, written);
  // The last table is a buffer ("1 1") or, for a complemented root handle, an inverter ("0 1").
  os << ".names " << node_prefix << "_" << written.number(exp.node()) << " " << v << '\n'
     << (exp.link_type() == -1 ? "0 1" : "1 1") << '\n';
}

void Bddexpressionwood::Put_blif(std::ostream& os, const std::string& node_prefix) const {
  if (!manager) return;
  // One record serves every equation, so a subgraph shared between equations gets one set of
  // tables.
  equation_nodes nodes;
  each_equation_by_date(*this, [&](const Bddexpression& e, long) {
    e.put_blif(os, node_prefix, &nodes);
    os << '\n';
  });
}

void Bddexpressionwood::Put_blif(std::ostream& os, const std::string& node_prefix,
                                 const int* mask) const {
  if (!manager) return;
  equation_nodes nodes;
  each_equation_by_date(*this, [&](const Bddexpression& e, long i) {
    // Equation i is written only when mask[i] is 1, and a null mask writes none; the blank line is
    // still emitted for every equation.
    if (mask && mask[i] == 1) e.put_blif(os, node_prefix, &nodes);
    os << '\n';
  });
}
