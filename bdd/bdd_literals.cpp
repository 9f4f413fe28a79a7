// Literal arrays: int arrays by variable position (1 true, 0 false,
// 2 absent), to and from cubes, and the flags of present variables.
#include <iostream>

#include "bdd/bdd_errors.h"
#include "bdd/bddpp.h"

void bddpp_manager::Present_variables(bdd f, int* flags) {
  for (long i = 0; i < nb_vars; ++i) flags[i] = 0;
  for (long id : set_of_id_depend_on(f)) flags[id_to_index[id]] = 1;
}

// Walks down a cube: at each node one child leads to 0, the other goes on.
void bddpp_manager::Bdd_node_to_literals(int sign, bdd_node* node, int* literals) {
  for (long i = 0; i < nb_vars; ++i) literals[i] = 2;
  if (!node) {
    std::cerr << "Warning: bddpp_manager::Bdd_node_to_literals() call with a NULL bdd node !"
              << std::endl;
    return;
  }
  if (node == one_node) {
    if (sign == -1) return;  // the constant 0: no literal
    bdd_fault("ERROR in  bddpp_manager::Bdd_node_to_literals() :\nconstant 1 is not a literal ...");
  }
  while (node != one_node) {
    long position = node->var_index();
    if (node->then_node != one_node) {
      literals[position] = 1;
      node = node->then_node;
    } else if (node->else_node == one_node) {
      literals[position] = sign == 1 ? 1 : 0;
      return;
    } else {
      literals[position] = 0;
      sign *= node->else_link_type;
      node = node->else_node;
    }
  }
}

void bddpp_manager::Bdd_to_literals(bdd f, int* literals) {
  Bdd_node_to_literals(f.link_type(), f.node(), literals);
}

bdd bddpp_manager::Literals_to_bdd(int* literals) {
  bdd cube = Bdd_one();
  for (long i = 0; i < nb_vars; ++i) {
    if (literals[i] == 0)
      cube = Bdd_and(cube, Bdd_not(Bdd_var_by_index(i)));
    else if (literals[i] == 1)
      cube = Bdd_and(cube, Bdd_var_by_index(i));
  }
  return cube;
}
