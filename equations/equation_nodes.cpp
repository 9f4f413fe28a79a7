/*
 * Implements the numbering and lookups of equation_nodes, together with helpers that classify a
 * node, check a bdd handle and pick a node-name prefix that clashes with no variable name. Numbers
 * are either a node's global id or dense numbers handed out on first request, and the lookups
 * answer null when nothing was recorded.
 */
#include "equations/equation_nodes.h"

#include <cctype>

long equation_nodes::number(const bdd_node* node) {
  if (mode == global_ids) return node->global_id;
  auto found = numbers.find(node);
  if (found != numbers.end()) return found->second;
  // The first request gets the current count, so nodes asked for as A, B, A get 0, 1, 0.
  long n = count();
  numbers.emplace(node, n);
  return n;
}

const bdd_node* equation_nodes::sampled(long var_id) const {
  auto found = sampled_nodes.find(var_id);
  return found == sampled_nodes.end() ? nullptr : found->second;
}

const std::string* equation_nodes::standing_for(long var_id) const {
  auto found = stand_ins.find(var_id);
  return found == stand_ins.end() ? nullptr : &found->second;
}

equation_node_kind kind_of_equation_node(const bdd_node* node) {
  // A negative var_id marks a terminal. A node whose two children are both the one node, with
  // else_link_type -1, is a plain variable; every other node is inner.
  if (node->var_id < 0) return equation_node_kind::terminal;
  const bdd_node* one = node->manager->one_node;
  if (node->then_node == one && node->else_node == one && node->else_link_type == -1)
    return equation_node_kind::variable;
  return equation_node_kind::inner;
}

bool valid_member(const bdd& f) { return f.manager_ref() && f.node(); }

std::string node_variable_name(const bdd_node* node) {
  // var_id is not range-checked, so terminals (negative id) must not be passed.
  return node->manager->var_names[node->var_id];
}

namespace {

// Whether `name` is `prefix` "_" followed by one or more digits.
bool names_a_node(const std::string& name, const std::string& prefix) {
  // With prefix "node": "node_12" matches, "node_" is too short and "node_1a" fails on the letter.
  if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0 ||
      name[prefix.size()] != '_')
    return false;
  for (size_t i = prefix.size() + 1; i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

bool prefix_is_free(const bddpp_manager& m, const std::string& prefix) {
  for (long id = 0; id < m.nb_vars; ++id)
    if (names_a_node(m.var_names[id], prefix)) return false;
  return true;
}

}  // namespace

std::string free_node_prefix(const bddpp_manager& m, const std::string& wanted) {
  if (prefix_is_free(m, wanted)) return wanted;
  // Tries wanted+"0", wanted+"1", and so on. Each variable name blocks at most one candidate, so
  // the loop ends with a finite variable count.
  for (long k = 0;; ++k) {
    std::string candidate = wanted + std::to_string(k);
    if (prefix_is_free(m, candidate)) return candidate;
  }
}
