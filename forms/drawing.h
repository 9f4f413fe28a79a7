// Drawing services over FLTK's drawing functions, for a widget's drawing
// code (an FLTK drawing context must be current).  Colours are FLTK colour
// indices (56 is black); every primitive sets the current colour and leaves
// it set.  Coordinates are window pixels.
//
// OFL_vision_sheet is a rectangle of the window to which its primitives
// clip their drawing (a sheet without a box clips nothing):
//
//     OFL_vision_sheet sheet;
//     sheet.define(10, 10, 100, 50, FL_BLACK);
//     sheet.ofl_rectbound(0, 0, 50, 30, FL_YELLOW);   // cut at the sheet
//     sheet.ofl_drw_arrow_line(20, 20, 90, 40, 8, 0.4, FL_BLUE);
#ifndef TOVK_FORMS_DRAWING_H
#define TOVK_FORMS_DRAWING_H

#include <string>

// The filled ellipse inscribed in the box; the filled disc in the square
// of side d at (x, y).
void fl_ovalf(int x, int y, int w, int h, unsigned c);
void fl_ovalf(int x, int y, int w, int h, int c);
void fl_circf(int x, int y, int d, unsigned c);
void fl_circf(int x, int y, int d, int c);
// The filled rectangle in colour c with a black outline.
void fl_rectbound(int x, int y, int w, int h, unsigned c);
void fl_rectbound(int x, int y, int w, int h, int c);
// A line in colour c.
void fl_line(int x1, int y1, int x2, int y2, unsigned c);
void fl_line(int x1, int y1, int x2, int y2, int c);

// 1 when (x, y) lies on the segment (x1, y1)-(x2, y2) within `tolerance`:
// for a vertical or horizontal segment, between its ends and nearer than
// the tolerance to its line; otherwise inside the segment's bounding box
// (not widened by the tolerance) and nearer than the tolerance to its line.
int point_dans_segment(double x, double y, double x1, double y1, double x2, double y2,
                       double tolerance);

// The geometry of the drawn figures, in integers as they are drawn.
struct point_ecran {
  int x, y;
  bool operator==(const point_ecran& o) const { return x == o.x && y == o.y; }
};
// The two corners of the zig-zag of a break line: a quarter of the way from
// the first point moved sideways by half the length, and three quarters of
// the way moved to the other side.
void break_line_corners(int x1, int y1, int x2, int y2, point_ecran& a, point_ecran& b);
// The free ends of the two strokes of an arrow head at (x2, y2), each
// `length` long and `angle` radians off the shaft.
void arrow_head_ends(int x1, int y1, int x2, int y2, int length, double angle, point_ecran& w1,
                     point_ecran& w2);
// The arrow-head sector of ofl_arrowbound: the side of the square at
// (x2, y2) it is inscribed in, and its two angles in degrees.
void arrowbound_sector(int x1, int y1, int x2, int y2, int& side, double& from, double& to);

class OFL_vision_sheet {
 public:
  OFL_vision_sheet() = default;

  void define(int x, int y, int w, int h, int c);
  void resize(int x, int y, int w, int h);

  void ofl_line(int x1, int y1, int x2, int y2, int c);
  void ofl_dash_line(int x1, int y1, int x2, int y2, int c);
  void ofl_break_line(int x1, int y1, int x2, int y2, int c);
  void ofl_rect(int x, int y, int w, int h, unsigned c);
  void ofl_rectf(int x, int y, int w, int h, unsigned c);
  void ofl_circ(int x, int y, int d, unsigned c);
  void ofl_circf(int x, int y, int d, unsigned c);
  void ofl_rectbound(int x, int y, int w, int h, unsigned c);
  void ofl_circbound(int x, int y, int d, unsigned c);
  // The filled 40-degree sector pointing back along the segment, inscribed
  // in the square at (x2, y2) of side twice the segment's length; the
  // current colour is black afterwards.
  void ofl_arrowbound(int x1, int y1, int x2, int y2, unsigned c);
  void ofl_drw_text(unsigned align, int x, int y, int w, int h, unsigned c, int size, int font,
                    const char* text);
  // As ofl_drw_text, with the font before the size.
  void ofl_drw_String(unsigned align, int x, int y, int w, int h, unsigned c, int font, int size,
                      const std::string& text);
  void ofl_drw_arrow_line(int x1, int y1, int x2, int y2, int length, double angle, int c);

  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int colour = 56;

 private:
  bool has_box() const { return right > left && bottom > top; }
  void push_clip() const;
  void pop_clip() const;
};

#endif
