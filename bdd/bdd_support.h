// The support of a BDD node: the ids of the variables tested in its
// sub-graph, as a bit set.  A manager keeps one copy of each distinct set and
// its nodes point to it (computed on first demand), so a support costs one
// pointer per node and reading it costs no traversal after the first time.
#ifndef TOVK_BDD_BDD_SUPPORT_H
#define TOVK_BDD_BDD_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

class bdd_support {
 public:
  bdd_support() = default;
  // The set {id}.
  static bdd_support single(long id);
  // The union of a and b.
  static bdd_support join(const bdd_support& a, const bdd_support& b);

  bool empty() const { return words_.empty(); }
  bool contains(long id) const {
    std::size_t w = static_cast<std::size_t>(id) / 64;
    return id >= 0 && w < words_.size() && ((words_[w] >> (id % 64)) & 1u) != 0;
  }
  // Whether the two sets have an element in common.
  bool meets(const bdd_support& other) const;
  // Number of elements.
  long count() const;
  // The elements in ascending order.
  std::set<long> to_set() const;
  std::vector<long> to_vector() const;

  bool operator==(const bdd_support& other) const { return words_ == other.words_; }
  std::size_t hash() const;

 private:
  void add(long id);
  std::vector<uint64_t> words_;  // no trailing zero word
};

#endif
