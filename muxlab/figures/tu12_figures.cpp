#include "figures/tu12_figures.h"

#include <labscreen/graph.h>
#include <labscreen/page.h>
#include <labscreen/page_kit.h>

#include "figures/multiframe.h"
#include "figures/pointer_word.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

constexpr int kTop = 255;     // top of row 1
constexpr int kBottom = 390;  // bottom of row 9
constexpr int kRowHeight = 15;
constexpr int kColumnWidth = 20;

// Left edges of the six blocks: previous frame, frames 1-4, next frame.
constexpr int kBlockLeft[6] = {20, 120, 220, 320, 420, 520};
constexpr std::string_view kVByte[6] = {"V1", "V2", "V3", "V4", "V1", "V2"};

// Cell (row 1..9, column 1..4) of a block.
int CellLeft(int block, int column) { return kBlockLeft[block] + kColumnWidth * (column - 1); }
int RowTop(int row) { return kTop + kRowHeight * (row - 1); }

void FillFrameSequence() {
  FillRect(20, kTop, 100, kBottom, DarkGray);
  FillRect(510, kTop, 600, kBottom, DarkGray);
  FillRect(120, kTop, 500, kBottom, Red);
}

// Everything over the fills: grid, gaps, dimension line, V bytes, byte numbers.
void DrawFrameSequenceOverFills() {
  for (int x = 20; x <= 600; x += kColumnWidth) Line(x, kTop, x, kBottom);
  for (int y = kTop; y <= kBottom; y += kRowHeight) Line(20, y, 600, y);

  for (int gap = 101; gap <= 501; gap += 100) ClearRect(gap, kTop, gap + 18, kBottom);

  Line(20, 410, 600, 410);
  for (const int tick : {110, 510}) {
    Line(tick, 390, tick, 420);
    DrawArrowHead(tick, 410, ArrowDir::kRight, kStandardHead);  // the two heads meet at the tick
    DrawArrowHead(tick, 410, ArrowDir::kLeft, kStandardHead);
  }
  SetColor(White);
  OutTextXY(40, 420, "TU 12");
  OutTextXY(20, 440, "предыдущий"_cp866);
  OutTextXY(280, 420, "TU 12");
  OutTextXY(273, 440, "500 мкс"_cp866);
  OutTextXY(540, 420, "TU 12");
  OutTextXY(520, 440, "последующий "_cp866);

  SetFillStyle(SolidFill, Yellow);
  SetColor(Red);
  for (int block = 0; block < 6; ++block) {
    Bar(kBlockLeft[block] + 1, kTop + 1, kBlockLeft[block] + 19, kTop + 14);
    OutTextXY(kBlockLeft[block] + 3, kTop + 6, kVByte[block]);
  }

  SetColor(White);
  // Only the first and the last byte of a frame are numbered, except frame 1.
  constexpr int kFirstByte[6] = {105, 0, 35, 70, 105, 0};
  for (int block = 0; block < 6; ++block) {
    if (block == 1) continue;
    DrawCellNumber(CellLeft(block, 2), RowTop(1), kFirstByte[block]);
    DrawCellNumber(CellLeft(block, 4), RowTop(9), kFirstByte[block] + 34);
  }
  for (int byte = 0; byte <= 33; ++byte) {
    const int cell = byte + 1;  // cell 0 is V2
    DrawCellNumber(CellLeft(1, cell % 4 + 1), RowTop(cell / 4 + 1), byte);
  }
  OutTextXY(184, 381, "34");  // one pixel right of the rule, as the figure has it
}

}  // namespace

void DrawTu12FrameSequence() {
  const KeepDrawState keep;
  FillFrameSequence();
  DrawFrameSequenceOverFills();
}

void DrawTu12FrameSequenceFromByte11() {
  const KeepDrawState keep;
  FillFrameSequence();
  FillRect(121, 256, 199, 299, DarkGray);
  FillRect(521, 256, 599, 299, Red);
  DrawFrameSequenceOverFills();
  for (int byte = 1; byte <= 10; ++byte) {
    const int cell = byte + 1;
    DrawCellNumber(CellLeft(5, cell % 4 + 1), RowTop(cell / 4 + 1), byte);
  }
}

void FillTu12Cell(int block, int column, int row, Colour colour) {
  const int left = CellLeft(block, column), top = RowTop(row);
  FillRect(left + 1, top + 1, left + kColumnWidth - 1, top + kRowHeight - 1, colour);
}

void LabelTu12Cell(int block, int column, int row, std::string_view text) {
  DrawCellLabel(CellLeft(block, column), RowTop(row), text);
}

void DrawPointerRow(int top, std::string_view labels, int label_y) {
  const KeepDrawState keep;
  DrawPointerCells(top);
  SetColor(Black);
  WritePointerBits(1, label_y, labels);
  SetColor(White);
}

void DrawTuPointerWord() {
  const KeepDrawState keep;
  SetColor(White);
  DrawPointerCells(160);
  DrawPointerWordDimensions();
  SetColor(Black);
  OutTextXY(197, 166, "S");
  OutTextXY(217, 166, "S");
  SetColor(White);
}

}  // namespace muxlab
