extern void my_setup(void);
extern void my_before(void);
extern void my_after(void);
extern int b(void);
extern void lamp_true(void);
extern void lamp_false(void);
extern void EXPORTED_ZX1_true(void);
extern void EXPORTED_ZX1_false(void);
extern void EXPORTED_RE1_true(void);
extern void EXPORTED_RE1_false(void);
extern void EXPORTED_ZX2_true(void);
extern void EXPORTED_ZX2_false(void);
extern void EXPORTED_RE2_true(void);
extern void EXPORTED_RE2_false(void);

int cycle2_X1,
    cycle2_X2,
    cycle2_b,
    cycle2_lamp,
    cycle2_EXPORTED_ZX1,
    cycle2_EXPORTED_RE1,
    cycle2_EXPORTED_ZX2,
    cycle2_EXPORTED_RE2,
    cycle2_X1next,
    cycle2_X2next;

void setup()
{
  my_setup();
  cycle2_X1= !0;
  cycle2_X2= 0;
}

void loop()
{
  /* user before() function call */
  my_before();

  /* inputs reading */
  cycle2_b= b();

  cycle2_X1next= ! cycle2_b;
  cycle2_X2next= cycle2_b;

  cycle2_lamp= cycle2_X2next;
  if(cycle2_lamp)
  {
    lamp_true();
  }
  else
  {
    lamp_false();
  }
  cycle2_EXPORTED_ZX1= cycle2_X1next;
  if(cycle2_EXPORTED_ZX1)
  {
    EXPORTED_ZX1_true();
  }
  else
  {
    EXPORTED_ZX1_false();
  }
  cycle2_EXPORTED_RE1= ! cycle2_X1 && cycle2_X2 && ! cycle2_b;
  if(cycle2_EXPORTED_RE1)
  {
    EXPORTED_RE1_true();
  }
  else
  {
    EXPORTED_RE1_false();
  }
  cycle2_EXPORTED_ZX2= cycle2_X2next;
  if(cycle2_EXPORTED_ZX2)
  {
    EXPORTED_ZX2_true();
  }
  else
  {
    EXPORTED_ZX2_false();
  }
  cycle2_EXPORTED_RE2= cycle2_X1 && ! cycle2_X2 && cycle2_b;
  if(cycle2_EXPORTED_RE2)
  {
    EXPORTED_RE2_true();
  }
  else
  {
    EXPORTED_RE2_false();
  }

  cycle2_X1= cycle2_X1next;
  cycle2_X2= cycle2_X2next;
  /* user after() function call */
  my_after();
}

