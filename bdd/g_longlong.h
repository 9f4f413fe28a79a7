// A signed 64-bit integer held as two 32-bit words: the printed form of a
// BDD node's key ("high *2E32 + low").  Only shifts and OR are offered.
#ifndef TOVK_BDD_G_LONGLONG_H
#define TOVK_BDD_G_LONGLONG_H

#include <cstdint>
#include <iosfwd>

class g_longlong {
 public:
  g_longlong() : high_word(0), low_word(0) {}
  g_longlong(long high, unsigned long low)
      : high_word(static_cast<int32_t>(high)), low_word(static_cast<uint32_t>(low)) {}
  g_longlong(int high, unsigned int low)
      : high_word(static_cast<int32_t>(high)), low_word(static_cast<uint32_t>(low)) {}
  // The value widened with its sign: high word -1 for a negative value.
  g_longlong(long v)
      : high_word(static_cast<int32_t>(v) < 0 ? -1 : 0), low_word(static_cast<uint32_t>(v)) {}
  g_longlong(const g_longlong&) = default;
  g_longlong& operator=(const g_longlong&) = default;
  g_longlong& operator=(const int& v) {
    *this = g_longlong(static_cast<long>(v));
    return *this;
  }

  long high() const { return high_word; }
  unsigned long low() const { return low_word; }
  void high(const long& h) { high_word = static_cast<int32_t>(h); }
  void low(const unsigned long& l) { low_word = static_cast<uint32_t>(l); }

  // In place, for 1 <= n <= 31.
  void lshift(unsigned n);
  void rshift(unsigned n);

  // The value as a native signed 64-bit integer (two's complement).
  int64_t value() const {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high_word)) << 32) |
                                low_word);
  }

  friend bool operator==(const g_longlong& a, const g_longlong& b) {
    return a.high_word == b.high_word && a.low_word == b.low_word;
  }
  friend bool operator!=(const g_longlong& a, const g_longlong& b) { return !(a == b); }
  // Signed 64-bit order: high words as signed, then low words as unsigned.
  friend bool operator<(const g_longlong& a, const g_longlong& b) {
    return a.high_word < b.high_word || (a.high_word == b.high_word && a.low_word < b.low_word);
  }
  friend bool operator>(const g_longlong& a, const g_longlong& b) { return b < a; }
  friend bool operator<=(const g_longlong& a, const g_longlong& b) { return !(a > b); }
  friend bool operator>=(const g_longlong& a, const g_longlong& b) { return !(a < b); }

 private:
  int32_t high_word;
  uint32_t low_word;
};

// "high *2E32 + low", no end of line.
std::ostream& operator<<(std::ostream& os, const g_longlong& v);
// A copy shifted left by n bits.
g_longlong operator<<(const g_longlong& v, const long& n);
// A copy whose low word is ORed with v.
g_longlong operator|(const g_longlong& a, const unsigned long& v);

#endif
