// The panel through which a user drives the inputs of a step-by-step
// simulation.  Each input is an item of two check lists: "Signal" (present
// at the next step) and "Sticky" (stays present after that step).  "GO"
// runs one step, "INIT" goes back to the start, "QUIT" ends.
//
//     OFD_simulator_input panel(300);
//     panel.add("start"); panel.add("stop");
//     int init = 0, quit = 0, values[2];
//     for (;;) {
//       panel.check(&init, &quit, values);
//       if (quit) break;
//       ...  // init: restart; else one step with values
//     }
#ifndef TOVK_FORMS_OFD_SIMULATOR_INPUT_H
#define TOVK_FORMS_OFD_SIMULATOR_INPUT_H

#include <list>
#include <string>

class Fl_Button;
class Fl_Check_Browser;
class Fl_Window;

class OFD_simulator_input {
 public:
  // The panel in a window of its own, 400 wide and h high, titled "Inputs
  // Pannel", shown modal under the mouse pointer.
  explicit OFD_simulator_input(int h);
  // The same widgets, shifted right by dx, built into the group that the
  // caller has open for building in `w`; nothing is shown.
  OFD_simulator_input(Fl_Window* w, int dx, int h);
  // Hides the window (the caller's, for a panel built into it); the panel's
  // own window is deleted.
  ~OFD_simulator_input();
  OFD_simulator_input(const OFD_simulator_input&) = delete;
  OFD_simulator_input& operator=(const OFD_simulator_input&) = delete;

  // A new input, unticked in both lists.
  void add(const std::string& name);
  // Waits for "GO", "INIT" or "QUIT" (closing the window by its frame is
  // "QUIT"):
  //  - "QUIT": *quit = 1;
  //  - "INIT": every Signal item unticked, *init = 1, *quit = 0;
  //  - "GO": values[i] = 1 for each ticked Signal item, else 0; Signal items
  //    whose Sticky item is not ticked are unticked; *init = *quit = 0.
  // `values` has room for one int per input.
  void check(int* init, int* quit, int* values);

  Fl_Window* window;
  Fl_Button* quit_button;
  Fl_Button* go_button;
  Fl_Button* init_button;
  Fl_Check_Browser* signal_browser;
  Fl_Check_Browser* sticky_browser;
  std::list<std::string> names;

 private:
  void build(int dx, int h);
  bool own_window_ = false;
};

#endif
