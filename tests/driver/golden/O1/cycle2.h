/* Declares cycle2 reset and step functions: one input, one lamp output. */
extern void cycle2_reset_automaton(int cycle2_b, int *cycle2_lamp);

extern void cycle2_automaton(int cycle2_b, int *cycle2_lamp);
