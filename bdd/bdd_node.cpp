// Nodes, their printed keys, and the debug form of handles.
#include <ostream>

#include "bdd/bddpp.h"

static_assert(sizeof(bdd_node) == 64, "a node is meant to fill one cache line");

// Default node: no manager and var_id -3, which var_index and signature treat as neither terminal
// nor variable; the else link is regular (1).
bdd_node::bdd_node()
    : manager(nullptr),
      then_node(nullptr),
      else_node(nullptr),
      support(nullptr),
      var_id(-3),
      global_id(0),
      incremental_id(0),
      refs(0),
      walk_stamp(0),
      pool_index(0),
      mark(0),
      else_link_type(1) {}

bdd_node::bdd_node(bddpp_manager* m, long global, long var, int count, int else_sign,
                   bdd_node* then_child, bdd_node* else_child)
    : manager(m),
      then_node(then_child),
      else_node(else_child),
      support(nullptr),
      var_id(static_cast<int32_t>(var)),
      global_id(static_cast<int32_t>(global)),
      incremental_id(0),
      refs(count),
      walk_stamp(0),
      pool_index(0),
      mark(0),
      else_link_type(static_cast<int16_t>(else_sign)) {}

// Negative ids are returned as they are; a variable id is mapped through the manager's id_to_index
// to its position in the variable order.
long bdd_node::var_index() const {
  if (!manager) return -3;
  if (var_id < 0) return var_id;
  return manager->id_to_index[var_id];
}

g_longlong bdd_node::signature() const {
  if (var_id >= 0) return bdd_node_signature(var_id, else_link_type, then_node, else_node);
  if (var_id == -1) return g_longlong(-1L);
  return g_longlong(0L);  // a node that is neither terminal nor variable has no key
}

// With no manager, a function-local static empty support is returned, so the reference stays valid
// after the call.
const bdd_support& bdd_node::depend_on_ids() {
  static const bdd_support no_variable;
  if (!manager) return no_variable;
  return manager->Node_support(this);
}

// Packs the var id, then the then child's global id, then the else child's, and last one bit for
// the else link's sign.
g_longlong bdd_node_signature(long var_id, int else_link_type, bdd_node* then_node,
                              bdd_node* else_node) {
  if (var_id == -1 || var_id == -3) return g_longlong(var_id);
  // var_id << 20 as a 32-bit integer: only its 12 lowest bits survive.
  uint32_t shifted = static_cast<uint32_t>(var_id) << 20;
  g_longlong key(static_cast<long>(static_cast<int32_t>(shifted)));
  key = key | static_cast<unsigned long>(static_cast<uint32_t>(then_node->global_id));
  key.lshift(20);
  key = key | static_cast<unsigned long>(static_cast<uint32_t>(else_node->global_id));
  key.lshift(1);
  // Maps an else link of 1 to bit 1 and -1 to bit 0: (1+1)&2 is 2, shifted gives 1; (-1+1)&2 is 0.
  key = key | static_cast<unsigned long>(((else_link_type + 1) & 2) >> 1);
  return key;
}

std::ostream& operator<<(std::ostream& os, const bdd& f) {
  os << "adr manager= " << static_cast<const void*>(f.manager_ref())
     << ", link type =" << f.link_type() << ", adr node= " << static_cast<const void*>(f.node())
     << ", ";
  // A handle with a null node prints no signature.
  if (f.node()) os << "node signature: " << f.node()->signature();
  return os;
}
