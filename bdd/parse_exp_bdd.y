/* The grammar of textual Boolean expressions (chart conditions).
 *
 * An LALR(1) grammar whose actions build the BDD in the manager of the
 * current parser (pexp_bdd_parser).  A run of operands joined by "and" (a
 * term), or by "or" (a sum), is held as a list of operands:
 *  - in the text order (the default), each operator is applied as soon as
 *    its right operand is complete, left operand first, so the list holds
 *    one function and new nodes (and their global ids) appear in the order
 *    of the text;
 *  - in the bottom-up order, the list grows to the end of the run, then its
 *    operands are combined from the one whose top variable is lowest in the
 *    order up, so that a conjunction of n literals makes n nodes, not the
 *    n^2 / 2 of a left-to-right build.  The function is the same (BDDs are
 *    canonical); only the intermediate nodes differ.
 *
 * Tokens carry no semantic value: an action that needs the text of a token
 * reads the parser's `word`, which is still the token just shifted because
 * each such rule is reduced by default, before the next token is fetched.
 * Every intermediate BDD, or list of them, is allocated by the action that
 * builds it and released by the action that uses it; on an error the values
 * still on the stack are released by the %destructor.
 *
 * The error messages name the tokens by these identifiers, "$end" for the end
 * of the text.  The stack starts with room for 200 states and grows to 10000
 * at most ("memory exhausted" beyond, status 2).
 */

%define api.prefix {exp_bdd}
%define parse.error verbose
%expect 0

%code requires {
#include <vector>

#include "bdd/bddpp.h"
}

%code {
#include <algorithm>
#include <iostream>
#include <limits>
#include <string>

#include "bdd/parse_exp_bdd.h"
#include "utils/Stringpp.h"

namespace {

bddpp_manager* manager() { return pexp_bdd_parser->manager; }

// The handle of `f`, for the parser stack.
bdd* hold(const bdd& f) { return new bdd(f); }

using operation = bdd (bddpp_manager::*)(bdd, bdd);

// (left op right), releasing both operands.
bdd* combine(operation op, bdd* left, bdd* right) {
  bdd* result = hold((manager()->*op)(*left, *right));
  delete left;
  delete right;
  return result;
}

bool bottom_up() { return pexp_bdd_parser->order == parse_order::bottom_up; }

// A run of one operand (released).
std::vector<bdd>* start_run(bdd* first) {
  auto* run = new std::vector<bdd>{*first};
  delete first;
  return run;
}

// The run joined by op with one more operand (released): in the text order
// op is applied at once, in the bottom-up order the operand waits.
std::vector<bdd>* extend_run(operation op, std::vector<bdd>* run, bdd* operand) {
  if (bottom_up())
    run->push_back(*operand);
  else
    run->front() = (manager()->*op)(run->front(), *operand);
  delete operand;
  return run;
}

// The position of f's top variable in the order; the constants, which have
// none, after every variable.
long top_position(const bdd& f) {
  const long index = f.node()->var_index();
  return index < 0 ? std::numeric_limits<long>::max() : index;
}

// The function of a run (released): its operands joined by op, from the
// lowest top variable up, so that each step puts the next operand above
// what is built already.
bdd* close_run(operation op, std::vector<bdd>* run) {
  std::vector<bdd>& operands = *run;
  if (operands.size() > 1) {
    std::stable_sort(operands.begin(), operands.end(), [](const bdd& f, const bdd& g) {
      return top_position(f) > top_position(g);
    });
    for (std::size_t k = 1; k < operands.size(); ++k)
      operands.front() = (manager()->*op)(operands[k], operands.front());
  }
  bdd* result = hold(operands.front());
  delete run;
  return result;
}

// One line "parsing error in expression: " ... for the refusals of the
// grammar's actions.
void refuse(const std::string& what) {
  std::cerr << "parsing error in expression: " << what << std::endl;
}

// The text ends at `token` (the token after a complete expression): the end
// itself, or the one-blank token that stands for trailing blanks.
bool ends_the_text(int token) {
  const std::string& word = pexp_bdd_parser->word;
  return token == TOKEN_END ||
         (token == TOKEN_STRING && word.find_first_not_of(' ') == std::string::npos);
}

}  // namespace
}

%union {
  int value;
  bdd* function;
  std::vector<bdd>* run;
}

%destructor { delete $$; } <function> <run>

