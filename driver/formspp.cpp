#include "driver/formspp.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

#include <cstdlib>
#include <iostream>

bool message_box_available()
{
  // FLTK's own fl_open_display() ends the process when no display can be
  // opened, before the caller could go on; Xlib only answers null.
  static const bool available = [] {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    fl_open_display(display);
    return true;
  }();
  return available;
}

// Writes the text and its line ends to the error stream and shows the box.
static void report_message(const std::string& text, int line_ends)
{
  std::cerr << text;
  for (int i = 0; i < line_ends; ++i) std::cerr << '\n';
  std::cerr.flush();

  if (!message_box_available()) return;
  // The text is an argument of the format, never the format itself.
  fl_message("%s", text.c_str());
}

void fl_show_Smessages(const std::string& text, int line_ends)
{
  report_message(text, line_ends);
}

void fatal_input_error(const std::string& text, int line_ends)
{
  report_message(text, line_ends);
  std::exit(1);
}
