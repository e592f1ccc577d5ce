// The multiframe matrix, its dimensions and labels, and the C-12 serial layout.
#include "figures/multiframe.h"

#include <gtest/gtest.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <string>
#include <vector>

#include "pages.h"

namespace muxlab {
namespace {

using namespace labscreen;
namespace lt = labscreen::testing;

// One expected pixel: the screen position, the palette colour it must have, and words that name
// the spot in a failure message.
struct PixelCase {
  int x, y, colour;
  const char* what;
};

// Compares the screen as it stands at the moment of the call, so the drawing must be finished
// before it. EXPECT rather than ASSERT lets one run report all the wrong pixels together.
void ExpectPixels(const std::vector<PixelCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(GetPixel(c.x, c.y), c.colour) << c.what << " at (" << c.x << ", " << c.y << ")";
  }
}

// Finds the first text call with exactly this position and string, blanks included, or returns
// nullptr. Colour is not compared. The result points into the caller's vector, so pass a named
// vector that outlives it, not the temporary from CapturedTexts().
const lt::TextCall* FindText(const std::vector<lt::TextCall>& texts, int x, int y,
                             const std::string& text) {
  for (const auto& t : texts)
    if (t.x == x && t.y == y && t.text == text) return &t;
  return nullptr;
}

TEST(MultiframeGrid, NotchesAreBlackGapsFirstOneOpenLeftAndTop) {
  lt::StartHeadless();
  SetFillStyle(SolidFill, Red);
  // The matrix area is painted red first so that three results can be told apart: White is a drawn
  // line, Black a notch that was cut out, Red an interior the grid left alone. On the black start
  // screen a notch would look the same as an untouched cell.
  Bar(20, 255, 340, 390);
  DrawMultiframeGrid();
  // The points follow from cells of 20 by 15 pixels: 16 columns span x = 20 to 340, 9 rows span y
  // = 255 to 390, and a new frame starts every 80 pixels, at x = 20, 100, 180 and 260.
  ExpectPixels({
      {20, 262, Black, "left border of the first notch"},
      {30, 255, Black, "top border of the first notch"},
      {30, 262, Black, "inside the first notch"},
      {110, 255, Black, "top border of the second notch"},
      {190, 262, Black, "inside the third notch"},
      {270, 255, Black, "top border of the fourth notch"},
      {100, 262, White, "frame border beside the second notch"},
      {120, 262, White, "cell border right of the second notch"},
      {260, 262, White, "frame border beside the fourth notch"},
      {40, 255, White, "top border of byte 0"},
      {20, 270, White, "left end of the second row line"},
      {20, 300, White, "left border of the matrix"},
      {340, 390, White, "bottom right corner"},
      {50, 262, Red, "interior of byte 0"},
      {330, 380, Red, "interior of the last cell"},
  });
}

TEST(MultiframeDimensions, TicksArrowsAndHeadsAtTheirPlaces) {
  lt::StartHeadless();
  DrawMultiframeDimensions();
  // The screen starts black, so the Black points show where ticks must end: the frame tick is
  // there at y = 412 but gone at y = 420.
  ExpectPixels({
      {100, 412, White, "tick under the border of frames 1 and 2"},
      {60, 405, White, "arrow under frame 1"},
      {25, 400, White, "upper stroke of its left head"},
      {95, 410, White, "lower stroke of its right head"},
      {105, 400, White, "head of the arrow under frame 2"},
      {355, 255, White, "upper tick on the right"},
      {350, 320, White, "vertical arrow on the right"},
      {345, 260, White, "its upper head"},
      {355, 385, White, "its lower head"},
      {20, 212, White, "left tick above"},
      {340, 212, White, "right tick above"},
      {180, 232, White, "frame tick above"},
      {180, 228, Black, "frame ticks above start at y = 230"},
      {60, 245, White, "arrow over frame 1"},
      {200, 215, White, "arrow over the whole"},
      {25, 220, White, "its left head"},
      {20, 438, White, "left tick at the bottom"},
      {200, 425, White, "arrow over the multiframe"},
      {335, 430, White, "its right head"},
      {180, 420, Black, "frame ticks below stop at y = 415"},
      {200, 300, Black, "nothing inside the matrix"},
  });
}

TEST(MultiframeDimensions, OuterDimensionAloneDrawsOnlyTheBottomArrow) {
  lt::StartHeadless();
  DrawMultiframeOuterDimension();
  // The points (350, 320) and (200, 215) are White when the full set of dimensions is drawn, so
  // Black there shows that those arrows were left out.
  ExpectPixels({{20, 438, White, "left tick"},
                {340, 395, White, "right tick"},
                {200, 425, White, "arrow"},
                {100, 405, Black, "no frame tick"},
                {350, 320, Black, "no row arrow"},
                {200, 215, Black, "no arrow above"}});
}

TEST(MultiframeLabels, CellLabelRuleByNumberOfDigits) {
  // The first argument is the left edge of the cell. The offset is 7 for one digit, 3 for two and
  // -1 for three: each further digit moves the start 4 pixels left, which keeps the number
  // centred.
  EXPECT_EQ(CellLabelX(60, "1"), 67);
  EXPECT_EQ(CellLabelX(80, "34"), 83);
  EXPECT_EQ(CellLabelX(320, "139"), 319);

  lt::StartHeadless();
  SetColor(Yellow);
  // Column and row count from 1. Column 3 starts at 20 + 2 * 20 = 60, so "1" lands at x = 67; row
  // 1 starts at y = 255 and the text sits 6 pixels lower, at 261.
  DrawMatrixCellNumber(3, 1, 1);
  DrawMatrixCellNumber(4, 9, 34);
  DrawMatrixCellNumber(16, 9, 139);
  // This variant takes the top left pixel of the cell instead of column and row: (140, 270) gives
  // the text position (147, 276).
  DrawCellNumber(140, 270, 5);
  const auto texts = lt::CapturedTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_TRUE(FindText(texts, 67, 261, "1"));
  EXPECT_TRUE(FindText(texts, 83, 381, "34"));
  EXPECT_TRUE(FindText(texts, 319, 381, "139"));
  EXPECT_TRUE(FindText(texts, 147, 276, "5"));
  // Cell numbers take the current drawing colour, so the caller chooses it.
  for (const auto& t : texts) EXPECT_EQ(t.colour, Yellow) << t.text;
}

TEST(MultiframeLabels, DimensionLabelsAndFrameEndNumbers) {
  lt::StartHeadless();
  // A colour other than the expected White: these two functions must set their own colour, unlike
  // the cell number functions.
  SetColor(LightGreen);
  DrawMultiframeDimensionLabels();
  DrawMultiframeFrameEndNumbers();
  const auto texts = lt::CapturedTexts();
  struct Expected {
    int x, y, dir;
    const char* text;
  };
  // A frame has 4 * 9 = 36 cells less one notch, so 35 bytes: frames begin at 0, 35, 70 and 105
  // and end at 34, 69, 104 and 139. The first number of a frame stands in its second cell, right
  // of the notch.
  const Expected expected[] = {
      {32, 410, 0, "125 мкс"},
      {32, 230, 0, "4 байта"},
      {160, 200, 0, "16 байт"},
      {160, 435, 0, "500 мкс"},
      {370, 280, 1, "СТРОКИ 9 байт"},
      {47, 261, 0, "0"},
      {123, 261, 0, "35"},
      {203, 261, 0, "70"},
      {279, 261, 0, "105"},
      {83, 381, 0, "34"},
      {163, 381, 0, "69"},
      {239, 381, 0, "104"},
      {319, 381, 0, "139"},
  };
  // The exact count also catches a label that is drawn twice or added without an entry in the
  // table.
  ASSERT_EQ(texts.size(), std::size(expected));
  for (const auto& e : expected) {
    const auto* t = FindText(texts, e.x, e.y, e.text);
    // ASSERT, because the next lines dereference t.
    ASSERT_TRUE(t) << e.text;
    EXPECT_EQ(t->colour, White) << e.text;
    EXPECT_EQ(t->dir, e.dir) << e.text;
    EXPECT_EQ(t->mag, 1) << e.text;
  }
  // Horizontal text again afterwards.
  OutTextXY(0, 0, "x");
  // The log is fetched again because texts was captured before this last call.
  EXPECT_EQ(lt::CapturedTexts().back().dir, 0);
}

// A bit cell of the serial layout: bit 1..8 of the row with top edge row_top.
int BitCellPixel(int bit, int row_top) { return GetPixel(70 + 30 * (bit - 1) + 2, row_top + 2); }

TEST(C12SerialLayout, LinesSeparatorsAndMergedRuns) {
  lt::StartHeadless();
  // A blue screen shows how far the page clears: what it wipes turns black, and the strips left of
  // x = 10 and above y = 60 must stay blue.
  SetFillStyle(SolidFill, LightBlue);
  Bar(0, 0, 639, 479);
  ShowC12SerialLayout();
  ExpectPixels({
      {5, 200, LightBlue, "left of x = 10 is not cleared"},
      {100, 55, LightBlue, "above y = 60 is not cleared"},
      {200, 100, White, "top line"},
      {200, 460, White, "bottom line"},
      {200, 175, White, "line across the gap between blocks"},
      {20, 182, Black, "no vertical line in the gap"},
      {60, 120, Black, "black separator"},
      {50, 120, White, "number column border"},
      {200, 145, Black, "merged inner line of the first W run"},
      {35, 235, Black, "merged inner line in the number column"},
      {200, 430, Black, "merged inner line of the last run"},
      {100, 212, White, "bit separator of byte 36"},
      {280, 300, White, "bit separator of byte 71"},
      {130, 408, White, "bit separator of byte 107"},
      {100, 120, Black, "no bit separator in byte 1"},
      {320, 145, White, "bracket of the first run"},
      {325, 130, White, "its top tick"},
      {315, 440, White, "lower head of the last bracket"},
  });
  const auto texts = lt::CapturedTexts();
  struct Expected {
    int x, y, dir;
    const char* text;
  };
  // Strings are compared whole, so the trailing blanks in "32 " and "байта " count; the same words
  // without them would not be found.
  const Expected expected[] = {
      {80, 80, 0, "РАЗМЕЩЕНИЕ В КОНТЕЙНЕРЕ C12"},
      {340, 132, 1, "32 "},
      {350, 129, 1, "байта"},
      {340, 228, 1, "32"},
      {350, 209, 1, "байта "},
      {340, 423, 1, "31"},
      {350, 404, 1, "байт "},
      {33, 106, 0, "0"},
      {24, 451, 0, "139"},
      {180, 145, 0, "W"},
      {180, 166, 0, "G"},
      {78, 211, 0, "C1"},
      {143, 211, 0, "O"},
      {288, 391, 0, "S1"},
      {113, 406, 0, "I"},
  };
  for (const auto& e : expected) {
    const auto* t = FindText(texts, e.x, e.y, e.text);
    ASSERT_TRUE(t) << e.text;
    EXPECT_EQ(t->dir, e.dir) << e.text;
    EXPECT_EQ(t->colour, White) << e.text;
  }
  int right_lines = 0;
  // Each match adds 1, so this counts the horizontal texts that start at x = 370.
  for (const auto& t : texts) right_lines += t.x == 370 && t.dir == 0;
  EXPECT_EQ(right_lines, 5);
}

TEST(C12SerialLayout, PaintedBitTypesFillEveryBitAndKeepOverheadRowsBlack) {
  lt::StartHeadless();
  // The layout comes first, since painting is meant to go over it and leave its lines standing.
  ShowC12SerialLayout();
  PaintC12BitTypes();
  // byte 36 and 71: C1 C2 O O O O R R; 106: C1 C2 R R R R R S1; 107: S2 I I I I I I I.
  const int c1c2 = LightRed, o = LightMagenta, r = Red;
  // Element 0 is the top edge of the row and elements 1 to 8 are the colours of bits 1 to 8, so a
  // bit number indexes the row directly.
  const int rows[4][9] = {
      {205, c1c2, c1c2, o, o, o, o, r, r},
      {295, c1c2, c1c2, o, o, o, o, r, r},
      {385, c1c2, c1c2, r, r, r, r, r, LightCyan},
      {400, LightGreen, LightBlue, LightBlue, LightBlue, LightBlue, LightBlue, LightBlue,
       LightBlue},
  };
  for (const auto& row : rows)
    for (int bit = 1; bit <= 8; ++bit)
      EXPECT_EQ(BitCellPixel(bit, row[0]), row[bit]) << "row " << row[0] << " bit " << bit;
  // Bit 7 starts at 70 + 6 * 30 = 250, where its separator stands. The fill must therefore reach
  // from x = 251 to 279 and, in the row at 205, from y = 206 to 219, without touching the lines
  // around it.
  ExpectPixels({
      {251, 206, Red, "bit 7 of byte 36, interior corner"},
      {279, 219, Red, "bit 7 of byte 36, opposite corner"},
      {250, 212, White, "separator left of it stays"},
      {72, 118, LightGray, "byte 1"},
      {300, 457, LightGray, "byte 139"},
      {72, 132, Yellow, "first W run"},
      {308, 443, Yellow, "last W run"},
      {200, 145, Yellow, "merged line inside the run is painted"},
      {60, 300, Black, "separator column stays black"},
      {35, 140, Black, "number column of the W run stays black"},
  });
  // Scans the whole interior of each overhead row, between its border lines. ASSERT ends the test
  // at the first wrong pixel instead of reporting thousands.
  for (const int top : {100, 190, 280, 370}) {
    for (int x = 71; x <= 309; ++x)
      for (int y = top + 1; y <= top + 14; ++y)
        ASSERT_EQ(GetPixel(x, y), Black) << "overhead row " << top << " at " << x << "," << y;
  }
  // Letters drawn again in the colour of their type.
  const auto texts = lt::CapturedTexts();
  struct Expected {
    int x, y;
    const char* text;
    int colour;
  };
  const Expected expected[] = {
      {78, 211, "C1", Black}, {263, 211, "R", White}, {143, 301, "O", Black},
      {180, 121, "G", Black}, {180, 430, "W", Black}, {288, 391, "S1", Black},
      {78, 406, "S2", Black}, {113, 406, "I", White}, {173, 391, "R", White},
  };
  // FindText does not serve here: the log still holds the white letters of the layout, and it
  // would return those first. Any call with the right colour at the place is enough.
  for (const auto& e : expected) {
    bool painted = false;
    for (const auto& t : texts)
      painted |= t.x == e.x && t.y == e.y && t.text == e.text && t.colour == e.colour;
    EXPECT_TRUE(painted) << e.text << " at " << e.x << "," << e.y;
  }
  // Painting must leave White as the current colour, whatever it used last.
  EXPECT_EQ(GetColor(), White);
}

}  // namespace
}  // namespace muxlab
