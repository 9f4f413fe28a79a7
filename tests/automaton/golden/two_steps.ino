extern void my_setup(void);
extern void my_before(void);
extern void my_after(void);
extern int a(void);
extern void o_true(void);
extern void o_false(void);

int two_X1,
    two_X2,
    two_a,
    two_o,
    two_X1next,
    two_X2next;

void setup()
{
  my_setup();
  two_X1= !0;
  two_X2= 0;
}

void loop()
{
  /* user before() function call */
  my_before();

  /* inputs reading */
  two_a= a();

  two_X1next= ! two_a;
  two_X2next= two_a;

  two_o= two_X2next;
  if(two_o)
  {
    o_true();
  }
  else
  {
    o_false();
  }

  two_X1= two_X1next;
  two_X2= two_X2next;
  /* user after() function call */
  my_after();
}

