// The shared page helpers: arrowheads, arrows, dimension lines, fills and text lines.
#include "labscreen/page_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "labscreen/graph.h"
#include "labscreen/testing.h"

namespace {

using namespace labscreen;

// The box of the drawn pixels, both edges included, and their number. The limits start inverted,
// so the first pixel found sets all four; on a blank surface they stay that way and count is 0.
struct Ink {
  int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1, count = 0;
};

// Looks at all 640 by 480 pixels. Whatever is painted in Black counts as blank, which lets the
// clearing helpers be checked by a count of 0.
Ink InkOf(const Surface& s) {
  Ink ink;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (s.GetPixel(x, y) != Black) {
        ink.x1 = std::min(ink.x1, x);
        ink.y1 = std::min(ink.y1, y);
        ink.x2 = std::max(ink.x2, x);
        ink.y2 = std::max(ink.y2, y);
        ++ink.count;
      }
  return ink;
}

// The drawing functions work on the current surface, so SetUp points it at the fixture's own
// before the colour is set. TearDown detaches it before s is destroyed, or the pointer would
// dangle.
struct PageKit : ::testing::Test {
  Surface s;
  void SetUp() override {
    SetCurrentSurface(&s);
    SetColor(Yellow);
  }
  void TearDown() override { SetCurrentSurface(nullptr); }
};

TEST_F(PageKit, ArrowHeadOpensBehindItsTipBySizeGiven) {
  struct Case {
    ArrowDir dir;
    // The first number is how far the strokes reach back from the tip, the second how far they
    // spread to each side: {5, 3} pointing left from (100, 200) ends at (105, 197) and (105, 203).
    ArrowHead head;
    int back1_x, back1_y, back2_x, back2_y;  // the far ends of the two strokes
  };
  // Tip at (100, 200) in every case.
  const Case cases[] = {
      {ArrowDir::kLeft, {5, 3}, 105, 197, 105, 203}, {ArrowDir::kRight, {5, 3}, 95, 197, 95, 203},
      {ArrowDir::kUp, {5, 3}, 97, 205, 103, 205},    {ArrowDir::kDown, {5, 3}, 97, 195, 103, 195},
      {ArrowDir::kLeft, {5, 5}, 105, 195, 105, 205}, {ArrowDir::kDown, {5, 5}, 95, 195, 105, 195},
      {ArrowDir::kRight, {4, 2}, 96, 198, 96, 202},
  };
  for (const Case& c : cases) {
    // Removes the last head, which would widen the box. Clear keeps the drawing colour, so the
    // Yellow from SetUp serves every case.
    s.Clear();
    DrawArrowHead(100, 200, c.dir, c.head);
    const Ink ink = InkOf(s);
    const auto at = [&](int x, int y) { return s.GetPixel(x, y); };
    EXPECT_EQ(at(100, 200), Yellow) << static_cast<int>(c.dir);
    EXPECT_EQ(at(c.back1_x, c.back1_y), Yellow) << static_cast<int>(c.dir);
    EXPECT_EQ(at(c.back2_x, c.back2_y), Yellow) << static_cast<int>(c.dir);
    // Nothing beyond the tip or the back ends: the head is not mirrored or widened.
    EXPECT_EQ(ink.x1, std::min({100, c.back1_x, c.back2_x})) << static_cast<int>(c.dir);
    EXPECT_EQ(ink.x2, std::max({100, c.back1_x, c.back2_x})) << static_cast<int>(c.dir);
    EXPECT_EQ(ink.y1, std::min({200, c.back1_y, c.back2_y})) << static_cast<int>(c.dir);
    EXPECT_EQ(ink.y2, std::max({200, c.back1_y, c.back2_y})) << static_cast<int>(c.dir);
  }
}

TEST_F(PageKit, ArrowPointsAtItsTipEnd) {
  // Tail at the right, tip at the left: the head opens to the right of x = 50.
  DrawArrow(90, 100, 50, 100, {5, 5});
  EXPECT_EQ(s.GetPixel(55, 95), Yellow);
  EXPECT_EQ(s.GetPixel(55, 105), Yellow);
  // A head with its tip at (90, 100) would end here: 90 - 5 and 100 - 5.
  EXPECT_EQ(s.GetPixel(85, 95), Black);  // no head at the tail
  const Ink ink = InkOf(s);
  EXPECT_EQ(ink.x1, 50);
  EXPECT_EQ(ink.x2, 90);

  s.Clear();
  DrawArrow(30, 300, 30, 340, {5, 3});  // downwards
  EXPECT_EQ(s.GetPixel(27, 335), Yellow);
  EXPECT_EQ(s.GetPixel(33, 335), Yellow);
  EXPECT_EQ(InkOf(s).y2, 340);
}

TEST_F(PageKit, DimensionLineHasOutwardHeadsAtBothEnds) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // Either order of the ends draws the same picture.
  for (const Case& c : {Case{20, 425, 340, 425}, Case{340, 425, 20, 425}}) {
    s.Clear();
    DrawDimensionLine(c.x1, c.y1, c.x2, c.y2, {5, 5});
    const Ink ink = InkOf(s);
    EXPECT_EQ(ink.x1, 20);
    EXPECT_EQ(ink.x2, 340);
    // The heads spread 5 to each side of y = 425, which gives 420 and 430.
    EXPECT_EQ(ink.y1, 420);
    EXPECT_EQ(ink.y2, 430);
    // Outward heads open towards the middle, so their back ends lie at 20 + 5 and 340 - 5. Inward
    // ones would reach x = 15 and 345, outside the box checked above.
    for (const int y : {420, 430}) {
      EXPECT_EQ(s.GetPixel(25, y), Yellow);
      EXPECT_EQ(s.GetPixel(335, y), Yellow);
    }
  }
  s.Clear();
  DrawDimensionLine(510, 300, 510, 435, {5, 3});
  const Ink ink = InkOf(s);
  EXPECT_EQ(ink.y1, 300);
  EXPECT_EQ(ink.y2, 435);
  // Here the spread is 3, so the box is 510 - 3 to 510 + 3, while the back ends still lie 5 inside
  // the line's ends, at y = 305 and 430.
  EXPECT_EQ(ink.x1, 507);
  EXPECT_EQ(ink.x2, 513);
  EXPECT_EQ(s.GetPixel(507, 305), Yellow);
  EXPECT_EQ(s.GetPixel(513, 430), Yellow);
}

