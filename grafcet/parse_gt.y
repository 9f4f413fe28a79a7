/* The .gt chart grammar.
 *
 * An LALR(1) grammar whose actions build the chart as they reduce.  Every
 * reduction writes one trace line into the .log under the explain flag:
 * "number[,alternative] --> message", the numbers being the chart's own
 * numbering of its constructs.
 *
 * The scanner passes no semantic value: an action that needs the text of a
 * token reads the scanner's current token, which is still the token just
 * shifted because each such rule is reduced by default, before the next
 * token is fetched.
 *
 * Every intermediate value (text, list, record) is allocated by the action
 * that starts it; a parent copies it and deletes it.  On an error the values
 * still on the stack are released by the %destructor declarations.
 */

%define api.prefix {gt}
%define api.pure full
%define parse.error verbose
%expect 0

%code requires {
#include <cstdint>
#include <list>
#include <string>

#include "grafcet/gt_norm.h"
}

%code {
#include <climits>
#include <cstdint>
#include <iostream>
#include <utility>

#include "grafcet/parse_gt.h"
#include "utils/Stringpp.h"

int gtlex(GTSTYPE* value);

namespace {

// The text of the token just shifted.
const char* token_text() { return pgt_parser->lexer->YYText(); }

// The trace line of one reduction.
void trace(int number, int alternative, const char* message) {
  if (pgt_parser->log == nullptr) return;
  gt_debuger_law(number, alternative, message, pgt_parser->explain, *pgt_parser->log);
}

void trace_token(int number, int alternative) { trace(number, alternative, token_text()); }

// The value of the NUMBER just shifted.  A number that does not fit in a
// 32-bit signed integer is an input error: message and false.
bool read_number(int32_t* value) {
  const char* digits = token_text();
  int64_t v = 0;
  for (const char* c = digits; *c != '\0'; ++c) {
    v = v * 10 + (*c - '0');
    if (v > INT32_MAX) {
      gterror((std::string("number too large: ") + digits + " (at most 2147483647)").c_str());
      return false;
    }
  }
  *value = static_cast<int32_t>(v);
  return true;
}

// The text of a STRING or WORD token without its double quotes.
std::string* unquoted_token() { return new std::string(substitute_char(token_text(), '"', "")); }

// Appends a copy of the element to the list and releases the element.
template <class T>
std::list<T>* append(std::list<T>* list, T* element) {
  list->push_back(std::move(*element));
  delete element;
  return list;
}

template <class T>
std::list<T>* single(T* element) {
  return append(new std::list<T>(), element);
}

// The qualifier code of an action: N (1) and P (4); anything else is not
// implemented and reads as N.
int qualifier_code() {
  const std::string q = substitute_char(token_text(), '"', "");
  if (q == "N") return 1;
  if (q == "P") return 4;
  std::cerr << "type : " << q << " non encore implemente !" << std::endl;
  std::cerr << " remplace par : N" << std::endl;
  return 1;
}

}  // namespace
}

%union {
  int32_t entier;
  long entier_long;
  std::string* texte;
  std::list<std::string>* textes;
  gt_declaration_variables* declaration;
  std::list<gt_declaration_variables>* declarations;
  tpen_etape* etape;
  std::list<tpen_etape>* etapes;
  tpen_action* action;
  std::list<tpen_action>* actions;
  tpe_transition* transition;
  std::list<tpe_transition>* transitions;
  std::list<int>* positions;
  lien_graphique* lien;
  std::list<lien_graphique>* liens;
  lien_graphique_elem* branche;
  std::list<lien_graphique_elem>* branches;
  tpe_graphique* graphique;
  std::list<long>* coords;
}

%destructor { delete $$; } <texte> <textes> <declaration> <declarations> <etape> <etapes>
%destructor { delete $$; } <action> <actions> <transition> <transitions> <positions>
%destructor { delete $$; } <lien> <liens> <branche> <branches> <graphique> <coords>

