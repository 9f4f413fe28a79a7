// Boolean operations: conjunction and disjunction, the connectives built on
// them, composition and renaming.
//
// Conjunction and disjunction recurse then side first, so new nodes (and
// their global ids) appear in a fixed order.  Two implementations give the
// same nodes in the same order:
//   - the plain recursion, without memory (computed table off);
//   - the fast one (computed table on): one conjunction recursion with the
//     computed table; a disjunction is the negated conjunction of the
//     negated operands, which visits the same sub-problems and asks the
//     unique table for the same nodes (the table stores a regular then edge,
//     so a node and its negation are one entry).  The operands are taken in
//     a fixed order for the table: the recursion is symmetric, and so is the
//     order in which it creates nodes.
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

#include "bdd/bdd_errors.h"
#include "bdd/bdd_memo.h"
#include "bdd/bdd_tables.h"

namespace {

// The conjunction with the computed table, on edges (see bdd_tables.h).
// The recursion reads only compact records, the computed table and the
// unique table; it touches no count (see the reference counts in bddpp.h).
class fast_conjunction {
 public:
  explicit fast_conjunction(bddpp_manager& m)
      : manager_(m), tables_(*m.tables_for_engine()), position_(m.id_to_index.data()) {}

  bdd_edge run(bdd_edge f, bdd_edge g) {
    if (f <= edge_zero) return f == edge_one ? g : edge_zero;
    if (g <= edge_zero) return g == edge_one ? f : edge_zero;
    if ((f ^ g) <= 1) return f == g ? f : edge_zero;  // one node, either sign
    if (g < f) std::swap(f, g);

    // The two compact records are asked for before the computed table is
    // read, so that the three reads overlap.
    __builtin_prefetch(&tables_.store.compact(edge_index(f)));
    __builtin_prefetch(&tables_.store.compact(edge_index(g)));
    bdd_edge result;
    if (tables_.computed.lookup(f, g, result)) return result;

    // Copies, kept in registers across the two recursive calls.
    const bdd_compact_node nf = tables_.store.compact(edge_index(f));
    const bdd_compact_node ng = tables_.store.compact(edge_index(g));
    uint32_t f_sign = f & 1u, g_sign = g & 1u;
    long i = position_[nf.var_id], j = position_[ng.var_id];
    int32_t top = i <= j ? nf.var_id : ng.var_id;
    bdd_edge then_part, else_part;
    if (i < j) {
      then_part = run(nf.then_edge ^ f_sign, g);
      else_part = run(nf.else_edge ^ f_sign, g);
    } else if (j < i) {
      then_part = run(ng.then_edge ^ g_sign, f);
      else_part = run(ng.else_edge ^ g_sign, f);
    } else {
      then_part = run(nf.then_edge ^ f_sign, ng.then_edge ^ g_sign);
      else_part = run(nf.else_edge ^ f_sign, ng.else_edge ^ g_sign);
    }
    result = then_part == else_part ? then_part
                                    : make_node(top, then_part, else_part);
    tables_.computed.insert(f, g, result);
    return result;
  }

  // The node of the variable with these two (different) parts, found or
  // created as Find_or_create_bdd_node does.
  bdd_edge make_node(int32_t var_id, bdd_edge then_part, bdd_edge else_part) {
    uint32_t sign = then_part & 1u;  // keep the stored then edge regular
    then_part ^= sign;
    else_part ^= sign;
    if (then_part == edge_one && else_part == edge_zero)
      return make_edge(manager_.var_nodes[var_id]->pool_index, 1) | sign;
    uint32_t index = tables_.unique.find(var_id, edge_index(then_part), else_part);
    if (!index)
      index = tables_.create_inner_node(&manager_, var_id, edge_index(then_part), else_part);
    return make_edge(index, 1) | sign;
  }

 private:
  bddpp_manager& manager_;
  bdd_manager_tables& tables_;
  const long* position_;  // id_to_index (unchanged during an operation)
};

// A null node given to the conjunction or the disjunction: the conjunction
// also names its operands.  Out of line (see bdd_errors.h).
[[noreturn]] __attribute__((cold, noinline)) void null_operand(const char* operation,
                                                               bdd_node* f, bdd_node* g) {
  if (std::string(operation) != "Bdd_and") bdd_null_operand(operation);
  std::ostringstream text;
  text << "ERROR: call bddpp_manager::Bdd_and() with null reference\n"
       << "Bdd_and(" << static_cast<const void*>(f) << "," << static_cast<const void*>(g) << ")";
  bdd_fault(text.str());
}

}  // namespace

