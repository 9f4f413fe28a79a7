// Keys, each a run of values (the steps of a situation, the words of a
// state), each held once: a lookup costs the same however many are held.
// The keys lie end to end in one array; the index is an open-addressed
// table of (hash, key number) slots, at most half full, so that a lookup
// reads one slot and the key it names rather than chasing tree and chain
// nodes.
#ifndef TOVK_COMPILER_TOVK_HASHED_KEYS_H
#define TOVK_COMPILER_TOVK_HASHED_KEYS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class Value>
class hashed_keys {
 public:
  hashed_keys() : slots(16) { starts.push_back(0); }

  // Whether the key was not held; it is held from now on.
  bool insert(const std::vector<Value>& key)
  {
    uint64_t h = key.size();
    for (Value v : key) h = (h ^ static_cast<uint64_t>(v)) * 0x100000001b3ull + (h >> 29);
    h ^= h >> 31;
    const std::size_t mask = slots.size() - 1;
    std::size_t at = static_cast<std::size_t>(h) & mask;
    for (; slots[at].number != 0; at = (at + 1) & mask)
      if (slots[at].hash == h && same(slots[at].number - 1, key)) return false;
    slots[at] = {h, size() + 1};
    values.insert(values.end(), key.begin(), key.end());
    starts.push_back(values.size());
    if (2 * size() > slots.size()) grow();
    return true;
  }

  std::size_t size() const { return starts.size() - 1; }

  // Every key forgotten; the room is kept.
  void clear()
  {
    for (slot& s : slots) s = slot{};
    values.clear();
    starts.resize(1);
  }

 private:
  struct slot {
    uint64_t hash = 0;
    std::size_t number = 0;  // 1 + the key's number; 0: an empty slot
  };

  bool same(std::size_t n, const std::vector<Value>& key) const
  {
    const auto first = values.begin() + static_cast<std::ptrdiff_t>(starts[n]);
    return starts[n + 1] - starts[n] == key.size() && std::equal(key.begin(), key.end(), first);
  }
  void grow()
  {
    std::vector<slot> old(slots.size() * 2);
    old.swap(slots);
    const std::size_t mask = slots.size() - 1;
    for (const slot& s : old) {
      if (s.number == 0) continue;
      std::size_t at = static_cast<std::size_t>(s.hash) & mask;
      while (slots[at].number != 0) at = (at + 1) & mask;
      slots[at] = s;
    }
  }

  std::vector<slot> slots;  // a power of two of them
  std::vector<Value> values;  // every key's values, end to end
  std::vector<std::size_t> starts;  // key n: values [starts[n], starts[n + 1])
};

#endif
