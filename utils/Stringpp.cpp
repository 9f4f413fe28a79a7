#include "utils/Stringpp.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

namespace {

// Character codes are compared as signed 8-bit values: a byte of 0x80 or more
// is then negative and never falls in a digit or letter range.
int code(char c) { return static_cast<signed char>(c); }

bool is_digit(char c) { return code(c) >= '0' && code(c) <= '9'; }
bool is_small_letter(char c) { return code(c) >= 'a' && code(c) <= 'z'; }
bool is_capital_letter(char c) { return code(c) >= 'A' && code(c) <= 'Z'; }
bool is_ascii_letter(char c) { return is_small_letter(c) || is_capital_letter(c); }

// Value of a hexadecimal digit, or -1 for any other character.
int hex_digit_value(char c) {
  if (is_digit(c)) return code(c) - '0';
  if (code(c) >= 'a' && code(c) <= 'f') return code(c) - 'a' + 10;
  if (code(c) >= 'A' && code(c) <= 'F') return code(c) - 'A' + 10;
  return -1;
}

bool is_hex_digit(char c) { return hex_digit_value(c) >= 0; }

// The accented small letters (ISO 8859-1, plus the byte 140 of the PC code
// pages for î) that upcase_accent folds and contains_token counts as letters,
// with the capital each one folds to.
struct accented_letter {
  unsigned char byte;
  char capital;
};
const accented_letter accented_letters[] = {
    {0xE9, 'E'}, {0xE8, 'E'}, {0xEA, 'E'}, {0xE0, 'A'},
    {0xE2, 'A'}, {0xF4, 'O'}, {0xE7, 'C'}, {0x8C, 'I'},
};

// The capital of an accented letter of the table, or 0 when it is not there.
char accented_capital(char c) {
  for (const accented_letter& a : accented_letters)
    if (static_cast<unsigned char>(c) == a.byte) return a.capital;
  return 0;
}

// Decimal digits of an unsigned 64-bit value.
std::string unsigned_decimal(uint64_t value) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + value % 10));
    value /= 10;
  } while (value != 0);
  return text;
}

// The decimal reading of Stoi, Stol and Stoll in the unsigned type U, so
// that it wraps modulo 2^bits without signed overflow.  Every character adds
// its code minus '0', digit or not.
template <class U>
U read_decimal_wrapping(const std::string& s) {
  if (s.empty()) return 0;
  const bool negative = s[0] == '-';
  U accumulator = negative ? U(0) : static_cast<U>(code(s[0]) - '0');
  for (std::size_t i = 1; i < s.size(); ++i)
    accumulator = accumulator * 10u + static_cast<U>(code(s[i]) - '0');
  return negative ? U(0) - accumulator : accumulator;
}

// Trims the blanks (' ' only) of both ends.
std::string without_outer_blanks(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const std::size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

}  // namespace

// ---------------------------------------------------------------------------
// Number and text conversions

char* Stoa(const std::string& s) {
  char* array = new char[s.size() + 1];
  std::memcpy(array, s.data(), s.size());
  array[s.size()] = '\0';
  return array;
}

std::string unslong2S(uint32_t value) { return unsigned_decimal(value); }

std::string long2S(int32_t value) {
  if (value < 0) {
    // The magnitude is taken as unsigned so that -2^31 is written correctly.
    const uint32_t magnitude = 0u - static_cast<uint32_t>(value);
    return "-" + unslong2S(magnitude);
  }
  return unslong2S(static_cast<uint32_t>(value));
}

std::string unslongbyS(uint32_t value) {
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('A' + (value & 7u)));
    value >>= 3;
  } while (value != 0);
  return text;
}

std::string bin8toS(int32_t value) {
  std::string text;
  for (int bit = 7; bit >= 0; --bit)
    text += ((static_cast<uint32_t>(value) >> bit) & 1u) ? '1' : '0';
  return text;
}

std::string hex1toS(int32_t value) {
  return std::string(1, "0123456789abcdef"[static_cast<uint32_t>(value) & 15u]);
}

// Each wider member joins two members of half its width, upper half first.
// The shifts keep the sign (>> of a negative int32_t is arithmetic in C++20
// and in GCC/Clang before it); only the low bits are written anyway.
std::string hex2toS(int32_t value) { return hex1toS(value >> 4) + hex1toS(value); }
std::string hex4toS(int32_t value) { return hex2toS(value >> 8) + hex2toS(value); }
std::string hex8toS(int32_t value) { return hex4toS(value >> 16) + hex4toS(value); }

