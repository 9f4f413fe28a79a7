// Target generation: which writer runs, into which file, in which order.
#ifndef TOVK_DRIVER_TOVK_TARGETS_H
#define TOVK_DRIVER_TOVK_TARGETS_H

#include "driver/tovk_run.h"

#include <cstddef>
#include <ostream>
#include <string>

// Writes one target of the run's automaton to `out`; `header` is the stream
// of the .h file, used by the C target only.
using target_writer = void (*)(tovk_run& run, std::ostream& out, std::ostream& header);

// What the equational mode does with a target.
enum class equational_handling {
  write,   // opens the file and calls the equational writer
  refuse,  // opens no file and shows the refusal message
  skip,    // opens no file and says nothing
};

// One target: its request flag, its file (two for C), its writer in each
// compilation mode.  A null writer is a writer this build does not have yet:
// the target is reported as not generated and no file is created.
struct target_row {
  const int* flag;
  std::string run_files::*file;
  std::string run_files::*header_file;  // null except for C
  target_writer default_writer;
  target_writer equational_writer;
  equational_handling in_equational_mode;
  const char* refusal;  // the message of equational_handling::refuse
};

struct target_table {
  const target_row* rows;
  std::size_t size;
};

// The targets in their fixed order of generation:
// sc, qd, esterel, lustre, blif, pn, intern, c, ino, vhdl, doc.
target_table standard_targets();

// The no-output warning, given when no target is requested.
extern const char* const no_output_warning;

// True when at least one output is requested.  "-simul" and "-intern" count
// as requests in both modes, although neither may write a file.
bool outputs_requested();

// The generation stage: the no-output warning, or every requested target of
// the table in its order.  A file that cannot be written is reported and
// marks the run as failed; the other targets are still written.
void generate_targets(tovk_run& run, target_table targets);

#endif
