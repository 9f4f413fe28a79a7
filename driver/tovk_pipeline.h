// The road of one compilation, from the file names to the end of the run.
#ifndef TOVK_DRIVER_TOVK_PIPELINE_H
#define TOVK_DRIVER_TOVK_PIPELINE_H

#include "driver/tovk_run.h"

// Runs every stage in its fixed order on the run whose file names and mode
// flags are set.  A fault that a stage finds (a run_error) ends the run
// there: its message is shown and its status (1) returned; a fatal error of
// the .gt scanner still ends the process with status 2.  Memory running out
// (std::bad_alloc) ends it with "ERROR: out of memory" and status 1, the
// target files being written dropped.  A run that reaches
// its end returns 0, or 1 when a file of the run could not be written.
int run_compilation(tovk_run& run);

#endif
