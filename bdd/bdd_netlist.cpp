// Per-node netlists: one definition per node, computing the node's signal as
// a multiplexer on its variable, (x and then-signal) or (not x and
// else-signal), in C, NuSMV, VHDL and BLIF syntax.  A signal is named after
// the node's global id, so a node has one name throughout a file.
//
// Every printer walks the same way: null and marked nodes are skipped, a node
// is marked on arrival, an inner node's then side then else side are written
// before the node itself, and a plain variable node does not visit its
// children.  Marks stay set, so that nodes shared by several equations of one
// file are defined once; the caller clears them per file or scope.
#include <algorithm>
#include <iostream>
#include <vector>

#include "bdd/bddpp.h"
#include "utils/Stringpp.h"

namespace {

enum class node_kind { terminal, variable, inner };

// The terminal; a plain variable (both children the terminal, else edge
// complemented); any other node.
node_kind kind_of(const bdd_node* node) {
  if (node->var_id < 0) return node_kind::terminal;
  if (node->then_node == node->manager->one_node && node->else_node == node->manager->one_node &&
      node->else_link_type == -1)
    return node_kind::variable;
  return node_kind::inner;
}

// The shared walk; `define` writes one node's definition.
template <class Define>
void walk_nodes(bdd_node* node, Define& define) {
  if (!node || node->mark) return;
  node->mark = 1;
  if (kind_of(node) == node_kind::inner) {
    walk_nodes(node->then_node, define);
    walk_nodes(node->else_node, define);
  }
  define(node);
}

bool else_complemented(const bdd_node* node) { return node->else_link_type == -1; }

// The caller's words of the C-like forms.
struct c_like_words {
  const std::string& or_word;
  const std::string& and_word;
  const std::string& neg_open;
  const std::string& neg_close;
  const std::string& prefix;
  const std::string& suffix;
  const std::string& false_word;
  const std::string& line_end;
};

// How a C-like form lays out a definition: a head, the signal, "= ".  A
// signal is `open` g `close`.
struct c_like_layout {
  std::string terminal_head;  // three blanks, or the caller's line head
  std::string node_head;      // two blanks, or the caller's line head
  std::string open;           // A "[" or A "_"
  std::string close;          // "]" or nothing
};

c_like_layout array_layout(const std::string& array_name) {
  return c_like_layout{"   ", "  ", array_name + "[", "]"};
}

c_like_layout arrayless_layout(const std::string& signal_prefix) {
  return c_like_layout{"   ", "  ", signal_prefix + "_", ""};
}

// The same layout with the line head in place of the blanks.
c_like_layout with_head(c_like_layout layout, const std::string& line_head) {
  layout.terminal_head = line_head;
  layout.node_head = line_head;
  return layout;
}

// The C, Arduino, C# and Lustre forms.
void print_c_like(bddpp_manager& m, std::ostream& os, bdd_node* root, const c_like_words& w,
                  const c_like_layout& layout) {
  auto signal = [&](long global_id) { os << layout.open << global_id << layout.close; };
  auto define = [&](const bdd_node* node) {
    node_kind kind = kind_of(node);
    os << (kind == node_kind::terminal ? layout.terminal_head : layout.node_head);
    signal(node->global_id);
    os << "= ";
    if (kind == node_kind::terminal) {
      os << w.neg_open << w.false_word << w.neg_close;
    } else {
      std::string x = w.prefix + m.var_names[node->var_id] + w.suffix;
      os << x;
      if (kind == node_kind::inner) {
        os << w.and_word;
        signal(node->then_node->global_id);
        os << w.or_word << w.neg_open << x << w.neg_close << w.and_word;
        if (else_complemented(node)) os << w.neg_open;
        signal(node->else_node->global_id);
        if (else_complemented(node)) os << w.neg_close;
      }
    }
    os << w.line_end << '\n';
  };
  walk_nodes(root, define);
}

// The variable nodes of the variables that bear `name` (after renaming
// too), in the key order of the unique table.
std::vector<bdd_node*> variable_nodes_named(const bddpp_manager& m, const std::string& name) {
  std::vector<bdd_node*> nodes;
  for (long id = 0; id < m.nb_vars; ++id)
    if (m.var_names[id] == name) nodes.push_back(m.var_nodes[id]);
  std::sort(nodes.begin(), nodes.end(), [](const bdd_node* a, const bdd_node* b) {
    g_longlong ka = a->signature(), kb = b->signature();
    if (ka != kb) return ka < kb;
    return a->global_id < b->global_id;
  });
  return nodes;
}

}  // namespace

// ---------------------------------------------------------------------------
// C, Arduino, C# and Lustre forms

std::ostream& bddpp_manager::Print_node_for_eval(
    const std::string& or_word, const std::string& and_word, const std::string& neg_open,
    const std::string& neg_close, const std::string& prefix, const std::string& suffix,
    const std::string& false_word, const std::string& line_end, const std::string& array_name,
    std::ostream& os, bdd_node* node) {
  c_like_words words{or_word, and_word, neg_open, neg_close, prefix, suffix, false_word, line_end};
  print_c_like(*this, os, node, words, array_layout(array_name));
  return os;
}

void bddpp_manager::Print_node_for_eval(const std::string& or_word, const std::string& and_word,
                                        const std::string& neg_open, const std::string& neg_close,
                                        const std::string& prefix, const std::string& suffix,
                                        const std::string& false_word, const std::string& line_end,
                                        const std::string& line_head, const std::string& array_name,
                                        std::ostream& os, bdd_node* node) {
  c_like_words words{or_word, and_word, neg_open, neg_close, prefix, suffix, false_word, line_end};
  print_c_like(*this, os, node, words, with_head(array_layout(array_name), line_head));
}

