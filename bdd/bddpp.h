// The BDD engine: reduced ordered binary decision diagrams with complemented
// else edges over the named variables of a manager.
//
//   bdd_node       one node of a diagram, owned by its manager
//   bdd            a handle {manager, link +1/-1, node}: the value through
//                  which the rest of the system holds a Boolean function
//   bddpp_manager  one BDD universe: variables (creation id, position in
//                  the order, name), the unique table and the terminal ONE
//   Tdd            the ternary tree behind the prime implicants
//
// A variable's id is its creation number (fixed); its index is its position
// in the order (a smaller index is nearer the root; the terminal has -1).
// Every node has a global_id, its creation number within its manager (the
// terminal has 1), never reused: the per-node netlists name signals after it
// and Bdd_total_size() sizes the node arrays of generated code.  The order in
// which operations create nodes is therefore part of their behaviour: every
// recursion computes its then side before its else side, and memo tables only
// skip repeated sub-computations, which would find every node they create
// already in the unique table.
//
// Reference counts: every handle on a node counts one; the terminal and the
// variable nodes also keep the count of 1 the manager gives them and are
// never freed.  An inner node starts at 0.  Bdd_gc frees every inner node
// that no handle reaches (held by a handle, or below a node that is): the
// operations' results are safe until the next collection, which only the
// caller starts (Bdd_gc, Bdd_gc_when_grown), at a point where every value
// it keeps is held by a handle.  Node ids are never reused, so collection
// changes neither Bdd_total_size() nor any printed node number.
//
// Errors follow the system's conventions: a misuse of a query writes a line
// on std::cerr and answers a neutral value; a null node inside an operation,
// a handle of another manager where a node of this one is needed, and a
// capacity exceeded throw the run's internal error (run_error, status 1)
// with their message; running out of memory throws std::bad_alloc.  The
// engine never ends the process, and stays usable after such an error: a
// node is either complete and filed or not made, and every handle keeps its
// count.
//
// The engine's sources are split by area (bdd_node.cpp, bdd_manager.cpp,
// bdd_lookup.cpp, bdd_ops.cpp, bdd_support.cpp, ...); the declarations below
// are grouped the same way.
#ifndef TOVK_BDD_BDDPP_H
#define TOVK_BDD_BDDPP_H

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "bdd/bdd_support.h"
#include "bdd/g_longlong.h"

class bddpp_manager;
class bdd_manager_tables;

// How the expression parser combines a run of operands joined by "and" (or
// by "or"):
//   text       each operator as soon as its right operand is read, so that
//              the nodes (and their global ids) come in the order of the
//              text: for a manager whose node numbers are written out;
//   bottom_up  the whole run, from the operand whose top variable is lowest
//              in the order up: n nodes for a conjunction of n literals
//              where the text order makes about n^2 / 2.
enum class parse_order { text, bottom_up };

// The engine's version text, "4.0b".
std::string Bdd_version();

// ---------------------------------------------------------------------------
// Nodes

class alignas(64) bdd_node {
 public:
  // A default node: no manager, var_id -3, no children.
  bdd_node();
  // Stores the values; incremental_id and mark start at 0.  The manager
  // files its nodes in its unique table itself (Find_or_create_bdd_node and
  // variable creation); this constructor touches no table and no count.
  bdd_node(bddpp_manager* manager, long global_id, long var_id, int refs, int else_link_type,
           bdd_node* then_node, bdd_node* else_node);

  // Position of the node's variable in its manager's order: -3 without a
  // manager, var_id itself when it is negative (-1 for the terminal).
  long var_index() const;
  // The node's 64-bit key in its printed form (see bdd_node_signature).
  g_longlong signature() const;
  // Ids of every variable of the node's sub-graph, its own included; empty
  // for the terminal.  Computed on first demand, then kept.
  const bdd_support& depend_on_ids();

  // Self-check of the graph below the node (debug dumps).
  int is_correct();
  // Sets used[global_id] for every unmarked node reachable from this one,
  // marking them; `one` is the manager's terminal (debug dumps).
  void Lustre_writing_node_used(int* used, bdd_node* one);

