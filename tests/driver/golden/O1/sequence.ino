extern void my_setup(void);
extern void my_before(void);
extern void my_after(void);
extern int up(void);
extern int down(void);
extern int go(void);
extern void motor_down_true(void);
extern void motor_down_false(void);
extern void motor_up_true(void);
extern void motor_up_false(void);
extern void cycles(void);
extern void warning_true(void);
extern void warning_false(void);

int drill_X1,
    drill_X2,
    drill_X3,
    drill_up,
    drill_down,
    drill_go,
    drill_motor_down,
    drill_motor_up,
    drill_cycles,
    drill_warning,
    drill_X1next,
    drill_X2next,
    drill_X3next;

void setup()
{
  my_setup();
  drill_X1= !0;
  drill_X2= 0;
  drill_X3= 0;
}

void loop()
{
  /* user before() function call */
  my_before();

  /* inputs reading */
  drill_up= up();
  drill_down= down();
  drill_go= go();

  drill_X1next= drill_X3 && drill_up && ! drill_down && ! drill_go || ! drill_X2 && ! drill_X3 && ! drill_go || ! drill_X2 && ! drill_X3 && ! drill_up;
  drill_X2next= drill_X2 && ! drill_down || drill_up && ! drill_down && drill_go;
  drill_X3next= drill_X2 && drill_down || drill_X3 && drill_down || drill_X3 && ! drill_up || drill_up && drill_down && drill_go;

  drill_motor_down= drill_X2next;
  if(drill_motor_down)
  {
    motor_down_true();
  }
  else
  {
    motor_down_false();
  }
  drill_motor_up= drill_X3next;
  if(drill_motor_up)
  {
    motor_up_true();
  }
  else
  {
    motor_up_false();
  }
  drill_cycles= drill_X1 && ! drill_X2 && ! drill_X3 && drill_up && drill_down && drill_go || ! drill_X1 && drill_X2 && ! drill_X3 && drill_down;
  if(drill_cycles)
  {
    cycles();
  }
  drill_warning= drill_X2next && ! drill_up;
  if(drill_warning)
  {
    warning_true();
  }
  else
  {
    warning_false();
  }

  drill_X1= drill_X1next;
  drill_X2= drill_X2next;
  drill_X3= drill_X3next;
  /* user after() function call */
  my_after();
}