std::string dtoS(double x, int32_t digits) {
  if (std::isnan(x)) return "nan";
  std::string sign;
  if (x < 0) sign = "-";
  x = std::fabs(x);  // also turns -0.0 into 0.0, which has no sign
  if (std::isinf(x)) return sign + "inf";

  double whole = std::trunc(x);
  const double fraction = x - whole;

  // The fraction is computed as the integer k = (1 + fraction) * 10^n, whose
  // leading 1 keeps the leading zeros of the fraction digits.  10^18 is the
  // largest power that keeps 2 * 10^n in 64 bits; more digits are zeros.
  const int exact_digits = digits <= 0 ? 0 : (digits > 18 ? 18 : digits);
  uint64_t p = 1;
  for (int i = 0; i < exact_digits; ++i) p *= 10;
  const double y = (1.0 + fraction) * static_cast<double>(p);
  uint64_t k = static_cast<uint64_t>(y);
  if (y - static_cast<double>(k) > 0.5) ++k;  // an exact half is not rounded up
  if (k == 2 * p) {  // the fraction rounded up to a whole unit
    whole += 1;
    k = p;
  }
  std::string fraction_digits = unsigned_decimal(k).substr(1);
  if (digits > exact_digits) fraction_digits.append(digits - exact_digits, '0');

  // "%.0f" writes an integral double exactly, whatever its size.
  char whole_text[400];
  std::snprintf(whole_text, sizeof whole_text, "%.0f", whole);
  return sign + whole_text + "." + fraction_digits;
}

int32_t Stoi(std::string s) {
  return static_cast<int32_t>(read_decimal_wrapping<uint32_t>(s));
}

int32_t Stol(std::string s) {
  return static_cast<int32_t>(read_decimal_wrapping<uint32_t>(s));
}

int64_t Stoll(std::string s) {
  return static_cast<int64_t>(read_decimal_wrapping<uint64_t>(s));
}

double Stod(std::string s, char separator) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  double sign = 1.0;
  if (i < s.size() && s[i] == '-') {
    sign = -1.0;
    ++i;
  }
  // The first 19 significant digits are kept exactly in 64 bits; further
  // digits only scale the value (whole digits) or are dropped (fraction
  // digits).  Only the digits after the last separator are fraction digits,
  // so a separator turns the digits counted so far into whole digits.
  const int kept_limit = 19;
  uint64_t mantissa = 0;
  int significant = 0;       // significant digits held in the mantissa
  bool separator_seen = false;
  int whole_dropped = 0;     // dropped digits before the last separator
  int fraction_kept = 0;     // mantissa digits after the last separator
  int fraction_dropped = 0;  // dropped digits after the last separator
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == separator) {
      separator_seen = true;
      whole_dropped += fraction_dropped;
      fraction_dropped = 0;
      fraction_kept = 0;
    } else if (is_digit(c)) {
      if (significant < kept_limit) {
        mantissa = mantissa * 10 + static_cast<uint64_t>(code(c) - '0');
        if (mantissa != 0) ++significant;
        ++fraction_kept;
      } else {
        ++fraction_dropped;
      }
    } else {
      break;
    }
  }
  if (!separator_seen) {
    whole_dropped += fraction_dropped;
    fraction_kept = 0;
  }
  const int exponent = whole_dropped - fraction_kept;
  double value = static_cast<double>(mantissa);
  if (exponent > 0) value *= std::pow(10.0, exponent);
  if (exponent < 0) value /= std::pow(10.0, -exponent);
  return sign * value;
}

// ---------------------------------------------------------------------------
// Case, substring and substitution

std::string downcase(std::string s) {
  std::string result;
  for (char c : s) result += is_capital_letter(c) ? static_cast<char>(c + 32) : c;
  return result;
}

std::string upcase(std::string s) {
  std::string result;
  for (char c : s) {
    if (is_small_letter(c))
      result += static_cast<char>(c - 32);
    else if (code(c) >= 0)
      result += c;
  }
  return result;
}

std::string upcase_accent(std::string s) {
  std::string result;
  for (char c : s) {
    if (is_small_letter(c)) {
      result += static_cast<char>(c - 32);
    } else if (code(c) >= 0) {
      result += c;
    } else if (const char capital = accented_capital(c)) {
      result += capital;
    }
  }
  return result;
}

