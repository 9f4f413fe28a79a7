// The main window of tovk, shown when the command is started without an
// argument: the user loads a chart, ticks targets and options, and presses
// "Compile && Quit" (or "Quit").
//
// No widget has a callback of its own: every widget keeps FLTK's default
// callback, which puts it in FLTK's read queue, and the polling loop takes
// the pressed buttons out of that queue.  The check boxes are read once, when
// "Compile && Quit" is accepted, and set the same mode flags as the option
// words of the command line.
//
//     std::string base_name;
//     if (run_main_window(base_name) == window_choice::quit) return 0;
//     // base_name and the mode flags are set: run the compilation
#ifndef TOVK_DRIVER_WINTOVK_INTERFACE_H
#define TOVK_DRIVER_WINTOVK_INTERFACE_H

#include <string>
#include <vector>

class Fl_Button;
class Fl_Check_Button;
class Fl_Double_Window;
class Fl_Output;

// The window and its widgets.  The widgets belong to the window; nothing is
// deleted by this class (the window lives until the process ends).  The
// window's user data points back to the object.
class wintovk_interface {
 public:
  // Builds the window and every widget, without showing them.
  wintovk_interface();

  // The check box of the target whose option word is `word` ("-c"); null
  // for a target without check box.
  Fl_Check_Button* target_check(const std::string& word) const;

  Fl_Double_Window* window;
  // One entry per row of the target table, in its order: the row's check
  // box in the "Target" column, or null.
  std::vector<Fl_Check_Button*> target_checks;
  Fl_Check_Button* simulator_check;
  Fl_Check_Button* optimisation_check;
  Fl_Check_Button* noarrange_check;
  Fl_Check_Button* explain_check;
  Fl_Button* load_button;
  Fl_Button* compile_button;
  Fl_Check_Button* step_check;
  Fl_Output* path_output;
  Fl_Output* version_output;
  Fl_Button* quit_button;
  Fl_Check_Button* equational_check;
};

// The file chooser of the "Load" button: given a title, a starting
// directory, a file-name pattern and a proposed file name, it returns the
// chosen path, or null when the user cancels.  The program uses the forms
// layer's chooser (which remembers the directory and the file name of the
// previous choice); tests put a chooser of their own here.
using wintovk_file_chooser = const char* (*)(const char* title, const char* directory,
                                             const char* pattern, const char* file_name);
extern wintovk_file_chooser wintovk_choose_file;

// How the user left the polling loop.
enum class window_choice {
  quit,     // "Quit", or the window closed by its frame
  compile,  // "Compile && Quit" with a chart chosen
};

// Shows the window through the forms layer: the program version in the
// version field, the title "tovk", centred under the mouse pointer, modal.
// A display must be open.
void show_main_window(wintovk_interface& ui);

// Waits for the user and handles the three buttons until "Quit", the
// window's close box, or an accepted "Compile && Quit".  `base_name` is the
// chart chosen so far (empty: none).  On window_choice::compile the mode
// flags of the ticked boxes are set; the window stays on the screen.
window_choice poll_main_window(wintovk_interface& ui, std::string& base_name);

// The windowed edition of the command, from building the window to the end
// of polling: sets `base_name` to the empty text first.  Without a display
// it ends the process with a message and status 1.
window_choice run_main_window(std::string& base_name);

#endif
