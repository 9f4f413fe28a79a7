// The road of one compilation, from the file names to the end of the run.
#ifndef TOVK_DRIVER_TOVK_PIPELINE_H
#define TOVK_DRIVER_TOVK_PIPELINE_H

#include "driver/tovk_run.h"

// Runs every stage in its fixed order on the run whose file names and mode
// flags are set.  An input error ends the process inside the stage that
// finds it (status 1, or 2 for a fatal error of the .gt scanner).  Returns
// the exit status of a run that reaches its end: 0, or 1 when a file of the
// run could not be written.
int run_compilation(tovk_run& run);

#endif
