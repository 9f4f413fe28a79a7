/*
 * Wraps FLTK widget and dialog calls so that callers pass std::string, each function handing
 * c_str() to FLTK. Dialog functions first ask message_box_available and give their cancelled
 * answer when it says no. The caller's text goes in as the argument of a "%s" format. The numeric
 * dialogs go through fl_show_Sinput: the start value is printed into the dialog and the answer is
 * parsed back with the same format.
 */
#include "forms/forms_text.h"

#include "driver/formspp.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/forms.H>

#include <cstdio>

void fl_set_Sinput(Fl_Widget* w, const std::string& s)
{
  static_cast<Fl_Input_*>(w)->value(s.c_str());
}

Fl_Widget* fl_add_Stext(Fl_Boxtype b, int x, int y, int w, int h, const std::string& s)
{
  Fl_FormsText* text = new Fl_FormsText(b, x, y, w, h);
  text->copy_label(s.c_str());
  text->align(FL_ALIGN_LEFT);
  return text;
}

void fl_add_browser_Sline(Fl_Widget* b, const std::string& s)
{
  static_cast<Fl_Browser*>(b)->add(s.c_str());
}

void fl_replace_browser_Sline(Fl_Widget* b, int n, const std::string& s)
{
  static_cast<Fl_Browser*>(b)->text(n, s.c_str());
}

void fl_drw_String(unsigned align, int x, int y, int w, int h, unsigned colour, int size, int font,
                   const std::string& s)
{
  fl_font(font, size);
  fl_color(colour);
  // The final 1 lets fl_draw read '@' symbols in the text; no image is drawn.
  fl_draw(s.c_str(), x, y, w, h, static_cast<Fl_Align>(align), nullptr, 1);
}

std::string fl_show_Sinput(const std::string& prompt, const std::string& initial)
{
  if (!message_box_available()) return "";
  const char* answer = fl_input("%s", initial.c_str(), prompt.c_str());
  return answer == nullptr ? "" : answer;
}

namespace {

// The number of an input dialog, written and read back with `format`.
template <class T>
T show_number(const char* prompt, T v, const char* format)
{
  char initial[64];
  std::snprintf(initial, sizeof initial, format, v);
  const std::string answer = fl_show_Sinput(prompt == nullptr ? "" : prompt, initial);
  T read = v;
  // sscanf reads only a leading number: with "%d", "7 pages" gives 7, while "pages" gives no
  // conversion, so v comes back.
  if (answer.empty() || std::sscanf(answer.c_str(), format, &read) != 1) return v;
  return read;
}

}  // namespace

double fl_show_double(const char* prompt, double v) { return show_number(prompt, v, "%lf"); }

double fl_show_double(const std::string& prompt, double v)
{
  return fl_show_double(prompt.c_str(), v);
}

int fl_show_int(const char* prompt, int v) { return show_number(prompt, v, "%d"); }

void fl_set_object_Slabel(Fl_Widget* w, const std::string& s, int n)
{
  const bool cut = n >= 0 && static_cast<std::string::size_type>(n) < s.size();
  w->copy_label((cut ? s.substr(0, static_cast<std::string::size_type>(n)) : s).c_str());
}

int fl_show_Squestion(const std::string& s, int)
{
  if (!message_box_available()) return 0;
  // fl_choice answers with the index of the button pressed: 0 for fl_no and 1 for fl_yes; closing
  // the dialog also gives 0.
  return fl_choice("%s", fl_no, fl_yes, nullptr, s.c_str()) == 1 ? 1 : 0;
}

void fl_show_Salert(const std::string& s)
{
  if (!message_box_available()) return;
  fl_alert("%s", s.c_str());
}

std::string browser_verbatim(const std::string& line)
{
  // "@b" becomes "@.@b", which the browser shows as the two characters.
  return !line.empty() && line[0] == '@' ? "@." + line : line;
}

Fl_Widget* wait_for_queued_widget(Fl_Window* window)
{
  for (;;) {
    // The queue is read before the window is checked, so a widget queued just before the window
    // closed is still returned.
    if (Fl_Widget* widget = Fl::readqueue()) return widget;
    if (window == nullptr || !window->shown()) return window;
    Fl::wait();
  }
}
