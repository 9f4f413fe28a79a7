// A small modal window that shows one line of text, such as a notice that
// work is under way, while the caller works: shown from construction to
// destruction.  The window is drawn once when it is built; it is redrawn
// only when the caller lets FLTK process events.
//
//     {
//       OFD_wait_form wait("compilation ...");
//       long_work();
//     }  // the window has gone
#ifndef TOVK_FORMS_OFD_WAIT_FORM_H
#define TOVK_FORMS_OFD_WAIT_FORM_H

#include <string>

class Fl_Widget;
class Fl_Window;

class OFD_wait_form {
 public:
  // Builds and shows the window, titled "travail en cours ...", the whole
  // text centred in it.  Shows nothing when there is no display.
  explicit OFD_wait_form(const std::string& text);
  // Hides and deletes the window.
  ~OFD_wait_form();
  OFD_wait_form(const OFD_wait_form&) = delete;
  OFD_wait_form& operator=(const OFD_wait_form&) = delete;

  Fl_Window* window = nullptr;
  Fl_Widget* message_text = nullptr;
};

#endif
