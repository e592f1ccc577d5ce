// Pixel-exact checks of the primitives on a surface of the test's own.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "labscreen/graph.h"

namespace {

using namespace labscreen;

// Every test gets a new surface, black and in the default state. The free drawing functions reach
// it through the current-surface pointer, which must be reset while s still exists.
struct Fixture : ::testing::Test {
  Surface s;
  void SetUp() override { SetCurrentSurface(&s); }
  void TearDown() override { SetCurrentSurface(nullptr); }

  // Counts the pixels of exactly this colour in a box whose four edges are included; without a box
  // it takes the whole screen.
  int Count(int colour, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 479) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += s.GetPixel(x, y) == colour;
    return n;
  }
};

using Raster = Fixture;

TEST_F(Raster, DefaultsAreWhiteSolidOnePixelFont0) {
  // A bare DrawState, so the defaults are shown to belong to the type and not to some set-up of
  // the surface.
  const DrawState d;
  EXPECT_EQ(d.colour, White);
  EXPECT_EQ(d.fill_pattern, SolidFill);
  EXPECT_EQ(d.fill_colour, White);
  EXPECT_EQ(d.line_style, SolidLn);
  EXPECT_EQ(d.line_thickness, NormWidth);
  EXPECT_EQ(d.font, DefaultFont);
  EXPECT_EQ(d.text_dir, HorizDir);
  EXPECT_EQ(d.text_mag, 1);
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 479);
  EXPECT_EQ(Count(Black), 640 * 480);
}

TEST_F(Raster, BarIncludesBothCornersInEitherOrderAndClips) {
  struct Case {
    int x1, y1, x2, y2;
    int left, top, right, bottom;  // expected painted box
  } cases[] = {
      {10, 20, 30, 25, 10, 20, 30, 25},
      {30, 25, 10, 20, 10, 20, 30, 25},          // corners swapped
      {10, 25, 30, 20, 10, 20, 30, 25},          // y1 > y2 only
      {-50, -5, 5, 3, 0, 0, 5, 3},               // past the top-left
      {630, 470, 900, 700, 630, 470, 639, 479},  // past the bottom-right
      {7, 7, 7, 7, 7, 7, 7, 7},                  // one pixel
  };
  for (const auto& c : cases) {
    s.Clear();
    SetFillStyle(SolidFill, Yellow);
    Bar(c.x1, c.y1, c.x2, c.y2);
    // Both edges are painted, hence the + 1: 10 to 30 by 20 to 25 is 21 * 6 = 126 pixels.
    const int area = (c.right - c.left + 1) * (c.bottom - c.top + 1);
    // This count rules out paint elsewhere and the next one shows the box to be full; together
    // they fix the exact shape.
    EXPECT_EQ(Count(Yellow), area) << c.x1 << "," << c.y1;
    EXPECT_EQ(Count(Yellow, c.left, c.top, c.right, c.bottom), area);
  }
  s.Clear();
  // Clipping has to drop this bar. Clamping both x values to 639 would paint a stripe down the
  // last column.
  Bar(700, 10, 800, 20);  // wholly outside
  EXPECT_EQ(Count(Black), 640 * 480);
}

TEST_F(Raster, FillPatternsAreDistinctHatches) {
  const int patterns[] = {EmptyFill, SolidFill, LtSlashFill, LtBkSlashFill, CloseDotFill};
  std::set<std::vector<int>> seen;
  for (int p : patterns) {
    s.Clear();
    // Red goes down first, so a pattern that skipped its gaps instead of painting them in the
    // background would leave red behind.
    SetFillStyle(SolidFill, Red);
    Bar(0, 0, 15, 15);
    SetFillStyle(p, Green);
    Bar(0, 0, 15, 15);
    // The 8 by 8 tile read row by row; the set refuses it if an earlier pattern gave the same
    // cells.
    std::vector<int> cells;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) cells.push_back(s.GetPixel(x, y));
    EXPECT_EQ(Count(Red, 0, 0, 15, 15), 0) << "pattern " << p << " leaves old pixels";
    EXPECT_TRUE(seen.insert(cells).second) << "pattern " << p << " repeats another";
    // The pattern repeats every 8 pixels, anchored to the screen.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) EXPECT_EQ(s.GetPixel(x, y), s.GetPixel(x + 8, y + 8));
  }
  // Slashes rise to the right, backslashes fall.
  s.Clear();
  SetFillStyle(LtSlashFill, Green);
  Bar(0, 0, 7, 7);
  // y grows downwards, so a slash through the tile joins its top right (7, 0) to its bottom left
  // (0, 7).
  EXPECT_EQ(s.GetPixel(7, 0), Green);
  EXPECT_EQ(s.GetPixel(0, 7), Green);
  EXPECT_EQ(s.GetPixel(0, 0), Black);
  s.Clear();
  SetFillStyle(LtBkSlashFill, Green);
  Bar(0, 0, 7, 7);
  EXPECT_EQ(s.GetPixel(0, 0), Green);
  EXPECT_EQ(s.GetPixel(7, 7), Green);
  EXPECT_EQ(s.GetPixel(7, 0), Black);
  s.Clear();
  SetFillStyle(EmptyFill, Green);
  SetFillStyle(SolidFill, White);
  // White goes down first, because on a cleared surface sixteen black pixels would prove nothing.
  Bar(0, 0, 3, 3);
  SetFillStyle(EmptyFill, Green);
  Bar(0, 0, 3, 3);
  EXPECT_EQ(Count(Black, 0, 0, 3, 3), 16);  // empty fill paints the background
}

