/* Declares the drill automaton's reset and step functions; inputs by value, outputs through
   pointers. */
extern void drill_reset_automaton(int drill_up, int drill_down, int drill_go, int *drill_motor_down, int *drill_motor_up, int *drill_cycles, int *drill_warning);

extern void drill_automaton(int drill_up, int drill_down, int drill_go, int *drill_motor_down, int *drill_motor_up, int *drill_cycles, int *drill_warning);
