// Debug dumps: node lines, numbered node lists of one BDD or of a list of
// BDDs, the variables and their associations, the manager's statistics, the
// structural self-check, the reachability marker and the quick print.
//
// The node lists own the nodes' marks and incremental_id while they run:
// they clear the marks, number the nodes in pre-order (Bdd_incremental_id),
// clear the marks again and walk, leaving every listed node marked and
// numbered.  Later subsystems read those numbers.
#include <iostream>
#include <unordered_set>

#include "bdd/bddpp.h"

namespace {

// The number of a child in a node line: its incremental_id, -3 when missing.
long child_number(const bdd_node* child) { return child ? child->incremental_id : -3; }

// "id: position:then:else,link"; `table`, when given, replaces every
// position of 0 or more by its entry.
void write_node_line(std::ostream& os, const bdd_node* node, const long* table) {
  long position = node->var_index();
  if (table && position >= 0) position = table[position];
  os << node->incremental_id << ": " << position << ":" << child_number(node->then_node) << ":"
     << child_number(node->else_node) << "," << node->else_link_type;
}

// The pre-order walk of the node lists: an unmarked node gets its line and
// its mark, then the walk goes into its then-child and its else-child.
void list_nodes_below(std::ostream& os, bdd_node* node, const long* table) {
  if (!node || node->mark) return;
  write_node_line(os, node, table);
  os << '\n';
  node->mark = 1;
  list_nodes_below(os, node->then_node, table);
  list_nodes_below(os, node->else_node, table);
}

// Clears the marks below f's node and numbers its nodes from `first`;
// returns the next free number.  A handle without node numbers nothing.
long number_nodes(bddpp_manager& m, const bdd& f, long first) {
  if (!f.node()) return first;
  m.Bdd_clear_marks(f.node());
  return m.Bdd_incremental_id(f.node(), first);
}

// Numbers the nodes of every BDD of the list with one running counter from
// 0 (marks cleared below all of them first, so that a node shared with an
// earlier BDD keeps its first number), then clears the marks again for the
// walk.  Returns the number of nodes numbered.
long number_list_nodes(bddpp_manager& m, std::list<bdd>& list) {
  for (const bdd& f : list) m.Bdd_clear_marks(f.node());
  long count = 0;
  for (const bdd& f : list)
    if (f.node()) count = m.Bdd_incremental_id(f.node(), count);
  for (const bdd& f : list) m.Bdd_clear_marks(f.node());
  return count;
}

void list_nodes_of_list(std::ostream& os, std::list<bdd>& list, const long* table) {
  for (const bdd& f : list) list_nodes_below(os, f.node(), table);
}

}  // namespace

// ---------------------------------------------------------------------------
// Node lines and node lists

void bddpp_manager::Print_bdd_node(std::ostream& os, bdd_node* node) {
  if (node) write_node_line(os, node, nullptr);
}

void Print_bdd_node(std::ostream& os, bdd_node* node) {
  if (node) write_node_line(os, node, nullptr);
}

void bddpp_manager::Print_bdd_node(std::ostream& os, bdd_node* node, long* table) {
  if (node) write_node_line(os, node, table);
}

void bddpp_manager::Print_bdd_node_with_adress(std::ostream& os, bdd_node* node) {
  if (!node) return;
  auto child = [&os](const bdd_node* c) -> std::ostream& {
    if (c) return os << static_cast<const void*>(c);
    return os << -3;
  };
  os << static_cast<const void*>(node) << ": " << node->var_index() << ":";
  child(node->then_node) << ":";
  child(node->else_node) << "," << node->else_link_type;
}

void bddpp_manager::Print_bdd_by_nodes_list(std::ostream& os, bdd f) {
  long count = number_nodes(*this, f, 0);
  os << "nombre de noeud trouves: " << count << '\n';
  Bdd_clear_marks(f.node());
  list_nodes_below(os, f.node(), nullptr);
}

void bddpp_manager::Print_bdd_by_nodes_list(std::ostream& os, bdd f, long* table) {
  number_nodes(*this, f, 0);
  Bdd_clear_marks(f.node());
  list_nodes_below(os, f.node(), table);
}

void bddpp_manager::Print_bdd_by_nodes_list_loc(std::ostream& os, bdd_node* node) {
  list_nodes_below(os, node, nullptr);
}

void bddpp_manager::Print_bdd_by_nodes_list_loc(std::ostream& os, bdd_node* node, long* table) {
  list_nodes_below(os, node, table);
}

