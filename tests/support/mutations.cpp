#include "tests/support/mutations.h"

#include <cstddef>

std::string mutate(const std::string& text, std::mt19937& random) {
  auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  std::string t = text;
  const std::size_t at = pick(t.size() + 1);
  switch (pick(8)) {
    case 0:  // truncation
      t.resize(at);
      break;
    case 1:  // a byte flip
      if (!t.empty()) t[pick(t.size())] ^= static_cast<char>(1 << pick(8));
      break;
    case 2:  // a number far too large
      t.insert(at, " 99999999999999999999 ");
      break;
    case 3:  // a number at the limit, which fits
      t.insert(at, " 2147483647 ");
      break;
    case 4:  // a very long line made of one token
      t.insert(at, std::string(20000 + pick(20000), "w7\"("[pick(4)]));
      break;
    case 5:  // a piece of the text repeated elsewhere
      t.insert(at, text.substr(pick(text.size()), pick(200)));
      break;
    case 6:  // a piece removed
      t.erase(at, pick(60));
      break;
    default:  // a random byte
      t.insert(at, 1, static_cast<char>(pick(256)));
      break;
  }
  return t;
}