TEST_F(Raster, LinesDrawBothEndsWithStyleAndThickness) {
  struct Case {
    int x1, y1, x2, y2, style, thickness;
    // A solid line counts both ends, so 10 to 20 is 11 pixels, and a diagonal has one per column.
    // Thick lines are three pixels wide with nothing added at the ends: 3 * 11 = 33. Over 32
    // pixels the dotted style lights 16 and the dashed one 20.
    int expected;  // pixels in the drawing colour
  } cases[] = {
      {10, 10, 20, 10, SolidLn, NormWidth, 11},
      {20, 10, 10, 10, SolidLn, NormWidth, 11},
      {10, 10, 10, 30, SolidLn, NormWidth, 21},
      {10, 10, 20, 20, SolidLn, NormWidth, 11},
      {5, 5, 5, 5, SolidLn, NormWidth, 1},
      {10, 10, 20, 10, SolidLn, ThickWidth, 33},
      {10, 10, 10, 20, SolidLn, ThickWidth, 33},
      {0, 10, 31, 10, DottedLn, NormWidth, 16},
      {0, 10, 31, 10, DashedLn, NormWidth, 20},
      {-100, 5, 700, 5, SolidLn, NormWidth, 640},  // clipped
  };
  for (const auto& c : cases) {
    s.Clear();
    SetColor(LightCyan);
    // The pattern argument is 0 and the lines still appear, so for these styles the pattern comes
    // from the style itself.
    SetLineStyle(c.style, 0, c.thickness);
    Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Count(LightCyan), c.expected) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    // Only a solid line is sure to light both ends, as a broken one may have a gap there. The
    // clamp moves the ends of the clipped line, -100 and 700, to the screen's edge columns.
    if (c.style == SolidLn) {
      EXPECT_EQ(s.GetPixel(std::clamp(c.x1, 0, 639), c.y1), LightCyan);
      EXPECT_EQ(s.GetPixel(std::clamp(c.x2, 0, 639), c.y2), LightCyan);
    }
  }
  // Dotted and dashed differ.
  s.Clear();
  SetLineStyle(DottedLn, 0, NormWidth);
  Line(0, 0, 31, 0);
  SetLineStyle(DashedLn, 0, NormWidth);
  Line(0, 1, 31, 1);
  int differ = 0;
  for (int x = 0; x < 32; ++x) differ += s.GetPixel(x, 0) != s.GetPixel(x, 1);
  EXPECT_GT(differ, 0);
}

TEST_F(Raster, RectangleIsFourLines) {
  SetColor(Yellow);
  Rectangle(10, 20, 40, 30);
  // The two horizontal sides hold 31 pixels each, corners included, which leaves rows 21 to 29 for
  // each vertical side: 62 + 18 = 80.
  EXPECT_EQ(Count(Yellow), 2 * 31 + 2 * 9);
  for (auto [x, y] : {std::pair{10, 20}, {40, 20}, {40, 30}, {10, 30}, {25, 20}, {10, 25}})
    EXPECT_EQ(s.GetPixel(x, y), Yellow);
  EXPECT_EQ(s.GetPixel(25, 25), Black);
}

