extern void my_setup(void);
extern void my_before(void);
extern void my_after(void);
extern int start(void);
extern int stop(void);
extern int key(void);
extern void motor_true(void);
extern void motor_false(void);
extern void light_true(void);
extern void light_false(void);
extern void beep(void);

int machines_X1,
    machines_X2,
    machines_X10,
    machines_X11,
    machines_start,
    machines_stop,
    machines_key,
    machines_motor,
    machines_light,
    machines_beep,
    machines_X1next,
    machines_X2next,
    machines_X10next,
    machines_X11next;

void setup()
{
  my_setup();
  machines_X1= !0;
  machines_X2= 0;
  machines_X10= !0;
  machines_X11= 0;
}

void loop()
{
  /* user before() function call */
  my_before();

  /* inputs reading */
  machines_start= start();
  machines_stop= stop();
  machines_key= key();

  machines_X1next= machines_stop || ! machines_X2 && ! machines_start;
  machines_X2next= machines_X2 && ! machines_stop || machines_start && ! machines_stop;
  machines_X10next= ! machines_key;
  machines_X11next= machines_key;

  machines_motor= machines_X2next;
  if(machines_motor)
  {
    motor_true();
  }
  else
  {
    motor_false();
  }
  machines_light= machines_X11next && ! machines_stop;
  if(machines_light)
  {
    light_true();
  }
  else
  {
    light_false();
  }
  machines_beep= machines_X1 && ! machines_X2 && machines_X10 && ! machines_X11 && machines_key || ! machines_X1 && machines_X2 && machines_X10 && ! machines_X11 && machines_key;
  if(machines_beep)
  {
    beep();
  }

  machines_X1= machines_X1next;
  machines_X2= machines_X2next;
  machines_X10= machines_X10next;
  machines_X11= machines_X11next;
  /* user after() function call */
  my_after();
}