std::string ctoS(char c) { return std::string(1, c); }

std::string my_before(std::string s, int count) {
  if (count <= 0) return "";
  return s.substr(0, static_cast<std::size_t>(count));
}

std::string my_after(const std::string& s, int position) {
  if (position < 0) position = 0;
  if (static_cast<std::size_t>(position) >= s.size()) return "";
  return s.substr(static_cast<std::size_t>(position));
}

std::string my_at(const std::string& s, int from, int to) {
  if (from < 0) from = 0;
  if (from >= to || static_cast<std::size_t>(from) >= s.size()) return "";
  const std::size_t end = std::min(static_cast<std::size_t>(to), s.size());
  return s.substr(static_cast<std::size_t>(from), end - static_cast<std::size_t>(from));
}

std::string substitute_char(const std::string& s, char c, char d) {
  return substitute_char(s, c, std::string(1, d));
}

std::string substitute_char(const std::string& s, char c, const std::string& r) {
  std::string result;
  for (char x : s) {
    if (x == c)
      result += r;
    else
      result += x;
  }
  return result;
}

std::string substitute_token(const std::string& s, const std::string& pattern,
                             const std::string& replacement) {
  if (pattern.empty()) return s;  // an empty pattern would never move the scan
  std::string result;
  std::size_t position = 0;
  for (;;) {
    const std::size_t found = s.find(pattern, position);
    if (found == std::string::npos) {
      result += s.substr(position);
      return result;
    }
    result += s.substr(position, found - position);
    const std::size_t after = found + pattern.size();
    const bool free_before = found == 0 || !est_lc(s[found - 1]);
    const bool free_after = after >= s.size() || !est_lc(s[after]);
    result += (free_before && free_after) ? replacement : pattern;
    position = after;
  }
}

std::string substitute_string(const std::string& s, const std::string& pattern,
                              const std::string& replacement) {
  if (pattern.empty()) return s;  // an empty pattern would never move the scan
  std::string result;
  std::size_t position = 0;
  while (position < s.size()) {
    if (s.compare(position, pattern.size(), pattern) == 0) {
      result += replacement;
      position += pattern.size();
    } else {
      result += s[position];
      ++position;
    }
  }
  return result;
}

std::string clever_substitute_space(const std::string& s, char c) {
  return substitute_char(without_outer_blanks(s), ' ', c);
}

std::string cancel_begin_end_spaces(const std::string& s) {
  return without_outer_blanks(s);
}

std::string bdelete(const std::string& s) {
  if (s.size() <= 2) return "";
  return s.substr(1, s.size() - 2);
}

// ---------------------------------------------------------------------------
// Search and tokenising

bool contains(std::string s, std::string pattern) { return find(s, pattern) >= 0; }

int32_t find(std::string s, std::string pattern) {
  const std::size_t found = s.find(pattern);
  if (found == std::string::npos) return -1;
  return static_cast<int32_t>(found);
}

bool contains_token(std::string s, std::string word) {
  const int32_t found = find(s, word);
  if (found < 0) return false;
  const std::size_t after = static_cast<std::size_t>(found) + word.size();
  if (after >= s.size()) return true;
  const char c = s[after];
  return !(is_ascii_letter(c) || is_digit(c) || accented_capital(c) != 0);
}

int32_t char_occurences(const std::string& s, char c) {
  int32_t count = 0;
  for (char x : s)
    if (x == c) ++count;
  return count;
}

// Cuts s at the separator found at `found`: returns the text before it and
// puts the text after it in rest; without a separator (npos) the whole text
// is the record and rest is empty.
static std::string split_at(const std::string& s, std::size_t found, std::string& rest) {
  if (found == std::string::npos) {
    rest = "";
    return s;
  }
  const std::string record = s.substr(0, found);
  rest = s.substr(found + 1);
  return record;
}

std::string next_record(const std::string& s, char separator, std::string& rest) {
  return split_at(s, s.find(separator), rest);
}

std::string next_record(const std::string& s, const char* separators,
                        std::string& rest, char& found) {
  // The separators are compared in their order at each position.
  const std::size_t count = separators ? std::strlen(separators) : 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    for (std::size_t j = 0; j < count; ++j) {
      if (s[i] == separators[j]) {
        found = separators[j];
        return split_at(s, i, rest);
      }
    }
  }
  found = ' ';
  return split_at(s, std::string::npos, rest);
}

