/* One-step automaton whose outputs are constant 1, constant 0 and the current X1. */
int k_X1,
    k_X1next;

void k_reset_automaton(int k_a, int *k_on, int *k_off, int *k_same)
{
  k_X1= !0;
}

void k_automaton(int k_a, int *k_on, int *k_off, int *k_same)
{
  k_X1next= 1;

  *k_on= 1;
  *k_off= 0;
  *k_same= k_X1;

  k_X1= k_X1next;
}

