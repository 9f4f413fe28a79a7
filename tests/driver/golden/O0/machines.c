/* Steps a machine whose four state bits X1, X2, X10 and X11 live in globals next to their next
   copies. Reset sets X1 and X10, clears X2 and X11 and ignores its arguments. Each step derives
   every next bit from the old bits and inputs, writes motor and light from next values and beep
   from old ones, then copies next into current. */
int machines_X1,
    machines_X2,
    machines_X10,
    machines_X11,
    machines_X1next,
    machines_X2next,
    machines_X10next,
    machines_X11next;

void machines_reset_automaton(int machines_start, int machines_stop, int machines_key, int *machines_motor, int *machines_light, int *machines_beep)
{
  machines_X1= !0;
  machines_X2= 0;
  machines_X10= !0;
  machines_X11= 0;
}

void machines_automaton(int machines_start, int machines_stop, int machines_key, int *machines_motor, int *machines_light, int *machines_beep)
{
  /* Worked case: with X2=0, start=1, stop=0 every X1next term fails and X2next=1, so the motor
     turns on in this step. */
  machines_X1next= machines_X2 && machines_stop || ! machines_X2 && machines_start && machines_stop || ! machines_X2 && ! machines_start;
  machines_X2next= machines_X2 && ! machines_stop || ! machines_X2 && machines_start && ! machines_stop;
  machines_X10next= ! machines_key;
  machines_X11next= machines_key;

  *machines_motor= machines_X2next;
  *machines_light= machines_X11next && ! machines_stop;
  *machines_beep= machines_X1 && ! machines_X2 && machines_X10 && ! machines_X11 && machines_key || ! machines_X1 && machines_X2 && machines_X10 && ! machines_X11 && machines_key;

  /* Copying only after all next bits and outputs exist keeps each of them computed from the same
     old state. */
  machines_X1= machines_X1next;
  machines_X2= machines_X2next;
  machines_X10= machines_X10next;
  machines_X11= machines_X11next;
}

