// The panel that shows the outputs of a simulation: the output names, a
// page at a time, with a coloured indicator beside each: blue for 1, yellow
// for 0, red for any other value (an output not yet evaluated is red).
// "+" and "-" page forward and back, through their own callbacks, whenever
// FLTK processes events.
//
//     OFD_simulator_output panel(245, "Outputs");   // 10 rows a page
//     panel.add("lamp"); panel.add("motor");
//     int values[2] = {1, 0};
//     panel.eval(values);
#ifndef TOVK_FORMS_OFD_SIMULATOR_OUTPUT_H
#define TOVK_FORMS_OFD_SIMULATOR_OUTPUT_H

#include <string>
#include <vector>

class Fl_Box;
class Fl_Browser;
class Fl_Button;
class Fl_Widget;
class Fl_Window;

class OFD_simulator_output {
 public:
  // The most indicator rows a page can have.
  static constexpr int max_rows = 32768;

  // The panel in a window of its own, 240 wide and h high, titled `title`
  // (copied), shown modal under the mouse pointer.  A page has (h - 85) / 16
  // rows, at least 1 and at most max_rows.
  OFD_simulator_output(int h, const char* title);
  // The same panel built into the group that the caller has open for
  // building in `w`, shifted right by dx, with `title` as a text above the
  // list; nothing is shown.
  OFD_simulator_output(Fl_Window* w, int dx, int h, const char* title);
  // Hides the window (the caller's, for a panel built into it); the panel's
  // own window is deleted.
  ~OFD_simulator_output();
  OFD_simulator_output(const OFD_simulator_output&) = delete;
  OFD_simulator_output& operator=(const OFD_simulator_output&) = delete;

  // A new output, not yet evaluated; the panel moves forward by one page at
  // most, toward the page that holds it.
  void add(const std::string& name);
  // The new values v[0] .. v[count - 1]; the indicators on show are coloured.
  void eval(int* v);
  // Nothing: the buttons act through their callbacks.
  void check() {}
  void next_page();
  void previous_page();
  Fl_Button* my_plus_button() { return plus_button; }
  Fl_Button* my_moins_button() { return moins_button; }
  // Colours the indicator of one row of the current page, which must hold
  // an output.
  void internal_colorise(int row);

  Fl_Window* window;
  int x_offset;
  std::vector<std::string> names;
  int count = 0;
  int page = 0;
  int rows;
  std::vector<Fl_Box*> boxes;
  Fl_Browser* browser;
  Fl_Button* plus_button;
  Fl_Button* moins_button;
  std::vector<int> values;

 private:
  void build(int h, bool own_window);
  void hide_indicators();
  void refill();
  bool own_window_;
  std::string title_;
};

void OFD_simulator_output_callback_plus(Fl_Widget*, void* data);
void OFD_simulator_output_callback_moins(Fl_Widget*, void* data);

#endif
