// Process-wide mode flags of one run.
//
// The entry point sets every flag to 0, then from the option words (or the
// main window's check boxes); nothing else writes them.  The compilers read
// `show_mode` (progress lines on the standard output) and `explain_mode`
// (traces in the .log file) as true or false.
#ifndef TOVK_UTILS_MODE_FLAGS_H
#define TOVK_UTILS_MODE_FLAGS_H

extern int show_mode;
extern int explain_mode;
extern int equ_mode;
extern int optimisation_mode;  // 0, 1 or 2
extern int noarrange_mode;
extern int step_mode;
extern int simul_mode;
extern int separate_mode;
extern int internal_mode;
extern int sc_mode;
extern int qud_mode;
extern int lustre_mode;
extern int esterel_mode;
extern int blif_mode;
extern int pn_mode;
extern int c_mode;
extern int ino_mode;
extern int vhdl_mode;
extern int altera_mode;
extern int doc_mode;

// Sets all twenty flags to 0.
void reset_mode_flags();

#endif
