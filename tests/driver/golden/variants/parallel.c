/* Six-bit automaton with inputs go, full and hot, state held in globals X1 to X6 and their next
   copies. Reset sets X1, clears X2 to X6 and ignores its arguments. Each step derives all six next
   bits from the old bits and inputs, sets fill and heat from X2next and X4next and ready from the
   old bits. For each bit n it also exports ZXn, the bit's next value, and REn, a condition on the
   old state and inputs. Last it copies next into current, so one call's outputs rest on the
   previous call's state. */
int parallel_X1,
    parallel_X2,
    parallel_X3,
    parallel_X4,
    parallel_X5,
    parallel_X6,
    parallel_X1next,
    parallel_X2next,
    parallel_X3next,
    parallel_X4next,
    parallel_X5next,
    parallel_X6next;

void parallel_reset_automaton(int parallel_go, int parallel_full, int parallel_hot, int *parallel_fill, int *parallel_heat, int *parallel_ready, int *parallel_EXPORTED_ZX1, int *parallel_EXPORTED_RE1, int *parallel_EXPORTED_ZX2, int *parallel_EXPORTED_RE2, int *parallel_EXPORTED_ZX3, int *parallel_EXPORTED_RE3, int *parallel_EXPORTED_ZX4, int *parallel_EXPORTED_RE4, int *parallel_EXPORTED_ZX5, int *parallel_EXPORTED_RE5, int *parallel_EXPORTED_ZX6, int *parallel_EXPORTED_RE6)
{
  parallel_X1= !0;
  parallel_X2= 0;
  parallel_X3= 0;
  parallel_X4= 0;
  parallel_X5= 0;
  parallel_X6= 0;
}

void parallel_automaton(int parallel_go, int parallel_full, int parallel_hot, int *parallel_fill, int *parallel_heat, int *parallel_ready, int *parallel_EXPORTED_ZX1, int *parallel_EXPORTED_RE1, int *parallel_EXPORTED_ZX2, int *parallel_EXPORTED_RE2, int *parallel_EXPORTED_ZX3, int *parallel_EXPORTED_RE3, int *parallel_EXPORTED_ZX4, int *parallel_EXPORTED_RE4, int *parallel_EXPORTED_ZX5, int *parallel_EXPORTED_RE5, int *parallel_EXPORTED_ZX6, int *parallel_EXPORTED_RE6)
{
  /* Worked case from reset with go=1: X2next and X4next both take their go term, X1next needs !go
     and the rest need X3 to X6, so the state becomes X2 with X4 and fill and heat start together. */
  parallel_X1next= parallel_X6 && ! parallel_go || ! parallel_X4 && ! parallel_X5 && ! parallel_go;
  parallel_X2next= ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go || ! parallel_X3 && parallel_X4 && ! parallel_full || ! parallel_X3 && parallel_X5 && ! parallel_full;
  parallel_X3next= parallel_X4 && parallel_full || parallel_X3 && ! parallel_X5 || ! parallel_X3 && parallel_X5 && parallel_full;
  parallel_X4next= parallel_X4 && ! parallel_hot || ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go;
  parallel_X5next= parallel_X4 && parallel_hot || ! parallel_X3 && parallel_X5;
  parallel_X6next= parallel_X3 && parallel_X5 || parallel_X6 && parallel_go;

  *parallel_fill= parallel_X2next;
  *parallel_heat= parallel_X4next;
  *parallel_ready= ! parallel_X1 && ! parallel_X2 && parallel_X3 && ! parallel_X4 && parallel_X5 && ! parallel_X6;
  *parallel_EXPORTED_ZX1= parallel_X1next;
  *parallel_EXPORTED_RE1= ! parallel_X1 && ! parallel_X2 && ! parallel_X3 && ! parallel_X4 && ! parallel_X5 && parallel_X6 && ! parallel_go;
  *parallel_EXPORTED_ZX2= parallel_X2next;
  *parallel_EXPORTED_RE2= parallel_X1 && ! parallel_X2 && ! parallel_X3 && ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go;
  *parallel_EXPORTED_ZX3= parallel_X3next;
  *parallel_EXPORTED_RE3= ! parallel_X1 && parallel_X2 && ! parallel_X3 && parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_full || ! parallel_X1 && parallel_X2 && ! parallel_X3 && ! parallel_X4 && parallel_X5 && ! parallel_X6 && parallel_full;
  *parallel_EXPORTED_ZX4= parallel_X4next;
  *parallel_EXPORTED_RE4= parallel_X1 && ! parallel_X2 && ! parallel_X3 && ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go;
  *parallel_EXPORTED_ZX5= parallel_X5next;
  *parallel_EXPORTED_RE5= ! parallel_X1 && parallel_X2 && ! parallel_X3 && parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_hot || ! parallel_X1 && ! parallel_X2 && parallel_X3 && parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_hot;
  *parallel_EXPORTED_ZX6= parallel_X6next;
  *parallel_EXPORTED_RE6= ! parallel_X1 && ! parallel_X2 && parallel_X3 && ! parallel_X4 && parallel_X5 && ! parallel_X6;

  /* Committed after all outputs, so ready and each REn used the old bits. */
  parallel_X1= parallel_X1next;
  parallel_X2= parallel_X2next;
  parallel_X3= parallel_X3next;
  parallel_X4= parallel_X4next;
  parallel_X5= parallel_X5next;
  parallel_X6= parallel_X6next;
}