  // Same variable, children and else sign (manager, counts and marks are not
  // compared).
  friend bool operator==(const bdd_node& a, const bdd_node& b) {
    return a.var_id == b.var_id && a.else_link_type == b.else_link_type &&
           a.then_node == b.then_node && a.else_node == b.else_node;
  }

  bddpp_manager* manager;  // owner; null in a default node
  bdd_node* then_node;     // always taken with a regular edge; null in the terminal
  bdd_node* else_node;     // taken with the sign else_link_type; null in the terminal
  const bdd_support* support;  // depend_on_ids once computed, else null (engine)
  int32_t var_id;              // -1 for the terminal, -3 for a default node
  int32_t global_id;           // creation number within the manager (terminal: 1)
  int32_t incremental_id;      // visit number of Bdd_incremental_id (printers)
  int32_t refs;                // reference count (handles and creators)
  uint32_t walk_stamp;         // visited-set stamp of the linear walks (engine)
  uint32_t pool_index;         // the node's index in its manager's node store (engine)
  int16_t mark;                // visit mark of the printers: 0 clear, 1 visited
  int16_t else_link_type;      // +1 regular, -1 complemented
};

// The printed key of a node with these fields: for var_id -1 or -3 the value
// widened with its sign; otherwise, from the least significant bit: 1 when
// the else edge is regular, 20 bits of the else child's global_id, 20 bits of
// the then child's, 12 bits of var_id (copied into the sign bits).  The key is
// only printed: it is not unique past 4096 variables or 2^20 global ids, so
// the unique table is keyed on the full (variable, then, else, sign) tuple.
g_longlong bdd_node_signature(long var_id, int else_link_type, bdd_node* then_node,
                              bdd_node* else_node);

// ---------------------------------------------------------------------------
// Handles

class bdd {
 public:
  bdd() : manager(nullptr), link(0), pnode(nullptr) {}
  bdd(bddpp_manager* m, int l, bdd_node* node) : manager(m), link(l), pnode(node) {
    if (pnode) ++pnode->refs;
  }
  bdd(const bdd& other) : manager(other.manager), link(other.link), pnode(other.pnode) {
    if (pnode) ++pnode->refs;
  }
  // A moved-from handle is left empty; counts end as with a copy and a
  // destruction.
  bdd(bdd&& other) noexcept : manager(other.manager), link(other.link), pnode(other.pnode) {
    other.manager = nullptr;
    other.link = 0;
    other.pnode = nullptr;
  }
  bdd& operator=(const bdd& other) {
    if (pnode != other.pnode) {
      if (pnode) --pnode->refs;
      pnode = other.pnode;
      if (pnode) ++pnode->refs;
    }
    manager = other.manager;
    link = other.link;
    return *this;
  }
  bdd& operator=(bdd&& other) noexcept {
    if (this != &other) {
      if (pnode) --pnode->refs;
      manager = other.manager;
      link = other.link;
      pnode = other.pnode;
      other.manager = nullptr;
      other.link = 0;
      other.pnode = nullptr;
    }
    return *this;
  }
  // Gives back the count; never frees the node (the manager does).
  ~bdd() {
    if (pnode) --pnode->refs;
  }

  bddpp_manager* manager_ref() const { return manager; }
  int link_type() const { return link; }
  bdd_node* node() const { return pnode; }

  // Per-node netlists: "not " when complemented, then A "(" global id ")".
  std::string vhdl_node_name(const std::string& array_name) const;

  friend bool operator==(const bdd& a, const bdd& b) {
    return a.manager == b.manager && a.link == b.link && a.pnode == b.pnode;
  }
  friend bool operator!=(const bdd& a, const bdd& b) { return !(a == b); }

 private:
  bddpp_manager* manager;  // null in an empty handle
  int link;                // +1 the node's function, -1 its negation, 0 empty
  bdd_node* pnode;         // null in an empty handle
};

// Debug form: "adr manager= <ptr>, link type =<link>, adr node= <ptr>, "
// then "node signature: <key>" when the handle has a node.
std::ostream& operator<<(std::ostream& os, const bdd& f);

