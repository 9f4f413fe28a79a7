// The text wrappers of the forms dialogs and the Messages window, on the
// virtual display: the dialogs are answered as a user would.
#include <gtest/gtest.h>

#include "driver/formspp.h"
#include "forms/forms_text.h"
#include "tests/driver/library_leaks.h"
#include "tests/forms/forms_user.h"
#include "tests/support/files.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <FL/forms.H>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

// LeakSanitizer looks up this C-linkage function by name and reads the text it returns as
// suppression rules. It has default visibility so the sanitizer runtime can find it even when
// other symbols are hidden. The rules come from library_leak_suppressions.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
  return library_leak_suppressions;
}

namespace {

// Both a DISPLAY variable and message_box_available() must hold. Every test in this file skips
// otherwise, rather than failing where no X server runs.
bool have_display() { return std::getenv("DISPLAY") != nullptr && message_box_available(); }

// This is a macro and not a function because GTEST_SKIP returns from the test body it is expanded
// in.
#define SKIP_WITHOUT_DISPLAY() \
  if (!have_display()) GTEST_SKIP() << "no X display: Xvfb could not be started"

// Only the window's direct children are looked at, not the insides of groups. The first Fl_Input
// found is returned, or null when there is none.
Fl_Input* input_of(const Fl_Window* window)
{
  for (int i = 0; i < window->children(); ++i)
    if (Fl_Input* input = dynamic_cast<Fl_Input*>(window->child(i))) return input;
  return nullptr;
}

// Answers the next input dialog: checks what it shows, then types `typed`
// and presses "OK", or presses "Cancel" when `typed` is null.
void answer_input(forms_user& user, std::string* prompt, std::string* shown, const char* typed)
{
  // The step answers false until a shown window holds both a "Cancel" button and an input, so it
  // waits for the dialog to open. The lambda copies the pointers, so prompt and shown must live
  // until the step has run.
  user.then([=] {
    Fl_Window* dialog = window_with_button("Cancel");
    if (dialog == nullptr || input_of(dialog) == nullptr) return false;
    *prompt = dialog_text(dialog);
    *shown = input_of(dialog)->value();
    // The typed text is put in the input before OK is pressed, so it is the text the dialog hands
    // back. When typed is null the input is left as shown and Cancel is pressed.
    if (typed != nullptr) input_of(dialog)->value(typed);
    click(widget_labelled(dialog, typed != nullptr ? "OK" : "Cancel"));
    return true;
  });
}

// Widgets measure their texts with the display's fonts: the display is
// opened first, by the program's own way, as for every window.
TEST(FormsText, LabelsAreCutToTheirLength)
{
  SKIP_WITHOUT_DISPLAY();
  struct label_case {
    int n;
    const char* label;
  };
  // Each case cuts "abcdef" to n characters. 0 gives an empty label, while -1 and any n past the
  // length (6 or 40) keep the whole text.
  const label_case cases[] = {{3, "abc"}, {0, ""}, {-1, "abcdef"}, {5, "abcde"}, {6, "abcdef"},
                              {40, "abcdef"}};
  Fl_Window window(100, 100);
  Fl_Widget* box = fl_add_Stext(FL_NO_BOX, 0, 0, 10, 10, "start");
  window.end();
  for (const label_case& c : cases) {
    std::string text = "abcdef";
    fl_set_object_Slabel(box, text, c.n);
    text = "zzzzzz";  // the widget keeps a copy of its own
    EXPECT_STREQ(box->label(), c.label) << c.n;
  }
}

TEST(FormsText, WidgetsTakeCopiesOfTheirTexts)
{
  SKIP_WITHOUT_DISPLAY();
  Fl_Window window(300, 200);
  std::string label = "a text";
  Fl_Widget* text = fl_add_Stext(FL_UP_BOX, 5, 6, 70, 20, label);
  Fl_Browser* browser = new Fl_Browser(0, 50, 200, 100);
  Fl_Input* input = new Fl_Input(0, 160, 100, 20);
  window.end();
  // Changing the source string after the calls shows that the widget kept a copy, not a reference.
  label = "changed";
  // fl_add_Stext runs before window.end(), while the window is still collecting children, which is
  // why it becomes the parent.
  EXPECT_EQ(text->parent(), &window);  // joined the group being built
  EXPECT_STREQ(text->label(), "a text");
  EXPECT_EQ(text->box(), FL_UP_BOX);
  EXPECT_EQ(text->align(), FL_ALIGN_LEFT);
  EXPECT_EQ(text->x(), 5);
  EXPECT_EQ(text->w(), 70);

  std::string line = "first";
  fl_add_browser_Sline(browser, line);
  line = "second";
  fl_add_browser_Sline(browser, line);
  fl_replace_browser_Sline(browser, 1, "one");
  ASSERT_EQ(browser->size(), 2);
  EXPECT_STREQ(browser->text(1), "one");
  EXPECT_STREQ(browser->text(2), "second");
  EXPECT_EQ(browser->data(2), nullptr);

  // The value holds a printf conversion to show that the input takes it as plain text, not as a
  // format.
  std::string value = "typed %d";
  fl_set_Sinput(input, value);
  value.clear();
  EXPECT_STREQ(input->value(), "typed %d");
}

TEST(FormsDialogs, InputDialogsShowTheirTextsVerbatim)
{
  SKIP_WITHOUT_DISPLAY();
  std::string prompt, shown;
  {
    forms_user user;
    answer_input(user, &prompt, &shown, "my answer");
    user.start();
    // Both the prompt and the default hold format conversions, and both must appear in the dialog
    // exactly as written.
    EXPECT_EQ(fl_show_Sinput("name %s %d ?", "%x"), "my answer");
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(prompt, "name %s %d ?");
    EXPECT_EQ(shown, "%x");
  }
  {
    forms_user user;
    answer_input(user, &prompt, &shown, nullptr);
    user.start();
    // Cancel gives an empty string, not the default "kept".
    EXPECT_EQ(fl_show_Sinput("again", "kept"), "");
    EXPECT_TRUE(user.finished());
  }
}

TEST(FormsDialogs, NumbersAreShownAndReadBack)
{
  SKIP_WITHOUT_DISPLAY();
  struct int_case {
    const char* typed;  // null: cancelled
    int result;
  };
  // Cancel, text without a leading number, and an empty entry all give back the default 7. "-3
  // apples" gives -3, so the number is read from the start of the text and the rest is ignored.
  for (const int_case& c : {int_case{nullptr, 7}, int_case{"12", 12}, int_case{"-3 apples", -3},
                            int_case{"abc", 7}, int_case{"", 7}}) {
    SCOPED_TRACE(c.typed == nullptr ? "(cancel)" : c.typed);
    std::string prompt, shown;
    forms_user user;
    answer_input(user, &prompt, &shown, c.typed);
    user.start();
    EXPECT_EQ(fl_show_int("n", 7), c.result);
    EXPECT_EQ(prompt, "n");
    // The int default is shown in the input in decimal, whatever the answer turns out to be.
    EXPECT_EQ(shown, "7");
  }
  struct double_case {
    const char* typed;
    double result;
  };
  for (const double_case& c : {double_case{nullptr, 2.5}, double_case{"3.25", 3.25},
                               double_case{"x1", 2.5}}) {
    SCOPED_TRACE(c.typed == nullptr ? "(cancel)" : c.typed);
    std::string prompt, shown;
    forms_user user;
    answer_input(user, &prompt, &shown, c.typed);
    user.start();
    EXPECT_EQ(fl_show_double(std::string("x %f"), 2.5), c.result);
    EXPECT_EQ(prompt, "x %f");
    // The double default is shown with six decimals, the way %f writes 2.5.
    EXPECT_EQ(shown, "2.500000");
  }
}

TEST(FormsDialogs, QuestionAndAlertShowTheirTextsVerbatim)
{
  SKIP_WITHOUT_DISPLAY();
  // The question box is found by its Yes button. Clicking Yes must give 1 and No must give 0, and
  // the text must keep its %d.
  for (const char* answer : {"Yes", "No"}) {
    std::string text;
    forms_user user;
    user.then([&] {
      Fl_Window* dialog = window_with_button("Yes");
      if (dialog == nullptr) return false;
      text = dialog_text(dialog);
      EXPECT_NE(widget_labelled(dialog, "No"), nullptr);
      click(widget_labelled(dialog, answer));
      return true;
    });
    user.start();
    EXPECT_EQ(fl_show_Squestion("delete %d files?", 0), std::string(answer) == "Yes" ? 1 : 0);
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(text, "delete %d files?");
  }
  std::vector<std::string> texts;
  forms_user user;
  // The alert is closed by its "Close" button and its text is kept in texts.
  user.close_message(texts);
  user.start();
  // A "%" followed by a blank, and a "%d", must both reach the screen unchanged.
  fl_show_Salert("100% %d");
  EXPECT_TRUE(user.finished());
  EXPECT_EQ(texts, std::vector<std::string>{"100% %d"});
}

// ---------------------------------------------------------------------------
// The Messages window.

std::vector<const char*> chooser_answers;
// Counts every request for a file name, whether or not it was answered.
int chooser_calls = 0;

// Installed as the Messages window's file chooser. It checks the arguments the save button passes,
// then hands out the queued answers front first. An empty queue answers null, which is a cancel.
const char* test_chooser(const char* title, const char* directory, const char* pattern,
                         const char* file_name)
{
  EXPECT_STREQ(title, "save message");
  EXPECT_STREQ(directory, "");
  EXPECT_STREQ(pattern, "*.txt");
  EXPECT_STREQ(file_name, "");
  ++chooser_calls;
  if (chooser_answers.empty()) return nullptr;
  const char* answer = chooser_answers.front();
  chooser_answers.erase(chooser_answers.begin());
  return answer;
}

class MessagesWindow : public ::testing::Test {
 protected:
  void SetUp() override
  {
    if (!have_display()) GTEST_SKIP() << "no X display: Xvfb could not be started";
    // fl_save_messages_chooser is a global, so it is replaced before each test and put back in
    // TearDown. The queue and the counter are reset at the same time.
    fl_save_messages_chooser = test_chooser;
    chooser_answers.clear();
    chooser_calls = 0;
  }
  void TearDown() override { fl_save_messages_chooser = program_chooser_; }

