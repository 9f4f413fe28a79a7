#include "bdd/bdd_index_support.h"

#include <iostream>
#include <unordered_set>
#include <vector>

std::set<long> Bdd_walk_index_support(bddpp_manager& m, const bdd& f) {
  std::set<long> indices;
  if (f.manager_ref() != &m || !f.node()) {
    std::cerr << "Warning: call  bddpp_manager::set_of_index_depend_on() with a bad manager"
              << std::endl;
    return indices;
  }
  std::unordered_set<const bdd_node*> seen;
  std::vector<const bdd_node*> stack{f.node()};
  while (!stack.empty()) {
    const bdd_node* node = stack.back();
    stack.pop_back();
    if (node->var_id < 0 || !seen.insert(node).second) continue;
    indices.insert(m.id_to_index[node->var_id]);
    stack.push_back(node->then_node);
    stack.push_back(node->else_node);
  }
  return indices;
}
