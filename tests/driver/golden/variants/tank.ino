extern void my_setup(void);
extern void my_before(void);
extern void my_after(void);
extern int low(void);
extern int high(void);
extern void pump_true(void);
extern void pump_false(void);
extern void EXPORTED_ZX1_true(void);
extern void EXPORTED_ZX1_false(void);
extern void EXPORTED_RE1_true(void);
extern void EXPORTED_RE1_false(void);
extern void EXPORTED_ZX2_true(void);
extern void EXPORTED_ZX2_false(void);
extern void EXPORTED_RE2_true(void);
extern void EXPORTED_RE2_false(void);

int tank_X1,
    tank_X2,
    tank_low,
    tank_high,
    tank_pump,
    tank_EXPORTED_ZX1,
    tank_EXPORTED_RE1,
    tank_EXPORTED_ZX2,
    tank_EXPORTED_RE2,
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
  tank_EXPORTED_ZX1= tank_X1next;
  if(tank_EXPORTED_ZX1)
  {
    EXPORTED_ZX1_true();
  }
  else
  {
    EXPORTED_ZX1_false();
  }
  tank_EXPORTED_RE1= ! tank_X1 && tank_X2 && ! tank_low && tank_high;
  if(tank_EXPORTED_RE1)
  {
    EXPORTED_RE1_true();
  }
  else
  {
    EXPORTED_RE1_false();
  }
  tank_EXPORTED_ZX2= tank_X2next;
  if(tank_EXPORTED_ZX2)
  {
    EXPORTED_ZX2_true();
  }
  else
  {
    EXPORTED_ZX2_false();
  }
  tank_EXPORTED_RE2= tank_X1 && ! tank_X2 && tank_low;
  if(tank_EXPORTED_RE2)
  {
    EXPORTED_RE2_true();
  }
  else
  {
    EXPORTED_RE2_false();
  }

  tank_X1= tank_X1next;
  tank_X2= tank_X2next;
  /* user after() function call */
  my_after();
}

