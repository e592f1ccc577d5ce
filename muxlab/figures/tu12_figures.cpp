/*
 * Draws six blocks of 4 columns by 9 rows side by side, and rows of 16 pointer bits. The block
 * picture is made in two layers, coloured areas first, then grid, gaps, captions and numbers over
 * them; a variant recolours part of the areas between the two. Both layers and the cell functions
 * take their places from the same block positions, so a cell filled or labelled later lands on the
 * drawn grid if it is given the top of that picture.
 */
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

constexpr int kRowHeight = 15;
constexpr int kColumnWidth = 20;
constexpr int kRows = 9;

// Left edges of the six blocks: previous frame, frames 1-4, next frame.
constexpr int kBlockLeft[6] = {20, 120, 220, 320, 420, 520};
constexpr std::string_view kVByte[6] = {"V1", "V2", "V3", "V4", "V1", "V2"};

// Cell (row 1..9, column 1..4) of a block; top is the top of row 1.
int CellLeft(int block, int column) { return kBlockLeft[block] + kColumnWidth * (column - 1); }
int RowTop(int top, int row) { return top + kRowHeight * (row - 1); }
int Bottom(int top) { return top + kRowHeight * kRows; }

// The red area runs across the gaps between frames 1-4; DrawFrameSequenceOverFills clears them
// afterwards.
void FillFrameSequence(int top) {
  FillRect(20, top, 100, Bottom(top), DarkGray);
  FillRect(510, top, 600, Bottom(top), DarkGray);
  FillRect(120, top, 500, Bottom(top), Red);
}

// Everything over the fills: grid, gaps, dimension line, V bytes, byte numbers.
void DrawFrameSequenceOverFills(int top) {
  const int bottom = Bottom(top);
  for (int x = 20; x <= 600; x += kColumnWidth) Line(x, top, x, bottom);
  for (int y = top; y <= bottom; y += kRowHeight) Line(20, y, 600, y);

  // Five gaps, 101..119 up to 501..519, opened after the grid so that the lines crossing them go
  // and the block borders at 100 and 120 stay.
  for (int gap = 101; gap <= 501; gap += 100) ClearRect(gap, top, gap + 18, bottom);

  const int dimension_y = bottom + 20;
  Line(20, dimension_y, 600, dimension_y);
  for (const int tick : {110, 510}) {
    Line(tick, bottom, tick, dimension_y + 10);
    DrawArrowHead(tick, dimension_y, ArrowDir::kRight,
                  kStandardHead);  // the heads meet at the tick
    DrawArrowHead(tick, dimension_y, ArrowDir::kLeft, kStandardHead);
  }
  SetColor(White);
  OutTextXY(40, dimension_y + 10, "TU 12");
  OutTextXY(20, dimension_y + 30, "предыдущий"_cp866);
  OutTextXY(280, dimension_y + 10, "TU 12");
  OutTextXY(273, dimension_y + 30, "500 мкс"_cp866);
  OutTextXY(540, dimension_y + 10, "TU 12");
  OutTextXY(520, dimension_y + 30, "последующий "_cp866);

  SetFillStyle(SolidFill, Yellow);
  SetColor(Red);
  for (int block = 0; block < 6; ++block) {
    Bar(kBlockLeft[block] + 1, top + 1, kBlockLeft[block] + 19, top + 14);
    OutTextXY(kBlockLeft[block] + 3, top + 6, kVByte[block]);
  }

  SetColor(White);
  // Only the first and the last byte of a frame are numbered, except frame 1.
  constexpr int kFirstByte[6] = {105, 0, 35, 70, 105, 0};
  for (int block = 0; block < 6; ++block) {
    if (block == 1) continue;
    DrawCellNumber(CellLeft(block, 2), RowTop(top, 1), kFirstByte[block]);
    DrawCellNumber(CellLeft(block, 4), RowTop(top, 9), kFirstByte[block] + 34);
  }
  // Cells are counted along the rows: byte 0 is cell 1, column 2 of row 1, and byte 33 is cell 34,
  // column 3 of row 9.
  for (int byte = 0; byte <= 33; ++byte) {
    const int cell = byte + 1;  // cell 0 is V2
    DrawCellNumber(CellLeft(1, cell % 4 + 1), RowTop(top, cell / 4 + 1), byte);
  }
  OutTextXY(184, RowTop(top, 9) + 6, "34");  // one pixel right of the rule, as the figure has it
}

}  // namespace

void DrawTu12FrameSequence(int top) {
  const KeepDrawState keep;
  FillFrameSequence(top);
  DrawFrameSequenceOverFills(top);
}

void DrawTu12FrameSequenceFromByte11() {
  const KeepDrawState keep;
  constexpr int top = kTu12SequenceTop;
  FillFrameSequence(top);
  // Between the two layers, so that the grid and numbers end up on top.
  FillRect(121, top + 1, 199, RowTop(top, 4) - 1, DarkGray);
  FillRect(521, top + 1, 599, RowTop(top, 4) - 1, Red);
  DrawFrameSequenceOverFills(top);
  // Byte 0 is already there from the general drawing; byte 10 is cell 11, column 4 of row 3, the
  // last red cell.
  for (int byte = 1; byte <= 10; ++byte) {
    const int cell = byte + 1;
    DrawCellNumber(CellLeft(5, cell % 4 + 1), RowTop(top, cell / 4 + 1), byte);
  }
}

// Covers a label already in the cell, so fill before labelling.
void FillTu12Cell(int block, int column, int row, Colour colour, int top) {
  const int left = CellLeft(block, column), row_top = RowTop(top, row);
  FillRect(left + 1, row_top + 1, left + kColumnWidth - 1, row_top + kRowHeight - 1, colour);
}

void LabelTu12Cell(int block, int column, int row, std::string_view text, int top) {
  DrawCellLabel(CellLeft(block, column), RowTop(top, row), text);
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
  // The top must be 160, as DrawPointerWordDimensions has its lines fixed around that row.
  DrawPointerCells(160);
  DrawPointerWordDimensions();
  SetColor(Black);
  OutTextXY(197, 166, "S");
  OutTextXY(217, 166, "S");
  SetColor(White);
}

}  // namespace muxlab
