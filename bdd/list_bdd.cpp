/*
 * Defines the empty global list of bdd handles and a routine that builds a three-item list from a
 * manager of its own, then prints on std::cerr what each list template gives, changing the list
 * along the way.
 */
#include "bdd/list_bdd.h"

#include <iostream>

std::list<bdd> empty_list_bdd;

void list_bdd_inutile() {
  bddpp_manager manager;
  {  // every handle goes before the manager
    bdd a = manager.New_var_last("a");
    bdd b = manager.New_var_last("b");
    bdd a_and_b = manager.Bdd_and(a, b);
    std::list<bdd> l = {a, b, a_and_b};
    std::cerr << "list templates over bdd" << std::endl;
    std::cerr << "list: " << l << std::endl;
    std::cerr << "item_where(b): " << item_where(l, b) << std::endl;
    std::cerr << "item_in(a and b): " << item_in(l, a_and_b) << std::endl;
    std::cerr << "read_number(2): " << read_number(l, 2) << std::endl;
    replace_number(l, 3, manager.Bdd_not(a));
    std::cerr << "replace_number(3): " << l << std::endl;
    bdd* array = array_convert(l);
    std::cerr << "array_convert: (";
    // The array carries no length of its own, so the loop takes it from l.size(), read before
    // sup_number shortens the list.
    for (std::size_t i = 0; i < l.size(); ++i) std::cerr << (i ? ", " : "") << array[i];
    std::cerr << ")" << std::endl;
    delete[] array;
    sup_number(l, 1);
    std::cerr << "sup_number(1): " << l << std::endl;
  }
}
