/*
 * Defines the twenty process-wide mode flags, each starting at 0, and reset_mode_flags, which puts
 * them all back to 0.
 */
#include "utils/mode_flags.h"

int show_mode = 0;
int explain_mode = 0;
int equ_mode = 0;
int optimisation_mode = 0;
int noarrange_mode = 0;
int step_mode = 0;
int simul_mode = 0;
int separate_mode = 0;
int internal_mode = 0;
int sc_mode = 0;
int qud_mode = 0;
int lustre_mode = 0;
int esterel_mode = 0;
int blif_mode = 0;
int pn_mode = 0;
int c_mode = 0;
int ino_mode = 0;
int vhdl_mode = 0;
int altera_mode = 0;
int doc_mode = 0;

// Names each of the twenty flags once. A flag added to the header must be added here too, or a
// reset leaves it as it was.
void reset_mode_flags() {
  show_mode = explain_mode = equ_mode = optimisation_mode = 0;
  noarrange_mode = step_mode = simul_mode = separate_mode = 0;
  internal_mode = sc_mode = qud_mode = lustre_mode = esterel_mode = 0;
  blif_mode = pn_mode = c_mode = ino_mode = vhdl_mode = 0;
  altera_mode = doc_mode = 0;
}