void bddpp_manager::Print_bdds_list_by_nodes_list(std::ostream& os, std::list<bdd>& list) {
  number_list_nodes(*this, list);
  os << "bdd_vars: " << '\n';
  for (long id = 0; id < nb_vars; ++id) {
    if (id > 0) os << ",";
    os << var_names[id];
  }
  os << ";" << '\n' << "bdd_nodes: " << '\n';
  list_nodes_of_list(os, list, nullptr);
}

void bddpp_manager::Print_bdds_list_by_nodes_list(std::ostream& os, std::list<bdd>& list,
                                                  long* table) {
  os << number_list_nodes(*this, list) << '\n';
  list_nodes_of_list(os, list, table);
}

// ---------------------------------------------------------------------------
// Variables and statistics

void bddpp_manager::debug_variables(std::ostream& os) {
  for (long i = 0; i < nb_vars; ++i) {
    Print_sop(" or ", " and ", "not ", "", os, Bdd_var_by_index(i), 1);
    os << " --> ";
    // The association of the variable, with its sign (assoc_nodes only
    // mirrors its node).
    long id = index_to_id[i];
    if (assoc_nodes[id])
      Print_sop(" or ", " and ", "not ", "", os, Association_by_id(id), 1);
    else
      os << "NULL";
    os << '\n';
  }
}

void bddpp_manager::Bdd_stats(std::ostream& os) {
  os << "BDD MANAGER statistics:" << '\n';
  os << "memory adress: " << static_cast<const void*>(this) << " Version: " << ::Bdd_version()
     << '\n';
  os << "bdd constant number: 1" << '\n';
  os << "-: 1 --> " << one_node->signature() << '\n';
  os << "bdd variables number: " << nb_vars << '\n';
  if (nb_vars > 0) {
    os << "Index: name --> signature" << '\n';
    for (long i = 0; i < nb_vars; ++i) {
      long id = index_to_id[i];
      os << i << ": " << var_names[id] << " --> " << var_nodes[id]->signature() << '\n';
    }
  }
  os << '\n';
  // The unique table always exists here; it never holds a null entry.
  os << "Map:" << '\n'
     << "global id: var_index then_node else_node else_link_type (refs number)" << '\n';
  long useless = 0;
  long references = 0;
  for (const bdd_node* node : Nodes_in_key_order()) {
    os << node->global_id << ": " << node->signature() << " (" << node->refs << ")" << '\n';
    if (node->refs <= 0) ++useless;
    references += node->refs;
  }
  os << "Map Nodes number: " << Unique_table_size() << " --> useless: " << useless << '\n';
  os << "Global references number :" << references << '\n';
  os << "----------------------------------------------" << '\n';
}

// ---------------------------------------------------------------------------
// Self-check

namespace {

// The checks of one node, each shared node checked once (a diagram with
// sharing would otherwise be walked once per path).
bool node_is_correct(bdd_node* node, std::unordered_set<const bdd_node*>& correct) {
  if (!node->manager) return false;
  if (node->var_id < 0 || node->var_id >= node->manager->nb_vars) return node->var_id == -1;
  if (correct.count(node)) return true;
  bdd_node* children[2] = {node->then_node, node->else_node};
  for (bdd_node* child : children) {
    if (!child || child == node) return false;
    if (child->var_id == -1) continue;  // the terminal
    if (child->var_index() <= node->var_index()) return false;
    if (!node_is_correct(child, correct)) return false;
  }
  // The printed key is not tested: it only shows 12 bits of the variable id
  // (copied into its sign), so it is negative for well-formed nodes of
  // variables 2048 to 4095, 6144 to 8191, ...
  correct.insert(node);
  return true;
}

}  // namespace

int bdd_node::is_correct() {
  std::unordered_set<const bdd_node*> correct;
  return node_is_correct(this, correct) ? 1 : 0;
}

int bddpp_manager::Bdd_is_correct(bdd f) {
  if (!f.node()) {
    std::cerr << "Warning: call  bddpp_manager::Bdd_is_correct() with a null reference!"
              << std::endl;
    return 0;
  }
  number_nodes(*this, f, 1);
  return f.node()->is_correct();
}

// ---------------------------------------------------------------------------
// Reachability marker and quick print

void bdd_node::Lustre_writing_node_used(int* used, bdd_node* one) {
  if (mark) return;
  used[global_id] = 1;
  if (var_id != -1) {
    if (then_node) then_node->Lustre_writing_node_used(used, one);
    if (else_node) else_node->Lustre_writing_node_used(used, one);
  }
  mark = 1;
}

void Print_debug_bdd(std::ostream& os, bdd f) {
  if (!f.node() || !f.node()->manager) return;
  f.node()->manager->Print_sop(" + ", " . ", "!", "", os, f, 0);
}
