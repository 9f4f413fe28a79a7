/* Two-bit tank automaton in globals: reset sets X1 only; each step derives next bits, drives pump
   from X2next, then commits. */
int tank_X1,
    tank_X2,
    tank_X1next,
    tank_X2next;

void tank_reset_automaton(int tank_low, int tank_high, int *tank_pump)
{
  tank_X1= !0;
  tank_X2= 0;
}

void tank_automaton(int tank_low, int tank_high, int *tank_pump)
{
  tank_X1next= ! tank_low && tank_high || ! tank_X2 && ! tank_low;
  tank_X2next= tank_X2 && ! tank_high || tank_low;

  *tank_pump= tank_X2next;

  tank_X1= tank_X1next;
  tank_X2= tank_X2next;
}

