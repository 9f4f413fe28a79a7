/* Declares unstable reset function; after passed and run come ZX and RE outputs. */
extern void unstable_reset_automaton(int unstable_go, int unstable_ready, int *unstable_passed, int *unstable_run, int *unstable_EXPORTED_ZX1, int *unstable_EXPORTED_RE1, int *unstable_EXPORTED_ZX2, int *unstable_EXPORTED_RE2, int *unstable_EXPORTED_ZX3, int *unstable_EXPORTED_RE3);

/* Step function: one ZX and one RE output pair per state bit, three pairs. */
extern void unstable_automaton(int unstable_go, int unstable_ready, int *unstable_passed, int *unstable_run, int *unstable_EXPORTED_ZX1, int *unstable_EXPORTED_RE1, int *unstable_EXPORTED_ZX2, int *unstable_EXPORTED_RE2, int *unstable_EXPORTED_ZX3, int *unstable_EXPORTED_RE3);
