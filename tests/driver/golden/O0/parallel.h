/* Declares the parallel automaton's reset and step functions; inputs by value, outputs through
   pointers. */
extern void parallel_reset_automaton(int parallel_go, int parallel_full, int parallel_hot, int *parallel_fill, int *parallel_heat, int *parallel_ready);

extern void parallel_automaton(int parallel_go, int parallel_full, int parallel_hot, int *parallel_fill, int *parallel_heat, int *parallel_ready);
