/*
 * Wraps FLTK drawing calls in overloads that take a colour, and computes the integer geometry of
 * break lines and arrow heads apart from any drawing. OFL_vision_sheet keeps a rectangle as its
 * left, top, right and bottom edges. Each of its primitives draws between push_clip and pop_clip,
 * clipped to that rectangle.
 */
#include "forms/drawing.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cmath>

namespace {

const Fl_Color black = 56;

void fill_rect_with_outline(int x, int y, int w, int h, unsigned c)
{
  fl_color(c);
  fl_rectf(x, y, w, h);
  fl_color(black);
  fl_rect(x, y, w, h);
}

bool between(double v, double a, double b) { return (a <= v && v <= b) || (b <= v && v <= a); }

int truncated(double v) { return static_cast<int>(v); }  // toward zero

}  // namespace

void fl_ovalf(int x, int y, int w, int h, unsigned c)
{
  fl_color(c);
  fl_pie(x, y, w, h, 0, 360);
}
void fl_ovalf(int x, int y, int w, int h, int c) { fl_ovalf(x, y, w, h, static_cast<unsigned>(c)); }

void fl_circf(int x, int y, int d, unsigned c) { fl_ovalf(x, y, d, d, c); }
void fl_circf(int x, int y, int d, int c) { fl_ovalf(x, y, d, d, static_cast<unsigned>(c)); }

void fl_rectbound(int x, int y, int w, int h, unsigned c) { fill_rect_with_outline(x, y, w, h, c); }
void fl_rectbound(int x, int y, int w, int h, int c)
{
  fill_rect_with_outline(x, y, w, h, static_cast<unsigned>(c));
}

void fl_line(int x1, int y1, int x2, int y2, unsigned c)
{
  fl_color(c);
  fl_line(x1, y1, x2, y2);
}
void fl_line(int x1, int y1, int x2, int y2, int c)
{
  fl_line(x1, y1, x2, y2, static_cast<unsigned>(c));
}

int point_dans_segment(double x, double y, double x1, double y1, double x2, double y2,
                       double tolerance)
{
  const double epsilon = 1e-10;
  // Near-vertical and near-horizontal segments measure the tolerance across their line only, since
  // the bounding-box test below would leave almost no width for them.
  if (std::fabs(x1 - x2) <= epsilon)
    return between(y, y1, y2) && std::fabs(x - x1) < tolerance ? 1 : 0;
  if (std::fabs(y1 - y2) <= epsilon)
    return between(x, x1, x2) && std::fabs(y - y1) < tolerance ? 1 : 0;
  if (!between(x, x1, x2) || !between(y, y1, y2)) return 0;
  const double length = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
  if (length <= epsilon) return 0;
  // The cross product of (P - P1) and (P1 - P2), divided by the length, is the distance to the
  // segment's line: for (0,0)-(4,3), the point (4,0) gives |4 * (-3) - 0| / 5 = 2.4.
  const double distance = std::fabs((x - x1) * (y1 - y2) - (y - y1) * (x1 - x2)) / length;
  return distance < tolerance ? 1 : 0;
}

void break_line_corners(int x1, int y1, int x2, int y2, point_ecran& a, point_ecran& b)
{
  // Integer division truncates toward zero: from (0,0) to (8,0), a = (2, 4) and b = (6, -4), so
  // the zig-zag strays by half the length each way.
  a = {(3 * x1 + x2 + 2 * (y1 - y2)) / 4, (3 * y1 + y2 + 2 * (x2 - x1)) / 4};
  b = {(x1 + 3 * x2 + 2 * (y2 - y1)) / 4, (y1 + 3 * y2 + 2 * (x1 - x2)) / 4};
}

void arrow_head_ends(int x1, int y1, int x2, int y2, int length, double angle, point_ecran& w1,
                     point_ecran& w2)
{
  const int k = truncated(length * std::cos(angle));
  const int s = truncated(length * std::sin(angle));
  // A vertical shaft needs its own branch because the slope below divides by x2 - x1. Each stroke
  // steps back k along the shaft and s to one side.
  if (x1 == x2) {
    const int dy = y1 < y2 ? -k : k;
    w1 = {x2 - s, y2 + dy};
    w2 = {x2 + s, y2 + dy};
  } else if (y1 == y2) {
    const int dx = x1 < x2 ? -k : k;
    w1 = {x2 + dx, y2 - s};
    w2 = {x2 + dx, y2 + s};
  } else {
    const double phi = std::atan(static_cast<double>(y2 - y1) / (x2 - x1));
    // atan gives phi only within ±90 degrees and loses the direction; sign turns the strokes back
    // toward (x1, y1), to the left when the shaft points right.
    const int sign = x1 < x2 ? -1 : 1;
    w1 = {x2 + sign * truncated(length * std::cos(phi - angle)),
          y2 + sign * truncated(length * std::sin(phi - angle))};
    w2 = {x2 + sign * truncated(length * std::cos(phi + angle)),
          y2 + sign * truncated(length * std::sin(phi + angle))};
  }
}

