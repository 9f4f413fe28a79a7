/* Declares tank reset and step functions: two inputs, one pump output. */
extern void tank_reset_automaton(int tank_low, int tank_high, int *tank_pump);

extern void tank_automaton(int tank_low, int tank_high, int *tank_pump);
