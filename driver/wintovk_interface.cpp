#include "driver/wintovk_interface.h"

#include "driver/formspp.h"
#include "driver/tovk_options.h"
#include "driver/tovk_targets.h"
#include "utils/mode_flags.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Output.H>
#include <FL/forms.H>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// A check box of the window: raised box, sunken check mark, small label.
Fl_Check_Button* check_box(int x, int y, int w, int h, const char* label)
{
  Fl_Check_Button* box = new Fl_Check_Button(x, y, w, h, label);
  box->box(FL_UP_BOX);
  box->down_box(FL_DOWN_BOX);
  box->labelsize(12);
  return box;
}

// The bold title of a group of check boxes.
void heading(int x, int y, int w, int h, const char* label)
{
  Fl_Box* box = new Fl_Box(x, y, w, h, label);
  box->labelfont(FL_HELVETICA_BOLD);
  box->labelsize(12);
}

// The thin sunken frame drawn around a group of check boxes.
Fl_Box* frame(int x, int y, int w, int h)
{
  return new Fl_Box(FL_THIN_DOWN_FRAME, x, y, w, h, nullptr);
}

Fl_Button* push_button(int x, int y, int w, int h, const char* label)
{
  Fl_Button* button = new Fl_Button(x, y, w, h, label);
  button->labelfont(FL_HELVETICA_BOLD);
  button->labelsize(12);
  return button;
}

const Fl_Color pale_grey = 50;

}  // namespace

wintovk_interface::wintovk_interface()
{
  // The widgets are created in the order in which they stack in the window.
  window = new Fl_Double_Window(710, 525, "wintovk");
  window->labelsize(12);
  window->user_data(this);
  // The "Target" column: one check box per target that has one.
  for (const target_row& row : standard_targets()) {
    const check_box_place& place = row.box;
    Fl_Check_Button* box = nullptr;
    if (place.label != nullptr) {
      box = check_box(place.x, place.y, place.w, 30, place.label);
      if (place.label_size != 0) box->labelsize(place.label_size);
    }
    target_checks.push_back(box);
  }
  frame(15, 85, 150, 425)->labelsize(12);
  heading(25, 90, 125, 20, "Target");
  frame(475, 85, 215, 175);
  heading(485, 95, 195, 20, "Other options");
  simulator_check = check_box(485, 115, 195, 30, "rx5 simulator");
  optimisation_check = check_box(485, 150, 195, 30, "better optimisation");
  noarrange_check = check_box(485, 185, 195, 30, "no BDD variables reorder");
  explain_check = check_box(485, 220, 195, 30, "explain compilation");
  load_button = push_button(15, 40, 145, 35, "Load");
  // A doubled ampersand is how FLTK writes one ampersand in a label.
  compile_button = push_button(520, 280, 120, 35, "Compile && Quit");
  frame(175, 85, 135, 70);
  heading(175, 90, 125, 20, "Behaviour");
  step_check = check_box(185, 115, 115, 30, "step by step");
  path_output = new Fl_Output(174, 40, 516, 40);
  path_output->color(pale_grey);
  path_output->labelsize(12);
  version_output = new Fl_Output(270, 10, 160, 25, "version");
  version_output->box(FL_NO_BOX);
  version_output->color(pale_grey);
  version_output->labelsize(12);
  quit_button = push_button(520, 335, 120, 35, "Quit");
  frame(319, 85, 146, 70);
  heading(323, 90, 137, 20, "Compilation mode");
  equational_check = check_box(329, 115, 126, 30, "equational");
  window->end();
}

Fl_Check_Button* wintovk_interface::target_check(const std::string& word) const
{
  const target_table targets = standard_targets();
  for (std::size_t i = 0; i < targets.size; ++i)
    if (word == targets.rows[i].word) return target_checks[i];
  return nullptr;
}

namespace {

// The folder in which the forms layer's chooser opens when it is given none:
// that of the last path chosen, or else the current folder.  The forms layer
// would keep the folder of the previous choice itself, but after a cancelled
// choice it loses it and opens on the list of mounted file systems.
std::string chooser_folder;

std::string current_folder()
{
  char* here = getcwd(nullptr, 0);
  const std::string folder = here != nullptr ? here : ".";
  std::free(here);
  return folder;
}

const char* forms_file_chooser(const char* title, const char* directory, const char* pattern,
                               const char* file_name)
{
  std::string folder = directory != nullptr ? directory : "";
  if (folder.empty()) folder = chooser_folder.empty() ? current_folder() : chooser_folder;
  const char* chosen = fl_show_file_selector(title, folder.c_str(), pattern, file_name);
  if (chosen != nullptr && *chosen != '\0') {
    const std::string path = chosen;
    const std::string::size_type slash = path.rfind('/');
    chooser_folder = slash == std::string::npos ? current_folder()
                     : slash == 0               ? "/"
                                                : path.substr(0, slash);
  }
  return chosen;
}

}  // namespace

