// Support sets as bit sets, and the supports of nodes.
#include "bdd/bdd_support.h"

#include <algorithm>

#include "bdd/bdd_tables.h"

bdd_support bdd_support::single(long id) {
  bdd_support s;
  s.add(id);
  return s;
}

// Copies the longer word vector and ORs the shorter one into it, so the result keeps the longer
// length; for example, sets of 1 and 3 words join into 3 words.
bdd_support bdd_support::join(const bdd_support& a, const bdd_support& b) {
  const bdd_support& longer = a.words_.size() >= b.words_.size() ? a : b;
  const bdd_support& shorter = &longer == &a ? b : a;
  bdd_support s = longer;
  for (std::size_t w = 0; w < shorter.words_.size(); ++w) s.words_[w] |= shorter.words_[w];
  return s;
}

// For id 70 this is word 1, bit 6. Any missing words are added as zeros first, so the last word
// stays nonzero.
void bdd_support::add(long id) {
  std::size_t w = static_cast<std::size_t>(id) / 64;
  if (words_.size() <= w) words_.resize(w + 1, 0);
  words_[w] |= uint64_t(1) << (id % 64);
}

bool bdd_support::meets(const bdd_support& other) const {
  // Only the words both sets have are compared, because the shorter set has no bits past its end.
  std::size_t n = std::min(words_.size(), other.words_.size());
  for (std::size_t w = 0; w < n; ++w)
    if (words_[w] & other.words_[w]) return true;
  return false;
}

long bdd_support::count() const {
  long n = 0;
  for (uint64_t word : words_) n += __builtin_popcountll(word);
  return n;
}

std::vector<long> bdd_support::to_vector() const {
  std::vector<long> ids;
  // word &= word - 1 clears the lowest set bit, and ctz gives its position, so the ids come out
  // ascending.
  for (std::size_t w = 0; w < words_.size(); ++w)
    for (uint64_t word = words_[w]; word; word &= word - 1)
      ids.push_back(static_cast<long>(w * 64 + __builtin_ctzll(word)));
  return ids;
}

std::set<long> bdd_support::to_set() const {
  std::vector<long> ids = to_vector();
  return std::set<long>(ids.begin(), ids.end());
}

std::size_t bdd_support::hash() const {
  uint64_t h = words_.size();
  // Seeds with the word count, so sets with different lengths mix differently.
  for (uint64_t word : words_) h = (h ^ word) * 0x100000001B3ull + (h >> 29);
  return static_cast<std::size_t>(h);
}

// The support of a node is the union of its children's plus its own
// variable; it is computed once per node and shared through the store.
const bdd_support& bddpp_manager::Node_support(bdd_node* node) {
  // A support already stored on the node is returned without walking its sub-graph.
  if (node->support) return *node->support;
  bdd_support s;
  // A node with a negative var_id contributes no variable and has an empty support.
  if (node->var_id >= 0) {
    s = bdd_support::single(node->var_id);
    if (node->then_node) s = bdd_support::join(s, Node_support(node->then_node));
    if (node->else_node) s = bdd_support::join(s, Node_support(node->else_node));
  }
  node->support = tables->supports.intern(s);
  return *node->support;
}
