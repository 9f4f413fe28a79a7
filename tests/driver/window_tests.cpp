// The main window driven in-process on a virtual X display (the tests skip
// themselves when none could be started): clicks are
// real X button events at the widgets' places, the message boxes are read
// and closed as a user would, and only the file chooser is replaced, by a
// chooser that answers the test's path.

// GoogleTest comes before the X headers, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include "driver/formspp.h"
#include "driver/tovk_options.h"
#include "driver/tovk_pipeline.h"
#include "driver/tovk_targets.h"
#include "driver/wintovk_interface.h"
#include "tests/driver/library_leaks.h"
#include "tests/driver/x_events.h"
#include "tests/support/process.h"
#include "tests/support/text.h"
#include "utils/mode_flags.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_File_Browser.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Output.H>
#include <FL/x.H>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The leak checker of a sanitizer build ignores what the window's libraries
// keep until the process ends.  The runtime looks the function up by name, so
// it stays visible although the build hides our symbols.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
  return library_leak_suppressions;
}

namespace {

// ---------------------------------------------------------------------------
// The twenty mode flags, to compare whole flag states.

std::vector<int> flag_state()
{
  return {show_mode,  explain_mode,  equ_mode,     optimisation_mode, noarrange_mode,
          step_mode,  simul_mode,    separate_mode, internal_mode,   sc_mode,
          qud_mode,   lustre_mode,   esterel_mode,  blif_mode,       pn_mode,
          c_mode,     ino_mode,      vhdl_mode,     altera_mode,     doc_mode};
}

// The flag state that the option words give on the command line.
std::vector<int> flags_of_option_words(const std::vector<std::string>& words)
{
  reset_mode_flags();
  for (const std::string& word : words) EXPECT_TRUE(apply_option_word(word)) << word;
  std::vector<int> state = flag_state();
  reset_mode_flags();
  return state;
}

// ---------------------------------------------------------------------------
// The file chooser of the "Load" button, answering what the test says.

struct chooser_call {
  std::string title, directory, pattern, file_name;
};

std::vector<const char*> chooser_answers;  // null: the user cancels
std::vector<chooser_call> chooser_calls;

const char* test_chooser(const char* title, const char* directory, const char* pattern,
                         const char* file_name)
{
  chooser_calls.push_back({title, directory, pattern, file_name});
  if (chooser_answers.empty()) return nullptr;
  const char* answer = chooser_answers.front();
  chooser_answers.erase(chooser_answers.begin());
  return answer;
}

// ---------------------------------------------------------------------------
// Reading the screen.

// The shown window other than the main one: a message box, when one is up.
Fl_Window* message_window(const Fl_Window* main_window)
{
  for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w))
    if (w != main_window && w->shown()) return w;
  return nullptr;
}

// The text of a message box: its one labelled widget that is neither a
// button nor the "i" icon.
std::string message_text(const Fl_Window* box)
{
  for (int i = 0; i < box->children(); ++i) {
    const Fl_Widget* child = box->child(i);
    if (child->label() == nullptr || dynamic_cast<const Fl_Button*>(child) != nullptr) continue;
    if (std::string(child->label()) != "i") return child->label();
  }
  return "(no text)";
}

// The button or check box of a window that has this label.
Fl_Widget* widget_labelled(const Fl_Window* window, const std::string& label)
{
  for (int i = 0; i < window->children(); ++i) {
    Fl_Widget* child = window->child(i);
    if (child->label() != nullptr && label == child->label() &&
        dynamic_cast<Fl_Button*>(child) != nullptr)
      return child;
  }
  return nullptr;
}

// The first widget of a window, inside its groups too, that is a W (and
// has this label, when one is given).
template <class W>
W* widget_in(Fl_Group* group, const char* label = nullptr)
{
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* child = group->child(i);
    W* found = dynamic_cast<W*>(child);
    if (found != nullptr && (label == nullptr || (child->label() && std::string(child->label()) == label)))
      return found;
    if (Fl_Group* inner = child->as_group())
      if (W* deeper = widget_in<W>(inner, label)) return deeper;
  }
  return nullptr;
}

void click(Fl_Widget* widget)
{
  send_click(fl_display, fl_xid(widget->window()), widget->x() + widget->w() / 2,
             widget->y() + widget->h() / 2);
}

