// The simulator's input and output panels and the wait form, on the
// virtual display.
#include <gtest/gtest.h>

#include "driver/formspp.h"
#include "forms/OFD_simulator_input.h"
#include "forms/OFD_simulator_output.h"
#include "forms/OFD_wait_form.h"
#include "tests/forms/forms_user.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Browser.H>
#include <FL/Fl_Window.H>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture for the panel tests: each test is skipped unless DISPLAY is set and
// message_box_available reports true, and after each test the FLTK read queue is emptied.
class Panels : public ::testing::Test {
 protected:
  void SetUp() override
  {
    if (std::getenv("DISPLAY") == nullptr || !message_box_available())
      GTEST_SKIP() << "no X display: Xvfb could not be started";
  }
  void TearDown() override
  {
    // Fl::readqueue hands back queued widgets until it returns null, so this loop drains whatever
    // callbacks the test's clicks left behind before the next test starts.
    while (Fl::readqueue() != nullptr) {
    }
  }
};

// ---------------------------------------------------------------------------
// Input panel

std::vector<int> checked(Fl_Check_Browser* list)
{
  // Check browser items are numbered from 1, hence the loop from 1 to nitems.
  std::vector<int> ticks;
  for (int i = 1; i <= list->nitems(); ++i) ticks.push_back(list->checked(i));
  return ticks;
}

// Every field starts at -1, so a test can tell which outputs check actually wrote; the three
// values match the three names the tests add.
struct check_answer {
  int init = -1, quit = -1;
  std::vector<int> values = std::vector<int>(3, -1);
};

// One call of check while the user presses `button` (or closes the window).
check_answer press(OFD_simulator_input& panel, const std::string& button, check_answer answer = {})
{
  forms_user user;
  // This step runs while check below is blocked waiting; "(frame)" stands for closing the window
  // by its frame instead of pressing a button.
  user.then([&] {
    if (button == "(frame)")
      close_by_frame(panel.window);
    else
      click(widget_labelled(panel.window, button));
    return true;
  });
  // The script must be started before check, because check does not return until the panel is
  // answered.
  user.start();
  panel.check(&answer.init, &answer.quit, answer.values.data());
  EXPECT_TRUE(user.finished()) << button;
  EXPECT_FALSE(user.timed_out()) << button;
  return answer;
}