%token END 0 "$end"
%token I_S 258
%token N_S 259
%token M_S 260
%token B_M_S 261
%token E_M_S 262
%token E_S 263
%token E_I_S 264
%token S_E_S 265
%token S_E_I_S 266
%token DEUX_POINTS 267
%token VIRGULE 268
%token O_R 269
%token A_N_D 270
%token N_O_T 271
%token P_R_E 272
%token PARENTHESE_OUVRANTE 273
%token PARENTHESE_FERMANTE 274
%token NAME 275
%token INPUT 276
%token ENDINPUT 277
%token OUTPUT 278
%token ENDOUTPUT 279
%token STEP 280
%token ENDSTEP 281
%token ACTION 282
%token ENDACTION 283
%token TRANSITION 284
%token ENDTRANSITION 285
%token TO 286
%token FROM 287
%token LIGNE 288
%token ENDLIGNE 289
%token LINK 290
%token ENDLINKTABLE 291
%token BEGINLINK 292
%token CONVERGENCE 293
%token DIVERGENCE 294
%token ENDLINK 295
%token ASSERTION 296
%token ENDASSERTION 297
%token IDENTS 298
%token IDENTT 299
%token NUMBER 300
%token WORD 301
%token STRING 302
%token BOOL 303
%token EVENT 304

%type <texte> nom_module identword chaine_condition_recep assertion
%type <declarations> def_inputs def_outputs liste_inoutput
%type <declaration> inoutput
%type <etapes> liste_steps
%type <etape> step
%type <entier> xpos_etape ypos_etape type_etape ident_etape
%type <actions> l_actions_associees
%type <action> action_associee
%type <entier> ident_output qualificatif
%type <transitions> def_transitions liste_transitions
%type <transition> transition
%type <entier> ident_transition xpos_transition ypos_transition
%type <positions> liste_etapes_p liste_etapes_s sous_liste_etapes
%type <liens> def_liens_graphiques liste_liens_graphiques
%type <lien> lien_graph
%type <branches> liste_liens_graphiques_elem
%type <branche> lien_graph_elem
%type <graphique> graphique
%type <coords> suite_graphique
%type <entier> coord
%type <entier_long> lcoord
%type <textes> def_assertions liste_assertion

%%

grafcet
  : entete corps
      { trace(1, 1, "grafcet cree"); }
  ;

entete
  : NAME nom_module def_inputs def_outputs
      {
        trace(2, 1, "entete et table bdd cree");
        pgt_parser->result = new tpen_fichier($2, $3, $4);
        delete $2;
        delete $3;
        delete $4;
      }
  ;

nom_module
  : WORD
      { trace_token(3, 1); $$ = unquoted_token(); }
  ;

def_inputs
  : INPUT liste_inoutput ENDINPUT
      { trace(4, 1, "definition de la liste des inputs"); $$ = $2; }
  ;

liste_inoutput
  : %empty
      { trace(5, 1, "liste inoutput vide"); $$ = new std::list<gt_declaration_variables>(); }
  | liste_inoutput inoutput
      { trace(5, 2, "ajoute inoutput liste"); $$ = append($1, $2); }
  ;

inoutput
  : identword DEUX_POINTS BOOL
      { trace(6, 1, "input/output bool"); $$ = new gt_declaration_variables("bool", $1); delete $1; }
  | identword DEUX_POINTS EVENT
      { trace(6, 2, "input/output event"); $$ = new gt_declaration_variables("event", $1); delete $1; }
  ;

identword
  : STRING
      { trace_token(7, 1); $$ = unquoted_token(); }
  ;

def_outputs
  : OUTPUT liste_inoutput ENDOUTPUT
      { trace(8, 1, "definition de la liste des outputs"); $$ = $2; }
  ;

corps
  : def_steps def_transitions def_liens_graphiques def_assertions
      {
        trace(9, 1, "corps cree");
        if (pgt_parser->result) pgt_parser->result->parse_body($2, $3, $4);
        delete $2;
        delete $3;
        delete $4;
      }
  ;

def_steps
  : STEP liste_steps ENDSTEP
      {
        trace(10, 1, "definition table etape");
        if (pgt_parser->result) pgt_parser->result->parse_etapes($2);
        delete $2;
      }
  ;

liste_steps
  : %empty
      { trace(11, 1, "generation liste vide d'etapes"); $$ = new std::list<tpen_etape>(); }
  | liste_steps step
      { trace(11, 2, "ajoute etape liste"); $$ = append($1, $2); }
  ;

step
  : type_etape ident_etape xpos_etape ypos_etape ACTION l_actions_associees ENDACTION
      { trace(12, 1, "genere etape"); $$ = new tpen_etape($1, $2, $3, $4, $6); delete $6; }
  | type_etape ident_etape xpos_etape ypos_etape
      { trace(12, 2, "genere etape"); $$ = new tpen_etape($1, $2, $3, $4, nullptr); }
  ;

xpos_etape
  : NUMBER
      { trace_token(13, 1); if (!read_number(&$$)) YYABORT; }
  ;

