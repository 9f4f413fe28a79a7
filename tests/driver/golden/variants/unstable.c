/* Three-bit automaton with inputs go and ready, state held in globals with next copies. Reset sets
   X1 only. Each step derives next bits from the old bits and inputs, sets passed from the old bits
   and go and run from X3next, exports ZXn as next bits and REn as conditions on old state, then
   commits. */
int unstable_X1,
    unstable_X2,
    unstable_X3,
    unstable_X1next,
    unstable_X2next,
    unstable_X3next;

void unstable_reset_automaton(int unstable_go, int unstable_ready, int *unstable_passed, int *unstable_run, int *unstable_EXPORTED_ZX1, int *unstable_EXPORTED_RE1, int *unstable_EXPORTED_ZX2, int *unstable_EXPORTED_RE2, int *unstable_EXPORTED_ZX3, int *unstable_EXPORTED_RE3)
{
  unstable_X1= !0;
  unstable_X2= 0;
  unstable_X3= 0;
}

void unstable_automaton(int unstable_go, int unstable_ready, int *unstable_passed, int *unstable_run, int *unstable_EXPORTED_ZX1, int *unstable_EXPORTED_RE1, int *unstable_EXPORTED_ZX2, int *unstable_EXPORTED_RE2, int *unstable_EXPORTED_ZX3, int *unstable_EXPORTED_RE3)
{
  unstable_X1next= unstable_X3 && ! unstable_ready || ! unstable_X2 && ! unstable_X3 && ! unstable_go;
  /* Worked case from reset with go=1, ready=1: first step sets X2 and passed, run=0; a second step
     with ready=1 gives X3next=X2&&ready=1, so run needs two calls. */
  unstable_X2next= unstable_X2 && ! unstable_ready || ! unstable_X2 && ! unstable_X3 && unstable_go;
  unstable_X3next= unstable_X2 && unstable_ready || unstable_X3 && unstable_ready;

  *unstable_passed= unstable_X1 && ! unstable_X2 && ! unstable_X3 && unstable_go;
  *unstable_run= unstable_X3next;
  *unstable_EXPORTED_ZX1= unstable_X1next;
  *unstable_EXPORTED_RE1= ! unstable_X1 && ! unstable_X2 && unstable_X3 && ! unstable_ready;
  *unstable_EXPORTED_ZX2= unstable_X2next;
  *unstable_EXPORTED_RE2= unstable_X1 && ! unstable_X2 && ! unstable_X3 && unstable_go;
  *unstable_EXPORTED_ZX3= unstable_X3next;
  *unstable_EXPORTED_RE3= ! unstable_X1 && unstable_X2 && ! unstable_X3 && unstable_ready;

  unstable_X1= unstable_X1next;
  unstable_X2= unstable_X2next;
  unstable_X3= unstable_X3next;
}

