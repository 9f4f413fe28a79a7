// Sum-of-products texts: the products of a cover (Bdd_sop) joined by the
// caller's OR word, each product's literals, in the order of the variable
// positions, joined by its AND word.  No printer writes a blank, a line end
// or a bracket of its own except the array-cell brackets and the VHDL form's
// outer brackets, and none flushes its stream.
#include <ostream>
#include <vector>

#include "bdd/bdd_implicants.h"
#include "bdd/bddpp.h"
#include "utils/Stringpp.h"

namespace {

// A literal without its negation: PREF name SUFF, or ARRAY "[" position "]".
struct literal_body {
  std::string prefix;  // PREF, or ARRAY "["
  std::string suffix;  // SUFF, or "]"
  bool by_position;    // array cells ignore names
  std::string (*spelt)(const std::string&) = nullptr;  // how a name is written

  std::string of(const bddpp_manager& m, long position) const {
    if (by_position) return prefix + unslong2S(static_cast<uint32_t>(position)) + suffix;
    const std::string& name = m.var_names[m.index_to_id[position]];
    return prefix + (spelt ? spelt(name) : name) + suffix;
  }
};

literal_body named_literals(const char* prefix, const char* suffix) {
  return literal_body{prefix, suffix, false};
}

literal_body array_cells(const std::string& array_name) {
  return literal_body{array_name + "[", "]", true};
}

literal_body latex_names() { return literal_body{"", "", false, latex_escaped}; }

// The text of one product; "0" and "1" for the constants.
std::string product_text(bddpp_manager& m, const char* and_word, const char* neg_prefix,
                         const char* neg_suffix, const bdd& f, const literal_body& body) {
  if (m.Bdd_is_zero_tautologic(f)) return "0";
  if (m.Bdd_is_one_tautologic(f)) return "1";
  std::vector<int> literals(static_cast<std::size_t>(m.nb_vars));
  m.Bdd_to_literals(f, literals.data());
  std::string text;
  bool first = true;
  for (long position = 0; position < m.nb_vars; ++position) {
    int value = literals[position];
    if (value == 2) continue;
    if (!first) text += and_word;
    first = false;
    if (value == 0) text += neg_prefix;
    text += body.of(m, position);
    if (value == 0) text += neg_suffix;
  }
  return text;
}

// The texts of the literals by position, each made once.
class literal_texts {
 public:
  literal_texts(const bddpp_manager& m, const literal_body& body)
      : m_(m), body_(body), texts_(static_cast<std::size_t>(m.nb_vars)),
        made_(static_cast<std::size_t>(m.nb_vars), 0) {}
  const std::string& of(long position) {
    const std::size_t j = static_cast<std::size_t>(position);
    if (!made_[j]) {
      texts_[j] = body_.of(m_, position);
      made_[j] = 1;
    }
    return texts_[j];
  }

 private:
  const bddpp_manager& m_;
  const literal_body& body_;
  std::vector<std::string> texts_;
  std::vector<char> made_;
};

// Appends the text of the cube given by its literals.
void append_cube_text(std::string& text, const bdd_cube_literals& cube, const char* and_word,
                      const char* neg_prefix, const char* neg_suffix, literal_texts& literals) {
  bool first = true;
  for (std::size_t position = 0; position < cube.size(); ++position) {
    const signed char value = cube[position];
    if (value == 2) continue;
    if (!first) text += and_word;
    first = false;
    if (value == 0) text += neg_prefix;
    text += literals.of(static_cast<long>(position));
    if (value == 0) text += neg_suffix;
  }
}

// The text of the cover of f, its products joined by OR ("0" without any,
// each product as the cover gives it), handed to `take` in pieces of at
// least `piece` bytes as the cubes come, the last piece possibly shorter.
template <class Take>
void sum_pieces(bddpp_manager& m, const char* or_word, const char* and_word,
                const char* neg_prefix, const char* neg_suffix, const bdd& f,
                const literal_body& body, int method, std::size_t piece, Take take) {
  bdd_check_cover_operand(m, f);
  if (m.Bdd_is_tautology(f)) {
    take(std::string(m.Bdd_is_one_tautologic(f) ? "1" : "0"));
    return;
  }
  literal_texts literals(m, body);
  std::string text;
  bool first = true;
  bdd_for_each_cover_cube(m, f, method, [&](const bdd_cube_literals& cube) {
    if (!first) text += or_word;
    first = false;
    append_cube_text(text, cube, and_word, neg_prefix, neg_suffix, literals);
    if (text.size() >= piece) {
      take(std::move(text));
      text.clear();
    }
  });
  if (!text.empty()) take(std::move(text));
}

// The whole text at once.
std::string sum_text(bddpp_manager& m, const char* or_word, const char* and_word,
                     const char* neg_prefix, const char* neg_suffix, const bdd& f,
                     const literal_body& body, int method) {
  std::string text;
  sum_pieces(m, or_word, and_word, neg_prefix, neg_suffix, f, body, method,
             std::string::npos, [&](std::string&& piece) { text = std::move(piece); });
  return text;
}

// The same text written onto a stream as the cubes come, through a buffer
// of a few kilobytes instead of the whole text.
void write_sum_text(std::ostream& os, bddpp_manager& m, const char* or_word, const char* and_word,
                    const char* neg_prefix, const char* neg_suffix, const bdd& f,
                    const literal_body& body, int method) {
  sum_pieces(m, or_word, and_word, neg_prefix, neg_suffix, f, body, method, std::size_t{1} << 16,
             [&](std::string&& piece) { os << piece; });
}

}  // namespace