std::ostream& bddpp_manager::Print_node_for_eval_arrayless(
    const std::string& or_word, const std::string& and_word, const std::string& neg_open,
    const std::string& neg_close, const std::string& prefix, const std::string& suffix,
    const std::string& false_word, const std::string& line_end, const std::string& signal_prefix,
    std::ostream& os, bdd_node* node) {
  c_like_words words{or_word, and_word, neg_open, neg_close, prefix, suffix, false_word, line_end};
  print_c_like(*this, os, node, words, arrayless_layout(signal_prefix));
  return os;
}

void bddpp_manager::Print_node_for_eval_arrayless(
    const std::string& or_word, const std::string& and_word, const std::string& neg_open,
    const std::string& neg_close, const std::string& prefix, const std::string& suffix,
    const std::string& false_word, const std::string& line_end, const std::string& line_head,
    const std::string& signal_prefix, std::ostream& os, bdd_node* node) {
  c_like_words words{or_word, and_word, neg_open, neg_close, prefix, suffix, false_word, line_end};
  print_c_like(*this, os, node, words, with_head(arrayless_layout(signal_prefix), line_head));
}

// ---------------------------------------------------------------------------
// NuSMV

void bddpp_manager::Print_node_for_eval_NUSMV(const std::string& prefix, const std::string& suffix,
                                              const std::string& line_head,
                                              const std::string& signal_prefix, std::ostream& os,
                                              bdd_node* root) {
  const std::string signal = signal_prefix + "_";
  auto define = [&](const bdd_node* node) {
    os << line_head << signal << node->global_id << ":= ";
    node_kind kind = kind_of(node);
    if (kind == node_kind::terminal) {
      os << "TRUE";
    } else {
      std::string x = prefix + var_names[node->var_id] + suffix;
      os << x;
      if (kind == node_kind::inner) {
        os << " & " << signal << node->then_node->global_id << " | "
           << "!" << x << " & ";
        if (else_complemented(node)) os << "!";
        os << signal << node->else_node->global_id;
      }
    }
    os << ";" << '\n';
  };
  walk_nodes(root, define);
}

// ---------------------------------------------------------------------------
// VHDL: signals are cells A "(" g ")" of a vector

void bddpp_manager::Print_node_for_eval_VHDL(const std::string& prefix, const std::string& suffix,
                                             const std::string& array_name, std::ostream& os,
                                             bdd_node* root) {
  const std::string cell = array_name + "(";
  auto define = [&](const bdd_node* node) {
    os << "      " << cell << node->global_id << ") <= ";
    node_kind kind = kind_of(node);
    if (kind == node_kind::terminal) {
      os << "'1'";
    } else {
      std::string x = prefix + var_names[node->var_id] + suffix;
      if (kind == node_kind::variable) {
        os << x;
      } else {
        os << "(" << x << " and " << cell << node->then_node->global_id << "))"
           << " or "
           << "(not " << x << " and ";
        if (else_complemented(node)) os << "not ";
        os << cell << node->else_node->global_id << ")"
           << ")";
      }
    }
    os << ";" << '\n';
  };
  walk_nodes(root, define);
}

// Loads the input signal into the variable node's cell and marks the node, so
// that a later walk of the same epoch uses the input instead of redefining it.
void bddpp_manager::Print_node_for_eval_VHDL_input(const std::string& prefix,
                                                   const std::string& suffix,
                                                   const std::string& array_name, std::ostream& os,
                                                   const std::string& name) {
  for (bdd_node* node : variable_nodes_named(*this, name)) {
    node->mark = 1;
    os << "      " << array_name << "(" << node->global_id << ") <= " << prefix << name << suffix
       << ";" << '\n';
  }
}

void bddpp_manager::Print_node_for_eval_VHDL_reset_input(const std::string& array_name,
                                                         std::ostream& os,
                                                         const std::string& name) {
  for (bdd_node* node : variable_nodes_named(*this, name))
    os << "      " << array_name << "(" << node->global_id << ") <= '0';" << '\n';
}

std::string bdd::vhdl_node_name(const std::string& array_name) const {
  if (!pnode) {
    std::cerr << "Error in bdd::vhdl_node_name(): bdd not initialized!" << std::endl;
    return "";
  }
  std::string name = link == -1 ? "not " : "";
  return name + array_name + "(" + unslong2S(static_cast<uint32_t>(pnode->global_id)) + ")";
}

// ---------------------------------------------------------------------------
// BLIF: one .names table per node, followed by an empty line

void bddpp_manager::Print_node_for_eval_BLIF(const std::string& prefix, const std::string& suffix,
                                             const std::string& signal_prefix, std::ostream& os,
                                             bdd_node* root) {
  const std::string signal = signal_prefix + "_";
  auto define = [&](const bdd_node* node) {
    node_kind kind = kind_of(node);
    os << ".names ";
    if (kind == node_kind::terminal) {
      os << signal << node->global_id << '\n' << "1" << '\n';
    } else {
      os << prefix << var_names[node->var_id] << suffix << " ";
      if (kind == node_kind::variable) {
        os << signal << node->global_id << '\n' << "1 1" << '\n';
      } else {
        os << signal << node->then_node->global_id << " " << signal << node->else_node->global_id
           << " " << signal << node->global_id << '\n'
           << "11- 1" << '\n'
           << "0-" << (else_complemented(node) ? "0" : "1") << " 1" << '\n';
      }
    }
    os << '\n';
  };
  walk_nodes(root, define);
}