ypos_etape
  : NUMBER
      { trace_token(14, 1); if (!read_number(&$$)) YYABORT; }
  ;

type_etape
  : I_S      { trace(15, 1, "etape de type IS"); $$ = etape_IS; }
  | N_S      { trace(15, 2, "etape de type NS"); $$ = etape_NS; }
  | M_S      { trace(15, 3, "etape de type MS"); $$ = etape_MS; }
  | B_M_S    { trace(15, 4, "etape de type BMS"); $$ = etape_BMS; }
  | E_M_S    { trace(15, 5, "etape de type EMS"); $$ = etape_EMS; }
  | E_S      { trace(15, 5, "etape de type ES"); $$ = etape_ES; }
  | E_I_S    { trace(15, 5, "etape de type EIS"); $$ = etape_EIS; }
  | S_E_S    { trace(15, 5, "etape de type SES"); $$ = etape_SES; }
  | S_E_I_S  { trace(15, 5, "etape de type SEIS"); $$ = etape_SEIS; }
  ;

ident_etape
  : NUMBER
      { trace_token(16, 2); if (!read_number(&$$)) YYABORT; }
  ;

l_actions_associees
  : %empty
      { trace(17, 1, "generation liste vide d'actions associee"); $$ = new std::list<tpen_action>(); }
  | l_actions_associees action_associee
      { trace(17, 2, "ajoute action liste (actions associees)"); $$ = append($1, $2); }
  ;

action_associee
  : ident_output qualificatif DEUX_POINTS chaine_condition_recep
      { trace(18, 1, "reconnaissance action associee"); $$ = new tpen_action($1, $2, $4); delete $4; }
  ;

ident_output
  : NUMBER
      { trace_token(19, 1); if (!read_number(&$$)) YYABORT; }
  ;

qualificatif
  : STRING
      { trace_token(19, 2); $$ = qualifier_code(); }
  ;

chaine_condition_recep
  : STRING
      { trace_token(20, 1); $$ = unquoted_token(); }
  ;

def_transitions
  : TRANSITION liste_transitions ENDTRANSITION
      { trace(24, 1, "definition table transition"); $$ = $2; }
  ;

liste_transitions
  : %empty
      { trace(25, 1, "generation liste de transition vide"); $$ = new std::list<tpe_transition>(); }
  | transition
      { trace(25, 2, "ajoute transition liste"); $$ = single($1); }
  | liste_transitions VIRGULE transition
      { trace(25, 3, "ajoute transition liste"); $$ = append($1, $3); }
  ;

transition
  : ident_transition xpos_transition ypos_transition FROM liste_etapes_p TO liste_etapes_s
    DEUX_POINTS chaine_condition_recep
      {
        trace(26, 1, "genere transition avec receptivite");
        $$ = new tpe_transition($1, $2, $3, $5, $7, $9);
        delete $5;
        delete $7;
        delete $9;
      }
  ;

ident_transition
  : NUMBER
      { trace_token(27, 1); if (!read_number(&$$)) YYABORT; }
  ;

xpos_transition
  : NUMBER
      { trace_token(28, 1); if (!read_number(&$$)) YYABORT; }
  ;

ypos_transition
  : NUMBER
      { trace_token(29, 1); if (!read_number(&$$)) YYABORT; }
  ;

liste_etapes_p
  : %empty
      { trace(30, 1, "generation liste des etapes preced vide"); $$ = new std::list<int>(); }
  | PARENTHESE_OUVRANTE sous_liste_etapes PARENTHESE_FERMANTE
      { trace(30, 3, "inclue sous-liste etapes"); $$ = $2; }
  ;

liste_etapes_s
  : %empty
      { trace(31, 1, "generation liste des etapes suiv vide"); $$ = new std::list<int>(); }
  | PARENTHESE_OUVRANTE sous_liste_etapes PARENTHESE_FERMANTE
      { trace(31, 3, "inclue sous-liste etapes"); $$ = $2; }
  ;

sous_liste_etapes
  : sous_liste_etapes VIRGULE ident_etape
      { trace(32, 1, "ajoute etape sous-liste"); $$ = $1; $$->push_back($3); }
  | ident_etape
      { trace(32, 2, "creation etape sous-liste"); $$ = new std::list<int>(1, $1); }
  ;

def_liens_graphiques
  : LINK liste_liens_graphiques ENDLINKTABLE
      { trace(34, 1, "definition table liens graphiques"); $$ = $2; }
  ;

