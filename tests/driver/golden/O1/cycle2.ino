extern void my_setup(void);
extern void my_before(void);
extern void my_after(void);
extern int b(void);
extern void lamp_true(void);
extern void lamp_false(void);

int cycle2_X1,
    cycle2_X2,
    cycle2_b,
    cycle2_lamp,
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

  cycle2_X1= cycle2_X1next;
  cycle2_X2= cycle2_X2next;
  /* user after() function call */
  my_after();
}

