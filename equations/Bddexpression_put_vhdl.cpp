// VHDL statements of equations: one element of the node vector per BDD
// node, then the left member from the root node's element; an output is
// assigned inside the clocked process, which the forest writes first.
//
// The inputs are sampled into the elements of their variable nodes on the
// rising clock edge; every node that tests an input reads that sampled
// element, never the input port, so that all nodes see one instant.
#include <ostream>

#include "equations/equation_writing.h"

namespace {

// The value of variable `node` in a node statement: the sampled element of
// an input, the value of an output already computed (its port is set on the
// clock's edge, and is not read back), else the variable's name.
std::string vhdl_variable(const bdd_node* node, const std::string& node_array,
                          equation_nodes& nodes) {
  if (const bdd_node* sampled = nodes.sampled(node->var_id))
    return node_array + "(" + std::to_string(nodes.number(sampled)) + ")";
  if (const std::string* value = nodes.standing_for(node->var_id)) return "(" + *value + ")";
  return node_variable_name(node);
}

void vhdl_node_lines(std::ostream& os, const bdd_node* root, const std::string& node_array,
                     equation_nodes& nodes) {
  auto element = [&](const bdd_node* node) {
    return node_array + "(" + std::to_string(nodes.number(node)) + ")";
  };
  auto define = [&](const bdd_node* node) {
    os << "      " << element(node) << " <= ";
    equation_node_kind kind = kind_of_equation_node(node);
    if (kind == equation_node_kind::terminal) {
      os << "'1'";
    } else if (kind == equation_node_kind::variable) {
      const std::string* value = nodes.standing_for(node->var_id);
      os << (value ? *value : node_variable_name(node));
    } else {
      std::string x = vhdl_variable(node, node_array, nodes);
      os << "(" << x << " and " << element(node->then_node) << ") or (not " << x << " and "
         << (node->else_link_type == -1 ? "not " : "") << element(node->else_node) << ");";
      os << '\n';
      return;
    }
    os << ";" << '\n';
  };
  walk_equation_nodes(root, nodes, define);
}

// The variable nodes of the variables named `name`, by creation id.
std::vector<const bdd_node*> variable_nodes_named(const bddpp_manager& m, const std::string& name) {
  std::vector<const bdd_node*> found;
  for (long id = 0; id < m.nb_vars; ++id)
    if (m.var_names[id] == name) found.push_back(m.var_nodes[id]);
  return found;
}

// "not " for a complemented handle, then A "(" number ")".
std::string vhdl_node_name(const bdd& f, const std::string& node_array, equation_nodes& nodes) {
  return std::string(f.link_type() == -1 ? "not " : "") + node_array + "(" +
         std::to_string(nodes.number(f.node())) + ")";
}

// The node lines of one equation and the assignment of its variable, or,
// for an output (assigned in the clocked process), a comment line.
void put_vhdl_statements(std::ostream& os, bddpp_manager& m, const Bddexpression& e,
                         const std::string& node_array, bool output, equation_nodes& written) {
  std::string v = left_name(m, e);
  const bdd& exp = e.getExp();
  if (output) {
    vhdl_node_lines(os, exp.node(), node_array, written);
    os << "      -- final output evaluation of " << v << " in process";
    written.stand_for(e.getVar().node()->var_id, vhdl_node_name(exp, node_array, written));
  } else if (m.Bdd_is_var(exp)) {
    os << "      " << v << " <= " << vhdl_variable(exp.node(), node_array, written) << ";";
  } else {
    vhdl_node_lines(os, exp.node(), node_array, written);
    os << "      " << v << " <= " << vhdl_node_name(exp, node_array, written) << ";";
  }
}

}  // namespace

void Bddexpression::put_vhdl(std::ostream& os, const std::string& node_array,
                             const std::list<std::string>& outputs,
                             equation_nodes* nodes) const {
  bddpp_manager* m = writable_manager(*this);
  if (!m) return;
  equation_nodes own;
  put_vhdl_statements(os, *m, *this, node_array, is_output(outputs, left_name(*m, *this)),
                      nodes_of_call(nodes, own));
}

void Bddexpressionwood::Put_vhdl(std::ostream& os, const std::string& node_array,
                                 const std::list<std::string>& inputs,
                                 const std::list<std::string>& outputs,
                                 const std::list<std::string>& reset_lines,
                                 const std::list<std::string>& clock_lines,
                                 equation_nodes* nodes) const {
  if (!manager) return;
  equation_nodes own;
  equation_nodes& written = nodes_of_call(nodes, own);
  auto element = [&](const bdd_node* node) {
    return node_array + "(" + std::to_string(written.number(node)) + ")";
  };
  os << "process (reset,clk)" << '\n'
     << "begin" << '\n'
     << "  if (reset = '0') then " << '\n';
  for (const std::string& o : outputs) os << "    " << o << " <= '0';" << '\n';
  for (const std::string& r : reset_lines) os << "    " << r << ";" << '\n';
  for (const std::string& i : inputs)
    for (const bdd_node* node : variable_nodes_named(*manager, i))
      os << "      " << element(node) << " <= '0';" << '\n';
  os << "  elsif ( clk'event and clk='1') then " << '\n';
  for (const std::string& i : inputs)
    for (const bdd_node* node : variable_nodes_named(*manager, i)) {
      written.set_written(node);
      written.sample(node->var_id, node);
      os << "      " << element(node) << " <= " << i << ";" << '\n';
    }
  os << "  elsif ( clk'event and clk='0') then " << '\n';
  const output_set outs = output_set_of(outputs);
  for (long v = 0; v < nb_bdd_vars; ++v) {
    const Bddexpression* e = exp_table[v];
    if (!e || !valid_member(e->getVar()) || !valid_member(e->getExp())) continue;
    std::string name = manager->Name_var_by_bdd(e->getVar());
    if (outs.count(name))
      os << "      " << name << " <= " << vhdl_node_name(e->getExp(), node_array, written) << ";"
         << '\n';
  }
  for (const std::string& c : clock_lines) os << "    " << c << ";" << '\n';
  os << "   end if;" << '\n'
     << "end process;" << '\n'
     << '\n'
     << "-- actualisation" << '\n';
  each_equation_by_date(*this, [&](const Bddexpression& e, long) {
    if (bddpp_manager* m = writable_manager(e))
      put_vhdl_statements(os, *m, e, node_array, outs.count(left_name(*m, e)) != 0, written);
    os << '\n';
  });
}
