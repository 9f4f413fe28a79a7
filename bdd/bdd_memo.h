// Memo of one recursive walk over a BDD (restriction, composition,
// renaming, copies, ...): the result of each sub-function met, by its node
// and sign, so that a sub-diagram reached along several paths is computed
// once.  Recomputing it would find every node it creates already in the
// unique table, so the memo changes neither the result nor the order in
// which nodes are created.  A memo lives for one top-level call; it is
// disabled with the manager's computed table (the plain recursion).
#ifndef TOVK_BDD_BDD_MEMO_H
#define TOVK_BDD_BDD_MEMO_H

#include <cstdint>
#include <unordered_map>

#include "bdd/bddpp.h"

template <class Result>
class bdd_walk_memo {
 public:
  explicit bdd_walk_memo(const bddpp_manager& manager)
      : enabled_(manager.Computed_table_enabled()) {}

  // The stored result for (node, link), or null.
  const Result* find(const bdd_node* node, int link) const {
    if (!enabled_) return nullptr;
    auto found = results_.find(key(node, link));
    return found == results_.end() ? nullptr : &found->second;
  }
  const Result* find(const bdd& f) const { return find(f.node(), f.link_type()); }

  void store(const bdd_node* node, int link, const Result& result) {
    if (enabled_) results_.emplace(key(node, link), result);
  }
  void store(const bdd& f, const Result& result) { store(f.node(), f.link_type(), result); }

 private:
  static uintptr_t key(const bdd_node* node, int link) {
    return reinterpret_cast<uintptr_t>(node) | (link < 0 ? 1u : 0u);
  }

  bool enabled_;
  std::unordered_map<uintptr_t, Result> results_;
};

#endif