// ---------------------------------------------------------------------------
// What the user does, one step at a time.  A timer runs the steps from
// inside the window's own event loop; a step answers false to be tried again
// at the next tick (it waits for something to appear).  Once the steps are
// done, a message box that comes up is kept and closed.  When the script
// takes too long every window is hidden, which ends the loops under test.

class user_script {
 public:
  using step = std::function<bool()>;

  explicit user_script(wintovk_interface& ui) : ui_(ui) {}
  user_script(const user_script&) = delete;  // the steps refer to this object
  user_script& operator=(const user_script&) = delete;
  ~user_script() { Fl::remove_timeout(tick, this); }

  user_script& then(step s)
  {
    steps_.push_back(std::move(s));
    return *this;
  }

  // Clicks the button or check box of the main window with this label.
  user_script& click_on(const std::string& label)
  {
    return then([this, label] {
      Fl_Widget* widget = widget_labelled(ui_.window, label);
      if (widget == nullptr) {
        ADD_FAILURE() << "no button labelled \"" << label << "\"";
        return true;
      }
      click(widget);
      return true;
    });
  }

  // Waits for a message box, keeps its text and clicks its "Close" button,
  // then waits until it has gone.
  user_script& close_message()
  {
    auto clicked = std::make_shared<bool>(false);
    return then([this, clicked] {
      Fl_Window* box = message_window(ui_.window);
      if (*clicked) return box == nullptr;
      if (box == nullptr) return false;
      messages_.push_back(message_text(box));
      Fl_Widget* close = widget_labelled(box, "Close");
      if (close == nullptr) {
        box->hide();
        ADD_FAILURE() << "message box without a \"Close\" button";
      } else {
        click(close);
      }
      *clicked = true;
      return false;
    });
  }

  // Closes the main window by its frame.
  user_script& close_by_frame()
  {
    return then([this] {
      send_close_request(fl_display, fl_xid(ui_.window));
      return true;
    });
  }

  // Starts ticking; the steps run while the window's loop waits.
  void start() { Fl::add_timeout(tick_seconds, tick, this); }

  bool finished() const { return next_ == steps_.size(); }
  bool timed_out() const { return timed_out_; }
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  static constexpr double tick_seconds = 0.02;
  static constexpr int tick_limit = 500;  // ten seconds

  static void tick(void* data)
  {
    user_script& self = *static_cast<user_script*>(data);
    if (++self.ticks_ > tick_limit) {
      self.timed_out_ = true;
      while (Fl_Window* w = Fl::first_window()) w->hide();
      return;
    }
    if (!self.finished()) {
      if (self.steps_[self.next_]()) ++self.next_;
    } else if (Fl_Window* box = message_window(self.ui_.window)) {
      // A box that no step waits for: kept for the test to see, and closed.
      self.messages_.push_back(message_text(box));
      box->hide();
    }
    Fl::repeat_timeout(tick_seconds, tick, data);
  }

  wintovk_interface& ui_;
  std::vector<step> steps_;
  std::size_t next_ = 0;
  int ticks_ = 0;
  bool timed_out_ = false;
  std::vector<std::string> messages_;
};

// ---------------------------------------------------------------------------

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override
  {
    if (std::getenv("DISPLAY") == nullptr || !message_box_available())
      GTEST_SKIP() << "no X display: Xvfb could not be started";
    reset_mode_flags();
    chooser_answers.clear();
    chooser_calls.clear();
    wintovk_choose_file = test_chooser;
    ui_ = std::make_unique<wintovk_interface>();
    show_main_window(*ui_);
  }

  void TearDown() override
  {
    wintovk_choose_file = program_chooser_;
    if (ui_ != nullptr) {
      delete ui_->window;  // the window deletes its widgets
      XSync(fl_display, False);  // gone from the screen now, not at the next request
    }
    while (Fl::readqueue() != nullptr) {
    }
    reset_mode_flags();
  }

  // Runs the polling loop while the script plays the user.
  window_choice poll_with(user_script& script)
  {
    script.start();
    const window_choice choice = poll_main_window(*ui_, base_name_);
    EXPECT_FALSE(script.timed_out()) << "the window did not react to the user in time";
    EXPECT_TRUE(script.finished());
    return choice;
  }

  user_script script() { return user_script(*ui_); }

  std::unique_ptr<wintovk_interface> ui_;
  std::string base_name_;
  const wintovk_file_chooser program_chooser_ = wintovk_choose_file;
};

