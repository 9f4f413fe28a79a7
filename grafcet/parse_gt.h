// Reading a .gt chart: the scanner `gtFlexLexer` and the parser object
// `class_gt_parser`.
//
// How to read a chart (what the driver does):
//
//     #include "grafcet/parse_gt.h"
//
//     class_gt_parser parser;                  // becomes the current parser, pgt_parser
//     std::ifstream chart("x.gt");             // a stream that failed to open reads as empty
//     std::fstream log("x.log", std::ios::out | std::ios::trunc);
//     parser.lexer = new gtFlexLexer(&chart, &log);   // unmatched characters are echoed to log
//     int status = parser.parse(log, explain_mode);   // grammar trace into log when explain
//     if (status != 0) ...                     // 1: syntax error or a number too large,
//                                              // 2: parser stack exhausted;
//                                              // the message is already on std::cerr
//     tpen_fichier* chart_model = parser.result;       // complete only when status is 0
//
// Then, on the chart (grafcet/gt_norm.h):
//     chart_model->verif_traitement_tout_type_etape_tovk()  "" or the label of a kind not compiled
//     chart_model->verif_existence_etape_initiale()         false: no initial step
//     chart_model->verif_noms_identiques_etapes()           "" or the name of a repeated step
//     chart_model->liste_outputs_impulsionnelles()          names of the "event" outputs
//     chart_model->export_etapes()                          -simul
//     chart_model->put(log)                                 the chart dump for the log
//
// Ownership: the caller owns the scanner (parser.lexer) and the chart
// (parser.result); the parser deletes neither.  `parse` clears `result`
// first, so after a failure it is null or a partly built chart that must
// not be used (delete it or leave it to the end of the process).
//
// A fatal error of the scanner itself (an input stream turning bad, out of
// memory) throws a run_error (utils/run_error.h) with its message, for the
// error stream, and the status 2; what the parser had built is then lost.
#ifndef TOVK_GRAFCET_PARSE_GT_H
#define TOVK_GRAFCET_PARSE_GT_H

#include <ostream>
#include <string>

#include "grafcet/gt_lexer.h"
#include "grafcet/gt_norm.h"

class class_gt_parser {
 public:
  // Makes this object the current parser (pgt_parser).
  class_gt_parser();
  // Deletes neither the scanner nor the chart.
  ~class_gt_parser() {}

  // Parses the tokens of `lexer` into a new chart stored in `result`.
  // Returns 0 when the chart was accepted, 1 on a syntax error (or a number
  // that does not fit in 32 bits), 2 when the parser ran out of stack.
  // The first error is written on std::cerr; with `explain` non-zero every
  // reduction writes a trace line into `log`.
  int parse(std::ostream& log, int explain);

  int explain;
  std::ostream* log;
  gtFlexLexer* lexer;
  tpen_fichier* result;
};

// The current parser, used by the grammar actions; one parse at a time.
extern class_gt_parser* pgt_parser;

// The generated parser proper (0, 1 or 2 as `parse`).  Prefer `parse`.
int gtparse();
// Writes the message and a line end on std::cerr.
void gterror(char const* message);

// One trace line: "number[,alternative] --> message", written and flushed
// into `out` only when `explain` is non-zero.
void gt_debuger_law(int number, int alternative, char const* message, int explain,
                    std::ostream& out);

// The name of a token code (258 .. 304), "OTHER" for any other code and for
// E_S .. S_E_I_S and CONVERGENCE, DIVERGENCE.
std::string type_lexeme(int code);

#endif
