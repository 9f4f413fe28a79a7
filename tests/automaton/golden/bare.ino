extern void my_setup(void);
extern void my_before(void);
extern void my_after(void);

int bare_X1,
    bare_X2,
    bare_X1next,
    bare_X2next;

void setup()
{
  my_setup();
  bare_X1= !0;
  bare_X2= 0;
}

void loop()
{
  /* user before() function call */
  my_before();

  /* inputs reading */

  bare_X1next= bare_X2;
  bare_X2next= ! bare_X2;


  bare_X1= bare_X1next;
  bare_X2= bare_X2next;
  /* user after() function call */
  my_after();
}