wintovk_file_chooser wintovk_choose_file = forms_file_chooser;

namespace {

// What a ticked check box of the other options sets; the target boxes set
// the flags of their target's option word.
struct check_box_flag {
  Fl_Check_Button* wintovk_interface::*box;
  int* flag;
  int value;
};

const check_box_flag check_box_flags[] = {
    {&wintovk_interface::simulator_check, &simul_mode, 1},
    {&wintovk_interface::optimisation_check, &optimisation_mode, 2},
    {&wintovk_interface::noarrange_check, &noarrange_mode, 1},
    {&wintovk_interface::explain_check, &explain_mode, 1},
    {&wintovk_interface::step_check, &step_mode, 1},
    {&wintovk_interface::equational_check, &equ_mode, 1},
};

// Sets the flags of the ticked boxes; the boxes keep their states.
void set_flags_from_check_boxes(const wintovk_interface& ui)
{
  const target_table targets = standard_targets();
  for (std::size_t i = 0; i < targets.size; ++i) {
    if (ui.target_checks[i] && ui.target_checks[i]->value()) select_target(targets.rows[i]);
  }
  for (const check_box_flag& row : check_box_flags) {
    if ((ui.*row.box)->value()) *row.flag = row.value;
  }
}

// "Load": asks for a chart and takes its base name.  A cancelled choice
// keeps the earlier one.  A path whose file name has no ".gt" extension stays
// chosen whole, after a warning, so the run then reads that path + ".gt".
void load_chart(wintovk_interface& ui, std::string& base_name)
{
  const char* chosen = wintovk_choose_file("grafcet selection", "", "*.gt", "");
  if (chosen == nullptr || *chosen == '\0') {
    fl_show_message("", "FILE NOT FOUND!", "");
    return;
  }
  const std::string path = chosen;  // the chooser's buffer is reused by the next choice
  ui.path_output->value(path.c_str());
  // The same rule as for a chart argument: only the file-name component is
  // cut, so a folder whose name holds ".gt" never redirects the run.
  base_name = base_name_of(path);
  if (base_name == path) fl_show_message("ERROR IN LOADING FILE:", path.c_str(), "");
}

// "Compile && Quit": refused until a chart is chosen; otherwise the ticked
// boxes set their flags and the run may start.
bool compile_accepted(const wintovk_interface& ui, const std::string& base_name)
{
  if (base_name.empty()) {
    fl_show_message("", "FILE NOT SELECTED!", "");
    return false;
  }
  set_flags_from_check_boxes(ui);
  return true;
}

}  // namespace

void show_main_window(wintovk_interface& ui)
{
  // The forms layer gets an empty argument list: no class name, no option.
  static char program_name[] = "tovk";
  static char* arguments[] = {program_name, nullptr};
  int argument_count = 1;
  fl_initialize(&argument_count, arguments, nullptr, nullptr, 0);

  ui.version_output->value(tovk_program_version);
  // Under the mouse pointer, transient (FLTK makes it modal), titled "tovk".
  fl_show_form(ui.window, FL_PLACE_MOUSE, FL_TRANSIENT, "tovk");
}

window_choice poll_main_window(wintovk_interface& ui, std::string& base_name)
{
  for (;;) {
    // A pressed button, a toggled check box and the window itself (when its
    // close box is used: FLTK hides it then) come out of the read queue.
    while (Fl_Widget* object = Fl::readqueue()) {
      if (object == ui.quit_button || object == ui.window) return window_choice::quit;
      if (object == ui.load_button) load_chart(ui, base_name);
      if (object == ui.compile_button && compile_accepted(ui, base_name))
        return window_choice::compile;
    }
    // Nothing is left to wait for once the window has gone.
    if (!ui.window->shown()) return window_choice::quit;
    // Sleeps until the next event: the loop never spins.
    Fl::wait();
  }
}

window_choice run_main_window(std::string& base_name)
{
  if (!message_box_available())
    fatal_input_error("ERROR: no display to show the main window on\n"
                      "    --> give the chart on the command line (tovk -h lists the options)");

  // The window lives until the process ends, as the run's other objects do.
  static wintovk_interface ui;
  base_name.clear();
  show_main_window(ui);
  return poll_main_window(ui, base_name);
}
