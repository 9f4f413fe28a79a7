/* Declares the machines automaton's reset and step functions; inputs by value, outputs through
   pointers. */
extern void machines_reset_automaton(int machines_start, int machines_stop, int machines_key, int *machines_motor, int *machines_light, int *machines_beep);

extern void machines_automaton(int machines_start, int machines_stop, int machines_key, int *machines_motor, int *machines_light, int *machines_beep);
