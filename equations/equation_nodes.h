// The BDD nodes that one writer call prints, node by node, for the
// netlist targets of the equational mode (documentation netlist, BLIF, C,
// Arduino, VHDL).
//
// A node is written once per writer call, with the first equation that
// reaches it; later equations name it.  The nodes written so far are held
// here, per call, so that the manager's node marks are never touched: two
// writers, or the same writer called twice, each start from nothing.
//
//   equation_nodes nodes;                   // nodes named by global id
//   equation_nodes dense(equation_nodes::dense);
//                                           // nodes numbered 0, 1, ... in
//                                           // the order they are first named
//   nodes.number(node)    the number that names the node (gives one in
//                         dense numbering)
//   nodes.count()         how many numbers a dense numbering gave: the size
//                         of the node array of generated code
//   nodes.sample(var, node), nodes.sampled(var)
//                         the node whose array element holds the sampled
//                         value of an input variable (VHDL)
//   nodes.stand_for(var, text), nodes.standing_for(var)
//                         the text that names the value of an output
//                         variable once its equation is written, for the
//                         equations that read it: the code keeps an output
//                         where it cannot be read back (a C pointer, a
//                         sketch's callbacks, a VHDL port set on the clock)
//
// walk_equation_nodes visits the graph under a root depth first, the then
// child before the else child, writing a node after its children; a node
// already written is skipped, and a plain variable node (then child the
// terminal, else child its complement) does not visit its children.
#ifndef TOVK_EQUATIONS_EQUATION_NODES_H
#define TOVK_EQUATIONS_EQUATION_NODES_H

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "bdd/bddpp.h"

class equation_nodes {
 public:
  enum numbering { global_ids, dense };
  explicit equation_nodes(numbering n = global_ids) : mode(n) {}

  bool written(const bdd_node* node) const { return done.count(node) != 0; }
  void set_written(const bdd_node* node) { done.insert(node); }

  // Room for n nodes, when their count is known beforehand.
  void reserve(long n) {
    done.reserve(static_cast<std::size_t>(n));
    if (mode == dense) numbers.reserve(static_cast<std::size_t>(n));
  }

  long number(const bdd_node* node);
  long count() const { return static_cast<long>(numbers.size()); }

  void sample(long var_id, const bdd_node* node) { sampled_nodes[var_id] = node; }
  const bdd_node* sampled(long var_id) const;

  void stand_for(long var_id, const std::string& text) { stand_ins[var_id] = text; }
  // Null when nothing stands for the variable.
  const std::string* standing_for(long var_id) const;

 private:
  numbering mode;
  // Looked up once or twice per node written: hashed.
  std::unordered_set<const bdd_node*> done;
  std::unordered_map<const bdd_node*, long> numbers;
  std::map<long, const bdd_node*> sampled_nodes;
  std::map<long, std::string> stand_ins;
};

enum class equation_node_kind { terminal, variable, inner };
equation_node_kind kind_of_equation_node(const bdd_node* node);

template <class Define>
void walk_equation_nodes(const bdd_node* node, equation_nodes& nodes, Define& define) {
  if (!node || nodes.written(node)) return;
  nodes.set_written(node);
  if (kind_of_equation_node(node) == equation_node_kind::inner) {
    walk_equation_nodes(node->then_node, nodes, define);
    walk_equation_nodes(node->else_node, nodes, define);
  }
  define(node);
}

// Both the manager and the node of the handle are set.
bool valid_member(const bdd& f);

// The name of the node's variable in its manager.
std::string node_variable_name(const bdd_node* node);

// A prefix, starting from `wanted`, that names no variable of the manager
// when followed by "_" and a number: "node" unless a variable is named
// like "node_12", then "node0", "node1", ...
std::string free_node_prefix(const bddpp_manager& m, const std::string& wanted);

#endif
