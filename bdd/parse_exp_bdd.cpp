// Textual Boolean expressions into BDDs: the checks before parsing, the
// parser object and its token function (the grammar is parse_exp_bdd.y).
#include "bdd/parse_exp_bdd.h"

#include <iostream>

#include "parse_exp_bdd.tab.h"
#include "utils/Stringpp.h"

class_exp_bdd_parser* pexp_bdd_parser = nullptr;

class_exp_bdd_parser::class_exp_bdd_parser(bddpp_manager* m, parse_order o)
    : manager(m), order(o), position(0), priority(0) {
  pexp_bdd_parser = this;
}

class_exp_bdd_parser::~class_exp_bdd_parser() {
  if (pexp_bdd_parser == this) pexp_bdd_parser = nullptr;
}

int class_exp_bdd_parser::parse(const std::string& s) {
  text = s;
  position = 0;
  return exp_bddparse();
}

bdd class_exp_bdd_parser::bddexpression() const { return result ? *result : bdd(); }

namespace {

struct written_token {
  const char* text;
  int code;
};

// Every written form of the operators, brackets and constants; any other
// token is a name.  Compared case-sensitively.
const written_token token_table[] = {
    {"or", TOKEN_OR},          {"OR", TOKEN_OR},          {"+", TOKEN_OR},
    {"|", TOKEN_OR},           {"and", TOKEN_AND},        {"AND", TOKEN_AND},
    {".", TOKEN_AND},          {"&", TOKEN_AND},          {"xor", TOKEN_XOR},
    {"XOR", TOKEN_XOR},        {"xnor", TOKEN_XNOR},      {"XNOR", TOKEN_XNOR},
    {"not", TOKEN_NOT},        {"NOT", TOKEN_NOT},        {"!", TOKEN_NOT},
    {"~", TOKEN_NOT},          {"(", TOKEN_PAR_OUVRANTE}, {"[", TOKEN_PAR_OUVRANTE},
    {")", TOKEN_PAR_FERMANTE}, {"]", TOKEN_PAR_FERMANTE}, {"<", TOKEN_INF},
    {">", TOKEN_SUP},          {"0", TOKEN_ZERO},         {"1", TOKEN_ONE},
};

void parsing_error(const std::string& text, const char* ending) {
  std::cerr << "PARSING ERROR about expression: \"" << text << "\"" << ending << std::endl;
}

}  // namespace

// The next token from `position` on, cut as next_Stringtoken cuts it: blanks
// separate tokens and are dropped; a run of identifier characters is one
// token, any other character a token by itself; a rest of blanks only gives
// a one-blank token; the end gives an empty token.  The position moves past
// the token, so that a long text is read once, not copied at every token.
std::string cut_token(const std::string& text, std::size_t& position) {
  const std::size_t n = text.size();
  std::size_t start = text.find_first_not_of(' ', position);
  if (start == std::string::npos) {
    std::string token = position < n ? " " : "";
    position = n;
    return token;
  }
  std::size_t end = start + 1;
  if (est_lc(text[start]))
    while (end < n && est_lc(text[end])) ++end;
  position = end;
  return text.substr(start, end - start);
}

// The one-blank token is a name, or the end when it follows a complete
// expression (the grammar decides).
int exp_bddlex() {
  class_exp_bdd_parser* parser = pexp_bdd_parser;
  parser->word = cut_token(parser->text, parser->position);
  if (parser->word.empty()) return 0;
  for (const written_token& t : token_table)
    if (parser->word == t.text) return t.code;
  return TOKEN_STRING;
}

bdd bddpp_manager::Parse_expression(const std::string& text, int* priority, int* error,
                                    parse_order order) {
  *priority = 0;
  *error = 0;
  if (text.empty()) return Bdd_zero();
  if (text.find('/') != std::string::npos) {
    parsing_error(text, ": / char detection!");
    *error = 1;
    return Bdd_zero();
  }
  if (char_occurences(text, '(') != char_occurences(text, ')')) {
    parsing_error(text, ": bad parenthesing!");
    *error = 1;
    return Bdd_zero();
  }
  class_exp_bdd_parser parser(this, order);
  int status = parser.parse(text);
  if (status != 0) {
    parsing_error(text, "");
    *error = status;
    return Bdd_zero();
  }
  *priority = parser.prio();
  return parser.bddexpression();
}