// ---------------------------------------------------------------------------
// Copies between managers (bdd_copy.cpp).  Target first, source second.

bdd Bdd_isomorphe_by_name(bddpp_manager* target, bddpp_manager* source, bdd f);
bdd_node* Bdd_isomorphe_by_name(bddpp_manager* target, bddpp_manager* source, bdd_node* node);
bdd Bdd_isomorphe(bddpp_manager* target, bddpp_manager* source, bdd f);
bdd_node* Bdd_isomorphe(bddpp_manager* target, bddpp_manager* source, bdd_node* node);
bdd Bdd_isomorphe(bddpp_manager* target, bddpp_manager* source, const bdd& f, long* table);
bdd_node* Bdd_isomorphe(bddpp_manager* target, bddpp_manager* source, bdd_node* node,
                        long* table);

// ---------------------------------------------------------------------------
// Debug dumps (bdd_dump.cpp)

// The node line through the node's own manager; nothing for a null node.
void Print_bdd_node(std::ostream& os, bdd_node* node);
// f as a sum of products: " + ", " . ", "!", method 0; no end of line.
void Print_debug_bdd(std::ostream& os, bdd f);

// Sum of the reserved capacities of the first n strings of the table.
int String_table_memory_size(std::string* table, int n);

// ---------------------------------------------------------------------------
// The manager

class bddpp_manager {
 public:
  // ----- Construction, variables, unique table (bdd_manager.cpp)

  bddpp_manager();
  // The same variables as `other` (names, ids, positions), each with a fresh
  // variable node, and no other node.
  explicit bddpp_manager(bddpp_manager* other);
  ~bddpp_manager();
  bddpp_manager(const bddpp_manager&) = delete;
  bddpp_manager& operator=(const bddpp_manager&) = delete;

  // A new last variable, or the existing variable of that name.
  bdd_node* New_node_var_last(const std::string& name);
  bdd New_var_last(const std::string& name);
  // A new variable inserted at position `index` (null after a message for a
  // bad index); an existing name gives its variable and leaves the order.
  bdd_node* New_node_var_before(long index, const std::string& name);
  bdd New_var_before(long index, const std::string& name);
  bdd New_var_before(bdd v, const std::string& name);
  // Inserted just after position `index`; appended when it is the last one.
  bdd_node* New_node_var_after(long index, const std::string& name);
  bdd New_var_after(long index, const std::string& name);
  bdd New_var_after(bdd v, const std::string& name);

  // The node of the variable at position `index` with these children, found
  // or created.  Set `link` to 1 before the call; on return it holds the
  // sign with which the node must be taken.
  bdd_node* Find_or_create_bdd_node(long index, int then_link, int else_link, bdd_node* then_node,
                                    bdd_node* else_node, int& link);
  // Files a node of this manager in the unique table, replacing a node of
  // the same tuple.
  void Map_integrate(bdd_node* node);
  // Removes the node filed under the node's tuple.
  void Map_suppress(bdd_node* node);

  // Visit marks and pre-order numbering of the printers.
  void Bdd_clear_marks(bdd_node* node);
  void Bdd_clear_marks(bdd f);
  void Bdd_global_clear_marks();
  long Bdd_incremental_id(bdd_node* node, long first);

  // Frees every inner node that no handle reaches (see the reference counts
  // above); clears the computed table when it frees.
  void Bdd_gc();
  // Bdd_gc once the unique table holds twice the nodes the last collection
  // left (and 2^11 at least), so that memory stays bounded by the live nodes
  // at a cost linear in the nodes made.
  void Bdd_gc_when_grown();
  // Placeholder: writes "bddpp_manager::Bdd_var_reorder(void) A FAIRE".
  void Bdd_var_reorder();
  // next_global_id: one more than the highest global id given so far.
  long Bdd_total_size();

  // Every node of the unique table in the order of their printed keys (the
  // order of the statistics and of the scans by variable name).
  std::vector<bdd_node*> Nodes_in_key_order() const;
  // Number of nodes in the unique table (variable and inner nodes).
  long Unique_table_size() const;