  // Shows the text; the user reads the lines and leaves with `leave`.
  std::vector<std::string> shown_lines(const std::string& text, forms_user& user,
                                       const std::function<void(Fl_Window*)>& leave)
  {
    std::vector<std::string> lines;
    user.then([&] {
      Fl_Window* window = window_with_button("save");
      if (window == nullptr) return false;
      EXPECT_STREQ(window->label(), "Messages");
      EXPECT_TRUE(window->modal());
      // The width is 6 pixels for each of the 40 columns passed below, plus 10. The height is
      // fixed at 570.
      EXPECT_EQ(window->w(), 6 * 40 + 10);
      EXPECT_EQ(window->h(), 570);
      // Browsers are taken from the direct children only, and their lines are read from 1 up to
      // size().
      for (int i = 0; i < window->children(); ++i)
        if (Fl_Browser* browser = dynamic_cast<Fl_Browser*>(window->child(i)))
          for (int line = 1; line <= browser->size(); ++line) lines.push_back(browser->text(line));
      leave(window);
      return true;
    });
    user.start();
    // This call blocks in its own event loop until the step's leave action ends it. The checks
    // after it prove that no window with a save button is still shown.
    fl_show_Sbigmessages(text, 40);
    EXPECT_TRUE(user.finished());
    EXPECT_FALSE(user.timed_out());
    EXPECT_EQ(window_with_button("save"), nullptr);
    return lines;
  }

