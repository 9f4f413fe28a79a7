// Supports, sizes, constant and literal tests, and inclusion tests.
#include <iostream>
#include <vector>

#include "bdd/bddpp.h"

// ---------------------------------------------------------------------------
// Constant and literal tests: the handle and one node

int bddpp_manager::Bdd_is_tautology(bdd f) { return f.node() == one_node ? 1 : 0; }

int bddpp_manager::Bdd_is_tautology(bdd f, int value) {
  return f.node() == one_node && f.link_type() == (value != 0 ? 1 : -1) ? 1 : 0;
}

int bddpp_manager::Bdd_is_one_tautologic(bdd f) {
  return f.node() == one_node && f.link_type() == 1 ? 1 : 0;
}

int bddpp_manager::Bdd_is_zero_tautologic(bdd f) {
  return f.node() == one_node && f.link_type() == -1 ? 1 : 0;
}

namespace {

// "if x then 1 else not 1": the node of a variable itself.
bool is_variable_node(const bdd_node* node, const bdd_node* one) {
  return node && node != one && node->then_node == one && node->else_node == one &&
         node->else_link_type == -1;
}

}  // namespace

int bddpp_manager::Bdd_is_var(bdd f) {
  return is_variable_node(f.node(), one_node) && f.link_type() == 1 ? 1 : 0;
}

int bddpp_manager::Bdd_is_negvar(bdd f) {
  return is_variable_node(f.node(), one_node) && f.link_type() == -1 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Dependence and supports

int bddpp_manager::Bdd_depends_on(bdd f, bdd x) { return Bdd_node_depends_on(f.node(), x.node()); }

int bddpp_manager::Bdd_node_depends_on(bdd_node* p, bdd_node* q) {
  if (!p || !q || p->manager != this || q->manager != this) {
    std::cerr << "Error in bddpp_manager::Bdd_node_depends_on():  bad Bdd manager or bdd(s) not "
                 "initialized!"
              << std::endl;
    return 0;
  }
  if (p->var_id == q->var_id) return 1;
  if (p == one_node) return 0;
  return Node_support(p).contains(q->var_id) ? 1 : 0;
}

const bdd_support* bddpp_manager::Support_or_warn(const bdd& f) {
  if (f.manager_ref() == this && f.node()) return &Node_support(f.node());
  std::cerr << "Warning: call  bddpp_manager::set_of_index_depend_on() with a bad manager"
            << std::endl;
  return nullptr;
}

std::set<long> bddpp_manager::set_of_id_depend_on(bdd f) {
  const bdd_support* support = Support_or_warn(f);
  return support ? support->to_set() : std::set<long>();
}

std::set<long> bddpp_manager::set_of_index_depend_on(bdd f) {
  std::set<long> indices;
  for (long id : set_of_id_depend_on(f)) indices.insert(id_to_index[id]);
  return indices;
}

// ---------------------------------------------------------------------------
// Sizes: the count of distinct nodes, ONE included; the nodes are left
// marked and numbered.

long bddpp_manager::Bdd_size(bdd f) { return Bdd_node_size(f.node()); }

long bddpp_manager::Bdd_node_size(bdd_node* p) {
  Bdd_clear_marks(p);
  return Bdd_incremental_id(p, 0);
}

// ---------------------------------------------------------------------------
// Inclusion tests, each through one temporary function

int bddpp_manager::Bdds_exclude(bdd f, bdd g) { return Bdd_is_zero_tautologic(Bdd_and(f, g)); }

int bddpp_manager::Bdd_equiv(bdd f, bdd g) { return Bdd_is_one_tautologic(Bdd_xnor(f, g)); }

int bddpp_manager::Bdd_imply(bdd f, bdd g) {
  return Bdd_is_one_tautologic(Bdd_or(Bdd_not(f), g));
}

// The exchange of two variables, through a renaming of their positions.
// Either argument that is not a literal leaves f unchanged.
bdd bddpp_manager::Bdd_swap_vars(bdd f, bdd x, bdd y) {
  bool x_literal = Bdd_is_var(x) || Bdd_is_negvar(x);
  bool y_literal = Bdd_is_var(y) || Bdd_is_negvar(y);
  if (!x_literal || !y_literal || x.manager_ref() != this || y.manager_ref() != this) return f;
  std::vector<long> map(nb_vars);
  for (long i = 0; i < nb_vars; ++i) map[i] = i;
  long a = x.node()->var_index(), b = y.node()->var_index();
  map[a] = b;
  map[b] = a;
  return Bdd_replace_vars(f, map.data());
}