TEST_F(MainWindow, OpensTitledModalWithTheVersion)
{
  EXPECT_TRUE(ui_->window->shown());
  EXPECT_STREQ(ui_->window->label(), "tovk");
  EXPECT_TRUE(ui_->window->modal());
  EXPECT_EQ(ui_->window->w(), 710);
  EXPECT_EQ(ui_->window->h(), 525);
  EXPECT_STREQ(ui_->version_output->value(), "5.5.1");
  EXPECT_STREQ(ui_->path_output->value(), "");
  EXPECT_EQ(ui_->window->user_data(), ui_.get());

  user_script user = script();
  user.click_on("Quit");
  EXPECT_EQ(poll_with(user), window_choice::quit);
  EXPECT_EQ(flag_state(), std::vector<int>(20, 0));
}

TEST_F(MainWindow, CompileBeforeLoadSaysFileNotSelectedAndGoesOn)
{
  user_script user = script();
  user.click_on("Compile && Quit").close_message();
  user.then([this] { return ui_->window->shown(); });  // still polling, window up
  user.click_on("Quit");
  EXPECT_EQ(poll_with(user), window_choice::quit);
  EXPECT_EQ(user.messages(), std::vector<std::string>{"\nFILE NOT SELECTED!\n"});
  EXPECT_EQ(flag_state(), std::vector<int>(20, 0));
  EXPECT_TRUE(chooser_calls.empty());
}

TEST_F(MainWindow, ClosingByTheFrameActsAsQuit)
{
  user_script user = script();
  user.click_on("blif").close_by_frame();
  EXPECT_EQ(poll_with(user), window_choice::quit);
  EXPECT_FALSE(ui_->window->shown());
  EXPECT_EQ(flag_state(), std::vector<int>(20, 0));
}

// The labels are those of the window; the option words those of the command
// line.  Each box alone must give the flag state of its word alone.
TEST_F(MainWindow, EveryCheckBoxSetsTheFlagsOfItsOptionWord)
{
  // The target boxes are those of the target table (every target but the
  // internal dump has one); then the other options.
  std::vector<std::pair<const char*, const char*>> boxes;
  for (const target_row& row : standard_targets())
    if (row.box.label) boxes.push_back({row.box.label, row.word});
  EXPECT_EQ(boxes.size(), standard_targets().size - 1);
  boxes.insert(boxes.end(), {
      {"rx5 simulator", "-simul"},
      {"better optimisation", "-O2"},
      {"no BDD variables reorder", "-noarrange"},
      {"explain compilation", "-explain"},
      {"step by step", "-step"},
      {"equational", "-equational"},
  });
  std::vector<std::string> all_words;
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.first);
    TearDown();
    SetUp();
    chooser_answers = {"x.gt"};
    user_script user = script();
    user.click_on("Load").click_on(box.first).click_on("Compile && Quit");
    EXPECT_EQ(poll_with(user), window_choice::compile);
    const std::vector<int> from_window = flag_state();
    EXPECT_EQ(from_window, flags_of_option_words({box.second}));
    all_words.push_back(box.second);
  }

  // All boxes at once.
  TearDown();
  SetUp();
  chooser_answers = {"x.gt"};
  user_script user = script();
  user.click_on("Load");
  for (const auto& box : boxes) user.click_on(box.first);
  user.click_on("Compile && Quit");
  EXPECT_EQ(poll_with(user), window_choice::compile);
  const std::vector<int> from_window = flag_state();
  EXPECT_EQ(from_window, flags_of_option_words(all_words));
}

