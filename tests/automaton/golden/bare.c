/* Two-step automaton with no inputs or actions: reset makes X1 true and X2 false, and each step
   alternates the two. */
int bare_X1,
    bare_X2,
    bare_X1next,
    bare_X2next;

void bare_reset_automaton()
{
  bare_X1= !0;
  bare_X2= 0;
}

void bare_automaton()
{
  bare_X1next= bare_X2;
  bare_X2next= ! bare_X2;


  /* Both next-state values were computed from the old X2 before either state variable is
     overwritten. */
  bare_X1= bare_X1next;
  bare_X2= bare_X2next;
}

