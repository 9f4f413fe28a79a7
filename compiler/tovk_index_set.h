// A set of small non-negative ints (step, transition or variable positions)
// held as bits: membership, insertion and removal in constant time, and a
// walk in ascending order like that of an ordered set.  The evolution rules
// build and test such sets many times per situation; as bits they cost a
// few words each and no allocation per member.
//
// A set grows to hold whatever is inserted; a negative value is never a
// member and is not inserted.  Two sets are equal when they hold the same
// members, whatever room each has.
#ifndef TOVK_COMPILER_TOVK_INDEX_SET_H
#define TOVK_COMPILER_TOVK_INDEX_SET_H

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

class index_set {
 public:
  index_set() = default;
  // Empty, with room for [0, n) without growing.
  explicit index_set(int n) : words(word_count(n), 0) {}
  // The members of s (room for [0, n) at least).
  index_set(const std::set<int>& s, int n) : index_set(n)
  {
    for (int i : s) insert(i);
  }

  bool contains(int i) const
  {
    if (i < 0) return false;
    const std::size_t w = static_cast<std::size_t>(i) / 64;
    return w < words.size() && (words[w] >> (i % 64) & 1u) != 0;
  }
  void insert(int i)
  {
    if (i < 0) return;
    const std::size_t w = static_cast<std::size_t>(i) / 64;
    if (w >= words.size()) words.resize(w + 1, 0);
    words[w] |= uint64_t{1} << (i % 64);
  }
  void erase(int i)
  {
    if (i < 0) return;
    const std::size_t w = static_cast<std::size_t>(i) / 64;
    if (w < words.size()) words[w] &= ~(uint64_t{1} << (i % 64));
  }
  // Every member removed; the room is kept.
  void clear()
  {
    for (uint64_t& w : words) w = 0;
  }
  bool empty() const
  {
    for (uint64_t w : words)
      if (w != 0) return false;
    return true;
  }
  // This set becomes its union with other.
  void insert_all(const index_set& other)
  {
    if (other.words.size() > words.size()) words.resize(other.words.size(), 0);
    for (std::size_t w = 0; w < other.words.size(); ++w) words[w] |= other.words[w];
  }
  // Whether this set and other share a member.
  bool meets(const index_set& other) const
  {
    const std::size_t n = words.size() < other.words.size() ? words.size() : other.words.size();
    for (std::size_t w = 0; w < n; ++w)
      if ((words[w] & other.words[w]) != 0) return true;
    return false;
  }

  // f(i) for every member i, in ascending order.
  template <class F>
  void for_each(F f) const
  {
    for (std::size_t w = 0; w < words.size(); ++w)
      for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
        f(static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))));
  }

  std::set<int> to_set() const
  {
    std::set<int> s;
    for_each([&](int i) { s.insert(s.end(), i); });
    return s;
  }

  friend bool operator==(const index_set& a, const index_set& b)
  {
    const std::vector<uint64_t>& longer = a.words.size() >= b.words.size() ? a.words : b.words;
    const std::vector<uint64_t>& shorter = a.words.size() >= b.words.size() ? b.words : a.words;
    for (std::size_t w = 0; w < longer.size(); ++w)
      if (longer[w] != (w < shorter.size() ? shorter[w] : 0)) return false;
    return true;
  }
  friend bool operator!=(const index_set& a, const index_set& b) { return !(a == b); }

 private:
  static std::size_t word_count(int n) { return n <= 0 ? 0 : (static_cast<std::size_t>(n) + 63) / 64; }

  std::vector<uint64_t> words;
};

#endif
