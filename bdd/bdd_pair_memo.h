// Memo of one recursive walk over two BDDs (the restriction of a function
// under an assertion): the result for each pair of sub-functions met.  Like
// bdd_walk_memo, it only skips repeated sub-computations, whose nodes would
// all be found in the unique table, and it is disabled with the manager's
// computed table.
#ifndef TOVK_BDD_BDD_PAIR_MEMO_H
#define TOVK_BDD_BDD_PAIR_MEMO_H

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "bdd/bddpp.h"

template <class Result>
class bdd_pair_memo {
 public:
  explicit bdd_pair_memo(const bddpp_manager& manager)
      : enabled_(manager.Computed_table_enabled()) {}

  const Result* find(const bdd& f, const bdd& g) const {
    if (!enabled_) return nullptr;
    auto found = results_.find(key(f, g));
    return found == results_.end() ? nullptr : &found->second;
  }
  void store(const bdd& f, const bdd& g, const Result& result) {
    if (enabled_) results_.emplace(key(f, g), result);
  }

 private:
  typedef std::pair<uintptr_t, uintptr_t> pair_key;
  struct pair_hash {
    std::size_t operator()(const pair_key& k) const {
      uint64_t h = (static_cast<uint64_t>(k.first) * 0x9E3779B97F4A7C15ull) ^ k.second;
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
  };
  static uintptr_t edge(const bdd& f) {
    return reinterpret_cast<uintptr_t>(f.node()) | (f.link_type() < 0 ? 1u : 0u);
  }
  static pair_key key(const bdd& f, const bdd& g) { return pair_key(edge(f), edge(g)); }

  bool enabled_;
  std::unordered_map<pair_key, Result, pair_hash> results_;
};

#endif