  // The computed table (memo of conjunctions across calls) and the memo
  // tables of the recursive walks.  Results and node creation are the same
  // either way; off, every operation runs its plain recursion.  The default
  // comes from the build option TOVK_BDD_NO_COMPUTED_TABLE.
  void Set_computed_table(bool on);
  bool Computed_table_enabled() const { return computed_table_on; }

  // The support of a node (computed on first demand, then kept).
  const bdd_support& Node_support(bdd_node* node);
  // The support of f, or null after the warning of set_of_id_depend_on for
  // a handle of another manager or without node.
  const bdd_support* Support_or_warn(const bdd& f);

  // The storage behind the manager, for the engine's own sources
  // (bdd/bdd_tables.h).
  bdd_manager_tables* tables_for_engine();

  // ----- Names, lookups, constants and cofactors (bdd_lookup.cpp)

  bdd_node* Bdd_node_one();
  bdd Bdd_one();
  bdd Bdd_zero();
  // Cofactors with respect to f's top variable; the constant 1 for either
  // constant; the empty handle after a message for a handle without node.
  bdd Bdd_then(bdd f);
  bdd Bdd_else(bdd f);
  // The plain variable tested at f's root; the constant 0 after a message for
  // a constant or a handle without node.
  bdd Bdd_if(bdd f);

  bdd Bdd_var_by_name(const std::string& name);
  bdd Bdd_var_by_id(long id);
  bdd Bdd_var_by_index(long index);
  long Id_var_by_name(const std::string& name);
  long Index_var_by_name(const std::string& name);
  // "?" after a message for an id or position out of range.
  std::string Name_var_by_id(long id);
  std::string Name_var_by_index(long index);

  long Bdd_if_id(bdd f);
  long Bdd_if_index(bdd f);
  long Id_var_by_bdd(bdd f);
  long Index_var_by_bdd(bdd f);
  std::string Name_var_by_bdd(bdd f);

  std::string Bdd_version();

  // ----- Boolean operations (bdd_ops.cpp).  An operand of another manager
  // is taken as this manager's constant when it is a constant; any other
  // is refused (run_error), like an operand without node.

  bdd Bdd_and(bdd f, bdd g);
  bdd Bdd_or(bdd f, bdd g);
  // Node level: (l1, f) op (l2, g); the result's sign goes to `link`.
  bdd_node* Bdd_and(int l1, bdd_node* f, int l2, bdd_node* g, int& link);
  bdd_node* Bdd_or(int l1, bdd_node* f, int l2, bdd_node* g, int& link);
  bdd Bdd_not(bdd f);
  bdd Bdd_nand(bdd f, bdd g);
  bdd Bdd_nor(bdd f, bdd g);
  bdd Bdd_xor(bdd f, bdd g);
  bdd Bdd_xnor(bdd f, bdd g);
  bdd Bdd_eq(bdd f, bdd g);
  bdd Bdd_implication(bdd f, bdd g);
  bdd Bdd_ite(bdd f, bdd g, bdd h);
  // If-then-else on the literal (sign) of the variable at `index`; index -1
  // makes the condition a constant.
  bdd Bdd_ite(int sign, long index, bdd g, bdd h);
  // (v AND t) OR (NOT v AND e), built as Bdd_or(Bdd_and(v, t),
  // Bdd_and(Bdd_not(v), e)) with its arguments taken from the last: the
  // conjunction with NOT v first, then the one with v, then the
  // disjunction.  When v is a variable placed before the top variables of
  // t and e, the three make the same nodes, in the same order, without
  // their recursions (one node each at most): the step of a copy from
  // another manager, one node at a time.
  bdd Bdd_join_cofactors(bdd v, bdd t, bdd e);
  bdd Bdd_dup(bdd f);
  // f with the plain variable x replaced by g (0 after a warning otherwise).
  bdd Bdd_compose(bdd f, bdd x, bdd g);
  bdd Bdd_compose_loc(bdd f, bdd x, bdd g);
  // f with every variable at index i replaced by the one at index map[i].
  bdd Bdd_replace_vars(bdd f, long* map);
  int exists_common_variables(const bdd& f, const bdd& g);
  int Bdds_excl(bdd f, bdd g);

