// The drawing helpers: the geometry of the figures, and what the sheet's
// primitives really put on an off-screen image of the virtual display.
#include <gtest/gtest.h>

#include "driver/formspp.h"
#include "forms/drawing.h"
#include "forms/forms_text.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

TEST(DrawingGeometry, PointOnASegment)
{
  struct point_case {
    double x, y, x1, y1, x2, y2, tolerance;
    int on;
  };
  const point_case cases[] = {
      {50, 3, 0, 0, 100, 0, 5, 1},     // horizontal, within the tolerance
      {50, 5, 0, 0, 100, 0, 5, 0},     // at exactly the tolerance
      {101, 0, 0, 0, 100, 0, 5, 0},    // beyond an end
      {50, 3, 0, 0, 100, 1, 5, 0},     // outside the y range of a slanted segment
      {0, 0, 0, 0, 100, 1, 0.5, 1},    // an end point
      {100, 1, 0, 0, 100, 1, 0.5, 1},
      {2, 40, 0, 100, 0, 0, 3, 1},     // vertical, ends in either order
      {4, 40, 0, 100, 0, 0, 3, 0},
      {50, 50, 0, 0, 100, 100, 0.1, 1},
      {50, 49, 0, 0, 100, 100, 0.5, 0},  // distance 0.707
      {50, 49, 0, 0, 100, 100, 1, 1},
  };
  for (const point_case& c : cases)
    EXPECT_EQ(point_dans_segment(c.x, c.y, c.x1, c.y1, c.x2, c.y2, c.tolerance), c.on)
        << c.x << "," << c.y << " on " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
}

TEST(DrawingGeometry, BreakLineCorners)
{
  struct break_case {
    int x1, y1, x2, y2;
    point_ecran a, b;
  };
  const break_case cases[] = {
      {0, 0, 8, 0, {2, 4}, {6, -4}},
      {0, 0, 1, 0, {0, 0}, {0, 0}},  // -2 / 4 truncates to 0
      {0, 0, 0, 8, {-4, 2}, {4, 6}},
      {10, 10, 18, 18, {8, 16}, {20, 12}},
  };
  for (const break_case& c : cases) {
    point_ecran a{}, b{};
    break_line_corners(c.x1, c.y1, c.x2, c.y2, a, b);
    EXPECT_EQ(a, c.a) << c.x2 << "," << c.y2;
    EXPECT_EQ(b, c.b) << c.x2 << "," << c.y2;
  }
}

TEST(DrawingGeometry, ArrowHeads)
{
  const double pi = std::acos(-1.0);
  struct arrow_case {
    int x1, y1, x2, y2;
    point_ecran w1, w2;
  };
  // Strokes of length 5 at 30 degrees: k = 4, s = 2.
  const arrow_case cases[] = {
      {0, 0, 10, 0, {6, -2}, {6, 2}},
      {10, 0, 0, 0, {4, -2}, {4, 2}},
      {0, 0, 0, 10, {-2, 6}, {2, 6}},
      {0, 10, 0, 0, {-2, 4}, {2, 4}},
      // 45 degrees: strokes at 15 and 75 degrees from the x axis.
      {0, 0, 10, 10, {10 - 4, 10 - 1}, {10 - 1, 10 - 4}},
      {10, 10, 0, 0, {4, 1}, {1, 4}},
  };
  for (const arrow_case& c : cases) {
    point_ecran w1{}, w2{};
    arrow_head_ends(c.x1, c.y1, c.x2, c.y2, 5, pi / 6, w1, w2);
    EXPECT_EQ(w1, c.w1) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    EXPECT_EQ(w2, c.w2) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
  int side = 0;
  double from = 0, to = 0;
  arrowbound_sector(0, 0, 3, 4, side, from, to);
  EXPECT_EQ(side, 10);
  EXPECT_NEAR(from, 106.87, 0.01);
  EXPECT_NEAR(to, 146.87, 0.01);
}

// ---------------------------------------------------------------------------
// Drawing on an off-screen image of the virtual display.

class SheetDrawing : public ::testing::Test {
 protected:
  static constexpr int width = 160;
  static constexpr int height = 100;

  void SetUp() override
  {
    if (std::getenv("DISPLAY") == nullptr || !message_box_available())
      GTEST_SKIP() << "no X display: Xvfb could not be started";
  }

  // Draws on a white image and keeps its pixels.
  void draw(const std::function<void()>& figure)
  {
    Fl_Offscreen image = fl_create_offscreen(width, height);
    fl_begin_offscreen(image);
    fl_color(FL_WHITE);
    fl_rectf(0, 0, width, height);
    figure();
    pixels_.assign(static_cast<std::size_t>(width * height * 3), 0);
    fl_read_image(pixels_.data(), 0, 0, width, height);
    fl_end_offscreen();
    fl_delete_offscreen(image);
  }

  bool white(int x, int y) const { return colour(x, y) == 0xffffff; }
  unsigned colour(int x, int y) const
  {
    const unsigned char* p = &pixels_[static_cast<std::size_t>((y * width + x) * 3)];
    return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
  }
  // How many pixels of the image are not white.
  int drawn() const
  {
    int count = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) count += white(x, y) ? 0 : 1;
    return count;
  }

  std::vector<unsigned char> pixels_;
};

