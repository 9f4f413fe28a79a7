/* Four-bit automaton with inputs left, right and done, state held in globals with next copies.
   Reset sets X1 and clears X2 to X4. Each step derives all next bits from the old bits and inputs,
   sets go_left and go_right from X2next and X3next, sets arrived from the old bits, then copies
   next into current. */
int choice_X1,
    choice_X2,
    choice_X3,
    choice_X4,
    choice_X1next,
    choice_X2next,
    choice_X3next,
    choice_X4next;

void choice_reset_automaton(int choice_left, int choice_right, int choice_done, int *choice_go_left, int *choice_go_right, int *choice_arrived)
{
  choice_X1= !0;
  choice_X2= 0;
  choice_X3= 0;
  choice_X4= 0;
}

void choice_automaton(int choice_left, int choice_right, int choice_done, int *choice_go_left, int *choice_go_right, int *choice_arrived)
{
  choice_X1next= choice_X4 && ! choice_left && ! choice_right && ! choice_done || ! choice_X2 && ! choice_X3 && ! choice_X4 && ! choice_left && ! choice_right;
  /* From the reset state with left=1, done=0, the last term gives X2next=1; with right also 1,
     X3next stays 0 because each X3 entry term needs !left, so left wins. */
  choice_X2next= choice_X2 && ! choice_done || choice_X4 && choice_left && ! choice_done || ! choice_X3 && choice_left && ! choice_done;
  choice_X3next= choice_X3 && ! choice_done || choice_X4 && ! choice_left && choice_right && ! choice_done || ! choice_X2 && ! choice_left && choice_right && ! choice_done;
  choice_X4next= choice_X2 && choice_done || choice_X3 && choice_done || choice_X4 && choice_done || choice_left && choice_done || choice_right && choice_done;

  *choice_go_left= choice_X2next;
  *choice_go_right= choice_X3next;
  *choice_arrived= choice_X1 && ! choice_X2 && ! choice_X3 && ! choice_X4 && choice_left && choice_done || choice_X1 && ! choice_X2 && ! choice_X3 && ! choice_X4 && choice_right && choice_done || ! choice_X1 && choice_X2 && ! choice_X3 && ! choice_X4 && choice_done || ! choice_X1 && ! choice_X2 && choice_X3 && ! choice_X4 && choice_done;

  /* Committed after outputs, so arrived above still saw the previous state. */
  choice_X1= choice_X1next;
  choice_X2= choice_X2next;
  choice_X3= choice_X3next;
  choice_X4= choice_X4next;
}