TEST_F(MainWindow, BoxesAreReadOnceWhenCompileIsAccepted)
{
  chooser_answers = {"x.gt"};
  user_script user = script();
  // Ticked and unticked again; ticked before a refused compile, unticked after.
  user.click_on("blif").click_on("blif").click_on("c");
  user.click_on("sc").click_on("Compile && Quit").close_message().click_on("sc");
  user.click_on("Load").click_on("Compile && Quit");
  EXPECT_EQ(poll_with(user), window_choice::compile);
  EXPECT_EQ(user.messages(), std::vector<std::string>{"\nFILE NOT SELECTED!\n"});
  const std::vector<int> from_window = flag_state();
  EXPECT_EQ(from_window, flags_of_option_words({"-c"}));
  // The boxes keep the states the user gave them.
  EXPECT_EQ(ui_->target_check("-c")->value(), 1);
  EXPECT_EQ(ui_->target_check("-blif")->value(), 0);
  EXPECT_EQ(ui_->target_check("-sc")->value(), 0);
}

TEST_F(MainWindow, LoadTakesTheBaseNameOfTheChosenPath)
{
  struct load_case {
    const char* chosen;
    const char* base_name;
    std::vector<std::string> messages;
  };
  const load_case cases[] = {
      {"x.gt", "x", {}},
      {"/charts/drill.gt", "/charts/drill", {}},
      {"dir/x.gt.old", "dir/x", {}},
      {"a%sb%d.gt", "a%sb%d", {}},  // shown and kept verbatim
      // A folder whose name holds ".gt" is not cut: the file name is.
      {"/d/a.gtfiles/chart.gt", "/d/a.gtfiles/chart", {}},
      // No ".gt" in the file name: a warning, and the whole path stays chosen.
      {"/d/a.gtfiles/chart", "/d/a.gtfiles/chart", {"ERROR IN LOADING FILE:\n/d/a.gtfiles/chart\n"}},
      {"notes%s.txt", "notes%s.txt", {"ERROR IN LOADING FILE:\nnotes%s.txt\n"}},
  };
  for (const load_case& c : cases) {
    SCOPED_TRACE(c.chosen);
    TearDown();
    SetUp();
    chooser_answers = {c.chosen};
    user_script user = script();
    user.click_on("Load");
    if (!c.messages.empty()) user.close_message();
    user.click_on("Compile && Quit");
    EXPECT_EQ(poll_with(user), window_choice::compile);
    EXPECT_EQ(base_name_, c.base_name);
    EXPECT_STREQ(ui_->path_output->value(), c.chosen);
    EXPECT_EQ(user.messages(), c.messages);
    ASSERT_EQ(chooser_calls.size(), 1u);
    EXPECT_EQ(chooser_calls[0].title, "grafcet selection");
    EXPECT_EQ(chooser_calls[0].directory, "");
    EXPECT_EQ(chooser_calls[0].pattern, "*.gt");
    EXPECT_EQ(chooser_calls[0].file_name, "");
  }
}

TEST_F(MainWindow, CancelledLoadKeepsTheEarlierChoice)
{
  chooser_answers = {nullptr, "first.gt", nullptr};
  user_script user = script();
  user.click_on("Load").close_message();  // nothing chosen yet
  user.click_on("Load");                  // first.gt
  user.click_on("Load").close_message();  // cancelled: first.gt stays
  user.click_on("Compile && Quit");
  EXPECT_EQ(poll_with(user), window_choice::compile);
  EXPECT_EQ(base_name_, "first");
  EXPECT_STREQ(ui_->path_output->value(), "first.gt");
  EXPECT_EQ(user.messages(),
            (std::vector<std::string>{"\nFILE NOT FOUND!\n", "\nFILE NOT FOUND!\n"}));
  EXPECT_EQ(chooser_calls.size(), 3u);
}