liste_liens_graphiques
  : %empty
      { trace(35, 1, "generation liste lien graphiques vide"); $$ = new std::list<lien_graphique>(); }
  | liste_liens_graphiques lien_graph
      { trace(35, 2, "ajoute lien liste"); $$ = append($1, $2); }
  ;

lien_graph
  : BEGINLINK CONVERGENCE liste_liens_graphiques_elem ENDLINK
      { trace(36, 1, "genere lien graphique de convergence"); $$ = new lien_graphique(1, $3); delete $3; }
  | BEGINLINK DIVERGENCE liste_liens_graphiques_elem ENDLINK
      { trace(36, 2, "genere lien graphique de divergence"); $$ = new lien_graphique(0, $3); delete $3; }
  ;

liste_liens_graphiques_elem
  : lien_graph_elem
      { trace(37, 1, "generation liste lien graphiques elem"); $$ = single($1); }
  | liste_liens_graphiques_elem lien_graph_elem
      { trace(37, 2, "ajoute lien elem liste"); $$ = append($1, $2); }
  ;

lien_graph_elem
  : IDENTS ident_etape graphique
      {
        trace(38, 1, "genere lien graphique elementaire");
        $$ = new lien_graphique_elem(lien_vers_etape, 0, $2, $3);
        delete $3;
      }
  | IDENTT ident_transition graphique
      {
        trace(38, 2, "genere lien graphique elementaire");
        $$ = new lien_graphique_elem(lien_vers_transition, 0, $2, $3);
        delete $3;
      }
  ;

graphique
  : LIGNE coord coord coord coord suite_graphique ENDLIGNE
      {
        trace(39, 1, "genere graphique");
        std::list<long> coords = {$2, $3, $4, $5};
        coords.splice(coords.end(), *$6);
        delete $6;
        $$ = new tpe_graphique(&coords);
      }
  ;

suite_graphique
  : %empty
      { trace(40, 1, "generation liste couple entier vide"); $$ = new std::list<long>(); }
  | suite_graphique lcoord lcoord
      { trace(40, 2, "add couple liste"); $$ = $1; $$->push_back($2); $$->push_back($3); }
  ;

coord
  : NUMBER
      { trace(41, 1, " coordonnee"); if (!read_number(&$$)) YYABORT; }
  ;

lcoord
  : NUMBER
      {
        trace(41, 2, " lcoordonnee");
        int32_t value = 0;
        if (!read_number(&value)) YYABORT;
        $$ = value;
      }
  ;

def_assertions
  : ASSERTION liste_assertion ENDASSERTION
      { trace(42, 1, "definition table des assertions"); $$ = $2; }
  ;

liste_assertion
  : %empty
      { trace(43, 1, "cree liste assertion vide"); $$ = new std::list<std::string>(); }
  | assertion
      { trace(43, 2, "cree liste assertion"); $$ = single($1); }
  | liste_assertion VIRGULE assertion
      { trace(43, 3, "ajoute assertion liste"); $$ = append($1, $3); }
  ;

assertion
  : chaine_condition_recep
      { trace(44, 1, "assertion"); $$ = $1; }
  ;

%%

class_gt_parser* pgt_parser = nullptr;

class_gt_parser::class_gt_parser() : explain(0), log(nullptr), lexer(nullptr), result(nullptr) {
  pgt_parser = this;
}

int class_gt_parser::parse(std::ostream& log_stream, int explain_flag) {
  log = &log_stream;
  explain = explain_flag;
  result = nullptr;
  pgt_parser = this;
  return gtparse();
}

int gtlex(GTSTYPE*) {
  // Without a scanner the chart is empty.
  if (pgt_parser == nullptr || pgt_parser->lexer == nullptr) return 0;
  return pgt_parser->lexer->yylex();
}

void gterror(char const* message) { std::cerr << message << std::endl; }

void gt_debuger_law(int number, int alternative, char const* message, int explain,
                    std::ostream& out) {
  if (!explain) return;
  out << number;
  if (alternative != 1) out << "," << alternative;
  out << " --> " << message << std::endl;
}

std::string type_lexeme(int code) {
  // E_S .. S_E_I_S and CONVERGENCE, DIVERGENCE have no name of their own.
  if ((code >= E_S && code <= S_E_I_S) || code == CONVERGENCE || code == DIVERGENCE)
    return "OTHER";
  if (code < I_S || code > EVENT) return "OTHER";
  return yytname[YYTRANSLATE(code)];
}