std::string last_record(const std::string& s, char separator, std::string& rest) {
  return split_at(s, s.rfind(separator), rest);
}

bool est_lc(char c) {
  return is_digit(c) || is_ascii_letter(c) || c == '_' || c == '@';
}

std::string next_Stringtoken(std::string s, char separator, std::string* rest) {
  const std::size_t n = s.size();
  std::size_t start = 0;
  while (start < n && s[start] == separator) ++start;
  // A text of separators only gives its last separator as token.
  if (start == n && n > 0) start = n - 1;
  std::size_t end = start < n ? start + 1 : n;
  if (start + 1 < n && est_lc(s[start]))
    while (end < n && s[end] != separator && est_lc(s[end])) ++end;
  const std::string token = s.substr(start, end - start);
  if (rest) *rest = end >= n ? "" : s.substr(end);
  return token;
}

std::string supress_filename_extension(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t search_from = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < search_from) return path;
  if (dot + 1 == path.size()) return path.substr(0, dot);
  if (path[dot + 1] == '\\' || path[dot + 1] == '/') return path;
  if (dot == 0) return "";
  if (path[dot - 1] == '.') return path;
  return path.substr(0, dot);
}

// ---------------------------------------------------------------------------
// Numeral readers

uint32_t Stouhex(const std::string& s) {
  uint32_t value = 0;
  for (char c : s) {
    value *= 16u;
    const int digit = hex_digit_value(c);
    if (digit >= 0) value += static_cast<uint32_t>(digit);
  }
  return value;
}

int32_t Stoshex(const std::string& s) {
  const uint32_t value = Stouhex(s);
  if (s.empty() || code(s[0]) <= '7') return static_cast<int32_t>(value);
  // Subtract 16^len modulo 2^32, which is 0 from eight characters on.
  const uint32_t weight = s.size() >= 8 ? 0u : (1u << (4 * s.size()));
  return static_cast<int32_t>(value - weight);
}

int32_t Stoloruhex(const std::string& prefix, const std::string& s) {
  const std::size_t found = s.find(prefix);
  if (found == std::string::npos) return Stol(s);
  return static_cast<int32_t>(Stouhex(s.substr(found)));
}

int32_t Stohex(const std::string& s, const std::string& suffix) {
  const std::size_t found = s.find(suffix);
  if (found != std::string::npos)
    return static_cast<int32_t>(Stouhex(s.substr(0, found)));
  const int32_t value = Stol(s);
  std::cerr << "Decimal Conversion " << value << "\n";
  return value;
}

// Binary reading that refuses nothing: each character adds its code - '0'.
static uint32_t read_binary(const std::string& s, std::size_t from) {
  uint32_t value = 0;
  for (std::size_t i = from; i < s.size(); ++i)
    value = value * 2u + static_cast<uint32_t>(code(s[i]) - '0');
  return value;
}

uint32_t Stoubin(const std::string& s) { return read_binary(s, 0); }

int32_t Stosbin(const std::string& s) {
  if (s.empty()) return 0;
  if (s[0] == '0') return static_cast<int32_t>(read_binary(s, 1));
  // A leading 1 is the sign: read the complemented bits, then complement.
  uint32_t value = 0;
  for (std::size_t i = 1; i < s.size(); ++i)
    value = value * 2u + 1u - static_cast<uint32_t>(code(s[i]) - '0');
  return static_cast<int32_t>(~value);
}

// ---------------------------------------------------------------------------
// Lexical checks

namespace {

// Whether every character of s from `from` on passes `test`.
template <class Test>
bool all_from(const std::string& s, std::size_t from, Test test) {
  for (std::size_t i = from; i < s.size(); ++i)
    if (!test(s[i])) return false;
  return true;
}

bool is_binary_digit(char c) { return c == '0' || c == '1'; }

bool is_name_inner(char c) { return is_ascii_letter(c) || is_digit(c) || c == '_'; }

// The shape of a variable name: first character accepted by first_ok, inner
// characters letters, digits or '_', last character a letter or a digit.
template <class FirstOk>
bool check_name(const std::string& s, FirstOk first_ok) {
  if (s.empty() || !first_ok(s[0])) return false;
  const char last = s[s.size() - 1];
  if (!is_ascii_letter(last) && !is_digit(last)) return false;
  for (std::size_t i = 1; i + 1 < s.size(); ++i)
    if (!is_name_inner(s[i])) return false;
  return true;
}

}  // namespace

