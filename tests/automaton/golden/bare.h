/* Reset sets the initial state that each call of the step function advances. */
extern void bare_reset_automaton();

extern void bare_automaton();