bdd_manager_tables* bddpp_manager::tables_for_engine() { return tables.get(); }

// ---------------------------------------------------------------------------
// The plain recursions

// The plain recursion of the conjunction (`conjunction` true) or of the
// disjunction.  They differ in their constants only: `unit` is the link of
// the neutral constant (1 for and, 0 for or), -unit that of the absorbing one.
bdd_node* bddpp_manager::plain_apply(bool conjunction, int l1, bdd_node* f, int l2, bdd_node* g,
                                     int& link) {
  const char* operation = conjunction ? "Bdd_and" : "Bdd_or";
  const int unit = conjunction ? 1 : -1;
  if (!f || !g) null_operand(operation, f, g);
  if (f == one_node || g == one_node) {
    // A constant operand: the other one, or the absorbing constant.
    int constant_link = f == one_node ? l1 : l2;
    bdd_node* other = f == one_node ? g : f;
    int other_link = f == one_node ? l2 : l1;
    link = constant_link == unit ? other_link : -unit;
    return constant_link == unit ? other : one_node;
  }
  if (f == g) {
    link = l1 == l2 ? l2 : -unit;
    return l1 == l2 ? g : one_node;
  }
  long i = f->var_index(), j = g->var_index();
  long top;
  int t = 1, e = 1;
  bdd_node *then_node, *else_node;
  if (i < j) {
    top = i;
    then_node = plain_apply(conjunction, l1, f->then_node, l2, g, t);
    else_node = plain_apply(conjunction, l1 * f->else_link_type, f->else_node, l2, g, e);
  } else if (j < i) {
    top = j;
    then_node = plain_apply(conjunction, l2, g->then_node, l1, f, t);
    else_node = plain_apply(conjunction, l2 * g->else_link_type, g->else_node, l1, f, e);
  } else {
    top = i;
    then_node = plain_apply(conjunction, l1, f->then_node, l2, g->then_node, t);
    else_node = plain_apply(conjunction, l1 * f->else_link_type, f->else_node,
                            l2 * g->else_link_type, g->else_node, e);
  }
  if (then_node == else_node && t == e) {
    link = t;
    return then_node;
  }
  link = 1;
  bdd_node* result = Find_or_create_bdd_node(top, t, e, then_node, else_node, link);
  if (result && result->var_id >= 0 && result->var_index() < i && result->var_index() < j)
    report_bad_result(operation, result, link, l1, f, l2, g);
  return result;
}

// The consistency check of the plain recursions: a result above both
// operands cannot come from a well-formed diagram.  Numbers the three graphs
// with one counter and throws their print as the internal error.
void bddpp_manager::report_bad_result(const char* operation, bdd_node* result, int result_link,
                                      int l1, bdd_node* f, int l2, bdd_node* g) {
  std::ostringstream text;
  text << "INTERNAL ERROR in " << operation << "(): result has an index (" << result->var_index()
       << ") less than the operands (" << f->var_index() << ") and (" << g->var_index() << ")!"
       << std::endl;
  Bdd_global_clear_marks();
  long count = Bdd_incremental_id(f, 0);
  count = Bdd_incremental_id(g, count);
  Bdd_incremental_id(result, count);
  Bdd_clear_marks(f);
  Bdd_clear_marks(g);
  Bdd_clear_marks(result);
  text << std::endl << std::endl;
  text << "x= " << (l1 == -1 ? "NOT" : "") << std::endl;
  Print_bdd_structure_loc(text, 5, f);
  text << "y=" << (l2 == -1 ? "NOT" : "") << std::endl;
  Print_bdd_structure_loc(text, 5, g);
  text << "result=" << (result_link == -1 ? "NOT" : "") << std::endl;
  Print_bdd_structure_loc(text, 5, result);
  std::string lines = text.str();
  if (!lines.empty() && lines.back() == '\n') lines.pop_back();  // the error ends the line
  bdd_fault(lines);
}

// ---------------------------------------------------------------------------
// Conjunction and disjunction

bdd_node* bddpp_manager::Bdd_and(int l1, bdd_node* f, int l2, bdd_node* g, int& link) {
  if (!f || !g) null_operand("Bdd_and", f, g);
  if (!computed_table_on) return plain_apply(true, l1, f, l2, g, link);
  bdd_edge r = fast_conjunction(*this).run(make_edge(f->pool_index, l1), make_edge(g->pool_index, l2));
  link = edge_link(r);
  return tables->record(edge_index(r));
}

