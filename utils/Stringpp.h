// Text functions over standard strings of 8-bit characters: number <-> text
// conversions, case, substrings and substitution, search and tokenising,
// numeral readers, lexical checks and directory paths.
//
// Widths are fixed whatever the platform: the "long" values of this family
// are 32-bit (int32_t / uint32_t) and their arithmetic wraps modulo 2^32, so
// that e.g. Stol("4294967295") == -1 and hexadecimal texts are 32-bit.
//
// Character classes (never the locale-dependent <cctype> tests):
//   - a blank is ' ' alone (a tab is not a blank);
//   - an identifier character (est_lc) is a digit, an ASCII letter, '_' or
//     '@'; bytes 0x80 and above are never identifier characters.
//
// None of these functions reports an error.  Stohex, checkdouble and
// relative_directory_path write diagnostic lines on std::cerr at every call.
#ifndef TOVK_UTILS_STRINGPP_H
#define TOVK_UTILS_STRINGPP_H

#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// Number and text conversions

// New NUL-terminated copy of the text (a NUL inside is copied too); the
// caller releases it with delete[].
char* Stoa(const std::string& s);

std::string unslong2S(uint32_t value);   // decimal digits, no sign
std::string long2S(int32_t value);       // signed decimal
std::string unslongbyS(uint32_t value);  // base 8 written with letters A..H
std::string bin8toS(int32_t value);      // bits 7..0 as 8 characters '0'/'1'
std::string hex1toS(int32_t value);      // low 4 bits, lower-case hex
std::string hex2toS(int32_t value);      // low 8 bits, zero-padded
std::string hex4toS(int32_t value);      // low 16 bits, zero-padded
std::string hex8toS(int32_t value);      // all 32 bits, zero-padded

// x with `digits` fraction digits and always a point ("1." for 0 digits).
// The fraction is rounded up only when the remainder is strictly above one
// half ("0.125" with 2 digits is "0.12"); the sign is written for every
// negative x ("-0.00").  Counts above 18 are padded with zeros; an infinite
// or NaN x gives "inf", "-inf" or "nan".
std::string dtoS(double x, int32_t digits);

// Decimal readers that check nothing: a leading '-' gives the sign, every
// other character adds (its code - '0') as if it were a digit.  Stoi and Stol
// wrap modulo 2^32, Stoll modulo 2^64.
int32_t Stoi(std::string s);
int32_t Stol(std::string s);
int64_t Stoll(std::string s);

// Real number: leading blanks, an optional '-', then digits and separators;
// only the digits after the last separator are fraction digits.  Any other
// character ends the text.  No exponent, no '+'.
double Stod(std::string s, char separator);

// ---------------------------------------------------------------------------
// Case, substring and substitution

std::string downcase(std::string s);  // 'A'..'Z' made small, other bytes kept
std::string upcase(std::string s);    // 'a'..'z' made capital, bytes >= 128 dropped
// As upcase, but é è ê -> E, à â -> A, ô -> O, ç -> C and the byte 140 -> I
// (ISO 8859-1); other bytes >= 128 are dropped.
std::string upcase_accent(std::string s);
std::string ctoS(char c);

// Positions count from 0; a negative start position is taken as 0.
std::string my_before(std::string s, int count);  // first `count` characters
std::string my_after(const std::string& s, int position);  // from position on
std::string my_at(const std::string& s, int from, int to);  // [from, to)

std::string substitute_char(const std::string& s, char c, char d);
std::string substitute_char(const std::string& s, char c, const std::string& r);
// Replaces each occurrence of `pattern` whose neighbours are not identifier
// characters; occurrences do not overlap and replacements are not searched
// again.  An empty pattern leaves the text unchanged.
std::string substitute_token(const std::string& s, const std::string& pattern,
                             const std::string& replacement);
// Replaces every occurrence, leftmost first, without overlap.  An empty
// pattern leaves the text unchanged.
std::string substitute_string(const std::string& s, const std::string& pattern,
                              const std::string& replacement);
// Outer blanks removed, each inner blank replaced by c.
std::string clever_substitute_space(const std::string& s, char c);
std::string cancel_begin_end_spaces(const std::string& s);
std::string bdelete(const std::string& s);  // without first and last characters

// ---------------------------------------------------------------------------
// Search and tokenising

bool contains(std::string s, std::string pattern);
int32_t find(std::string s, std::string pattern);  // first index, -1 when absent
// Whether the first occurrence of `word` is not followed by a letter, a digit
// or an accented letter of upcase_accent ('_' and '@' do not count).
bool contains_token(std::string s, std::string word);
int32_t char_occurences(const std::string& s, char c);

// The text before the first separator; `rest` gets the text after it (empty
// when there is no separator).
std::string next_record(const std::string& s, char separator, std::string& rest);
// Same at the first character belonging to the NUL-terminated set
// `separators`; `found` gets that character, or ' ' when there is none.
std::string next_record(const std::string& s, const char* separators,
                        std::string& rest, char& found);
// The text before the last separator; `rest` gets the text after it.
std::string last_record(const std::string& s, char separator, std::string& rest);

bool est_lc(char c);  // identifier character

// Cuts the next token off the front of `s`, skipping leading separators: the
// longest run of identifier characters, or one other character.  *rest gets
// the text after the token (separators after it are left there).  A text of
// separators only gives the separator itself as token; an empty text an
// empty token.
std::string next_Stringtoken(std::string s, char separator, std::string* rest);

std::string supress_filename_extension(const std::string& path);

// ---------------------------------------------------------------------------
// Numeral readers

uint32_t Stouhex(const std::string& s);  // non-hex characters count as 0 digits
int32_t Stoshex(const std::string& s);   // len-digit two's complement
// Hexadecimal from the first occurrence of `prefix` on; Stol without it.
int32_t Stoloruhex(const std::string& prefix, const std::string& s);
// Hexadecimal before the first occurrence of `suffix`; without it Stol, with
// the line "Decimal Conversion <value>" on std::cerr.
int32_t Stohex(const std::string& s, const std::string& suffix);
uint32_t Stoubin(const std::string& s);
int32_t Stosbin(const std::string& s);   // len-bit two's complement

// ---------------------------------------------------------------------------
// Lexical checks

bool checkuint(const std::string& s);       // one or more decimal digits
bool checkint(const std::string& s);        // checkuint with an optional '-'
bool beginbynumber(const std::string& s);   // first character is a digit
bool checkhex(const std::string& s);        // hex digits only (empty accepted)
bool checkhexintel(const std::string& s);   // hex digits then one 'h'
bool checkbin(const std::string& s);        // '0'/'1' only (empty accepted)
bool checkdouble(const std::string& s);     // always true, writes a line on cerr
// A letter, then letters, digits or '_', ending with a letter or a digit.
bool checkvarname(const std::string& s);
// Same, with '_' also allowed as the first character.
bool checkvarname_with_pre_underscore(const std::string& s);
bool check_ISO_8859_1_alphabetical_letter(char c);

// ---------------------------------------------------------------------------
// LaTeX and paths

std::string latex_String_filter(const std::string& s);  // '_' -> "\_"
// The text with every character that LaTeX treats specially written so that
// it prints as itself, in text and in math mode alike (names in documents).
std::string latex_escaped(const std::string& s);
// The current directory with '/' separators; "" when it cannot be read.
std::string my_current_directory();
// Path leading from `reference` (the current directory when empty) to
// `target`; "." when both name the same directory.  Traces on std::cerr.
std::string relative_directory_path(const std::string& target,
                                    const std::string& reference);

#endif
