// The indented if/else print of a BDD, for diagnostics.
#include <iostream>

#include "bdd/bddpp.h"

// Prints a BDD as an indented if/else tree for diagnostics. Print_bdd_structure clears the node
// marks, numbers the nodes through Bdd_incremental_id, then clears the marks again, because
// Print_bdd_structure_loc uses the same marks to spot nodes it has already printed. A shared
// internal node is printed in full once, and after that only as "already found node" with its
// number.
void bddpp_manager::Chars(char c, int n, std::ostream& os) {
  for (int i = 0; i < n; ++i) os << c;
}

void bddpp_manager::Print_bdd_structure(std::ostream& os, bdd f) {
  Bdd_clear_marks(f.node());
  Bdd_incremental_id(f.node(), 0);  // warns for an empty handle
  // An empty handle stops here, after numbering, so nothing is printed.
  if (!f.node()) return;
  Bdd_clear_marks(f.node());
  // A top link type other than 1 wraps the whole graph in not( ... ), indented by 5.
  if (f.link_type() != 1) {
    os << "not(" << std::endl;
    Print_bdd_structure_loc(os, 5, f.node());
    os << "   )" << std::endl;
  } else {
    Print_bdd_structure_loc(os, 0, f.node());
  }
}

void bddpp_manager::Print_bdd_structure(FILE* /*file*/, bdd /*f*/) {
  std::cerr << "bddpp_manager::Print_bdd_structure(FILE * file,bdd f) A FAIRE" << std::endl;
}

void bddpp_manager::Print_bdd_structure_loc(std::ostream& os, int indent, bdd_node* node) {
  if (!node) return;
  auto tail = [&](bdd_node* n) {
    os << " (node: " << n->incremental_id << ",index: " << n->var_index() << ")" << std::endl;
  };
  Chars(' ', indent, os);
  if (node->mark) {
    os << "already found node: " << node->incremental_id << std::endl;
    return;
  }
  if (node == one_node) {
    os << "1";
    tail(node);
    return;
  }
  const std::string& name = var_names[node->var_id];
  // A node whose two children are both one_node, with else link type -1, is printed as its bare
  // name and is never marked.
  if (node->then_node == one_node && node->else_node == one_node && node->else_link_type == -1) {
    os << name;
    tail(node);
    return;
  }
  node->mark = 1;
  os << "if " << name;
  tail(node);
  Print_bdd_structure_loc(os, indent + 2, node->then_node);
  Chars(' ', indent, os);
  os << "else (not " << name << ")" << std::endl;
  if (node->else_link_type == 1) {
    Print_bdd_structure_loc(os, indent + 2, node->else_node);
  } else {
    Chars(' ', indent + 2, os);
    os << "not(" << std::endl;
    Print_bdd_structure_loc(os, indent + 6, node->else_node);
    Chars(' ', indent + 2, os);
    os << "   )" << std::endl;
  }
}