// ---------------------------------------------------------------------------
// Products

std::string bddpp_manager::Print_product_to_String_pref_suff(const char* and_word,
                                                             const char* neg_prefix,
                                                             const char* neg_suffix, bdd f,
                                                             const char* prefix,
                                                             const char* suffix) {
  return product_text(*this, and_word, neg_prefix, neg_suffix, f, named_literals(prefix, suffix));
}

std::string bddpp_manager::Print_product_to_String(const char* and_word, const char* neg_prefix,
                                                   const char* neg_suffix, bdd f) {
  return Print_product_to_String_pref_suff(and_word, neg_prefix, neg_suffix, f, "", "");
}

void bddpp_manager::Print_product(const char* and_word, const char* neg_prefix,
                                  const char* neg_suffix, std::ostream& os, bdd f) {
  os << Print_product_to_String_pref_suff(and_word, neg_prefix, neg_suffix, f, "", "");
}

void bddpp_manager::Print_product_pref_suff(const char* and_word, const char* neg_prefix,
                                            const char* neg_suffix, std::ostream& os, bdd f,
                                            const char* prefix, const char* suffix) {
  os << Print_product_to_String_pref_suff(and_word, neg_prefix, neg_suffix, f, prefix, suffix);
}

void bddpp_manager::Print_cat_product(const char* and_word, const char* neg_prefix,
                                      const char* neg_suffix, std::ostream& os, bdd f,
                                      const std::string& array_name) {
  os << product_text(*this, and_word, neg_prefix, neg_suffix, f, array_cells(array_name));
}

// ---------------------------------------------------------------------------
// Sums

std::string bddpp_manager::Print_sop_to_String_pref_suff(const char* or_word, const char* and_word,
                                                         const char* neg_prefix,
                                                         const char* neg_suffix, bdd f,
                                                         const char* prefix, const char* suffix,
                                                         int method) {
  return sum_text(*this, or_word, and_word, neg_prefix, neg_suffix, f,
                  named_literals(prefix, suffix), method);
}

std::string bddpp_manager::Print_sop_to_String(const char* or_word, const char* and_word,
                                               const char* neg_prefix, const char* neg_suffix,
                                               bdd f, int method) {
  return Print_sop_to_String_pref_suff(or_word, and_word, neg_prefix, neg_suffix, f, "", "",
                                       method);
}

void bddpp_manager::Print_sop(const char* or_word, const char* and_word, const char* neg_prefix,
                              const char* neg_suffix, std::ostream& os, bdd f, int method) {
  os << Print_sop_to_String_pref_suff(or_word, and_word, neg_prefix, neg_suffix, f, "", "", method);
}

void bddpp_manager::Print_sop_pref_suff(const char* or_word, const char* and_word,
                                        const char* neg_prefix, const char* neg_suffix,
                                        std::ostream& os, bdd f, const char* prefix,
                                        const char* suffix, int method) {
  write_sum_text(os, *this, or_word, and_word, neg_prefix, neg_suffix, f,
                 named_literals(prefix, suffix), method);
}

// Written product by product.
void bddpp_manager::Print_cat_sop(const char* or_word, const char* and_word, const char* neg_prefix,
                                  const char* neg_suffix, std::ostream& os, bdd f,
                                  const std::string& array_name, int method) {
  os << sum_text(*this, or_word, and_word, neg_prefix, neg_suffix, f, array_cells(array_name),
                 method);
}

// ---------------------------------------------------------------------------
// Forms with their own operator words.  The constants are tested before any
// cover is built, so their texts do not depend on the method.

std::string bddpp_manager::Print_sop_to_ESTEREL_String(bdd f, int method) {
  if (Bdd_is_zero_tautologic(f)) return "not tick";
  if (Bdd_is_one_tautologic(f)) return "tick";
  return Print_sop_to_String(" or ", " and ", "not ", "", f, method);
}

// Names escaped for LaTeX, so that only the overlines are commands.
std::string bddpp_manager::Print_sop_to_LATEX_String(bdd f, int method) {
  return sum_text(*this, " + ", ".", "\\overline{", "}", f, latex_names(), method);
}

// Outer brackets only around two products or more: "(a and not b) or (c)".
std::string bddpp_manager::Print_sop_to_VHDL_String(bdd f, int method) {
  if (Bdd_is_zero_tautologic(f)) return "'0'";
  if (Bdd_is_one_tautologic(f)) return "'1'";
  std::string text = Print_sop_to_String(") or (", " and ", "not ", "", f, method);
  if (contains(text, ") or (")) return "(" + text + ")";
  return text;
}

long bddpp_manager::Max_number_of_terms() { return bdd_implicant_limit; }