  // ----- Support and tests (bdd_queries.cpp)

  int Bdd_is_tautology(bdd f);
  int Bdd_is_tautology(bdd f, int value);
  int Bdd_is_one_tautologic(bdd f);
  int Bdd_is_zero_tautologic(bdd f);
  int Bdd_is_var(bdd f);
  int Bdd_is_negvar(bdd f);
  int Bdd_depends_on(bdd f, bdd x);
  int Bdd_node_depends_on(bdd_node* p, bdd_node* q);
  std::set<long> set_of_id_depend_on(bdd f);
  std::set<long> set_of_index_depend_on(bdd f);
  long Bdd_size(bdd f);
  long Bdd_node_size(bdd_node* p);
  int Bdds_exclude(bdd f, bdd g);
  int Bdd_equiv(bdd f, bdd g);
  int Bdd_imply(bdd f, bdd g);
  // f with the variables of x and y exchanged.
  bdd Bdd_swap_vars(bdd f, bdd x, bdd y);

  // ----- Literal arrays (bdd_literals.cpp): int arrays by variable
  // position, 1 true, 0 false, 2 absent.

  void Present_variables(bdd f, int* flags);
  void Bdd_node_to_literals(int sign, bdd_node* node, int* literals);
  void Bdd_to_literals(bdd f, int* literals);
  bdd Literals_to_bdd(int* literals);

  // ----- Indented structure print (bdd_structure_print.cpp)

  void Chars(char c, int n, std::ostream& os);
  void Print_bdd_structure(std::ostream& os, bdd f);
  void Print_bdd_structure(FILE* file, bdd f);
  void Print_bdd_structure_loc(std::ostream& os, int indent, bdd_node* node);

  // ----- Variable renaming (bdd_rename.cpp): changes var_names only; the
  // name lookups keep answering for the names given at creation.

  void Rename_var(const std::string& new_name, const std::string& old_name);
  void No_begin_underscore_name();
  void Replace_char_in_all_names(char from, char to);
  void Change_name_by_index(long index, const std::string& name);
  void Change_name_by_id(long id, const std::string& name);

  // ===== Declared here, defined in the sources of their areas =====

  // ----- Restriction, quantification and simplification (bdd_restrict.cpp)

  // f with the variables of the cube c (or valued 1 or 0 in the literal
  // array) fixed; a constant c leaves f.
  bdd Bdd_cube_reduce(bdd f, bdd c);
  bdd_node* Bdd_cube_reduce(int lf, bdd_node* f, int lc, bdd_node* c, int& link);
  bdd_node* Bdd_cube_reduce(int lf, bdd_node* f, int* literals, int& link);
  // f simplified under the assertion a: f when they share no variable,
  // Bdd_cube_reduce when a is a cube, otherwise a function that agrees with
  // f wherever a holds and depends only on f's variables (restrict).
  bdd Bdd_reduce(bdd f, bdd a);
  // Quantification of the variable of the literal x; any other x leaves f.
  bdd Bdd_exist(bdd f, bdd x);
  bdd Bdd_forall(bdd f, bdd x);
  // f widened, staying disjoint from d (when f is): its support variables
  // dropped one by one, by ascending id (Bdd_simplify) or from the bottom of
  // the order up (Bdd_simplify2); or each of its primes so widened, ORed
  // (Bdd_simplify3, whose third argument is not used).
  bdd Bdd_simplify(bdd f, bdd d);
  bdd Bdd_simplify2(bdd f, bdd d);
  bdd Bdd_simplify3(bdd f, bdd d, int unused);
  bdd Bdd_keep_first_variables(bdd f, long n);
  int Bdd_OneSat(bdd_node* node, int link, int* literals);
  // The first path cube to 1, then side first; 0 for the constant 0.
  bdd Bdd_satisfy(bdd f);
  int Bdd_is_cube(bdd f);
  void Bdd_free(bdd f);

