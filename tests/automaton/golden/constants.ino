extern void my_setup(void);
extern void my_before(void);
extern void my_after(void);
extern int a(void);
extern void on(void);
extern void off_true(void);
extern void off_false(void);
extern void same_true(void);
extern void same_false(void);

int k_X1,
    k_a,
    k_on,
    k_off,
    k_same,
    k_X1next;

void setup()
{
  my_setup();
  k_X1= !0;
}

void loop()
{
  /* user before() function call */
  my_before();

  /* inputs reading */
  k_a= a();

  k_X1next= 1;

  k_on= 1;
  if(k_on)
  {
    on();
  }
  k_off= 0;
  if(k_off)
  {
    off_true();
  }
  else
  {
    off_false();
  }
  k_same= k_X1;
  if(k_same)
  {
    same_true();
  }
  else
  {
    same_false();
  }

  k_X1= k_X1next;
  /* user after() function call */
  my_after();
}