TEST_F(Raster, CircleIsSymmetricAndAtRadius) {
  SetColor(White);
  Circle(100, 100, 20);
  for (auto [x, y] : {std::pair{120, 100}, {80, 100}, {100, 80}, {100, 120}})
    EXPECT_EQ(s.GetPixel(x, y), White) << x << "," << y;
  EXPECT_EQ(s.GetPixel(100, 100), Black);
  for (int y = 70; y <= 130; ++y)
    for (int x = 70; x <= 130; ++x) {
      // 200 - x mirrors x about the centre at 100. The scan goes 10 past the radius, so a stray
      // pixel outside the circle is caught unless its mirror image is there too.
      EXPECT_EQ(s.GetPixel(x, y), s.GetPixel(200 - x, y));
      EXPECT_EQ(s.GetPixel(x, y), s.GetPixel(x, 200 - y));
    }
  s.Clear();
  Circle(0, 0, 10);  // partly off screen
  EXPECT_EQ(s.GetPixel(10, 0), White);
}

TEST_F(Raster, ArcAnglesRunCounterClockwiseFromThreeOClock) {
  struct Case {
    int a1, a2;
    // Whether the arc passes its points at 0, 90, 180 and 270 degrees. Both ends of the range
    // belong to the arc, so 0 to 90 lights right and top. A range across 0 has an end above 360:
    // 270 to 450 runs from the bottom through the right to the top.
    bool right, top, left, bottom;
  } cases[] = {
      {270, 450, true, true, false, true},  // the right half
      {0, 90, true, true, false, false},    {90, 180, false, true, true, false},
      {180, 270, false, false, true, true}, {0, 360, true, true, true, true},
  };
  for (const auto& c : cases) {
    s.Clear();
    SetColor(White);
    Arc(100, 100, c.a1, c.a2, 30);
    // Comparing two bools checks absence as well as presence.
    EXPECT_EQ(s.GetPixel(130, 100) == White, c.right) << c.a1 << ".." << c.a2;
    EXPECT_EQ(s.GetPixel(100, 70) == White, c.top) << c.a1 << ".." << c.a2;
    EXPECT_EQ(s.GetPixel(70, 100) == White, c.left) << c.a1 << ".." << c.a2;
    EXPECT_EQ(s.GetPixel(100, 130) == White, c.bottom) << c.a1 << ".." << c.a2;
  }
  // Right half: nothing left of the centre but the two end points' column.
  s.Clear();
  Arc(100, 100, 270, 450, 30);
  EXPECT_EQ(Count(White, 0, 0, 99, 479), 0);
}

TEST_F(Raster, PieSliceFillsItsSectorAndOutlinesIt) {
  SetColor(Yellow);
  SetFillStyle(SolidFill, Blue);
  // 270 to 450 is the right half, from straight down round to straight up, so both bounding radii
  // lie on the column x = 100.
  PieSlice(100, 100, 270, 450, 30);
  EXPECT_EQ(s.GetPixel(115, 100), Blue);  // inside, right half
  EXPECT_EQ(s.GetPixel(115, 85), Blue);
  EXPECT_EQ(s.GetPixel(85, 100), Black);    // left half untouched
  EXPECT_EQ(s.GetPixel(130, 100), Yellow);  // outline on the arc
  EXPECT_EQ(s.GetPixel(100, 115), Yellow);  // the radius to 270 degrees
  EXPECT_EQ(s.GetPixel(100, 85), Yellow);   // the radius to 90 degrees
  s.Clear();
  PieSlice(100, 100, 0, 90, 30);
  // The quarter from 0 to 90 lies right of and above the centre; the two points after this one are
  // in the neighbouring quarters.
  EXPECT_EQ(s.GetPixel(110, 90), Blue);
  EXPECT_EQ(s.GetPixel(90, 90), Black);
  EXPECT_EQ(s.GetPixel(110, 110), Black);
}

