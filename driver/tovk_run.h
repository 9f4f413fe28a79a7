// Everything that one compilation holds, from its file names to its
// automaton.  The run owns the scanner, the chart, its encoding and the
// compiled automaton; they are released with the run.
#ifndef TOVK_DRIVER_TOVK_RUN_H
#define TOVK_DRIVER_TOVK_RUN_H

#include "driver/tovk_options.h"
#include "driver/tovk_written_file.h"
#include "grafcet/parse_gt.h"
#include "utils/g_time.h"

#include <fstream>
#include <list>
#include <memory>
#include <ostream>
#include <string>

class tpen_BDD_fichier;
struct target_row;
struct tovk_run;

// Writes one target of the run's automaton to `out`; `header` is the stream
// of the .h file, used by the C target only.
using target_writer = void (*)(tovk_run& run, std::ostream& out, std::ostream& header);

// The identifier rules that a code target's names must pass before the
// target is written (see utils/code_identifiers.h).
enum class code_names { none, c, ino, vhdl };

// The automaton that a compilation mode produced, as the stages after the
// compilation see it: its BDD manager's upkeep, its dump, and, for each
// target of the table, this mode's writer and name check.
class compiled_automaton {
 public:
  virtual ~compiled_automaton() = default;

  // The row's writer for this mode; null when this build has none.
  virtual target_writer writer(const target_row& row) const = 0;
  // The refusal of the target whose identifier rules are `rules`, or the
  // empty text when every identifier it would make can be written.
  virtual std::string names_refusal(code_names rules, const tovk_run& run) const = 0;

  virtual long node_count() const = 0;
  virtual void collect_garbage() = 0;
  virtual void reorder_variables() = 0;
  // The -explain dump of the automaton into the .log, after its heading.
  virtual void dump(std::ostream& log) const = 0;
};

struct tovk_run {
  tovk_run();
  ~tovk_run();

  run_files files;

  std::ifstream chart_input;
  written_file log;

  class_gt_parser parser;
  std::unique_ptr<gtFlexLexer> lexer;
  std::unique_ptr<tpen_fichier> chart;             // the parsed chart
  std::unique_ptr<tpen_BDD_fichier> encoded_chart; // its BDD encoding (a deep copy)
  std::list<std::string> event_outputs;            // outputs declared "event", before -simul

  // The compiled automaton, filled by the compilation stage of either mode.
  std::unique_ptr<compiled_automaton> automaton;

  g_chrono chrono;

  // Set when a file of the run (the .log or a target) could not be written;
  // the run then ends with status 1 after everything else is written.
  bool write_failed = false;
};

// Reports a file that cannot be written, with the system's reason for the
// error number `error` ("ERROR: cannot write x.h: No space left on device"),
// and marks the run as failed.
void report_unwritable(tovk_run& run, const std::string& file_name, int error);

#endif