  // ----- Implicants (bdd_implicants.cpp, bdd_primes.cpp); lists hold
  // 1,000,000 handles.  The primes come in the order of the ternary tree's
  // walk (see bdd_primes.cpp).

  int Bdd_prime_implicants(bdd f, bdd* list);
  void Bdd_essential_implicants(bdd f, int* essential_count, bdd* essential, int* other_count,
                                bdd* other);
  bdd Bdd_one_implicant(bdd f);

  // ----- Sum-of-products covers (bdd_sop.cpp); products hold 1,000,000
  // handles.  Method 0 (and any number but 1 to 3): disjoint path cubes;
  // 1: primes grown from them, irredundant; 2: essential primes first;
  // 3: the method-0 cover.

  int Bdd_sop(bdd f, bdd* products, int method);
  // The same cover as Bdd_sop (same manager check, same limit) returned as a
  // vector, for callers that would otherwise allocate the full array; method
  // 1 has no freed entries to set to 0 here.
  std::vector<bdd> Bdd_sop_products(bdd f, int method);
  // The same products one by one, in cover order, as literal arrays by
  // position (1 positive, 0 negated, 2 absent), each valid during its call;
  // f is not a constant.  Method 0 creates no node.
  void Bdd_sop_cubes(bdd f, int method,
                     const std::function<void(const std::vector<signed char>&)>& product);
  int Bdd_sop_0(bdd f, bdd* products);
  int Bdd_sop_1(bdd f, bdd* products);
  int Bdd_sop_2(bdd f, bdd* products);
  int Bdd_sop_3(bdd f, bdd* products);

  // ----- Minterms, truth tables and evaluation (bdd_eval.cpp)

  bdd Minterm(int k, int n, bdd* vars);
  int Variable_awaited(bdd f, long position);
  int Variable_true_awaited(bdd f, long position);
  int Variable_false_awaited(bdd f, long position);
  void Truth_table(bdd f, int n, bdd* vars, char* table);
  void Bdd_truth_table(bdd f, int n, bdd* vars, bdd* table);
  bdd Bdd_eval(bdd f, int* literals);
  int Bdd_eval_for_literal(bdd f, int* literals);

  // ----- Variable association and fixed points (bdd_assoc.cpp)

  void Bdd_assoc_bdd_to_var(bdd e, bdd v);
  bdd Bdd_follow_assoc(bdd f, int* position);
  void Print_Fixes_Points(std::ostream& os, bdd f);

  // ----- Sum-of-products texts (bdd_sop_text.cpp)

  std::string Print_product_to_String_pref_suff(const char* and_word, const char* neg_prefix,
                                                const char* neg_suffix, bdd f,
                                                const char* prefix, const char* suffix);
  std::string Print_product_to_String(const char* and_word, const char* neg_prefix,
                                      const char* neg_suffix, bdd f);
  void Print_product(const char* and_word, const char* neg_prefix, const char* neg_suffix,
                     std::ostream& os, bdd f);
  void Print_product_pref_suff(const char* and_word, const char* neg_prefix,
                               const char* neg_suffix, std::ostream& os, bdd f,
                               const char* prefix, const char* suffix);
  void Print_cat_product(const char* and_word, const char* neg_prefix, const char* neg_suffix,
                         std::ostream& os, bdd f, const std::string& array_name);
  std::string Print_sop_to_String_pref_suff(const char* or_word, const char* and_word,
                                            const char* neg_prefix, const char* neg_suffix,
                                            bdd f, const char* prefix, const char* suffix,
                                            int method);
  std::string Print_sop_to_String(const char* or_word, const char* and_word,
                                  const char* neg_prefix, const char* neg_suffix, bdd f,
                                  int method);
  void Print_sop(const char* or_word, const char* and_word, const char* neg_prefix,
                 const char* neg_suffix, std::ostream& os, bdd f, int method);
  void Print_sop_pref_suff(const char* or_word, const char* and_word, const char* neg_prefix,
                           const char* neg_suffix, std::ostream& os, bdd f, const char* prefix,
                           const char* suffix, int method);
  void Print_cat_sop(const char* or_word, const char* and_word, const char* neg_prefix,
                     const char* neg_suffix, std::ostream& os, bdd f,
                     const std::string& array_name, int method);
  std::string Print_sop_to_ESTEREL_String(bdd f, int method);
  std::string Print_sop_to_VHDL_String(bdd f, int method);
  // " + " between products, "." between literals, \overline{name} for a
  // negated literal, every name escaped for LaTeX (math and text mode).
  std::string Print_sop_to_LATEX_String(bdd f, int method);
  long Max_number_of_terms();

