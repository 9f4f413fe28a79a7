#include "forms/OFD_wait_form.h"

#include "driver/formspp.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <FL/forms.H>

OFD_wait_form::OFD_wait_form(const std::string& text)
{
  if (!message_box_available()) return;
  window = new Fl_Window(600, 60);
  window->box(FL_NO_BOX);
  new Fl_Box(FL_UP_BOX, 0, 0, 600, 60, "");
  message_text = new Fl_FormsText(FL_NO_BOX, 10, 10, 580, 40);
  message_text->copy_label(text.c_str());
  message_text->align(FL_ALIGN_INSIDE);  // centred inside the widget
  message_text->labelsize(FL_NORMAL_SIZE);
  // Closed by end(): the forms layer's fl_end_form would turn every y upside
  // down (the old Forms library counted from the bottom), and the layout is
  // given from the top.
  window->end();
  fl_show_form(window, FL_PLACE_MOUSE, FL_TRANSIENT, "travail en cours ...");
  Fl::check();
}

OFD_wait_form::~OFD_wait_form()
{
  delete window;  // hides it and deletes its widgets
}
