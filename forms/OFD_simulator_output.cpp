/*
 * Shows simulation outputs a page of rows at a time: a browser lists the names of the current
 * page, and a column of small boxes beside it shows each value as a colour. add grows names and
 * values together and keeps count as their size; page and rows pick the slice on show. Each page
 * change hides all indicators, clears the browser and refills it. eval stores new values and
 * recolours only the visible indicators, while the + and - buttons reach next_page and
 * previous_page through free callbacks given the panel as user data.
 */
#include "forms/OFD_simulator_output.h"

#include "forms/forms_text.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/forms.H>

#include <algorithm>

namespace {

const Fl_Color blue = 216;
const Fl_Color yellow = 95;
const Fl_Color red = 88;

int rows_for_height(int h)
{
  // Each row takes 16 pixels once 85 are set aside for the title, list margins and buttons: h =
  // 245 gives (245 - 85) / 16 = 10 rows.
  return std::min(OFD_simulator_output::max_rows, std::max(1, (h - 85) / 16));
}

Fl_Button* page_button(int x, int y, const char* label, Fl_Callback* callback, void* panel)
{
  Fl_Button* button = fl_add_button(FL_NORMAL_BUTTON, x, y, 20, 20, label);
  button->labelfont(FL_TIMES);
  button->labelsize(12);
  button->callback(callback, panel);
  return button;
}

}  // namespace

OFD_simulator_output::OFD_simulator_output(int h, const char* title)
    : x_offset(0), rows(rows_for_height(h)), own_window_(true), title_(title ? title : "")
{
  window = new Fl_Window(240, h);
  window->box(FL_NO_BOX);
  new Fl_Box(FL_FLAT_BOX, 0, 0, 240, h, "");
  build(h, true);
  // Closed by end(): the forms layer's fl_end_form would turn every y upside
  // down (the old Forms library counted from the bottom), and the layout is
  // given from the top.
  window->end();
  fl_show_form(window, FL_PLACE_MOUSE, FL_TRANSIENT, title_.c_str());
}

OFD_simulator_output::OFD_simulator_output(Fl_Window* w, int dx, int h, const char* title)
    : window(w), x_offset(dx), rows(rows_for_height(h)), own_window_(false),
      title_(title ? title : "")
{
  fl_add_Stext(FL_NO_BOX, dx + 80, 10, 40, 20, title_);
  build(h, false);
}

void OFD_simulator_output::build(int h, bool own_window)
{
  const int dx = x_offset;
  // In its own window the buttons sit at x 70 and 30, where x_offset is 0 anyway; built into a
  // caller's window they follow dx.
  plus_button = page_button(own_window ? 70 : dx + 150, h - 30, "+",
                            OFD_simulator_output_callback_plus, this);
  moins_button = page_button(own_window ? 30 : dx + 70, h - 30, "-",
                             OFD_simulator_output_callback_moins, this);
  browser = new Fl_Browser(dx + 20, 30, 198, h - 68);
  boxes.reserve(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    // Row i's indicator sits at y 34 + 16 i, beside the browser's i-th line, and stays hidden
    // until refill shows it for an existing output.
    Fl_Box* box = new Fl_Box(FL_FLAT_BOX, dx + 7, 34 + 16 * i, 10, 12, "");
    box->labelfont(FL_TIMES);
    box->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    box->hide();
    boxes.push_back(box);
  }
}

OFD_simulator_output::~OFD_simulator_output()
{
  if (own_window_)
    delete window;
  else if (window != nullptr)
    window->hide();
}

void OFD_simulator_output::hide_indicators()
{
  for (Fl_Box* box : boxes) box->hide();
}

void OFD_simulator_output::refill()
{
  for (int i = 0; i < rows; ++i) {
    // k is the output's overall index: with 10 rows, row 3 of page 2 is output 23. The loop stops
    // at the last output on a short page.
    const int k = rows * page + i;
    if (k >= count) break;
    browser->add(browser_verbatim(names[static_cast<std::size_t>(k)]).c_str());
    internal_colorise(i);
    boxes[static_cast<std::size_t>(i)]->show();
  }
}

void OFD_simulator_output::add(const std::string& name)
{
  names.push_back(name);
  values.push_back(2);  // not evaluated yet
  ++count;
  // target is the page of the new output, but page advances at most one step. With 10 rows, adding
  // the 11th output gives target 1 and moves page 0 to 1.
  const int target = (count - 1) / rows;
  hide_indicators();
  if (page < target) ++page;
  browser->clear();
  refill();
}

void OFD_simulator_output::next_page()
{
  const int last = count > 0 ? (count - 1) / rows : 0;
  hide_indicators();
  browser->clear();
  if (page < last) ++page;
  refill();
}

void OFD_simulator_output::previous_page()
{
  hide_indicators();
  if (page > 0) --page;
  browser->clear();
  refill();
}

void OFD_simulator_output::eval(int* v)
{
  for (int k = 0; k < count; ++k) values[static_cast<std::size_t>(k)] = v[k];
  for (int i = 0; i < rows; ++i)
    if (boxes[static_cast<std::size_t>(i)]->visible_r()) internal_colorise(i);
}

void OFD_simulator_output::internal_colorise(int row)
{
  const int k = rows * page + row;
  if (row < 0 || row >= rows || k >= count) return;
  const int value = values[static_cast<std::size_t>(k)];
  const Fl_Color colour = value == 1 ? blue : value == 0 ? yellow : red;
  Fl_Box* box = boxes[static_cast<std::size_t>(row)];
  // An unchanged colour skips the redraw, so eval redraws only the indicators whose colour
  // changed.
  if (box->color() == colour) return;
  box->color(colour);
  box->selection_color(FL_BLACK);
  box->redraw();
}

void OFD_simulator_output_callback_plus(Fl_Widget*, void* data)
{
  static_cast<OFD_simulator_output*>(data)->next_page();
}

void OFD_simulator_output_callback_moins(Fl_Widget*, void* data)
{
  static_cast<OFD_simulator_output*>(data)->previous_page();
}
