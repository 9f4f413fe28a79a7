extern void my_setup(void);
extern void my_before(void);
extern void my_after(void);
extern int go(void);
extern int ready(void);
extern void passed(void);
extern void run_true(void);
extern void run_false(void);

int unstable_X1,
    unstable_X2,
    unstable_X3,
    unstable_go,
    unstable_ready,
    unstable_passed,
    unstable_run,
    unstable_X1next,
    unstable_X2next,
    unstable_X3next;

void setup()
{
  my_setup();
  unstable_X1= !0;
  unstable_X2= 0;
  unstable_X3= 0;
}

void loop()
{
  /* user before() function call */
  my_before();

  /* inputs reading */
  unstable_go= go();
  unstable_ready= ready();

  unstable_X1next= unstable_X3 && ! unstable_go && ! unstable_ready || ! unstable_X2 && ! unstable_X3 && ! unstable_go;
  unstable_X2next= unstable_X2 && ! unstable_ready || unstable_go && ! unstable_ready;
  unstable_X3next= unstable_X2 && unstable_ready || unstable_X3 && unstable_ready || unstable_go && unstable_ready;

  unstable_passed= unstable_X1 && ! unstable_X2 && ! unstable_X3 && unstable_go || ! unstable_X1 && ! unstable_X2 && unstable_X3 && unstable_go && ! unstable_ready;
  if(unstable_passed)
  {
    passed();
  }
  unstable_run= unstable_X3next;
  if(unstable_run)
  {
    run_true();
  }
  else
  {
    run_false();
  }

  unstable_X1= unstable_X1next;
  unstable_X2= unstable_X2next;
  unstable_X3= unstable_X3next;
  /* user after() function call */
  my_after();
}

