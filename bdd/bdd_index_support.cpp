#include "bdd/bdd_index_support.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "bdd/bdd_implicants.h"
#include "bdd/bdd_tables.h"

namespace {

// Calls take(node) once for every inner node of f, the nodes told apart by
// the stamp of a new walk.
template <class Take>
void walk_inner_nodes(bddpp_manager& m, const bdd& f, Take take) {
  const uint32_t stamp = m.tables_for_engine()->begin_walk(&m);
  std::vector<bdd_node*> stack;
  stack.reserve(64);
  stack.push_back(f.node());
  while (!stack.empty()) {
    bdd_node* node = stack.back();
    stack.pop_back();
    if (node->var_id < 0 || node->walk_stamp == stamp) continue;
    node->walk_stamp = stamp;
    take(node);
    stack.push_back(node->then_node);
    stack.push_back(node->else_node);
  }
}

// The values in ascending order, once each.
std::vector<long> sorted_once(std::vector<long> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

}  // namespace

// The positions met are gathered in a vector, then filed in the set in
// ascending order, which the set takes in linear time.
std::set<long> Bdd_walk_index_support(bddpp_manager& m, const bdd& f) {
  if (f.manager_ref() != &m || !f.node()) {
    std::cerr << "Warning: call  bddpp_manager::set_of_index_depend_on() with a bad manager"
              << std::endl;
    return {};
  }
  std::vector<long> positions;
  positions.reserve(64);
  walk_inner_nodes(m, f, [&](const bdd_node* node) { positions.push_back(m.id_to_index[node->var_id]); });
  positions = sorted_once(std::move(positions));
  return std::set<long>(positions.begin(), positions.end());
}

std::vector<long> bdd_walked_support(bddpp_manager& m, const bdd& f) {
  std::vector<long> ids;
  walk_inner_nodes(m, f, [&](const bdd_node* node) { ids.push_back(node->var_id); });
  return sorted_once(std::move(ids));
}
