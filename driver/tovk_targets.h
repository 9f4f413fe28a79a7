// The targets of tovk: one table, one row per target, which everything that
// knows targets reads: the option words, the usage text, the run's file
// names, the main window's check boxes and the generation stage.
#ifndef TOVK_DRIVER_TOVK_TARGETS_H
#define TOVK_DRIVER_TOVK_TARGETS_H

#include "driver/tovk_run.h"

#include <cstddef>
#include <string>

// What the equational mode does with a target.
enum class equational_handling {
  write,   // opens the file and calls the equational writer
  refuse,  // opens no file and shows the refusal message
  skip,    // opens no file and says nothing
};

// Where a target's check box stands in the "Target" column of the main
// window; no label: the target has no check box.
struct check_box_place {
  const char* label;
  int x, y, w;
  int label_size;  // 0: the window's small size
};

// How a target shows in the usage text: its rank among the option
// paragraphs, its rank among the target words of the synopsis (0: not
// there), and its paragraph after "word : ".
struct usage_entry {
  int paragraph_rank;
  int synopsis_rank;
  const char* text;
};

// One target.  A row without extension is a variant of the target that its
// `also` flag selects ("-altera" selects VHDL and its Altera variant): it
// has an option word, a check box and a usage paragraph, but no file of its
// own.  A null writer is a writer this build does not have: the target is
// then reported as not generated and no file is created.
struct target_row {
  const char* word;              // the option word, "-sc"
  int* flag;                     // set by the word and by the check box
  int* also;                     // another flag that they set, or null
  const char* extension;         // ".sc": the file is the base name + it
  const char* header_extension;  // ".h" for C, else null
  check_box_place box;
  usage_entry usage;
  target_writer default_writer;     // the automaton of the default mode
  target_writer equational_writer;  // the automaton of the equational mode
  equational_handling in_equational_mode;
  const char* refusal;  // the message of equational_handling::refuse
  code_names names;     // the identifier rules of a code target
};

struct target_table {
  const target_row* rows;
  std::size_t size;

  const target_row* begin() const { return rows; }
  const target_row* end() const { return rows + size; }
};

// The targets in their fixed order of generation:
// sc, qd, esterel, lustre, blif, pn, intern, c, ino, vhdl (and its variant
// altera), doc.
target_table standard_targets();

// Sets the flags of the row's option word (or ticked check box).
void select_target(const target_row& row);

// The file of a target row: the run's base name + the extension.
std::string target_file(const run_files& files, const char* extension);

// The no-output warning, given when no target is requested.
extern const char* const no_output_warning;

// True when at least one output is requested.  "-simul" and "-intern" count
// as requests in both modes, although neither may write a file.
bool outputs_requested();

// The generation stage: the no-output warning, or every requested target of
// the table in its order.  A file that cannot be written is reported and
// marks the run as failed; the other targets are still written.  A fault of
// a writer (run_error) ends the stage.
void generate_targets(tovk_run& run, target_table targets);

#endif
