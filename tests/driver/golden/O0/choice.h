/* Declares the choice automaton's reset and step functions; inputs come by value, outputs through
   pointers. */
extern void choice_reset_automaton(int choice_left, int choice_right, int choice_done, int *choice_go_left, int *choice_go_right, int *choice_arrived);

/* Step function: callers pass the three inputs and get go_left, go_right and arrived written back. */
extern void choice_automaton(int choice_left, int choice_right, int choice_done, int *choice_go_left, int *choice_go_right, int *choice_arrived);
