// The moving byte cell: stops, step counts, shapes, what each move leaves behind.
#include "cell_cursor.h"

#include <gtest/gtest.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <cstdint>
#include <string>

#include "pages.h"

namespace muxlab {
namespace {

using labscreen::GetPixel;
using labscreen::testing::VirtualMs;

// Pixels of `colour` in the rectangle, both corners included.
int CountColour(int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += GetPixel(x, y) == colour;
  return n;
}

int Area(int x1, int y1, int x2, int y2) { return (x2 - x1 + 1) * (y2 - y1 + 1); }

class CellCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    labscreen::testing::StartHeadless();
    cell_cursor = CellCursor{};
    cell_cursor.colour = labscreen::Blue;
    labscreen::SetColor(labscreen::White);
  }
  static std::int16_t S(int v) { return static_cast<std::int16_t>(v); }
};

// Steps until the stop, 15 ms each; the stop is where the cursor ends.
TEST_F(CellCursorTest, EachMoveEndsAtItsStopAfterTheExpectedSteps) {
  struct Case {
    const char* name;
    void (*move)();
    int x, y;
    int left_stop, target_x, down_stop, row_base;
    int end_x, end_y;
    long long steps;
  };
  const Case cases[] = {
      {"DropToCorridor", CellDropToCorridor, 120, 130, 0, 0, 0, 0, 120, 270, 28},
      {"DropToStop", CellDropToStop, 460, 270, 0, 0, 420, 0, 460, 420, 30},
      {"MoveRight", CellMoveRight, 105, 270, 0, 260, 0, 0, 260, 270, 31},
      {"MoveLeft one step", CellMoveLeft, 365, 270, 0, 360, 0, 0, 360, 270, 1},
      {"ExitLeft", CellExitLeft, 170, 130, 105, 0, 0, 0, 105, 130, 13},
      {"ExitLeftTall", CellExitLeftTall, 450, 210, 360, 0, 0, 0, 360, 210, 18},
      {"SlideIntoRow", CellSlideIntoRow, 460, 350, 0, 200, 0, 0, 200, 350, 52},
      {"DropLabelled: exit then drop", CellDropLabelled, 150, 130, 120, 0, 0, 130, 120, 340,
       6 + 42},
      {"MoveRightLabelled", CellMoveRightLabelled, 120, 340, 0, 200, 0, 0, 200, 340, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    labscreen::testing::StartHeadless();
    cell_cursor = CellCursor{};
    cell_cursor.x = S(c.x);
    cell_cursor.y = S(c.y);
    cell_cursor.left_stop = S(c.left_stop);
    cell_cursor.target_x = S(c.target_x);
    cell_cursor.down_stop = S(c.down_stop);
    cell_cursor.row_base = S(c.row_base);
    c.move();
    EXPECT_EQ(cell_cursor.x, c.end_x);
    EXPECT_EQ(cell_cursor.y, c.end_y);
    EXPECT_EQ(VirtualMs(), c.steps * kCellStepDelay);
  }
}

TEST_F(CellCursorTest, DropToCorridorLeavesTheTravellingCellDrawnAtTheCorridor) {
  cell_cursor.x = 120;
  cell_cursor.y = 130;
  CellDropToCorridor();
  // 21 x 11 at (120, 270): fill inside, outline in the drawing colour.
  EXPECT_EQ(CountColour(121, 271, 139, 279, labscreen::Blue), Area(121, 271, 139, 279));
  EXPECT_EQ(GetPixel(120, 270), labscreen::White);
  EXPECT_EQ(GetPixel(140, 280), labscreen::White);
  EXPECT_EQ(GetPixel(141, 275), labscreen::Black);
  // No trail along the way down.
  EXPECT_EQ(CountColour(110, 120, 150, 269, labscreen::Black), Area(110, 120, 150, 269));
}

// The real TU-12 frames are the fixture: the exit clears the cell's place and the
// frame lines that belong to it, and shows nothing of the cell afterwards.
TEST_F(CellCursorTest, ExitLeavesTheCellsPlaceAndItsFrameLinesBlack) {
  ShowTu12Frames();
  labscreen::SetColor(labscreen::White);

  cell_cursor.x = 150;  // column 1, row 1 of TU-12 1
  cell_cursor.y = 130;
  cell_cursor.left_stop = 120;
  CellExitLeft();
  EXPECT_EQ(CountColour(150, 130, 169, 139, labscreen::Black), Area(150, 130, 169, 139));
  EXPECT_EQ(CountColour(115, 125, 149, 145, labscreen::Black), Area(115, 125, 149, 145));
  EXPECT_EQ(GetPixel(170, 135), labscreen::White) << "the next cell's left line stays";
  EXPECT_EQ(GetPixel(160, 140), labscreen::White) << "the cell below keeps its top line";

  cell_cursor.x = 210;  // column 4, row 2: the frame's right border goes too
  cell_cursor.y = 140;
  cell_cursor.left_stop = 120;
  cell_cursor.last_column = true;
  CellExitLeft();
  EXPECT_EQ(CountColour(210, 140, 230, 149, labscreen::Black), Area(210, 140, 230, 149));
  EXPECT_EQ(GetPixel(230, 150), labscreen::White) << "the border of row 3 stays";

  cell_cursor.x = 330;  // column 4, row 9 of TU-12 2: tall, bottom line and corner too
  cell_cursor.y = 210;
  cell_cursor.left_stop = 240;
  CellExitLeftTall();
  EXPECT_EQ(CountColour(330, 210, 350, 220, labscreen::Black), Area(330, 210, 350, 220));
}

TEST_F(CellCursorTest, ExitWithoutLastColumnKeepsTheRightBorder) {
  ShowTu12Frames();
  labscreen::SetColor(labscreen::White);
  cell_cursor.x = 210;
  cell_cursor.y = 140;
  cell_cursor.left_stop = 120;
  CellExitLeft();
  EXPECT_EQ(CountColour(230, 140, 230, 149, labscreen::White), 10);
}

// The slide never touches its top line: the bottom edges of the row above stay,
// and only the edge the downward leg drew beside the frame is blanked.
TEST_F(CellCursorTest, SlideIntoRowKeepsTheRowAboveAndLeavesNoTrail) {
  labscreen::SetColor(labscreen::LightGreen);
  labscreen::Line(200, 350, 440, 350);  // bottom edges of the row above
  cell_cursor.x = 460;
  cell_cursor.y = 340;
  cell_cursor.down_stop = 350;
  CellDropToStop();  // leaves the travelling cell at (460, 350) with its top edge
  labscreen::SetColor(labscreen::LightRed);
  cell_cursor.target_x = 200;
  CellSlideIntoRow();

  EXPECT_EQ(CountColour(200, 350, 440, 350, labscreen::LightGreen), 241);
  EXPECT_EQ(CountColour(441, 350, 480, 350, labscreen::Black), 40);
  // Row cell (200, 351)-(220, 360) outlined in colour 15, which the slide sets; it leaves the
  // colour it found.
  EXPECT_EQ(labscreen::GetColor(), labscreen::LightRed);
  EXPECT_EQ(GetPixel(200, 351), labscreen::White);
  EXPECT_EQ(GetPixel(220, 360), labscreen::White);
  EXPECT_EQ(CountColour(201, 352, 219, 359, labscreen::Blue), Area(201, 352, 219, 359));
  EXPECT_EQ(CountColour(221, 351, 480, 361, labscreen::Black), Area(221, 351, 480, 361));
}

TEST_F(CellCursorTest, LabelledMovesCarryV1InTheDrawingColour) {
  labscreen::SetColor(labscreen::LightGreen);
  cell_cursor.x = 150;
  cell_cursor.y = 130;
  cell_cursor.row_base = 130;
  cell_cursor.left_stop = 120;
  CellDropLabelled();
  EXPECT_TRUE(cell_cursor.labelled);
  auto texts = labscreen::testing::CapturedTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().x, 148);  // first exit step at x = 145: small cell, label at (x+3, y+2)
  EXPECT_EQ(texts.front().y, 132);
  EXPECT_EQ(texts.back().x, 123);  // travelling cell at (120, 340): label at (x+3, y+3)
  EXPECT_EQ(texts.back().y, 343);
  EXPECT_EQ(texts.back().colour, labscreen::LightGreen);
  EXPECT_EQ(texts.back().text, "V1");
  EXPECT_EQ(texts.size(), 6u + 42u) << "one label per step";

  // Unlabelled moves draw no text, labelled flag or not for the drops.
  labscreen::testing::StartHeadless();
  cell_cursor.y = 130;
  CellDropToCorridor();
  cell_cursor.labelled = false;
  cell_cursor.target_x = 200;
  CellMoveRight();
  EXPECT_TRUE(labscreen::testing::CapturedTexts().empty());
}

}  // namespace
}  // namespace muxlab