bdd_node* bddpp_manager::Bdd_or(int l1, bdd_node* f, int l2, bdd_node* g, int& link) {
  if (!f || !g) null_operand("Bdd_or", f, g);
  if (!computed_table_on) return plain_apply(false, l1, f, l2, g, link);
  bdd_edge r = fast_conjunction(*this).run(make_edge(f->pool_index, -l1), make_edge(g->pool_index, -l2)) ^ 1u;
  link = edge_link(r);
  return tables->record(edge_index(r));
}

// An operand of another manager would mix the two managers' nodes: a
// constant is taken as this manager's constant of the same value, anything
// else is refused like a null operand.
void bddpp_manager::adopt_operand(const char* operation, bdd& f) {
  if (f.manager_ref() == this || !f.node()) return;
  if (f.node()->var_id == -1) {
    f = bdd(this, f.link_type(), one_node);
    return;
  }
  std::ostringstream text;
  text << "ERROR: call bddpp_manager::" << operation << "() with a bdd of another manager\n" << f;
  bdd_fault(text.str());
}

bdd bddpp_manager::Bdd_and(bdd f, bdd g) {
  adopt_operand("Bdd_and", f);
  adopt_operand("Bdd_and", g);
  int link = 1;
  bdd_node* node = Bdd_and(f.link_type(), f.node(), g.link_type(), g.node(), link);
  return bdd(this, link, node);
}

bdd bddpp_manager::Bdd_or(bdd f, bdd g) {
  adopt_operand("Bdd_or", f);
  adopt_operand("Bdd_or", g);
  int link = 1;
  bdd_node* node = Bdd_or(f.link_type(), f.node(), g.link_type(), g.node(), link);
  return bdd(this, link, node);
}

// ---------------------------------------------------------------------------
// Connectives built on them, each in the order written (the order fixes the
// creation order of new nodes)

bdd bddpp_manager::Bdd_not(bdd f) { return bdd(this, -f.link_type(), f.node()); }

bdd bddpp_manager::Bdd_nand(bdd f, bdd g) { return Bdd_not(Bdd_and(f, g)); }

bdd bddpp_manager::Bdd_nor(bdd f, bdd g) { return Bdd_not(Bdd_or(f, g)); }

bdd bddpp_manager::Bdd_xor(bdd f, bdd g) {
  bdd a = Bdd_and(f, Bdd_not(g));
  bdd b = Bdd_and(Bdd_not(f), g);
  return Bdd_or(a, b);
}

bdd bddpp_manager::Bdd_xnor(bdd f, bdd g) { return Bdd_not(Bdd_xor(f, g)); }

bdd bddpp_manager::Bdd_eq(bdd f, bdd g) { return Bdd_xnor(f, g); }

bdd bddpp_manager::Bdd_implication(bdd f, bdd g) { return Bdd_or(Bdd_not(f), g); }

bdd bddpp_manager::Bdd_ite(bdd f, bdd g, bdd h) {
  bdd a = Bdd_and(f, g);
  bdd b = Bdd_and(Bdd_not(f), h);
  return Bdd_or(a, b);
}

bdd bddpp_manager::Bdd_ite(int sign, long index, bdd g, bdd h) {
  bdd_node* node = nullptr;
  if (index >= 0 && index < nb_vars)
    node = var_nodes[index_to_id[index]];
  else if (index == -1)
    node = one_node;
  else
    std::cerr << "ERROR: abnormal index in bddpp_manager::Bdd_ite()" << std::endl;
  // Without a node the first conjunction throws its null-operand error.
  return Bdd_ite(bdd(this, sign, node), g, h);
}

