/* Reset and step take input a and an output pointer for o. */
extern void two_reset_automaton(int two_a, int *two_o);

extern void two_automaton(int two_a, int *two_o);
