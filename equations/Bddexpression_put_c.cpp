// C and Arduino statements of equations: one element of the node array per
// BDD node, then the assignment of the left member (through a pointer for an
// output), or, in a sketch, the calls of an output's functions.
#include <charconv>
#include <ostream>

#include "equations/equation_writing.h"

namespace {

// A variable's value in C: prefix, its name and suffix, or, for an output
// already computed, its value in brackets; appended to `text`.
void append_c_variable(std::string& text, const bdd_node* node, const std::string& prefix,
                       const std::string& suffix, const equation_nodes& nodes) {
  if (const std::string* value = nodes.standing_for(node->var_id)) {
    text += '(';
    text += *value;
    text += ')';
    return;
  }
  text += prefix;
  text += node->manager->var_names[node->var_id];
  text += suffix;
}

std::string c_variable(const bdd_node* node, const std::string& prefix, const std::string& suffix,
                       const equation_nodes& nodes) {
  std::string text;
  append_c_variable(text, node, prefix, suffix, nodes);
  return text;
}

// One line per node not yet written:
//   three blanks A[g]= !0;              the terminal
//   two blanks   A[g]= X;               a plain variable
//   two blanks   A[g]= X && A[t] || !X && A[e];   (!A[e] for a complemented else)
// X being prefix, the variable's name and suffix (c_variable).
void c_node_lines(std::ostream& os, const bdd_node* root, const std::string& node_array,
                  const std::string& prefix, const std::string& suffix, equation_nodes& nodes) {
  // Each line is made in one buffer and written at once: a large chart
  // writes millions of them.
  std::string line;
  auto element = [&](const bdd_node* node) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, nodes.number(node)).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    line += node_array;
    line += '[';
    line.append(digits, length);
    line += ']';
  };
  auto define = [&](const bdd_node* node) {
    equation_node_kind kind = kind_of_equation_node(node);
    if (line.capacity() < 160) line.reserve(160);  // usual names: no growth
    line.assign(kind == equation_node_kind::terminal ? "   " : "  ");
    element(node);
    line += "= ";
    if (kind == equation_node_kind::terminal) {
      line += "!0";
    } else {
      append_c_variable(line, node, prefix, suffix, nodes);
      if (kind == equation_node_kind::inner) {
        line += " && ";
        element(node->then_node);
        line += " || !";
        append_c_variable(line, node, prefix, suffix, nodes);
        line += " && ";
        if (node->else_link_type == -1) line += '!';
        element(node->else_node);
      }
    }
    line += ";\n";
    os.write(line.data(), static_cast<std::streamsize>(line.size()));
  };
  walk_equation_nodes(root, nodes, define);
}

// The right member as a C value: prefix w suffix for a positive variable,
// else its node lines and then [!]A[g] (the node lines are written here).
std::string c_value(std::ostream& os, bddpp_manager& m, const bdd& f,
                    const std::string& node_array, const std::string& prefix,
                    const std::string& suffix, equation_nodes& nodes) {
  if (m.Bdd_is_var(f)) return c_variable(f.node(), prefix, suffix, nodes);
  c_node_lines(os, f.node(), node_array, prefix, suffix, nodes);
  return std::string(f.link_type() == -1 ? "!" : "") + node_array + "[" +
         std::to_string(nodes.number(f.node())) + "]";
}

void put_c_assignment(std::ostream& os, bddpp_manager& m, const Bddexpression& e,
                      const std::string& node_array, bool output, const std::string& prefix,
                      const std::string& suffix, equation_nodes& nodes) {
  std::string target = (output ? "  *" : "   ") + prefix + left_name(m, e) + suffix;
  std::string value = c_value(os, m, e.getExp(), node_array, prefix, suffix, nodes);
  os << target << "= " << value << ";";
  if (output) nodes.stand_for(e.getVar().node()->var_id, value);
}

