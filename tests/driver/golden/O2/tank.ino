extern void my_setup(void);
extern void my_before(void);
extern void my_after(void);
extern int low(void);
extern int high(void);
extern void pump_true(void);
extern void pump_false(void);

int tank_X1,
    tank_X2,
    tank_low,
    tank_high,
    tank_pump,
    tank_X1next,
    tank_X2next;

void setup()
{
  my_setup();
  tank_X1= !0;
  tank_X2= 0;
}

void loop()
{
  /* user before() function call */
  my_before();

  /* inputs reading */
  tank_low= low();
  tank_high= high();

  tank_X1next= ! tank_low && tank_high || ! tank_X2 && ! tank_low;
  tank_X2next= tank_low || tank_X2 && ! tank_high;

  tank_pump= tank_X2next;
  if(tank_pump)
  {
    pump_true();
  }
  else
  {
    pump_false();
  }

  tank_X1= tank_X1next;
  tank_X2= tank_X2next;
  /* user after() function call */
  my_after();
}

