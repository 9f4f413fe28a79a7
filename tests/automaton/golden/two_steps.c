/* Two-step automaton: input a picks the next step, and o reads X2next. */
int two_X1,
    two_X2,
    two_X1next,
    two_X2next;

void two_reset_automaton(int two_a, int *two_o)
{
  two_X1= !0;
  two_X2= 0;
}

void two_automaton(int two_a, int *two_o)
{
  two_X1next= ! two_a;
  two_X2next= two_a;

  *two_o= two_X2next;

  two_X1= two_X1next;
  two_X2= two_X2next;
}