void arrowbound_sector(int x1, int y1, int x2, int y2, int& side, double& from, double& to)
{
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  side = truncated(2 * std::sqrt(dx * dx + dy * dy));
  // The sector spans 180 ± 20 degrees from the segment's angle a. Subtracting a mirrors it,
  // because screen y grows downward; a segment pointing right has a = 0 and gives 160 to 200.
  const double a = std::atan2(dy, dx) * 180 / M_PI;
  from = 160 - a;
  to = 200 - a;
}

// ---------------------------------------------------------------------------

void OFL_vision_sheet::define(int x, int y, int w, int h, int c)
{
  resize(x, y, w, h);
  colour = c;
}

void OFL_vision_sheet::resize(int x, int y, int w, int h)
{
  left = x;
  top = y;
  right = x + w;
  bottom = y + h;
}

void OFL_vision_sheet::push_clip() const
{
  // A sheet with no positive width and height pushes no clip, and pop_clip makes the same test, so
  // the FLTK clip stack stays balanced.
  if (has_box()) fl_push_clip(left, top, right - left, bottom - top);
}

void OFL_vision_sheet::pop_clip() const
{
  if (has_box()) fl_pop_clip();
}

void OFL_vision_sheet::ofl_line(int x1, int y1, int x2, int y2, int c)
{
  push_clip();
  fl_line(x1, y1, x2, y2, c);
  pop_clip();
}

void OFL_vision_sheet::ofl_dash_line(int x1, int y1, int x2, int y2, int c)
{
  push_clip();
  fl_line_style(FL_DASH, 0);
  fl_line(x1, y1, x2, y2, c);
  // FLTK's line style is global, so it goes back to solid; otherwise every later line would be
  // dashed.
  fl_line_style(FL_SOLID, 0);
  pop_clip();
}

void OFL_vision_sheet::ofl_break_line(int x1, int y1, int x2, int y2, int c)
{
  point_ecran a{}, b{};
  break_line_corners(x1, y1, x2, y2, a, b);
  push_clip();
  fl_color(static_cast<Fl_Color>(c));
  fl_line(x1, y1, a.x, a.y);
  fl_line(a.x, a.y, b.x, b.y);
  fl_line(b.x, b.y, x2, y2);
  pop_clip();
}

void OFL_vision_sheet::ofl_rect(int x, int y, int w, int h, unsigned c)
{
  push_clip();
  fl_color(c);
  fl_rect(x, y, w, h);
  pop_clip();
}

void OFL_vision_sheet::ofl_rectf(int x, int y, int w, int h, unsigned c)
{
  push_clip();
  fl_color(c);
  fl_rectf(x, y, w, h);
  pop_clip();
}

void OFL_vision_sheet::ofl_circ(int x, int y, int d, unsigned c)
{
  push_clip();
  fl_color(c);
  fl_arc(x, y, d, d, 0, 360);
  pop_clip();
}

void OFL_vision_sheet::ofl_circf(int x, int y, int d, unsigned c)
{
  push_clip();
  fl_circf(x, y, d, c);
  pop_clip();
}

void OFL_vision_sheet::ofl_rectbound(int x, int y, int w, int h, unsigned c)
{
  push_clip();
  fill_rect_with_outline(x, y, w, h, c);
  pop_clip();
}

void OFL_vision_sheet::ofl_circbound(int x, int y, int d, unsigned c)
{
  push_clip();
  fl_circf(x, y, d, c);
  fl_color(black);
  fl_arc(x, y, d, d, 0, 360);
  pop_clip();
}

void OFL_vision_sheet::ofl_arrowbound(int x1, int y1, int x2, int y2, unsigned c)
{
  int side = 0;
  double from = 0, to = 0;
  arrowbound_sector(x1, y1, x2, y2, side, from, to);
  push_clip();
  fl_color(c);
  fl_pie(x2, y2, side, side, from, to);
  fl_color(black);
  pop_clip();
}

void OFL_vision_sheet::ofl_drw_text(unsigned align, int x, int y, int w, int h, unsigned c,
                                    int size, int font, const char* text)
{
  push_clip();
  fl_font(font, size);
  fl_color(c);
  // The final 1 lets fl_draw draw symbols in the text; no image is passed.
  fl_draw(text, x, y, w, h, static_cast<Fl_Align>(align), nullptr, 1);
  pop_clip();
}

void OFL_vision_sheet::ofl_drw_String(unsigned align, int x, int y, int w, int h, unsigned c,
                                      int font, int size, const std::string& text)
{
  ofl_drw_text(align, x, y, w, h, c, size, font, text.c_str());
}

void OFL_vision_sheet::ofl_drw_arrow_line(int x1, int y1, int x2, int y2, int length,
                                          double angle, int c)
{
  point_ecran w1{}, w2{};
  arrow_head_ends(x1, y1, x2, y2, length, angle, w1, w2);
  push_clip();
  fl_color(static_cast<Fl_Color>(c));
  fl_line(w1.x, w1.y, x2, y2);
  fl_line(w2.x, w2.y, x2, y2);
  fl_line(x1, y1, x2, y2);
  pop_clip();
}