  // ----- Debug dumps and statistics (bdd_dump.cpp); `table` is indexed by
  // variable position

  void Print_bdd_node(std::ostream& os, bdd_node* node);
  void Print_bdd_node(std::ostream& os, bdd_node* node, long* table);
  void Print_bdd_node_with_adress(std::ostream& os, bdd_node* node);
  void Print_bdd_by_nodes_list(std::ostream& os, bdd f);
  void Print_bdd_by_nodes_list(std::ostream& os, bdd f, long* table);
  void Print_bdd_by_nodes_list_loc(std::ostream& os, bdd_node* node);
  void Print_bdd_by_nodes_list_loc(std::ostream& os, bdd_node* node, long* table);
  void Print_bdds_list_by_nodes_list(std::ostream& os, std::list<bdd>& list);
  void Print_bdds_list_by_nodes_list(std::ostream& os, std::list<bdd>& list, long* table);
  void debug_variables(std::ostream& os);
  void Bdd_stats(std::ostream& os);
  int Bdd_is_correct(bdd f);

  // ----- Per-node netlists (bdd_netlist.cpp).  The nine-string forms return
  // the stream; the ten-string forms take a line head before the array name.

  std::ostream& Print_node_for_eval(const std::string& or_word, const std::string& and_word,
                                    const std::string& neg_open, const std::string& neg_close,
                                    const std::string& prefix, const std::string& suffix,
                                    const std::string& false_word, const std::string& line_end,
                                    const std::string& array_name, std::ostream& os,
                                    bdd_node* node);
  void Print_node_for_eval(const std::string& or_word, const std::string& and_word,
                           const std::string& neg_open, const std::string& neg_close,
                           const std::string& prefix, const std::string& suffix,
                           const std::string& false_word, const std::string& line_end,
                           const std::string& line_head, const std::string& array_name,
                           std::ostream& os, bdd_node* node);
  std::ostream& Print_node_for_eval_arrayless(
      const std::string& or_word, const std::string& and_word, const std::string& neg_open,
      const std::string& neg_close, const std::string& prefix, const std::string& suffix,
      const std::string& false_word, const std::string& line_end, const std::string& signal_prefix,
      std::ostream& os, bdd_node* node);
  void Print_node_for_eval_arrayless(const std::string& or_word, const std::string& and_word,
                                     const std::string& neg_open, const std::string& neg_close,
                                     const std::string& prefix, const std::string& suffix,
                                     const std::string& false_word, const std::string& line_end,
                                     const std::string& line_head,
                                     const std::string& signal_prefix, std::ostream& os,
                                     bdd_node* node);
  void Print_node_for_eval_NUSMV(const std::string& prefix, const std::string& suffix,
                                 const std::string& line_head, const std::string& signal_prefix,
                                 std::ostream& os, bdd_node* node);
  void Print_node_for_eval_VHDL(const std::string& prefix, const std::string& suffix,
                                const std::string& array_name, std::ostream& os, bdd_node* node);
  void Print_node_for_eval_VHDL_input(const std::string& prefix, const std::string& suffix,
                                      const std::string& array_name, std::ostream& os,
                                      const std::string& name);
  void Print_node_for_eval_VHDL_reset_input(const std::string& array_name, std::ostream& os,
                                            const std::string& name);
  void Print_node_for_eval_BLIF(const std::string& prefix, const std::string& suffix,
                                const std::string& signal_prefix, std::ostream& os,
                                bdd_node* node);