TEST_F(SheetDrawing, PrimitivesAreClippedToTheSheet)
{
  OFL_vision_sheet sheet;
  EXPECT_EQ(sheet.colour, 56);
  sheet.define(10, 10, 100, 50, 88);
  EXPECT_EQ(sheet.colour, 88);
  draw([&] { sheet.ofl_rectf(0, 0, width, height, FL_BLACK); });
  EXPECT_EQ(drawn(), 100 * 50);
  EXPECT_FALSE(white(10, 10));
  EXPECT_FALSE(white(109, 59));
  EXPECT_TRUE(white(9, 10));
  EXPECT_TRUE(white(110, 30));
  EXPECT_TRUE(white(50, 60));

  // The clip is pushed and popped: drawing after a primitive is not clipped.
  draw([&] {
    sheet.ofl_line(0, 0, width - 1, 0, FL_BLACK);
    fl_color(FL_BLACK);
    fl_line(0, 90, width - 1, 90);
  });
  EXPECT_EQ(drawn(), width);

  // resize keeps the colour.
  sheet.resize(0, 0, 20, 20);
  EXPECT_EQ(sheet.colour, 88);
  EXPECT_EQ(sheet.right, 20);
  EXPECT_EQ(sheet.bottom, 20);
}

// Every primitive of the sheet, drawn across the whole image, stays inside
// the sheet (the left half) and draws something there.
TEST_F(SheetDrawing, EveryPrimitiveStaysOnTheSheet)
{
  OFL_vision_sheet sheet;
  sheet.define(0, 0, width / 2, height, 56);
  const double pi = std::acos(-1.0);
  const std::pair<const char*, std::function<void()>> figures[] = {
      {"line", [&] { sheet.ofl_line(0, 50, width - 1, 50, FL_BLACK); }},
      {"dash line", [&] { sheet.ofl_dash_line(0, 50, width - 1, 50, FL_BLACK); }},
      {"break line", [&] { sheet.ofl_break_line(0, 50, width - 1, 50, FL_BLACK); }},
      {"rect", [&] { sheet.ofl_rect(10, 10, 140, 80, FL_BLACK); }},
      {"rectf", [&] { sheet.ofl_rectf(10, 10, 140, 80, FL_RED); }},
      {"circ", [&] { sheet.ofl_circ(30, 0, 100, FL_BLACK); }},
      {"circf", [&] { sheet.ofl_circf(30, 0, 100, FL_BLUE); }},
      {"rectbound", [&] { sheet.ofl_rectbound(10, 10, 140, 80, FL_YELLOW); }},
      {"circbound", [&] { sheet.ofl_circbound(30, 0, 100, FL_GREEN); }},
      {"arrowbound", [&] { sheet.ofl_arrowbound(0, 0, -30, -40, FL_BLACK); }},
      {"text",
       [&] {
         sheet.ofl_drw_text(FL_ALIGN_CENTER, 0, 0, width, height, FL_BLACK, 40, FL_COURIER,
                            "MMMMMM");
       }},
      {"arrow line", [&] { sheet.ofl_drw_arrow_line(width - 1, 50, 0, 50, 10, pi / 6, FL_BLACK); }},
  };
  for (const auto& figure : figures) {
    draw(figure.second);
    int inside = 0, outside = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) (x < width / 2 ? inside : outside) += white(x, y) ? 0 : 1;
    EXPECT_GT(inside, 0) << figure.first;
    EXPECT_EQ(outside, 0) << figure.first;
  }
}

TEST_F(SheetDrawing, SheetWithoutABoxClipsNothing)
{
  for (int w : {0, -5}) {
    OFL_vision_sheet sheet;
    if (w != 0) sheet.define(10, 10, w, 50, 56);
    draw([&] { sheet.ofl_rectf(0, 0, width, height, FL_BLACK); });
    EXPECT_EQ(drawn(), width * height) << w;
  }
}

