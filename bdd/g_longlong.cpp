#include "bdd/g_longlong.h"

#include <ostream>

// Shifts work on unsigned copies of the words: no signed overflow.
void g_longlong::lshift(unsigned n) {
  uint32_t high = static_cast<uint32_t>(high_word);
  high = (high << n) | (low_word >> (32 - n));
  low_word = low_word << n;
  high_word = static_cast<int32_t>(high);
}

void g_longlong::rshift(unsigned n) {
  uint32_t high = static_cast<uint32_t>(high_word);
  low_word = (low_word >> n) | (high << (32 - n));
  // Arithmetic shift of the high word: keep its sign.
  high_word = high_word < 0 ? static_cast<int32_t>(~(~high >> n)) : high_word >> n;
}

std::ostream& operator<<(std::ostream& os, const g_longlong& v) {
  return os << v.high() << " *2E32 + " << v.low();
}

g_longlong operator<<(const g_longlong& v, const long& n) {
  g_longlong result = v;
  result.lshift(static_cast<unsigned>(n));
  return result;
}

g_longlong operator|(const g_longlong& a, const unsigned long& v) {
  g_longlong result = a;
  result.low(a.low() | (v & 0xFFFFFFFFu));
  return result;
}
