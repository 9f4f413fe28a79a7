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
extern void EXPORTED_ZX1_true(void);
extern void EXPORTED_ZX1_false(void);
extern void EXPORTED_RE1_true(void);
extern void EXPORTED_RE1_false(void);
extern void EXPORTED_ZX2_true(void);
extern void EXPORTED_ZX2_false(void);
extern void EXPORTED_RE2_true(void);
extern void EXPORTED_RE2_false(void);
extern void EXPORTED_ZX3_true(void);
extern void EXPORTED_ZX3_false(void);
extern void EXPORTED_RE3_true(void);
extern void EXPORTED_RE3_false(void);
extern void EXPORTED_ZX4_true(void);
extern void EXPORTED_ZX4_false(void);
extern void EXPORTED_RE4_true(void);
extern void EXPORTED_RE4_false(void);
extern void EXPORTED_ZX5_true(void);
extern void EXPORTED_ZX5_false(void);
extern void EXPORTED_RE5_true(void);
extern void EXPORTED_RE5_false(void);
extern void EXPORTED_ZX6_true(void);
extern void EXPORTED_ZX6_false(void);
extern void EXPORTED_RE6_true(void);
extern void EXPORTED_RE6_false(void);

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
    parallel_EXPORTED_ZX1,
    parallel_EXPORTED_RE1,
    parallel_EXPORTED_ZX2,
    parallel_EXPORTED_RE2,
    parallel_EXPORTED_ZX3,
    parallel_EXPORTED_RE3,
    parallel_EXPORTED_ZX4,
    parallel_EXPORTED_RE4,
    parallel_EXPORTED_ZX5,
    parallel_EXPORTED_RE5,
    parallel_EXPORTED_ZX6,
    parallel_EXPORTED_RE6,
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

  parallel_X1next= parallel_X6 && ! parallel_go || ! parallel_X4 && ! parallel_X5 && ! parallel_go;
  parallel_X2next= ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go || ! parallel_X3 && parallel_X4 && ! parallel_full || ! parallel_X3 && parallel_X5 && ! parallel_full;
  parallel_X3next= parallel_X4 && parallel_full || parallel_X3 && ! parallel_X5 || ! parallel_X3 && parallel_X5 && parallel_full;
  parallel_X4next= parallel_X4 && ! parallel_hot || ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go;
  parallel_X5next= parallel_X4 && parallel_hot || ! parallel_X3 && parallel_X5;
  parallel_X6next= parallel_X3 && parallel_X5 || parallel_X6 && parallel_go;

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
  parallel_ready= ! parallel_X1 && ! parallel_X2 && parallel_X3 && ! parallel_X4 && parallel_X5 && ! parallel_X6;
  if(parallel_ready)
  {
    ready();
  }
  parallel_EXPORTED_ZX1= parallel_X1next;
  if(parallel_EXPORTED_ZX1)
  {
    EXPORTED_ZX1_true();
  }
  else
  {
    EXPORTED_ZX1_false();
  }
  parallel_EXPORTED_RE1= ! parallel_X1 && ! parallel_X2 && ! parallel_X3 && ! parallel_X4 && ! parallel_X5 && parallel_X6 && ! parallel_go;
  if(parallel_EXPORTED_RE1)
  {
    EXPORTED_RE1_true();
  }
  else
  {
    EXPORTED_RE1_false();
  }
  parallel_EXPORTED_ZX2= parallel_X2next;
  if(parallel_EXPORTED_ZX2)
  {
    EXPORTED_ZX2_true();
  }
  else
  {
    EXPORTED_ZX2_false();
  }
  parallel_EXPORTED_RE2= parallel_X1 && ! parallel_X2 && ! parallel_X3 && ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go;
  if(parallel_EXPORTED_RE2)
  {
    EXPORTED_RE2_true();
  }
  else
  {
    EXPORTED_RE2_false();
  }
  parallel_EXPORTED_ZX3= parallel_X3next;
  if(parallel_EXPORTED_ZX3)
  {
    EXPORTED_ZX3_true();
  }
  else
  {
    EXPORTED_ZX3_false();
  }
  parallel_EXPORTED_RE3= ! parallel_X1 && parallel_X2 && ! parallel_X3 && parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_full || ! parallel_X1 && parallel_X2 && ! parallel_X3 && ! parallel_X4 && parallel_X5 && ! parallel_X6 && parallel_full;
  if(parallel_EXPORTED_RE3)
  {
    EXPORTED_RE3_true();
  }
  else
  {
    EXPORTED_RE3_false();
  }
  parallel_EXPORTED_ZX4= parallel_X4next;
  if(parallel_EXPORTED_ZX4)
  {
    EXPORTED_ZX4_true();
  }
  else
  {
    EXPORTED_ZX4_false();
  }
  parallel_EXPORTED_RE4= parallel_X1 && ! parallel_X2 && ! parallel_X3 && ! parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_go;
  if(parallel_EXPORTED_RE4)
  {
    EXPORTED_RE4_true();
  }
  else
  {
    EXPORTED_RE4_false();
  }
  parallel_EXPORTED_ZX5= parallel_X5next;
  if(parallel_EXPORTED_ZX5)
  {
    EXPORTED_ZX5_true();
  }
  else
  {
    EXPORTED_ZX5_false();
  }
  parallel_EXPORTED_RE5= ! parallel_X1 && parallel_X2 && ! parallel_X3 && parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_hot || ! parallel_X1 && ! parallel_X2 && parallel_X3 && parallel_X4 && ! parallel_X5 && ! parallel_X6 && parallel_hot;
  if(parallel_EXPORTED_RE5)
  {
    EXPORTED_RE5_true();
  }
  else
  {
    EXPORTED_RE5_false();
  }
  parallel_EXPORTED_ZX6= parallel_X6next;
  if(parallel_EXPORTED_ZX6)
  {
    EXPORTED_ZX6_true();
  }
  else
  {
    EXPORTED_ZX6_false();
  }
  parallel_EXPORTED_RE6= ! parallel_X1 && ! parallel_X2 && parallel_X3 && ! parallel_X4 && parallel_X5 && ! parallel_X6;
  if(parallel_EXPORTED_RE6)
  {
    EXPORTED_RE6_true();
  }
  else
  {
    EXPORTED_RE6_false();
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