// The sketch's statements of one equation: as in C for a variable that is
// not an output; for an output, its node lines, the test of its value and
// the call of its callbacks (a pair for a level output, chosen by `mask`).
void put_ino_statements(std::ostream& os, bddpp_manager& m, const Bddexpression& e,
                        const std::string& node_array, bool output, const std::string& prefix,
                        const std::string& suffix, const int* mask, equation_nodes& written) {
  if (!output) {
    put_c_assignment(os, m, e, node_array, false, prefix, suffix, written);
    return;
  }
  std::string v = left_name(m, e);
  std::string condition = c_value(os, m, e.getExp(), node_array, prefix, suffix, written);
  written.stand_for(e.getVar().node()->var_id, condition);
  os << "  if(" << condition << ")" << '\n' << "  {" << '\n';
  if (mask && mask[m.Index_var_by_bdd(e.getVar())] == 1)
    os << "     " << v << "_true();" << '\n'
       << "  }" << '\n'
       << "  else" << '\n'
       << "  {" << '\n'
       << "     " << v << "_false();" << '\n'
       << "  }" << '\n';
  else
    os << "     " << v << "();" << '\n' << "  }" << '\n';
}

}  // namespace

void Bddexpression::put_c(std::ostream& os, const std::string& node_array,
                          const std::list<std::string>& outputs, const std::string& prefix,
                          const std::string& suffix, equation_nodes* nodes) const {
  bddpp_manager* m = writable_manager(*this);
  if (!m) return;
  equation_nodes own;
  put_c_assignment(os, *m, *this, node_array, is_output(outputs, left_name(*m, *this)), prefix,
                   suffix, nodes_of_call(nodes, own));
}

void Bddexpression::put_c(std::ostream& os, const std::string& node_array,
                          const std::list<std::string>& outputs) const {
  put_c(os, node_array, outputs, "", "");
}

void Bddexpression::put_ino_grafcet(std::ostream& os, const std::string& node_array,
                                    const std::list<std::string>& outputs,
                                    const std::string& prefix, const std::string& suffix,
                                    const int* mask, equation_nodes* nodes) const {
  bddpp_manager* m = writable_manager(*this);
  if (!m) return;
  equation_nodes own;
  put_ino_statements(os, *m, *this, node_array, is_output(outputs, left_name(*m, *this)), prefix,
                     suffix, mask, nodes_of_call(nodes, own));
}

void Bddexpressionwood::Put_c(std::ostream& os, const std::string& node_array,
                              const std::list<std::string>& outputs) const {
  Put_c(os, node_array, outputs, "", "");
}

void Bddexpressionwood::Put_c(std::ostream& os, const std::string& node_array,
                              const std::list<std::string>& outputs, const std::string& prefix,
                              const std::string& suffix, equation_nodes* nodes) const {
  if (!manager) return;
  equation_nodes own;
  equation_nodes& written = nodes_of_call(nodes, own);
  const output_set outs = output_set_of(outputs);
  each_equation_by_date(*this, [&](const Bddexpression& e, long) {
    if (bddpp_manager* m = writable_manager(e))
      put_c_assignment(os, *m, e, node_array, outs.count(left_name(*m, e)) != 0, prefix, suffix,
                       written);
    os << '\n';
  });
}

long Bddexpressionwood::C_node_count() const {
  if (!manager) return 0;
  // The nodes reached do not depend on the order the equations are taken
  // in: the equations that the writer takes, in index order.
  equation_nodes reached;
  long count = 0;
  auto define = [&count](const bdd_node*) { ++count; };
  for (long i : exp_ids) {
    const Bddexpression& e = *exp_table[i];
    if (e.early_date < 0 || e.early_date > nb_level) continue;
    bddpp_manager* m = writable_manager(e);
    if (!m || m->Bdd_is_var(e.getExp())) continue;
    walk_equation_nodes(e.getExp().node(), reached, define);
  }
  return count;
}

void Bddexpressionwood::Put_ino_grafcet(std::ostream& os, const std::string& node_array,
                                        const std::list<std::string>& outputs,
                                        const std::string& prefix, const std::string& suffix,
                                        const int* mask, equation_nodes* nodes) const {
  if (!manager) return;
  equation_nodes own;
  equation_nodes& written = nodes_of_call(nodes, own);
  const output_set outs = output_set_of(outputs);
  each_equation_by_date(*this, [&](const Bddexpression& e, long) {
    if (bddpp_manager* m = writable_manager(e))
      put_ino_statements(os, *m, e, node_array, outs.count(left_name(*m, e)) != 0, prefix, suffix,
                         mask, written);
    os << '\n';
  });
}
