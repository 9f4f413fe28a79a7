// Copies of a function from one manager (the source) into another (the
// target): by variable name (a name missing in the target becomes its new
// last variable), by position, or through a table of positions.
//
// A node-level copy returns the target node that stands, under the link +1,
// for the source node under +1.  Each source node is copied once per call
// (memo by node); the variables a copy by name creates appear in the order in
// which a then-first depth-first walk meets them.
#include <iostream>

#include "bdd/bdd_memo.h"

namespace {

enum class correspondence { by_name, by_position, by_table };

class node_copy {
 public:
  node_copy(bddpp_manager* target, bddpp_manager* source, correspondence how, const long* table)
      : target_(*target), source_(source), how_(how), table_(table), memo_(*target) {}

  bdd_node* run(bdd_node* p) {
    if (!source_ || !p || p->var_id == -1) return target_.one_node;
    if (bdd_node* const* known = memo_.find(p, 1)) return *known;
    long index = target_position(p);  // before the children: variables in walk order
    bdd_node* then_copy = run(p->then_node);
    bdd_node* else_copy = run(p->else_node);
    bdd_node* result =
        how_ == correspondence::by_position || above_both(index, then_copy, else_copy)
            ? make_node(index, p->else_link_type, then_copy, else_copy)
            : rebuild(index, p->else_link_type, then_copy, else_copy);
    memo_.store(p, 1, result);
    return result;
  }

 private:
  // The position in the target of p's variable.
  long target_position(bdd_node* p) {
    switch (how_) {
      case correspondence::by_position:
        return p->var_index();
      case correspondence::by_table:
        return table_[p->var_index()];
      case correspondence::by_name:
        break;
    }
    const std::string& name = source_->var_names[p->var_id];
    long id = target_.Id_var_by_name(name);
    if (id < 0) id = target_.New_node_var_last(name)->var_id;
    return target_.id_to_index[id];
  }

  // Whether the target orders the variable at `index` above both children,
  // inner nodes both.
  bool above_both(long index, bdd_node* then_copy, bdd_node* else_copy) const {
    return then_copy->var_id >= 0 && else_copy->var_id >= 0 && then_copy->var_index() > index &&
           else_copy->var_index() > index;
  }

  bdd_node* make_node(long index, int else_link, bdd_node* then_copy, bdd_node* else_copy) {
    int link = 1;
    return target_.Find_or_create_bdd_node(index, 1, else_link, then_copy, else_copy, link);
  }

  // (not v and e) or (v and t) with the target's operations.
  bdd_node* rebuild(long index, int else_link, bdd_node* then_copy, bdd_node* else_copy) {
    bdd t(&target_, 1, then_copy), e(&target_, else_link, else_copy);
    bdd v = target_.Bdd_var_by_index(index);
    bdd a = target_.Bdd_and(target_.Bdd_not(v), e);
    bdd b = target_.Bdd_and(v, t);
    return target_.Bdd_or(a, b).node();
  }

  bddpp_manager& target_;
  bddpp_manager* source_;
  correspondence how_;
  const long* table_;
  bdd_walk_memo<bdd_node*> memo_;
};

// The copy through a table on handles: every node rebuilt with the target's
// operations, then side first.
class table_copy {
 public:
  table_copy(bddpp_manager* target, bddpp_manager* source, const long* table)
      : target_(*target), source_(*source), table_(table), memo_(*target) {}

  bdd run(const bdd& f) {
    if (f.node()->var_id == -1)
      return source_.Bdd_is_one_tautologic(f) ? target_.Bdd_one() : target_.Bdd_zero();
    if (const bdd* known = memo_.find(f)) return *known;
    bdd then_copy = run(source_.Bdd_then(f));
    bdd else_copy = run(source_.Bdd_else(f));
    bdd v = target_.Bdd_var_by_index(table_[source_.Bdd_if_index(f)]);
    bdd a = target_.Bdd_and(target_.Bdd_not(v), else_copy);
    bdd b = target_.Bdd_and(v, then_copy);
    bdd result = target_.Bdd_or(a, b);
    memo_.store(f, result);
    return result;
  }

 private:
  bddpp_manager& target_;
  bddpp_manager& source_;
  const long* table_;
  bdd_walk_memo<bdd> memo_;
};

// An empty handle has nothing to copy: a message and the target's 0.
bdd bad_copy(bddpp_manager* target) {
  std::cerr << "ERROR: Bad call of Bdd_isomorphe() !" << std::endl;
  return target->Bdd_zero();
}

}  // namespace

bdd_node* Bdd_isomorphe_by_name(bddpp_manager* target, bddpp_manager* source, bdd_node* node) {
  return node_copy(target, source, correspondence::by_name, nullptr).run(node);
}

bdd Bdd_isomorphe_by_name(bddpp_manager* target, bddpp_manager* source, bdd f) {
  if (!f.node()) return bad_copy(target);
  return bdd(target, f.link_type(), Bdd_isomorphe_by_name(target, source, f.node()));
}

bdd_node* Bdd_isomorphe(bddpp_manager* target, bddpp_manager* source, bdd_node* node) {
  return node_copy(target, source, correspondence::by_position, nullptr).run(node);
}

bdd Bdd_isomorphe(bddpp_manager* target, bddpp_manager* source, bdd f) {
  if (!f.node()) return bad_copy(target);
  return bdd(target, f.link_type(), Bdd_isomorphe(target, source, f.node()));
}

bdd_node* Bdd_isomorphe(bddpp_manager* target, bddpp_manager* source, bdd_node* node, long* table) {
  return node_copy(target, source, correspondence::by_table, table).run(node);
}

bdd Bdd_isomorphe(bddpp_manager* target, bddpp_manager* source, const bdd& f, long* table) {
  if (!f.node() || !source) return bad_copy(target);
  return table_copy(target, source, table).run(f);
}
