// Constants, cofactors, variables by name, id and position, and the top
// variable of a function.
#include <iostream>
#include <sstream>

#include "bdd/bdd_errors.h"
#include "bdd/bddpp.h"

std::string Bdd_version() { return "4.0b"; }

std::string bddpp_manager::Bdd_version() { return ::Bdd_version(); }

// ---------------------------------------------------------------------------
// Constants and cofactors

bdd_node* bddpp_manager::Bdd_node_one() { return one_node; }

// The constant 1 is the terminal reached by a plain edge (link 1), and 0 below is the same
// terminal reached through a complemented edge (link -1), so both constants share one node.
bdd bddpp_manager::Bdd_one() { return bdd(this, 1, one_node); }

bdd bddpp_manager::Bdd_zero() { return bdd(this, -1, one_node); }

namespace {

// A cofactor of a handle without node: a message and the empty handle, so
// that a caller's mistake shows at once instead of as a wrong function.
bdd cofactor_of_empty_handle(const char* operation) {
  std::cerr << "Error in bddpp_manager::" << operation << "(): bdd not initialized!" << std::endl;
  return bdd();
}

}  // namespace

bdd bddpp_manager::Bdd_then(bdd f) {
  bdd_node* node = f.node();
  if (!node) return cofactor_of_empty_handle("Bdd_then");
  if (node->var_id < 0) return Bdd_one();
  // Then edges are stored plain (the node factory moves a complemented then edge onto the result),
  // so the then cofactor keeps f's own sign only.
  return bdd(this, f.link_type(), node->then_node);
}

bdd bddpp_manager::Bdd_else(bdd f) {
  bdd_node* node = f.node();
  if (!node) return cofactor_of_empty_handle("Bdd_else");
  if (node->var_id < 0) return Bdd_one();
  // The else edge may be complemented too: its sign multiplies f's. For example, f with link -1
  // over a node whose else_link_type is -1 gives a plain else cofactor (-1 * -1 = 1).
  return bdd(this, f.link_type() * node->else_link_type, node->else_node);
}

// A handle without node has the index -3 of a node without manager, so it
// gets the same message and neutral value as a constant.
bdd bddpp_manager::Bdd_if(bdd f) {
  long index = f.node() ? f.node()->var_index() : -3;
  // var_nodes is kept by id, so the top position goes through index_to_id to reach the positive
  // node of the variable tested at f's root.
  if (index >= 0 && index < nb_vars) return bdd(this, 1, var_nodes[index_to_id[index]]);
  std::cerr << std::endl
            << "calling bddpp_manager::Bdd_if() with bdd index= " << index << " :out of range!"
            << std::endl;
  return Bdd_zero();
}

// ---------------------------------------------------------------------------
// Variables by name, id and position

bdd bddpp_manager::Bdd_var_by_name(const std::string& name) {
  auto found = name_to_id.find(name);
  // An unknown name gives the constant 0 without any message, unlike the id and position lookups
  // below, which print one.
  if (found == name_to_id.end()) return Bdd_zero();
  return bdd(this, 1, var_nodes[found->second]);
}

bdd bddpp_manager::Bdd_var_by_id(long id) {
  if (id >= 0 && id < nb_vars) return bdd(this, 1, var_nodes[id]);
  std::cerr << "calling bddpp_manager::Bdd_var_by_id() with id= " << id << " :out of range!"
            << std::endl;
  return Bdd_zero();
}

bdd bddpp_manager::Bdd_var_by_index(long index) {
  if (index >= 0 && index < nb_vars) return bdd(this, 1, var_nodes[index_to_id[index]]);
  // Position -1 gives the constant 1, as Find_or_create_bdd_node also treats index -1 as the
  // terminal; any other bad position gives the empty handle, not 0 as Bdd_var_by_id does.
  if (index == -1) return Bdd_one();
  std::cerr << "calling bddpp_manager::Bdd_var_by_index() with index= " << index
            << " :out of range!" << std::endl;
  return bdd();
}

long bddpp_manager::Id_var_by_name(const std::string& name) {
  auto found = name_to_id.find(name);
  // -1 stands for a name the manager does not know.
  return found == name_to_id.end() ? -1 : found->second;
}

long bddpp_manager::Index_var_by_name(const std::string& name) {
  auto found = name_to_id.find(name);
  // The position is read through id_to_index because ids are fixed while positions shift each time
  // add_variable inserts a variable before others.
  return found == name_to_id.end() ? -1 : id_to_index[found->second];
}

std::string bddpp_manager::Name_var_by_id(long id) {
  if (id >= 0 && id < nb_vars) return var_names[id];
  std::cerr << "calling bddpp_manager::Name_var_by_id() with id= " << id << " :out of range!"
            << std::endl;
  return "?";
}

std::string bddpp_manager::Name_var_by_index(long index) {
  if (index >= 0 && index < nb_vars) return var_names[index_to_id[index]];
  std::cerr << "calling bddpp_manager::Name_var_by_index() with index= " << index
            << " :out of range!" << std::endl;
  return "?";
}

// ---------------------------------------------------------------------------
// The top variable of a function

namespace {

bool belongs_to(const bdd& f, const bddpp_manager* m) {
  // A handle counts only if it names this manager and has a node, so a handle of another manager
  // is refused even when it is non-empty.
  return f.manager_ref() == m && f.node() != nullptr;
}

}  // namespace

long bddpp_manager::Bdd_if_id(bdd f) {
  // For the terminal this is its var_id, -1; the value -3 is kept for a foreign or empty handle.
  if (belongs_to(f, this)) return f.node()->var_id;
  std::cerr << "Error in bddpp_manager::Bdd_if_id(): bad Bdd manager or bdd not initialized!"
            << std::endl;
  return -3;
}

long bddpp_manager::Bdd_if_index(bdd f) {
  // Reports the same -3 as Bdd_if_id for a foreign or empty handle, so callers can tell it from a
  // real position.
  if (belongs_to(f, this)) return f.node()->var_index();
  std::cerr << "Error in bddpp_manager::Bdd_if_index(): bad Bdd manager or bdd not initialized!"
            << std::endl;
  return -3;
}

long bddpp_manager::Id_var_by_bdd(bdd f) { return Bdd_if_id(f); }

long bddpp_manager::Index_var_by_bdd(bdd f) { return Bdd_if_index(f); }

std::string bddpp_manager::Name_var_by_bdd(bdd f) {
  // A foreign or empty handle yields -3 here, so it fails both tests below and reaches the error
  // text.
  long id = Id_var_by_bdd(f);
  if (id >= 0 && id < nb_vars) return var_names[id];
  // Past the variable range, the terminal is named by the sign of the handle: "1" for a plain
  // link, "0" for a complemented one.
  if (f.node() && f.node()->var_id == -1) return f.link_type() == 1 ? "1" : "0";
  std::ostringstream text;
  text << "error in bddpp_manager::Name_var_by_bdd()\n"
       << "bdd defined by: " << f << ", is not correct ...\n"
       << "(typebdd = " << (f.node() ? static_cast<long>(f.node()->var_id) : -3L) << ")";
  bdd_fault(text.str());
}