TEST_F(PageKit, ExtensionLinesRunAcrossBothEnds) {
  // Horizontal: extension lines are vertical, from y = 435 to 455.
  DrawDimensionWithExtensions(270, 445, 500, 445, 435, 455, {5, 5});
  for (const int x : {270, 500})
    for (const int y : {435, 455}) EXPECT_EQ(s.GetPixel(x, y), Yellow) << x << "," << y;
  EXPECT_EQ(s.GetPixel(275, 440), Yellow);  // the heads are there too
  EXPECT_EQ(s.GetPixel(495, 450), Yellow);
  Ink ink = InkOf(s);
  // The heads alone would reach only 440 to 450, so these limits come from the extension lines.
  EXPECT_EQ(ink.y1, 435);
  EXPECT_EQ(ink.y2, 455);

  // Vertical: extension lines are horizontal, from x = 500 to 520.
  s.Clear();
  DrawDimensionWithExtensions(510, 300, 510, 435, 500, 520, {5, 5});
  for (const int x : {500, 520})
    for (const int y : {300, 435}) EXPECT_EQ(s.GetPixel(x, y), Yellow) << x << "," << y;
  ink = InkOf(s);
  EXPECT_EQ(ink.x1, 500);
  EXPECT_EQ(ink.x2, 520);
  EXPECT_EQ(ink.y1, 300);
  EXPECT_EQ(ink.y2, 435);
}

TEST_F(PageKit, FillsLeaveTheirFillStyleForTheNextBar) {
  FillRect(10, 10, 19, 14, LightBlue);
  // Both corners belong to the rectangle: x from 10 to 19 and y from 10 to 14.
  EXPECT_EQ(InkOf(s).count, 10 * 5);
  EXPECT_EQ(s.state().fill_pattern, SolidFill);
  EXPECT_EQ(s.state().fill_colour, LightBlue);
  Bar(30, 30, 31, 31);  // pages draw further bars in the fill left behind
  EXPECT_EQ(s.GetPixel(31, 31), LightBlue);

  ClearRect(10, 10, 14, 14);
  EXPECT_EQ(s.GetPixel(14, 14), Black);
  // The first column past the cleared corner keeps its blue, so the clearing stops exactly at x =
  // 14.
  EXPECT_EQ(s.GetPixel(15, 14), LightBlue);
  EXPECT_EQ(s.state().fill_colour, Black);

  // A green hatch is set first, so the solid black found afterwards must come from ClearScreen.
  SetFillStyle(LtSlashFill, Green);
  ClearScreen();
  EXPECT_EQ(InkOf(s).count, 0);
  EXPECT_EQ(s.state().fill_pattern, SolidFill);
  EXPECT_EQ(s.state().fill_colour, Black);
}

TEST(PageKitText, LinesAndColumnsDrawAtTheirPlacesInOrder) {
  labscreen::testing::StartHeadless();
  SetColor(LightCyan);
  static constexpr TextLine kLines[] = {{20, 40, "first"}, {0, 60, "second"}};
  DrawLines(kLines);
  DrawLines({{5, 7, "listed"}});
  static constexpr std::string_view kColumn[] = {"a", "", "c"};
  // The rows are 15 apart, at y = 100, 115 and 130. The empty string uses up 115 but records no
  // text, so five texts are captured in all.
  DrawTextColumn(10, 100, 15, kColumn);

  const auto texts = labscreen::testing::CapturedTexts();
  // Stops the test here on a mismatch, since the loop uses the index of texts in expected and a
  // sixth text would read past its end.
  ASSERT_EQ(texts.size(), 5u);
  const struct {
    int x, y;
    std::string_view text;
  } expected[] = {{20, 40, "first"},
                  {0, 60, "second"},
                  {5, 7, "listed"},
                  {10, 100, "a"},
                  {10, 130, "c"}};  // the empty line keeps its place
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].x, expected[i].x) << i;
    EXPECT_EQ(texts[i].y, expected[i].y) << i;
    EXPECT_EQ(texts[i].text, expected[i].text) << i;
    EXPECT_EQ(texts[i].colour, LightCyan) << i;
  }
}

}  // namespace
