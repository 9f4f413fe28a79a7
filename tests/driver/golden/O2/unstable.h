/* Declares unstable reset and step functions: two inputs, two outputs. */
extern void unstable_reset_automaton(int unstable_go, int unstable_ready, int *unstable_passed, int *unstable_run);

extern void unstable_automaton(int unstable_go, int unstable_ready, int *unstable_passed, int *unstable_run);