bool checkuint(const std::string& s) { return !s.empty() && all_from(s, 0, is_digit); }

bool checkint(const std::string& s) {
  if (!s.empty() && s[0] == '-') return checkuint(s.substr(1));
  return checkuint(s);
}

bool beginbynumber(const std::string& s) { return !s.empty() && is_digit(s[0]); }

bool checkhex(const std::string& s) { return all_from(s, 0, is_hex_digit); }

bool checkhexintel(const std::string& s) {
  if (s.empty() || s[s.size() - 1] != 'h') return false;
  return checkhex(s.substr(0, s.size() - 1));
}

bool checkbin(const std::string& s) { return all_from(s, 0, is_binary_digit); }

bool checkdouble(const std::string&) {
  std::cerr << "checkdouble() a ecrire\n";
  return true;
}

bool checkvarname(const std::string& s) { return check_name(s, is_ascii_letter); }

bool checkvarname_with_pre_underscore(const std::string& s) {
  return check_name(s, [](char c) { return is_ascii_letter(c) || c == '_'; });
}

bool check_ISO_8859_1_alphabetical_letter(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 0x41 && u <= 0x5A) || (u >= 0x61 && u <= 0x7A) || u == 0xB5 ||
         (u >= 0xC0 && u <= 0xD6) || (u >= 0xD9 && u <= 0xF6) ||
         (u >= 0xF9 && u <= 0xFD) || u == 0xFF;
}

// ---------------------------------------------------------------------------
// LaTeX and paths

std::string latex_String_filter(const std::string& s) {
  return substitute_string(s, "_", "\\_");
}

std::string latex_escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '#': case '$': case '%': case '&': case '_': case '{': case '}':
        escaped += '\\';
        escaped += c;
        break;
      // A blank would vanish in math mode; a control space stays.
      case ' ': escaped += "\\ "; break;
      // No command of these is valid in both modes, nor prints the
      // character in text mode as itself; a box with the text command does.
      case '~': escaped += "\\mbox{\\textasciitilde}"; break;
      case '^': escaped += "\\mbox{\\textasciicircum}"; break;
      case '\\': escaped += "\\mbox{\\textbackslash}"; break;
      case '<': escaped += "\\mbox{\\textless}"; break;
      case '>': escaped += "\\mbox{\\textgreater}"; break;
      case '|': escaped += "\\mbox{\\textbar}"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string my_current_directory() {
  // Start with room for 1024 characters and grow for deeper directories.
  std::vector<char> buffer(1025);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return "";
    buffer.resize(buffer.size() * 2);
  }
  return substitute_char(std::string(buffer.data()), '\\', '/');
}

std::string relative_directory_path(const std::string& target,
                                    const std::string& reference) {
  const std::string base = reference.empty() ? my_current_directory() : reference;
  std::cerr << "demarrage " << target << "|" << base << "\n";
  std::string result = ".";
  if (target != base) {
    // Strip the common leading components; t_kept and a_kept end up as the
    // remainders that begin with the first differing component.
    std::string t = target, a = base, t_kept, a_kept;
    bool same_directory = false;
    for (;;) {
      t_kept = t;
      a_kept = a;
      const std::string t_component = next_record(t_kept, '/', t);
      const std::string a_component = next_record(a_kept, '/', a);
      if (t_component != a_component) break;
      if (t.empty() && a.empty()) {
        // Both used up with every component equal ("a/b" and "a/b/").
        same_directory = true;
        t_kept = a_kept = "";
        break;
      }
    }
    std::cerr << "intermediaire: " << t_kept << "|" << a_kept << "\n";
    if (!same_directory) {
      result = "";
      if (!a_kept.empty()) {
        for (int32_t i = 0; i < char_occurences(a_kept, '/'); ++i) result += "../";
        result += "..";
      }
      if (t_kept == target && (target.empty() || target[0] != '/')) {
        result = target;
      } else if (!t_kept.empty()) {
        result = a_kept.empty() ? t_kept : result + "/" + t_kept;
      }
    }
  }
  std::cerr << "--> " << result << "\n";
  return result;
}
