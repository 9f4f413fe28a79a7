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
#include <utility>
#include <vector>

class index_set {
 public:
  index_set() = default;
  // Empty, with room for [0, n) without growing.
  explicit index_set(int n) { grow(word_count(n)); }
  index_set(const index_set& other) { *this = other; }
  index_set(index_set&& other) noexcept { *this = std::move(other); }
  // The room held is kept where it suffices.
  index_set& operator=(const index_set& other)
  {
    if (this == &other) return *this;
    if (other.count <= local_words) {
      for (std::size_t w = 0; w < local_words; ++w) local[w] = other.local[w];
      words = local;
    } else {
      heap.assign(other.heap.begin(), other.heap.begin() + static_cast<std::ptrdiff_t>(other.count));
      words = heap.data();
    }
    count = other.count;
    return *this;
  }
  // `other` is left empty.
  index_set& operator=(index_set&& other) noexcept
  {
    if (this == &other) return *this;
    if (other.count <= local_words) {
      for (std::size_t w = 0; w < local_words; ++w) local[w] = other.local[w];
      words = local;
    } else {
      heap = std::move(other.heap);
      words = heap.data();
    }
    count = other.count;
    for (std::size_t w = 0; w < local_words; ++w) other.local[w] = 0;
    other.words = other.local;
    other.count = 0;
    return *this;
  }
  // The members of s (room for [0, n) at least).
  index_set(const std::set<int>& s, int n) : index_set(n)
  {
    for (int i : s) insert(i);
  }

  bool contains(int i) const
  {
    if (i < 0) return false;
    const std::size_t w = static_cast<std::size_t>(i) / 64;
    return w < count && (data()[w] >> (i % 64) & 1u) != 0;
  }
  void insert(int i)
  {
    if (i < 0) return;
    const std::size_t w = static_cast<std::size_t>(i) / 64;
    if (w >= count) grow(w + 1);
    data()[w] |= uint64_t{1} << (i % 64);
  }
  void erase(int i)
  {
    if (i < 0) return;
    const std::size_t w = static_cast<std::size_t>(i) / 64;
    if (w < count) data()[w] &= ~(uint64_t{1} << (i % 64));
  }
  // Every member removed; the room is kept.
  void clear()
  {
    for (std::size_t w = 0; w < count; ++w) data()[w] = 0;
  }
  bool empty() const
  {
    for (std::size_t w = 0; w < count; ++w)
      if (data()[w] != 0) return false;
    return true;
  }
  // This set becomes its union with other.
  void insert_all(const index_set& other)
  {
    if (other.count > count) grow(other.count);
    for (std::size_t w = 0; w < other.count; ++w) data()[w] |= other.data()[w];
  }
  // This set less the members of other.
  void erase_all(const index_set& other)
  {
    const std::size_t n = count < other.count ? count : other.count;
    for (std::size_t w = 0; w < n; ++w) data()[w] &= ~other.data()[w];
  }
  // Whether this set and other share a member.
  bool meets(const index_set& other) const
  {
    const std::size_t n = count < other.count ? count : other.count;
    for (std::size_t w = 0; w < n; ++w)
      if ((data()[w] & other.data()[w]) != 0) return true;
    return false;
  }
  // Whether this set shares a member with a that is not in b.
  bool meets_outside(const index_set& a, const index_set& b) const
  {
    const std::size_t n = count < a.count ? count : a.count;
    for (std::size_t w = 0; w < n; ++w)
      if ((data()[w] & a.data()[w] & ~b.word(w)) != 0) return true;
    return false;
  }
  // Whether every member of this set is in other.
  bool subset_of(const index_set& other) const
  {
    for (std::size_t w = 0; w < count; ++w)
      if ((data()[w] & ~other.word(w)) != 0) return false;
    return true;
  }
  // Whether every member of this set is in a or in b.
  bool subset_of_union(const index_set& a, const index_set& b) const
  {
    for (std::size_t w = 0; w < count; ++w)
      if ((data()[w] & ~(a.word(w) | b.word(w))) != 0) return false;
    return true;
  }

  // f(i) for every member i, in ascending order.
  template <class F>
  void for_each(F f) const
  {
    for (std::size_t w = 0; w < count; ++w)
      for (uint64_t bits = data()[w]; bits != 0; bits &= bits - 1)
        f(static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))));
  }

  // Appends the first n words of the set (0 past its room) to out: sets of
  // one size appended so compare as their members do.
  void append_words(std::vector<uint64_t>& out, std::size_t n) const
  {
    for (std::size_t w = 0; w < n; ++w) out.push_back(word(w));
  }
  // The words that hold [0, n).
  static std::size_t words_for(int n) { return word_count(n); }

  std::set<int> to_set() const
  {
    std::set<int> s;
    for_each([&](int i) { s.insert(s.end(), i); });
    return s;
  }

  friend bool operator==(const index_set& a, const index_set& b)
  {
    const std::size_t n = a.count > b.count ? a.count : b.count;
    for (std::size_t w = 0; w < n; ++w)
      if (a.word(w) != b.word(w)) return false;
    return true;
  }
  friend bool operator!=(const index_set& a, const index_set& b) { return !(a == b); }

 private:
  // Sets of up to local_words * 64 positions (the usual charts) are held in
  // place, without allocation; larger ones in `heap`.
  static constexpr std::size_t local_words = 4;

  const uint64_t* data() const { return words; }
  uint64_t* data() { return words; }
  uint64_t word(std::size_t w) const { return w < count ? words[w] : 0; }
  // Room for n words; the new words are 0.  While the set is held in place
  // (count <= local_words) its local words past `count` are 0.
  void grow(std::size_t n)
  {
    if (n <= count) return;
    if (n > local_words) {
      if (count <= local_words) heap.assign(local, local + count);
      heap.resize(n, 0);
      words = heap.data();
    }
    count = n;
  }
  static std::size_t word_count(int n)
  {
    return n <= 0 ? 0 : (static_cast<std::size_t>(n) + 63) / 64;
  }

  std::size_t count = 0;  // words in use
  uint64_t local[local_words] = {};
  std::vector<uint64_t> heap;
  uint64_t* words = local;  // `local`, or heap.data() past local_words
};

#endif