// The forms layer's own chooser: after a cancelled choice, the next "Load"
// opens it again on the current folder, where the charts are listed; once a
// chart has been chosen, on that chart's folder, cancelled choices or not.
TEST_F(MainWindow, LoadAfterACancelOpensOnTheFolderOfTheCharts)
{
  wintovk_choose_file = program_chooser_;
  scratch_dir dir;
  dir.write("first.gt", "");
  dir.write("second.gt", "");
  dir.write("notes.txt", "");
  dir.make_dir("more");
  dir.write("more/third.gt", "");
  char* here = getcwd(nullptr, 0);
  const std::string saved_dir = here;
  std::free(here);
  ASSERT_EQ(chdir(dir.work().c_str()), 0);

  // The chooser's window when it is up, null otherwise.
  auto chooser = [this]() -> Fl_Window* {
    Fl_Window* w = message_window(ui_->window);
    return w != nullptr && widget_in<Fl_File_Browser>(w) != nullptr ? w : nullptr;
  };
  // Waits for the chooser, keeps the names it lists (in name order), then
  // types `typed` and presses "OK", or presses "Cancel" when nothing is to
  // be typed.
  std::vector<std::vector<std::string>> listed;
  auto in_chooser = [&](std::string typed) {
    return [&, typed, pressed = false]() mutable {
      Fl_Window* w = chooser();
      if (pressed) return w == nullptr;
      if (w == nullptr) return false;
      Fl_File_Browser* files = widget_in<Fl_File_Browser>(w);
      if (files->size() == 0) return false;  // still being filled
      std::vector<std::string> names;
      for (int i = 1; i <= files->size(); ++i) names.push_back(files->text(i));
      std::sort(names.begin(), names.end());
      listed.push_back(names);
      // As the user's typing would: the chooser's window carries the
      // chooser as the data of its callback.
      if (!typed.empty()) static_cast<Fl_File_Chooser*>(w->user_data())->value(typed.c_str());
      Fl_Button* button = widget_in<Fl_Button>(w, typed.empty() ? "Cancel" : "OK");
      if (button == nullptr) {
        ADD_FAILURE() << "no such button in the chooser";
        w->hide();
      } else {
        click(button);
      }
      pressed = true;
      return false;
    };
  };
  user_script user = script();
  user.click_on("Load").then(in_chooser("")).close_message();
  user.click_on("Load").then(in_chooser("")).close_message();
  user.click_on("Load").then(in_chooser(dir.file("more/third.gt")));
  user.click_on("Load").then(in_chooser("")).close_message();
  user.click_on("Load").then(in_chooser("")).close_message();
  user.click_on("Quit");
  const window_choice choice = poll_with(user);
  EXPECT_EQ(chdir(saved_dir.c_str()), 0);
  EXPECT_EQ(choice, window_choice::quit);
  const std::vector<std::string> here_listed = {"../", "first.gt", "more/", "second.gt"};
  const std::vector<std::string> more_listed = {"../", "third.gt"};
  EXPECT_EQ(listed, (std::vector<std::vector<std::string>>{here_listed, here_listed, here_listed,
                                                           more_listed, more_listed}));
  EXPECT_EQ(user.messages(), std::vector<std::string>(4, "\nFILE NOT FOUND!\n"));
  EXPECT_EQ(base_name_, dir.file("more/third"));
}

// The loop sleeps in Fl::wait between events: half a second of an idle
// window costs next to no processor time (a spinning loop would burn it all).
TEST_F(MainWindow, IdleWindowUsesNoProcessor)
{
  auto cpu_seconds = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  };
  using clock = std::chrono::steady_clock;
  clock::time_point started;
  double cpu_at_start = 0;
  double cpu_used = -1;

  user_script user = script();
  user.then([&] {
    started = clock::now();
    cpu_at_start = cpu_seconds();
    return true;
  });
  user.then([&] {
    if (clock::now() - started < std::chrono::milliseconds(500)) return false;
    cpu_used = cpu_seconds() - cpu_at_start;
    return true;
  });
  user.click_on("Quit");
  EXPECT_EQ(poll_with(user), window_choice::quit);
  EXPECT_GE(cpu_used, 0);
  EXPECT_LT(cpu_used, 0.15);
}

// ---------------------------------------------------------------------------
// "Compile && Quit" then the run, as main goes on after the window.

// A chart of two steps that go back and forth on the input "go".
const std::string two_step_chart =
    "Name: W\n"
    "Input: \"go\" : bool EndInput:\n"
    "Output: \"lamp\" : bool EndOutput:\n"
    "Step:\n"
    "  IS: 1 10 10\n"
    "  NS: 2 10 40 Action: 0 \"N\" : \"1\" EndAction:\n"
    "EndStep:\n"
    "Transition:\n"
    "  1 10 25 FR: (0) TO: (1) : \"go\",\n"
    "  2 10 55 FR: (1) TO: (0) : \"not go\"\n"
    "EndTransition:\n"
    "Link: EndLinkTable:\n"
    "Assertion: EndAssertion:\n";