%token TOKEN_END 0 "$end"
%token TOKEN_OR TOKEN_AND TOKEN_XOR TOKEN_XNOR TOKEN_NOT
%token TOKEN_PAR_OUVRANTE TOKEN_PAR_FERMANTE TOKEN_INF TOKEN_SUP
/* Names before the constants: the expected-token lists follow this order. */
%token TOKEN_STRING TOKEN_ZERO TOKEN_ONE

%type <value> priorite valeur
%type <function> bdd_expression_gen bdd_facteur bdd_variable
%type <run> bdd_expression bdd_terme

%%

/* A complete expression must end the text: any token that cannot extend it
 * is refused like any unexpected token (trailing blanks excepted). */
bdd_final
  : bdd_expression_gen {
      int next = yychar == EXP_BDDEMPTY ? exp_bddlex() : yychar;
      if (!ends_the_text(next)) {
        std::cerr << "syntax error, unexpected " << yysymbol_name(YYTRANSLATE(next))
                  << ", expecting $end" << std::endl;
        delete $1;
        YYABORT;
      }
      pexp_bdd_parser->result.reset($1);
      YYACCEPT;
    }
  ;

bdd_expression_gen
  : priorite bdd_expression {
      pexp_bdd_parser->priority = $1;
      $$ = close_run(&bddpp_manager::Bdd_or, $2);
    }
  ;

priorite
  : %empty { $$ = 0; }
  | TOKEN_INF valeur TOKEN_SUP { $$ = $2; }
  ;

valeur
  : TOKEN_ZERO {
      refuse("\"0\" is not a correct priority value ...");
      YYABORT;
    }
  | TOKEN_ONE { $$ = 1; }
  | TOKEN_STRING {
      const std::string& word = pexp_bdd_parser->word;
      if (word == "other" || word == "default") {
        $$ = -1;
      } else if (checkuint(word)) {
        $$ = Stol(word);
      } else {
        refuse("name \"" + word + "\" is not a correct priority value ...");
        YYABORT;
      }
    }
  ;

/* A value of bdd_expression is a run of terms joined by "or", one of
 * bdd_terme a run of factors joined by "and"; a run is closed where its
 * function is needed. */
bdd_expression
  : bdd_expression TOKEN_OR bdd_terme {
      $$ = extend_run(&bddpp_manager::Bdd_or, $1, close_run(&bddpp_manager::Bdd_and, $3));
    }
  | bdd_expression TOKEN_XOR bdd_terme {
      $$ = start_run(combine(&bddpp_manager::Bdd_xor, close_run(&bddpp_manager::Bdd_or, $1),
                             close_run(&bddpp_manager::Bdd_and, $3)));
    }
  | bdd_expression TOKEN_XNOR bdd_terme {
      $$ = start_run(combine(&bddpp_manager::Bdd_xnor, close_run(&bddpp_manager::Bdd_or, $1),
                             close_run(&bddpp_manager::Bdd_and, $3)));
    }
  | bdd_terme { $$ = start_run(close_run(&bddpp_manager::Bdd_and, $1)); }
  ;

bdd_terme
  : bdd_terme TOKEN_AND bdd_facteur { $$ = extend_run(&bddpp_manager::Bdd_and, $1, $3); }
  | bdd_facteur { $$ = start_run($1); }
  ;

bdd_facteur
  : TOKEN_PAR_OUVRANTE bdd_expression TOKEN_PAR_FERMANTE {
      $$ = close_run(&bddpp_manager::Bdd_or, $2);
    }
  | TOKEN_NOT bdd_facteur {
      $$ = hold(manager()->Bdd_not(*$2));
      delete $2;
    }
  | bdd_variable
  | TOKEN_ZERO { $$ = hold(manager()->Bdd_zero()); }
  | TOKEN_ONE { $$ = hold(manager()->Bdd_one()); }
  ;

/* The parser never creates a variable: a name must be one of the manager's. */
bdd_variable
  : TOKEN_STRING {
      const std::string& word = pexp_bdd_parser->word;
      if (manager()->Index_var_by_name(word) < 0) {
        refuse("name \"" + word + "\" not identificated ...");
        YYABORT;
      }
      $$ = hold(manager()->Bdd_var_by_name(word));
    }
  ;

%%

void exp_bdderror(const char* message) { std::cerr << message << std::endl; }
