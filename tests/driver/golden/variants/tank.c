/* Two-bit tank automaton with exported bits: ZX1 and ZX2 give the next bits, RE1 and RE2
   conditions on old state and inputs. */
int tank_X1,
    tank_X2,
    tank_X1next,
    tank_X2next;

void tank_reset_automaton(int tank_low, int tank_high, int *tank_pump, int *tank_EXPORTED_ZX1, int *tank_EXPORTED_RE1, int *tank_EXPORTED_ZX2, int *tank_EXPORTED_RE2)
{
  tank_X1= !0;
  tank_X2= 0;
}

void tank_automaton(int tank_low, int tank_high, int *tank_pump, int *tank_EXPORTED_ZX1, int *tank_EXPORTED_RE1, int *tank_EXPORTED_ZX2, int *tank_EXPORTED_RE2)
{
  tank_X1next= ! tank_low && tank_high || ! tank_X2 && ! tank_low;
  tank_X2next= tank_low || tank_X2 && ! tank_high;

  *tank_pump= tank_X2next;
  *tank_EXPORTED_ZX1= tank_X1next;
  *tank_EXPORTED_RE1= ! tank_X1 && tank_X2 && ! tank_low && tank_high;
  *tank_EXPORTED_ZX2= tank_X2next;
  *tank_EXPORTED_RE2= tank_X1 && ! tank_X2 && tank_low;

  tank_X1= tank_X1next;
  tank_X2= tank_X2next;
}