  // ----- Two-level netlists (bdd_pla.cpp); f is the output variable, g the
  // function

  void PLA_print_pref_suff(std::ostream& os, bdd f, bdd g, const std::string& prefix,
                           const std::string& suffix, const std::string& head,
                           const std::string& output_end, const std::string& row_separator,
                           const std::string& last_row_end, const std::string& literal_end,
                           int method);
  void PLA_print_pref_suff_with_renaming(std::ostream& os, bdd f, bdd g,
                                         const std::string& prefix, const std::string& suffix,
                                         const std::string& head, const std::string& output_end,
                                         const std::string& row_separator,
                                         const std::string& last_row_end,
                                         const std::string& literal_end, int method,
                                         long* table);
  void BLIF_print(std::ostream& os, bdd f, bdd g, int method);
  void PNC_print(std::ostream& os, long* table, bdd f, bdd g, int method);

  // ----- Textual Boolean expression parser (parse_exp_bdd.cpp)

  // The function of a condition text over this manager's variables; it
  // always sets *priority (the "<n>" prefix, else 0) and *error: 0 accepted
  // (or empty, giving 0), 1 refused, 2 parser stack exhausted; a refused
  // text gives 0 after its message on std::cerr.  `order` is how a run of
  // "and" (or of "or") operands is combined: the function is the same
  // either way, the nodes made on the way are not (see parse_order).
  bdd Parse_expression(const std::string& text, int* priority, int* error,
                       parse_order order = parse_order::text);

  // ===== Fields =====

  long nb_vars;        // number of variables; the id of the next one
  long vars_capacity;  // length of the per-variable arrays (16, doubled)
  long next_global_id;  // global id of the next node (2 after construction)
  std::vector<std::string> var_names;  // by id
  std::vector<bdd_node*> var_nodes;    // the variable node of each id
  std::vector<long> id_to_index;       // position of each id in the order
  std::vector<long> index_to_id;       // id at each position
  std::vector<bdd_node*> assoc_nodes;  // associated node of each variable
  // Names as given at creation; hashed: loop breaking creates variables
  // by the hundred thousand, each looked up first.
  std::unordered_map<std::string, long> name_to_id;
  bdd_node* one_node;                      // the terminal ONE

 private:
  friend class bdd_manager_tables;
  friend class bdd_node;

  void grow_variable_arrays();
  bdd_node* make_variable_node(long id);
  void adopt_operand(const char* operation, bdd& f);
  bdd_node* plain_apply(bool conjunction, int l1, bdd_node* f, int l2, bdd_node* g, int& link);
  bdd_node* add_variable(const std::string& name, long index);
  void report_bad_result(const char* operation, bdd_node* result, int result_link, int l1,
                         bdd_node* f, int l2, bdd_node* g);

  std::unique_ptr<bdd_manager_tables> tables;
  bool computed_table_on;

  // Variable association (bdd_assoc.cpp): the recorded function of each
  // variable, by id, as a counted handle (empty: the variable itself).
  // Declared after the node storage so that it is released first.
  bdd Association_by_id(long id);
  void Set_association(long id, const bdd& e);
  std::vector<bdd> associations;
};

// ---------------------------------------------------------------------------
// The ternary tree of the prime implicants (bdd_implicants.cpp).  Each tree
// owns its three sub-trees; a tree is never copied.

class Tdd {
 public:
  Tdd(bddpp_manager* manager, bdd f);
  ~Tdd();
  Tdd(const Tdd&) = delete;
  Tdd& operator=(const Tdd&) = delete;

  void Print_bdd_structure(std::ostream& os);
  void Print_bdd_structure_loc(std::ostream& os, int indent);
  int Bdd_implicants_loc(bdd cube, int count, bdd* list);
  int Bdd_prime_implicants(bdd* list);

  bddpp_manager* manager;
  bdd top;              // the constant at a leaf, the top variable elsewhere
  Tdd* then_tree;       // null at a leaf
  Tdd* else_tree;       // null at a leaf
  Tdd* dont_care_tree;  // null at a leaf
};

#endif