TEST_F(Panels, InputPanelInItsOwnWindow)
{
  OFD_simulator_input panel(300);
  ASSERT_TRUE(panel.window->shown());
  EXPECT_STREQ(panel.window->label(), "Inputs Pannel");
  EXPECT_TRUE(panel.window->modal());
  EXPECT_EQ(panel.window->w(), 400);
  EXPECT_EQ(panel.window->h(), 300);
  EXPECT_EQ(panel.signal_browser->x(), 10);
  EXPECT_EQ(panel.signal_browser->h(), 230);
  EXPECT_EQ(panel.sticky_browser->x(), 210);
  EXPECT_EQ(panel.go_button->x(), 180);
  EXPECT_EQ(panel.go_button->y(), 270);
  EXPECT_EQ(panel.init_button->x(), 10);
  EXPECT_EQ(panel.quit_button->x(), 330);
  EXPECT_NE(widget_labelled(panel.window, "Signal", false), nullptr);
  EXPECT_NE(widget_labelled(panel.window, "Sticky", false), nullptr);

  // "GO" with no input writes nothing.
  check_answer go = press(panel, "GO");
  EXPECT_EQ(go.quit, 0);
  EXPECT_EQ(go.init, 0);
  EXPECT_EQ(go.values, std::vector<int>(3, -1));

  for (const char* name : {"a", "b", "c"}) panel.add(name);
  EXPECT_EQ(panel.names, (std::list<std::string>{"a", "b", "c"}));
  ASSERT_EQ(panel.signal_browser->nitems(), 3);
  EXPECT_STREQ(panel.sticky_browser->text(3), "c");

  // Signal a and b, Sticky b: b stays present from step to step.
  panel.signal_browser->checked(1, 1);
  panel.signal_browser->checked(2, 1);
  panel.sticky_browser->checked(2, 1);
  // Traced: the first GO gives a=1, b=1, c=0 and clears every Signal tick except the sticky b, so
  // the second GO gives {0, 1, 0}.
  EXPECT_EQ(press(panel, "GO").values, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(checked(panel.signal_browser), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(press(panel, "GO").values, (std::vector<int>{0, 1, 0}));

  // "INIT": every Signal tick off, Sticky kept, values untouched.
  panel.signal_browser->checked(3, 1);
  check_answer init = press(panel, "INIT");
  EXPECT_EQ(init.init, 1);
  EXPECT_EQ(init.quit, 0);
  EXPECT_EQ(init.values, std::vector<int>(3, -1));
  EXPECT_EQ(checked(panel.signal_browser), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(checked(panel.sticky_browser), (std::vector<int>{0, 1, 0}));

  // "QUIT", and closing by the frame, which quits too.
  EXPECT_EQ(press(panel, "QUIT").quit, 1);
  EXPECT_TRUE(panel.window->shown());
  EXPECT_EQ(press(panel, "(frame)").quit, 1);
}

TEST_F(Panels, InputPanelBuiltIntoTheCallersWindow)
{
  Fl_Window window(700, 300);
  // The panel is placed at x = 250 in the caller's window, so the signal browser sits at 250 + 10
  // = 260 and QUIT at 250 + 330 = 580.
  auto panel = std::make_unique<OFD_simulator_input>(&window, 250, 300);
  window.end();
  EXPECT_EQ(panel->window, &window);
  EXPECT_FALSE(window.shown());
  EXPECT_EQ(panel->signal_browser->x(), 260);
  EXPECT_EQ(panel->quit_button->x(), 580);
  EXPECT_EQ(panel->go_button->parent(), &window);

  // Nothing to wait for while the window is not on the screen.
  check_answer hidden;
  // The window is not shown yet, so check returns at once with quit set to 1.
  panel->check(&hidden.init, &hidden.quit, hidden.values.data());
  EXPECT_EQ(hidden.quit, 1);

  window.show();
  panel->add("x");
  panel->signal_browser->checked(1, 1);
  EXPECT_EQ(press(*panel, "GO").values, (std::vector<int>{1, -1, -1}));
  // The panel hides the caller's window when it goes; the window stays.
  panel.reset();
  EXPECT_FALSE(window.shown());
  EXPECT_EQ(window.children(), 7);
}

// ---------------------------------------------------------------------------
// Output panel

std::vector<std::string> listed(const OFD_simulator_output& panel)
{
  std::vector<std::string> names;
  // Browser lines are numbered from 1.
  for (int i = 1; i <= panel.browser->size(); ++i) names.push_back(panel.browser->text(i));
  return names;
}

// The colours of the indicators on show, and how many are hidden.
std::vector<Fl_Color> indicator_colours(const OFD_simulator_output& panel, int* hidden = nullptr)
{
  std::vector<Fl_Color> colours;
  int invisible = 0;
  for (Fl_Box* box : panel.boxes) {
    if (box->visible())
      colours.push_back(box->color());
    else
      ++invisible;
  }
  if (hidden != nullptr) *hidden = invisible;
  return colours;
}

// These are FLTK's colour indexes for FL_BLUE, FL_YELLOW and FL_RED, compared with box->color().
const Fl_Color blue = 216, yellow = 95, red = 88;

TEST_F(Panels, OutputPanelRowsFromItsHeight)
{
  struct rows_case {
    int h, rows;
  };
  // Height 245 gives ten rows; 101, 100, 20 and even -400 all give one row, never zero. Every case
  // still takes three outputs.
  for (const rows_case& c : {rows_case{245, 10}, rows_case{101, 1}, rows_case{100, 1},
                             rows_case{20, 1}, rows_case{-400, 1}}) {
    Fl_Window window(300, 300);
    OFD_simulator_output panel(&window, 0, c.h, "t");
    window.end();
    EXPECT_EQ(panel.rows, c.rows) << c.h;
    EXPECT_EQ(static_cast<int>(panel.boxes.size()), c.rows) << c.h;
    for (int i = 0; i < 3; ++i) panel.add("o" + std::to_string(i));
    EXPECT_EQ(panel.count, 3);
  }
  Fl_Window window(300, 300);
  // A height that allows five rows more than max_rows is capped at max_rows.
  OFD_simulator_output big(&window, 0, 85 + 16 * (OFD_simulator_output::max_rows + 5), "t");
  window.end();
  EXPECT_EQ(big.rows, OFD_simulator_output::max_rows);
}

TEST_F(Panels, OutputPanelPagesAndColours)
{
  char title[] = "Outputs";
  OFD_simulator_output panel(245, title);
  // The title buffer is overwritten after construction, and the label checked below still reads
  // "Outputs".
  std::strcpy(title, "changed");  // the panel keeps its own copy
  ASSERT_TRUE(panel.window->shown());
  EXPECT_STREQ(panel.window->label(), "Outputs");
  EXPECT_EQ(panel.window->w(), 240);
  EXPECT_EQ(panel.rows, 10);
  EXPECT_EQ(panel.my_plus_button()->x(), 70);
  EXPECT_EQ(panel.my_moins_button()->x(), 30);
  // Boxes are 16 pixels apart from y = 34, so box 2 is at 34 + 32 = 66.
  EXPECT_EQ(panel.boxes[2]->y(), 34 + 32);

  // No output: paging goes nowhere, eval changes nothing.
  panel.next_page();
  panel.previous_page();
  panel.eval(nullptr);
  EXPECT_EQ(panel.page, 0);

  // Twelve outputs across ten rows: adding the eleventh moves the panel to page 1, which shows
  // out11 and out12 with two red boxes and eight hidden ones.
  for (int i = 1; i <= 12; ++i) panel.add("out" + std::to_string(i));
  EXPECT_EQ(panel.page, 1);
  EXPECT_EQ(listed(panel), (std::vector<std::string>{"out11", "out12"}));
  int hidden = 0;
  EXPECT_EQ(indicator_colours(panel, &hidden), (std::vector<Fl_Color>{red, red}));
  EXPECT_EQ(hidden, 8);

  // Only the values of the two outputs on page 1 matter here: 1 shows blue, while 5 stays red.
  std::vector<int> values(12, 0);
  values[10] = 1;
  values[11] = 5;
  panel.eval(values.data());
  EXPECT_EQ(indicator_colours(panel), (std::vector<Fl_Color>{blue, red}));
  // The same values again redraw nothing.
  for (int i = 0; i < 100 && panel.window->damage() != 0; ++i) Fl::wait(0.02);
  ASSERT_EQ(panel.window->damage(), 0);
  panel.eval(values.data());
  EXPECT_EQ(panel.boxes[0]->damage(), 0);
  EXPECT_EQ(panel.boxes[1]->damage(), 0);

  // Next on the last page keeps it; "-" (its callback) goes back.
  panel.next_page();
  EXPECT_EQ(panel.page, 1);
  // The "-" button is clicked through the scripted user, and the loop keeps the event loop running
  // because nothing here blocks.
  forms_user user;
  user.click_widget(panel.my_moins_button());
  user.then([&] { return panel.page == 0; });
  user.start();
  while (!user.finished() && !user.timed_out()) Fl::wait(0.05);
  EXPECT_EQ(panel.page, 0);
  EXPECT_EQ(listed(panel).size(), 10u);
  // Back on page 0, out1 to out10 all had value 0, and every one of them shows yellow.
  EXPECT_EQ(indicator_colours(panel),
            (std::vector<Fl_Color>(10, yellow)));
  panel.previous_page();
  EXPECT_EQ(panel.page, 0);

  // Output 31 is on page 3: the panel moves forward by one page only.
  for (int i = 13; i <= 30; ++i) panel.add("out" + std::to_string(i));
  EXPECT_EQ(panel.page, 2);
  panel.previous_page();
  panel.previous_page();
  panel.add("out31");
  EXPECT_EQ(panel.page, 1);
  EXPECT_EQ(listed(panel).front(), "out11");
  // "+" pages on through its callback.
  OFD_simulator_output_callback_plus(nullptr, &panel);
  OFD_simulator_output_callback_plus(nullptr, &panel);
  OFD_simulator_output_callback_plus(nullptr, &panel);
  EXPECT_EQ(panel.page, 3);
  EXPECT_EQ(listed(panel), std::vector<std::string>{"out31"});
  OFD_simulator_output_callback_moins(nullptr, &panel);
  EXPECT_EQ(panel.page, 2);
}

// Panels built with their own windows take those windows with them when they are destroyed,
// leaving FLTK with no window at all.
TEST_F(Panels, OwnWindowsGoWithTheirPanels)
{
  {
    OFD_simulator_output output(200, "o");
    OFD_simulator_input input(200);
    EXPECT_EQ(shown_windows().size(), 2u);
  }
  EXPECT_TRUE(shown_windows().empty());
  EXPECT_EQ(Fl::first_window(), nullptr);
}

// ---------------------------------------------------------------------------
// Wait form

TEST_F(Panels, WaitFormShowsTheWholeTextUntilItGoes)
{
  // Two hundred characters, so the test can show the whole label is kept and not cut.
  const std::string text(200, 'w');
  {
    OFD_wait_form wait(text);
    ASSERT_NE(wait.window, nullptr);
    EXPECT_TRUE(wait.window->shown());
    EXPECT_TRUE(wait.window->modal());
    EXPECT_STREQ(wait.window->label(), "travail en cours ...");
    EXPECT_EQ(wait.window->w(), 600);
    EXPECT_EQ(wait.window->h(), 60);
    EXPECT_EQ(wait.message_text->label(), text);
    EXPECT_EQ(wait.message_text->align(), FL_ALIGN_INSIDE);
    EXPECT_EQ(wait.message_text->w(), 580);
  }
  EXPECT_TRUE(shown_windows().empty());
  EXPECT_EQ(Fl::first_window(), nullptr);
}

}  // namespace