TEST_F(Raster, PieSliceFillMatchesThePixelByPixelAngleRule) {
  // The filled pixels are those within the radius whose angle lies in the range
  // (counter-clockwise from 3 o'clock), the centre always included.
  const int ranges[][2] = {{0, 90},   {90, 180},  {270, 450}, {30, 60}, {45, 315},
                           {10, 350}, {200, 210}, {-30, 30},  {0, 360}, {135, 136}};
  for (const auto& a : ranges) {
    for (int r : {1, 7, 40, 99}) {
      s.Clear();
      SetColor(Yellow);  // outline pixels are skipped: only the fill is compared
      SetFillStyle(SolidFill, Blue);
      PieSlice(300, 200, a[0], a[1], r);
      // Brings the start into 0 to 359 and shifts the end by the same amount, so the width is
      // kept: -30 to 30 becomes 330 to 390.
      double from = ((a[0] % 360) + 360) % 360, to = a[1] - (a[0] - from);
      while (to < from) to += 360;
      int wrong = 0;
      // One pixel beyond the radius on every side, so a fill that runs over is counted too.
      for (int dy = -r - 1; dy <= r + 1; ++dy)
        for (int dx = -r - 1; dx <= r + 1; ++dx) {
          // dy is negated because y grows downwards while the angles run counter-clockwise.
          double ang = std::atan2(-dy, dx) * 180.0 / 3.14159265358979323846;
          if (ang < 0) ang += 360;
          // The last test adds a full turn for ranges that cross 0: in 330 to 390 an angle of 10
          // matches as 370.
          const bool in_range = to - from >= 360 || (ang >= from && ang <= to) ||
                                (ang + 360 >= from && ang + 360 <= to);
          // For whole numbers r * r + r as the limit means a distance below r + 0.5; with r = 1
          // the diagonal neighbours, at 2, still count. The centre has no angle of its own and is
          // let in by its position.
          const bool expected =
              dx * dx + dy * dy <= r * r + r && (in_range || (dx == 0 && dy == 0));
          const int got = s.GetPixel(300 + dx, 200 + dy);
          if (got == Yellow) continue;
          // Adds one for a blue pixel too many as well as for a missing one.
          wrong += (got == Blue) != expected;
        }
      EXPECT_EQ(wrong, 0) << a[0] << ".." << a[1] << " r=" << r;
    }
  }
}

TEST_F(Raster, FloodFillIsFourConnectedAndStopsAtTheBorder) {
  SetColor(Red);
  Rectangle(10, 10, 30, 30);
  SetFillStyle(SolidFill, Green);
  FloodFill(20, 20, Red);
  // The border runs from 10 to 30, so the inside is 11 to 29 each way, 19 pixels. The second count
  // shows that all the green lies there.
  EXPECT_EQ(Count(Green), 19 * 19);
  EXPECT_EQ(Count(Green, 11, 11, 29, 29), 19 * 19);
  // A diamond of diagonal lines has only corner contacts: a 4-connected fill
  // stays inside it.
  s.Clear();
  // The corners are (100, 50), (130, 80), (100, 110) and (70, 80). Neighbouring pixels on each
  // side touch only diagonally, so a fill that also stepped diagonally would leak out between
  // them.
  Line(100, 50, 130, 80);
  Line(130, 80, 100, 110);
  Line(100, 110, 70, 80);
  Line(70, 80, 100, 50);
  FloodFill(100, 80, Red);
  EXPECT_EQ(s.GetPixel(100, 80), Green);
  EXPECT_EQ(s.GetPixel(100, 48), Black);
  EXPECT_EQ(s.GetPixel(60, 80), Black);
  EXPECT_EQ(Count(Green, 0, 0, 639, 49) + Count(Green, 0, 111, 639, 479), 0);
  // Pixels of other colours inside are filled over; the border is kept.
  s.Clear();
  SetColor(Red);
  Rectangle(10, 10, 30, 30);
  // Yellow is neither the border nor the fill colour; only Red stops the fill, so this pixel is
  // covered like the background.
  s.PutPixel(20, 20, Yellow);
  FloodFill(15, 15, Red);
  EXPECT_EQ(s.GetPixel(20, 20), Green);
  EXPECT_EQ(s.GetPixel(10, 10), Red);
  // Seeded on the border colour or off screen: nothing happens.
  s.Clear();
  Rectangle(10, 10, 30, 30);
  FloodFill(10, 10, Red);
  FloodFill(-1, 5, Red);
  EXPECT_EQ(Count(Green), 0);
  // A hatch fill still fills the whole region (pattern holes do not stop it).
  SetFillStyle(LtSlashFill, Green);
  // The seed is free inside the rectangle, since the two fills before it painted nothing.
  FloodFill(20, 20, Red);
  // A loose lower limit, as the hatch colours only part of the region; the next line checks that
  // no green lies left or right of the border.
  EXPECT_GT(Count(Green, 11, 11, 29, 29), 30);
  EXPECT_EQ(Count(Green, 31, 0, 639, 479) + Count(Green, 0, 0, 9, 479), 0);
}

TEST_F(Raster, FloodFillOfTheWholeScreen) {
  SetFillStyle(SolidFill, Cyan);
  // No pixel is White, so only the edges of the screen end this fill, and it has to reach all
  // 307200 pixels.
  FloodFill(320, 240, White);
  EXPECT_EQ(Count(Cyan), 640 * 480);
}

}  // namespace
