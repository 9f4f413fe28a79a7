/* Reset and step take one input and three output pointers. */
extern void k_reset_automaton(int k_a, int *k_on, int *k_off, int *k_same);

extern void k_automaton(int k_a, int *k_on, int *k_off, int *k_same);
