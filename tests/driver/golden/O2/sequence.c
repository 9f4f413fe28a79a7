/* Three-bit drill automaton in globals with inputs up, down and go. Reset sets X1 only. Each step
   derives next bits, drives motor_down from X2next and motor_up from X3next, computes cycles from
   the old bits and warning from X2next with !up, then commits. */
int drill_X1,
    drill_X2,
    drill_X3,
    drill_X1next,
    drill_X2next,
    drill_X3next;

void drill_reset_automaton(int drill_up, int drill_down, int drill_go, int *drill_motor_down, int *drill_motor_up, int *drill_cycles, int *drill_warning)
{
  drill_X1= !0;
  drill_X2= 0;
  drill_X3= 0;
}

void drill_automaton(int drill_up, int drill_down, int drill_go, int *drill_motor_down, int *drill_motor_up, int *drill_cycles, int *drill_warning)
{
  drill_X1next= drill_X3 && drill_up && ! drill_down && ! drill_go || ! drill_X2 && ! drill_X3 && ! drill_go || ! drill_X2 && ! drill_X3 && ! drill_up;
  /* From reset with up=1, down=0, go=1 only the last term holds: X2next=1, X1next=0, X3next=0, so
     motor_down starts. */
  drill_X2next= drill_X2 && ! drill_down || drill_up && ! drill_down && drill_go;
  drill_X3next= drill_X2 && drill_down || drill_X3 && ! drill_up || drill_X3 && drill_down || drill_up && drill_down && drill_go;

  *drill_motor_down= drill_X2next;
  *drill_motor_up= drill_X3next;
  *drill_cycles= drill_X1 && ! drill_X2 && ! drill_X3 && drill_up && drill_down && drill_go || ! drill_X1 && drill_X2 && ! drill_X3 && drill_down;
  *drill_warning= drill_X2next && ! drill_up;

  drill_X1= drill_X1next;
  drill_X2= drill_X2next;
  drill_X3= drill_X3next;
}