bdd bddpp_manager::Bdd_join_cofactors(bdd v, bdd t, bdd e) {
  adopt_operand("Bdd_and", v);
  adopt_operand("Bdd_and", t);
  adopt_operand("Bdd_and", e);
  bdd_node* w = v.node();
  const bool direct = computed_table_on && w && t.node() && e.node() && v.link_type() == 1 &&
                      w->var_id >= 0 && w->var_id < nb_vars && var_nodes[w->var_id] == w;
  auto below = [&](const bdd& f) {
    return f.node()->var_id < 0 || id_to_index[w->var_id] < id_to_index[f.node()->var_id];
  };
  if (!direct || !below(t) || !below(e)) {
    bdd else_side = Bdd_and(Bdd_not(v), e);
    bdd then_side = Bdd_and(v, t);
    return Bdd_or(then_side, else_side);
  }
  // What the recursions come to when v is above both: NOT v AND e is the
  // node (v, 0, e), v AND t the node (v, t, 0), each the constant or v's
  // literal when e or t is a constant; their disjunction, when neither is
  // 0, is the node (v, t, e), or t when t and e are one function.
  fast_conjunction conjunction(*this);
  const int32_t id = static_cast<int32_t>(w->var_id);
  const bdd_edge literal = make_edge(w->pool_index, 1);
  const bdd_edge then_edge = make_edge(t.node()->pool_index, t.link_type());
  const bdd_edge else_edge = make_edge(e.node()->pool_index, e.link_type());
  const bdd_edge else_side = else_edge == edge_zero  ? edge_zero
                             : else_edge == edge_one ? literal ^ 1u
                                 : conjunction.make_node(id, edge_zero, else_edge);
  const bdd_edge then_side = then_edge == edge_zero  ? edge_zero
                             : then_edge == edge_one ? literal
                                 : conjunction.make_node(id, then_edge, edge_zero);
  bdd_edge result;
  if (then_side == edge_zero)
    result = else_side;
  else if (else_side == edge_zero)
    result = then_side;
  else if (then_edge == else_edge)
    result = then_edge;
  else
    result = conjunction.make_node(id, then_edge ^ 1u, else_edge ^ 1u) ^ 1u;
  return bdd(this, edge_link(result), tables->record(edge_index(result)));
}

bdd bddpp_manager::Bdd_dup(bdd f) {
  std::cerr << "Warning: bddpp_manager::Bdd_dup() is became useless ..." << std::endl;
  return f;
}

// ---------------------------------------------------------------------------
// Composition and renaming: walks that rebuild every node of f through
// if-then-else, each distinct sub-function once.

namespace {

class compose_walk {
 public:
  compose_walk(bddpp_manager& m, long x_index, const bdd& g)
      : m_(m), x_index_(x_index), g_(g), memo_(m) {}

  bdd run(const bdd& f) {
    if (!f.node() || m_.Bdd_is_tautology(f)) return f;
    if (const bdd* known = memo_.find(f)) return *known;
    bdd then_part = run(m_.Bdd_then(f));
    bdd else_part = run(m_.Bdd_else(f));
    long index = f.node()->var_index();
    bdd result = index != x_index_ ? m_.Bdd_ite(+1, index, then_part, else_part)
                                   : m_.Bdd_ite(g_, then_part, else_part);
    memo_.store(f, result);
    return result;
  }

 private:
  bddpp_manager& m_;
  long x_index_;
  bdd g_;
  bdd_walk_memo<bdd> memo_;
};

class replace_walk {
 public:
  replace_walk(bddpp_manager& m, long* map) : m_(m), map_(map), memo_(m) {}

  bdd run(const bdd& f) {
    if (m_.Bdd_is_zero_tautologic(f)) return m_.Bdd_zero();
    if (m_.Bdd_is_one_tautologic(f)) return m_.Bdd_one();
    if (const bdd* known = memo_.find(f)) return *known;
    long index = m_.Bdd_if_index(f);
    if (index < 0) return m_.Bdd_zero();  // not a function of this manager (message written)
    bdd v = m_.Bdd_var_by_index(map_[index]);
    bdd else_part = run(m_.Bdd_else(f));  // else side first
    bdd then_part = run(m_.Bdd_then(f));
    bdd result = m_.Bdd_ite(v, then_part, else_part);
    memo_.store(f, result);
    return result;
  }

 private:
  bddpp_manager& m_;
  long* map_;
  bdd_walk_memo<bdd> memo_;
};

}  // namespace

bdd bddpp_manager::Bdd_compose(bdd f, bdd x, bdd g) {
  if (!Bdd_is_var(x)) {
    std::cerr << "Warning in bddpp_manager::Bdd_compose(): second parametre is not a variable!"
              << std::endl;
    return Bdd_zero();
  }
  return Bdd_compose_loc(f, x, g);
}

bdd bddpp_manager::Bdd_compose_loc(bdd f, bdd x, bdd g) {
  long x_index = x.node() ? x.node()->var_index() : -3;
  return compose_walk(*this, x_index, g).run(f);
}

bdd bddpp_manager::Bdd_replace_vars(bdd f, long* map) { return replace_walk(*this, map).run(f); }

// ---------------------------------------------------------------------------
// Questions on a pair of functions

int bddpp_manager::exists_common_variables(const bdd& f, const bdd& g) {
  const bdd_support* f_support = Support_or_warn(f);
  const bdd_support* g_support = Support_or_warn(g);
  return f_support && g_support && f_support->meets(*g_support) ? 1 : 0;
}

int bddpp_manager::Bdds_excl(bdd f, bdd g) { return Bdd_is_zero_tautologic(Bdd_and(f, g)); }