// The tail of main after an accepted "Compile && Quit".  Every run keeps its
// objects until the process ends, as main's run does: the list of runs is
// never destroyed, so nothing of a run is released at exit.
int compile_as_main_does(const std::string& base_name)
{
  static std::vector<tovk_run*>* const runs = new std::vector<tovk_run*>;
  runs->push_back(new tovk_run);
  tovk_run& run = *runs->back();
  run.files = make_run_files(base_name);
  settle_optimisation_flags();
  return run_compilation(run);
}

// The window over a chart of its own, which the next "Load" chooses.
class MainWindowRun : public MainWindow {
 protected:
  void SetUp() override
  {
    MainWindow::SetUp();
    if (IsSkipped()) return;
    dir_.write("w.gt", two_step_chart);
    chart_path_ = dir_.work() + "/w.gt";
    chooser_answers = {chart_path_.c_str()};
  }

  // The run after "Compile && Quit": its status, and then the message boxes
  // that the user has closed, the window still up, the files and the .log.
  int compile_and_finish(user_script& user)
  {
    const int status = compile_as_main_does(base_name_);
    while (!user.finished() && !user.timed_out()) Fl::wait(0.05);  // a box's last step
    EXPECT_FALSE(user.timed_out());
    EXPECT_TRUE(ui_->window->shown());
    EXPECT_EQ(base_name_, dir_.work() + "/w");
    EXPECT_EQ(dir_.entries(), (std::set<std::string>{"w.gt", "w.log"}));
    log_ = dir_.read("w.log");
    EXPECT_TRUE(ends_with(log_, " secondes\n")) << log_;
    EXPECT_NE(log_.find("\nCPU computing time: "), std::string::npos) << log_;
    return status;
  }

  scratch_dir dir_;
  std::string chart_path_;
  std::string log_;
};

TEST_F(MainWindowRun, LoadedChartCompilesWithTheTickedOptions)
{
  user_script user = script();
  user.click_on("Load").click_on("rx5 simulator").click_on("explain compilation");
  user.click_on("Compile && Quit");
  ASSERT_EQ(poll_with(user), window_choice::compile);

  EXPECT_EQ(compile_and_finish(user), 0);
  // "rx5 simulator" writes no file of its own and counts as an output: no warning.
  EXPECT_EQ(user.messages(), std::vector<std::string>{});
  const std::string::size_type dump = log_.find("  NOM MODULE : W\n");
  ASSERT_NE(dump, std::string::npos) << log_;
  EXPECT_GT(dump, 0u) << "no grammar trace before the dump under \"explain compilation\"";
  EXPECT_NE(log_.find("EXPORTED_ZX1"), std::string::npos) << log_;
}

// The "equational" box compiles the loaded chart through its equations.
TEST_F(MainWindowRun, EquationalBoxCompilesThroughTheEquations)
{
  user_script user = script();
  user.click_on("Load").click_on("equational").click_on("explain compilation");
  user.click_on("rx5 simulator").click_on("Compile && Quit");
  ASSERT_EQ(poll_with(user), window_choice::compile);

  EXPECT_EQ(compile_and_finish(user), 0);
  EXPECT_EQ(user.messages(), std::vector<std::string>{});
  const std::string::size_type compilation = log_.find("\nEFFECTIVE COMPILATION:\n");
  ASSERT_NE(compilation, std::string::npos) << log_;
  EXPECT_NE(log_.find("\nIMPLICITE BOOLEAN AUTOMATON:\n\nstate X1:X1next:1, X2:X2next:0;\n",
                      compilation),
            std::string::npos)
      << log_;
  EXPECT_NE(log_.find("EXPORTED_ZX1 = ZX1;\n"), std::string::npos) << log_;
}

TEST_F(MainWindowRun, NoBoxTickedCompilesWithTheNoOutputWarning)
{
  user_script user = script();
  user.click_on("Load").click_on("Compile && Quit").close_message();
  user.start();
  ASSERT_EQ(poll_main_window(*ui_, base_name_), window_choice::compile);

  // The warning box comes up during the run, over the window.
  EXPECT_EQ(compile_and_finish(user), 0);
  EXPECT_EQ(user.messages(),
            std::vector<std::string>{"Warning: no outputs required : only generation of .log file ..."});
  EXPECT_EQ(log_.rfind("  NOM MODULE : W\n", 0), 0u) << log_;
}

}  // namespace
