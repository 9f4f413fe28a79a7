/* Two-bit automaton: X2next follows b and X1next its negation, so lamp equals b each step; reset
   sets X1. */
int cycle2_X1,
    cycle2_X2,
    cycle2_X1next,
    cycle2_X2next;

void cycle2_reset_automaton(int cycle2_b, int *cycle2_lamp)
{
  cycle2_X1= !0;
  cycle2_X2= 0;
}

void cycle2_automaton(int cycle2_b, int *cycle2_lamp)
{
  cycle2_X1next= ! cycle2_b;
  cycle2_X2next= cycle2_b;

  *cycle2_lamp= cycle2_X2next;

  cycle2_X1= cycle2_X1next;
  cycle2_X2= cycle2_X2next;
}