TEST_F(SheetDrawing, OutlinedFiguresAreBlackAroundTheirColour)
{
  OFL_vision_sheet sheet;
  draw([&] { sheet.ofl_rectbound(10, 10, 30, 20, FL_YELLOW); });
  const unsigned black = colour(10, 10);
  EXPECT_EQ(black, 0u);
  EXPECT_EQ(colour(39, 29), 0u);
  EXPECT_NE(colour(20, 20), 0u);
  EXPECT_FALSE(white(20, 20));

  draw([&] { sheet.ofl_circbound(20, 20, 40, FL_BLUE); });
  EXPECT_EQ(colour(20, 40), 0u);       // the outline at its left
  EXPECT_FALSE(white(40, 40));          // filled at its centre
  EXPECT_NE(colour(40, 40), 0u);
  EXPECT_TRUE(white(21, 21));           // outside the disc, inside its square

  draw([&] { fl_rectbound(5, 5, 10, 10, 95); });
  EXPECT_EQ(colour(5, 5), 0u);
  EXPECT_FALSE(white(10, 10));
}

TEST_F(SheetDrawing, DashedLinesLeaveTheStyleSolid)
{
  OFL_vision_sheet sheet;
  draw([&] {
    sheet.ofl_dash_line(0, 10, width - 1, 10, FL_BLACK);
    sheet.ofl_line(0, 20, width - 1, 20, FL_BLACK);
  });
  int dashed = 0, solid = 0;
  for (int x = 0; x < width; ++x) {
    dashed += white(x, 10) ? 0 : 1;
    solid += white(x, 20) ? 0 : 1;
  }
  EXPECT_GT(dashed, 0);
  EXPECT_LT(dashed, width);
  EXPECT_EQ(solid, width);
}

TEST_F(SheetDrawing, BreakLinesAndArrowsGoThroughTheirPoints)
{
  OFL_vision_sheet sheet;
  const double pi = std::acos(-1.0);
  draw([&] { sheet.ofl_break_line(40, 50, 120, 50, FL_BLACK); });
  // Corners at (60, 90) and (100, 10).
  EXPECT_FALSE(white(60, 90));
  EXPECT_FALSE(white(100, 10));
  EXPECT_FALSE(white(40, 50));

  draw([&] { sheet.ofl_drw_arrow_line(10, 50, 110, 50, 20, pi / 6, FL_BLACK); });
  // Stroke ends at (93, 41) and (93, 59): k = 17, and s = 9 (20 sin 30 degrees
  // is just under 10 in floating point).
  EXPECT_FALSE(white(93, 41));
  EXPECT_FALSE(white(93, 59));
  EXPECT_FALSE(white(60, 50));

  draw([&] { sheet.ofl_arrowbound(0, 0, 30, 40, FL_BLACK); });
  // A sector of the disc of side 100 at (30, 40), pointing back up-left.
  EXPECT_FALSE(white(62, 66));
  EXPECT_TRUE(white(110, 90));

}

TEST_F(SheetDrawing, FreeFunctionsAndTexts)
{
  draw([] {
    fl_circf(10, 10, 20, 216);
    fl_ovalf(60, 10, 40, 20, 95u);
    fl_line(0, 80, width - 1, 80, 56);
  });
  EXPECT_FALSE(white(20, 20));     // the disc's centre
  EXPECT_TRUE(white(11, 11));      // its square's corner
  EXPECT_FALSE(white(80, 20));
  EXPECT_NE(colour(20, 20), colour(80, 20));
  EXPECT_EQ(colour(0, 80), 0u);
  EXPECT_EQ(colour(width - 1, 80), 0u);

  // The text helpers draw their text in the font and size given; the
  // sheet's takes the font before the size.
  OFL_vision_sheet sheet;
  const unsigned centred = FL_ALIGN_CENTER;
  draw([&] {
    sheet.ofl_drw_String(centred, 0, 0, width, height, FL_BLACK, FL_HELVETICA, 24, "Hi");
  });
  const int big = drawn();
  draw([&] { sheet.ofl_drw_text(centred, 0, 0, width, height, FL_BLACK, 24, FL_HELVETICA, "Hi"); });
  EXPECT_EQ(drawn(), big);
  draw([&] { fl_drw_String(centred, 0, 0, width, height, FL_BLACK, 8, FL_HELVETICA, "Hi"); });
  EXPECT_GT(drawn(), 5);
  EXPECT_LT(drawn(), big);
}

}  // namespace
