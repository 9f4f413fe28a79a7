extern void my_setup(void);
extern void my_before(void);
extern void my_after(void);
extern int go(void);
extern int full(void);
extern int hot(void);
extern void fill_true(void);
extern void fill_false(void);
extern void heat_true(void);
extern void heat_false(void);
extern void ready(void);

int parallel_X1,
    parallel_X2,
    parallel_X3,
    parallel_X4,
    parallel_X5,
    parallel_X6,
    parallel_go,
    parallel_full,
    parallel_hot,
    parallel_fill,
    parallel_heat,
    parallel_ready,
    parallel_X1next,
    parallel_X2next,
    parallel_X3next,
    parallel_X4next,
    parallel_X5next,
    parallel_X6next;

void setup()
{
  my_setup();
  parallel_X1= !0;
  parallel_X2= 0;
  parallel_X3= 0;
  parallel_X4= 0;
  parallel_X5= 0;
  parallel_X6= 0;
}

void loop()
{
  /* user before() function call */
  my_before();

  /* inputs reading */
  parallel_go= go();
  parallel_full= full();
  parallel_hot= hot();

  parallel_X1next= parallel_X3 && parallel_X4 && parallel_X5 && parallel_X6 && ! parallel_go || parallel_X3 && parallel_X4 && parallel_X5 && ! parallel_X6 && ! parallel_go && parallel_full || parallel_X3 && parallel_X4 && parallel_X5 && ! parallel_X6 && ! parallel_go && ! parallel_full && parallel_hot || parallel_X3 && parallel_X4 && ! parallel_X5 && parallel_X6 && ! parallel_go || parallel_X3 && parallel_X4 && ! parallel_X5 && ! parallel_X6 && ! parallel_go && parallel_hot || parallel_X3 && ! parallel_X4 && parallel_X5 && parallel_X6 && ! parallel_go || parallel_X3 && ! parallel_X4 && parallel_X5 && ! parallel_X6 && ! parallel_go && parallel_full || parallel_X3 && ! parallel_X4 && parallel_X5 && ! parallel_X6 && ! parallel_go && ! parallel_full && parallel_hot || parallel_X3 && ! parallel_X4 && ! parallel_X5 && ! parallel_go || ! parallel_X3 && parallel_X4 && parallel_X5 && parallel_X6 && ! parallel_go || ! parallel_X3 && parallel_X4 && parallel_X5 && ! parallel_X6 && ! parallel_go && parallel_full || ! parallel_X3 && parallel_X4 && ! parallel_X5 && parallel_X6 && ! parallel_go || ! parallel_X3 && parallel_X4 && ! parallel_X5 && ! parallel_X6 && ! parallel_go && parallel_full && parallel_hot || ! parallel_X3 && ! parallel_X4 && parallel_X5 && parallel_X6 && ! parallel_go || ! parallel_X3 && ! parallel_X4 && parallel_X5 && ! parallel_X6 && ! parallel_go && parallel_full || ! parallel_X3 && ! parallel_X4 && ! parallel_X5 && ! parallel_go;
  parallel_X2next= parallel_X3 && parallel_X4 && parallel_X5 && ! parallel_full || parallel_X3 && ! parallel_X4 && parallel_X5 && ! parallel_full || parallel_X3 && ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go && ! parallel_full || ! parallel_X3 && parallel_X4 && ! parallel_full || ! parallel_X3 && ! parallel_X4 && parallel_X5 && ! parallel_full || ! parallel_X3 && ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go && ! parallel_full;
  parallel_X3next= parallel_X3 && ! parallel_hot || ! parallel_X3 && parallel_X4 && parallel_full && ! parallel_hot || ! parallel_X3 && ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go && parallel_full && ! parallel_hot;
  parallel_X4next= parallel_X4 && ! parallel_hot || ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go && ! parallel_hot;
  parallel_X5next= parallel_X3 && parallel_X4 && parallel_X5 && ! parallel_full || parallel_X3 && ! parallel_X4 && parallel_X5 && ! parallel_full || parallel_X3 && ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go && ! parallel_full && parallel_hot || ! parallel_X3 && parallel_X4 && parallel_X5 && ! parallel_full || ! parallel_X3 && parallel_X4 && ! parallel_X5 && ! parallel_full && parallel_hot || ! parallel_X3 && ! parallel_X4 && parallel_X5 && ! parallel_full || ! parallel_X3 && ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go && ! parallel_full && parallel_hot;
  parallel_X6next= parallel_X3 && parallel_X5 && parallel_X6 && parallel_go || parallel_X3 && parallel_X5 && ! parallel_X6 && parallel_go && parallel_full || parallel_X3 && parallel_X5 && ! parallel_X6 && parallel_go && ! parallel_full && parallel_hot || parallel_X3 && ! parallel_X5 && parallel_X6 && parallel_go || parallel_X3 && ! parallel_X5 && ! parallel_X6 && parallel_go && parallel_hot || ! parallel_X3 && parallel_X5 && parallel_X6 && parallel_go || ! parallel_X3 && parallel_X5 && ! parallel_X6 && parallel_go && parallel_full || ! parallel_X3 && ! parallel_X5 && parallel_X6 && parallel_go || ! parallel_X3 && ! parallel_X5 && ! parallel_X6 && parallel_go && parallel_full && parallel_hot;

  parallel_fill= parallel_X2next;
  if(parallel_fill)
  {
    fill_true();
  }
  else
  {
    fill_false();
  }
  parallel_heat= parallel_X4next;
  if(parallel_heat)
  {
    heat_true();
  }
  else
  {
    heat_false();
  }
  parallel_ready= parallel_X1 && ! parallel_X2 && ! parallel_X3 && ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go && parallel_full && parallel_hot || ! parallel_X1 && parallel_X2 && ! parallel_X3 && parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_full && parallel_hot || ! parallel_X1 && parallel_X2 && ! parallel_X3 && ! parallel_X4 && parallel_X5 && ! parallel_X6 && parallel_full || ! parallel_X1 && ! parallel_X2 && parallel_X3 && parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_hot;
  if(parallel_ready)
  {
    ready();
  }

  parallel_X1= parallel_X1next;
  parallel_X2= parallel_X2next;
  parallel_X3= parallel_X3next;
  parallel_X4= parallel_X4next;
  parallel_X5= parallel_X5next;
  parallel_X6= parallel_X6next;
  /* user after() function call */
  my_after();
}