  // This is initialised when the fixture is built, before SetUp replaces the global, so it holds
  // the chooser TearDown must restore.
  const forms_file_chooser program_chooser_ = fl_save_messages_chooser;
};

TEST_F(MessagesWindow, ListsTheTextLineByLine)
{
  struct lines_case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A trailing newline adds no empty line, and an empty text gives one empty line. A line starting
  // with @ gets "@." in front of it, so the browser shows it as written.
  const lines_case cases[] = {
      {"a\n\nb", {"a", "", "b"}},
      {"a\n", {"a"}},
      {"one line", {"one line"}},
      {"", {""}},
      {"@b bold?\n%d", {"@.@b bold?", "%d"}},  // shown as written, not in bold
  };
  for (const lines_case& c : cases) {
    SCOPED_TRACE(c.text);
    forms_user user;
    EXPECT_EQ(shown_lines(c.text, user, [](Fl_Window* w) { click(widget_labelled(w, "Quit")); }),
              c.lines);
  }
}

TEST_F(MessagesWindow, ClosingByTheFrameEndsIt)
{
  forms_user user;
  // Closing through the window manager ends the window just as Quit does.
  EXPECT_EQ(shown_lines("x", user, [](Fl_Window* w) { close_by_frame(w); }),
            std::vector<std::string>{"x"});
}

TEST_F(MessagesWindow, SaveWritesTheTextByteForByte)
{
  scratch_dir dir;
  // The file already holds a longer content, so reading back exactly the text proves that saving
  // replaced the file instead of writing over its start.
  dir.write("saved.txt", "an earlier and much longer content\n");
  const std::string path = dir.file("saved.txt");
  // The first save is answered null (cancelled) and the second with the file's path.
  chooser_answers = {nullptr, path.c_str()};
  const std::string text = "first\n\nthird %s\n";
  forms_user user;
  shown_lines(text, user, [&](Fl_Window* w) {
    click(widget_labelled(w, "save"));  // cancelled: nothing written
    click(widget_labelled(w, "save"));
    click(widget_labelled(w, "Quit"));
  });
  // Two requests were made, the cancelled one wrote nothing, and the directory holds only
  // saved.txt.
  EXPECT_EQ(chooser_calls, 2);
  EXPECT_EQ(dir.read("saved.txt"), text);
  EXPECT_EQ(dir.entries(), std::set<std::string>{"saved.txt"});
}

}  // namespace
