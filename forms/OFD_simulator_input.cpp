/*
 * Builds an FLTK panel of two check lists and three buttons, either in a window of its own or
 * inside a caller's window, and turns button presses into step commands. Both constructors share
 * build, which places every widget from the top, offset by dx. add appends each name to names and
 * to both lists, so item i of each list stays the input of index i - 1. check then drains FLTK's
 * read queue, waiting for events, until GO, INIT or QUIT is pressed or the window goes away.
 */
#include "forms/OFD_simulator_input.h"

#include "forms/forms_text.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Browser.H>
#include <FL/Fl_Window.H>
#include <FL/forms.H>

namespace {

Fl_Button* panel_button(int x, int y, const char* label)
{
  Fl_Button* button = fl_add_button(FL_NORMAL_BUTTON, x, y, 60, 20, label);
  button->labelfont(FL_TIMES);
  button->labelsize(12);
  return button;
}

Fl_Check_Browser* check_list(int x, int h)
{
  // The list runs from y 30 to h - 40, which leaves room for the button row at h - 30.
  Fl_Check_Browser* list = new Fl_Check_Browser(x, 30, 180, h - 70);
  list->type(FL_MULTI_BROWSER);
  return list;
}

}  // namespace

OFD_simulator_input::OFD_simulator_input(int h) : own_window_(true)
{
  window = new Fl_Window(400, h);
  window->box(FL_NO_BOX);
  new Fl_Box(FL_FLAT_BOX, 0, 0, 400, h, "");
  build(0, h);
  // Closed by end(): the forms layer's fl_end_form would turn every y upside
  // down (the old Forms library counted from the bottom), and the layout is
  // given from the top.
  window->end();
  fl_show_form(window, FL_PLACE_MOUSE, FL_TRANSIENT, "Inputs Pannel");
}

OFD_simulator_input::OFD_simulator_input(Fl_Window* w, int dx, int h) : window(w)
{
  build(dx, h);
}

void OFD_simulator_input::build(int dx, int h)
{
  fl_add_Stext(FL_NO_BOX, dx + 80, 10, 40, 20, "Signal");
  fl_add_Stext(FL_NO_BOX, dx + 280, 10, 40, 20, "Sticky");
  signal_browser = check_list(dx + 10, h);
  sticky_browser = check_list(dx + 210, h);
  go_button = panel_button(dx + 180, h - 30, "GO");
  init_button = panel_button(dx + 10, h - 30, "INIT");
  quit_button = panel_button(dx + 330, h - 30, "QUIT");
}

OFD_simulator_input::~OFD_simulator_input()
{
  if (own_window_)
    delete window;
  else if (window != nullptr)
    window->hide();
}

void OFD_simulator_input::add(const std::string& name)
{
  names.push_back(name);
  signal_browser->add(name.c_str());
  sticky_browser->add(name.c_str());
}

void OFD_simulator_input::check(int* init, int* quit, int* values)
{
  for (;;) {
    Fl_Widget* pressed = Fl::readqueue();
    // A window coming out of the queue counts as closing it, and so does a window no longer shown.
    const bool closed = pressed != nullptr && pressed == window;
    if (pressed == quit_button || closed || window == nullptr || !window->shown()) {
      *quit = 1;
      return;
    }
    *quit = 0;
    if (pressed == init_button) {
      signal_browser->check_none();
      *init = 1;
      return;
    }
    *init = 0;
    if (pressed == go_button) {
      const int count = static_cast<int>(names.size());
      // Check_Browser items are numbered from 1, so item i feeds values[i - 1]: with two inputs,
      // items 1 and 2 fill values[0] and values[1].
      for (int i = 1; i <= count; ++i) {
        values[i - 1] = signal_browser->checked(i) ? 1 : 0;
        if (!sticky_browser->checked(i)) signal_browser->checked(i, 0);
      }
      return;
    }
    // Nothing pressed yet (or another widget): sleep until the next event.
    if (pressed == nullptr) Fl::wait();
  }
}
