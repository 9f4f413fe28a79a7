#include "bdd/bdd_index_support.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "bdd/bdd_tables.h"

// The nodes are told apart by the stamp of a new walk; the positions met are
// gathered in a vector, then filed in the set in ascending order, which the
// set takes in linear time.
std::set<long> Bdd_walk_index_support(bddpp_manager& m, const bdd& f) {
  if (f.manager_ref() != &m || !f.node()) {
    std::cerr << "Warning: call  bddpp_manager::set_of_index_depend_on() with a bad manager"
              << std::endl;
    return {};
  }
  const uint32_t stamp = m.tables_for_engine()->begin_walk(&m);
  std::vector<long> positions;
  std::vector<bdd_node*> stack;
  positions.reserve(64);
  stack.reserve(64);
  stack.push_back(f.node());
  while (!stack.empty()) {
    bdd_node* node = stack.back();
    stack.pop_back();
    if (node->var_id < 0 || node->walk_stamp == stamp) continue;
    node->walk_stamp = stamp;
    positions.push_back(m.id_to_index[node->var_id]);
    stack.push_back(node->then_node);
    stack.push_back(node->else_node);
  }
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return std::set<long>(positions.begin(), positions.end());
}
