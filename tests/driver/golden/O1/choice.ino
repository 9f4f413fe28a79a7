extern void my_setup(void);
extern void my_before(void);
extern void my_after(void);
extern int left(void);
extern int right(void);
extern int done(void);
extern void go_left_true(void);
extern void go_left_false(void);
extern void go_right_true(void);
extern void go_right_false(void);
extern void arrived(void);

int choice_X1,
    choice_X2,
    choice_X3,
    choice_X4,
    choice_left,
    choice_right,
    choice_done,
    choice_go_left,
    choice_go_right,
    choice_arrived,
    choice_X1next,
    choice_X2next,
    choice_X3next,
    choice_X4next;

void setup()
{
  my_setup();
  choice_X1= !0;
  choice_X2= 0;
  choice_X3= 0;
  choice_X4= 0;
}

void loop()
{
  /* user before() function call */
  my_before();

  /* inputs reading */
  choice_left= left();
  choice_right= right();
  choice_done= done();

  choice_X1next= choice_X4 && ! choice_left && ! choice_right && ! choice_done || ! choice_X2 && ! choice_X3 && ! choice_X4 && ! choice_left && ! choice_right;
  choice_X2next= choice_X2 && ! choice_done || choice_X4 && choice_left && ! choice_done || ! choice_X3 && choice_left && ! choice_done;
  choice_X3next= choice_X4 && ! choice_left && choice_right && ! choice_done || choice_X3 && ! choice_done || ! choice_X2 && ! choice_left && choice_right && ! choice_done;
  choice_X4next= choice_X2 && choice_done || choice_X3 && choice_done || choice_X4 && choice_done || choice_left && choice_done || choice_right && choice_done;

  choice_go_left= choice_X2next;
  if(choice_go_left)
  {
    go_left_true();
  }
  else
  {
    go_left_false();
  }
  choice_go_right= choice_X3next;
  if(choice_go_right)
  {
    go_right_true();
  }
  else
  {
    go_right_false();
  }
  choice_arrived= choice_X1 && ! choice_X2 && ! choice_X3 && ! choice_X4 && choice_left && choice_done || choice_X1 && ! choice_X2 && ! choice_X3 && ! choice_X4 && choice_right && choice_done || ! choice_X1 && choice_X2 && ! choice_X3 && ! choice_X4 && choice_done || ! choice_X1 && ! choice_X2 && choice_X3 && ! choice_X4 && choice_done;
  if(choice_arrived)
  {
    arrived();
  }

  choice_X1= choice_X1next;
  choice_X2= choice_X2next;
  choice_X3= choice_X3next;
  choice_X4= choice_X4next;
  /* user after() function call */
  my_after();
}

