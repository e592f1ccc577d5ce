/*
 * Moves a small filled cell over the screen in fixed steps, each call blocking until its leg ends.
 * Position, colour and stops live in the shared cell_cursor, which callers fill before a move and
 * which keeps the reached position for the next leg. Exits draw, wait and erase, so the cell is
 * gone when they end. The other legs erase first and draw last, so the cell stays visible at its
 * stop until the next move.
 */
#include "cell_cursor.h"

#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page.h>
#include <labscreen/page_kit.h>

namespace muxlab {

using namespace labscreen;

CellCursor cell_cursor;

namespace {

constexpr char kCellLabel[] = "V1";

enum class Shape { kSmall, kTall, kTravelling, kRow };

struct Box {
  int x1, y1, x2, y2;
};

// With the cursor at 100,50 the small cell is 100,50 to 119,59 and the row cell 100,51 to 120,60;
// the row cell leaves pixel row y alone.
Box ShapeBox(Shape shape) {
  const int x = cell_cursor.x, y = cell_cursor.y;
  switch (shape) {
    case Shape::kSmall:
      return {x, y, x + 19, y + 9};
    case Shape::kTall:
      return {x, y, x + 19, y + 10};
    case Shape::kTravelling:
      return {x, y, x + 20, y + 10};
    case Shape::kRow:
      break;
  }
  return {x, y + 1, x + 20, y + 10};
}

void EraseCell(Shape shape) {
  const Box b = ShapeBox(shape);
  ClearRect(b.x1, b.y1, b.x2, b.y2);
}

void DrawCell(Shape shape, bool with_label) {
  const Box b = ShapeBox(shape);
  FillRect(b.x1, b.y1, b.x2, b.y2, cell_cursor.colour);
  Rectangle(b.x1, b.y1, b.x2, b.y2);
  if (!with_label) return;
  // Small cell: label at (x+3, y+2); travelling cell: at (x+3, y+3).
  const int label_dy = shape == Shape::kSmall ? 2 : 3;
  OutTextXY(cell_cursor.x + 3, cell_cursor.y + label_dy, kCellLabel);
}

void Advance(std::int16_t& coordinate, int delta) {
  coordinate = static_cast<std::int16_t>(coordinate + delta);
}

void ExitLeft(Shape shape, bool with_label) {
  if (cell_cursor.last_column) {
    const int x = cell_cursor.x, y = cell_cursor.y;
    // Reaches x+20, one column beyond the small and tall cells, which EraseCell would leave
    // standing.
    ClearRect(x, y, x + 20, shape == Shape::kTall ? y + 10 : y + 9);
  }
  EraseCell(shape);
  do {
    Advance(cell_cursor.x, -kCellStep);
    DrawCell(shape, with_label);
    Delay(kCellStepDelay);
    EraseCell(shape);
  } while (cell_cursor.x != cell_cursor.left_stop);
}

// One leg of the travelling cell: erase, step, draw, wait; until stop.
void Travel(std::int16_t& coordinate, int delta, const std::int16_t& stop, bool with_label) {
  // coordinate must be a field of cell_cursor, since erasing and drawing take the position from
  // there. The stop is tested for equality after the step: from 100 to 110 takes two steps, while
  // a stop of 108 would be passed.
  do {
    EraseCell(Shape::kTravelling);
    Advance(coordinate, delta);
    DrawCell(Shape::kTravelling, with_label);
    Delay(kCellStepDelay);
  } while (coordinate != stop);
}

}  // namespace

void CellExitLeft() { ExitLeft(Shape::kSmall, cell_cursor.labelled); }

void CellExitLeftTall() { ExitLeft(Shape::kTall, false); }

void CellDropToCorridor() {
  const std::int16_t corridor = kCorridorY;
  Travel(cell_cursor.y, kCellStep, corridor, false);
}

void CellDropToStop() { Travel(cell_cursor.y, kCellStep, cell_cursor.down_stop, false); }

void CellMoveRight() {
  Travel(cell_cursor.x, kCellStep, cell_cursor.target_x, cell_cursor.labelled);
}

void CellMoveLeft() {
  Travel(cell_cursor.x, -kCellStep, cell_cursor.target_x, cell_cursor.labelled);
}

void CellSlideIntoRow() {
  const KeepDrawState keep;
  do {
    // The top edge that the downward leg drew beside the frame.
    SetColor(Black);
    // The row cell starts at y+1, so its own erasing would never remove this edge.
    Line(460, cell_cursor.y, 480, cell_cursor.y);
    SetColor(White);
    EraseCell(Shape::kRow);
    Advance(cell_cursor.x, -kCellStep);
    DrawCell(Shape::kRow, false);
    Delay(kCellStepDelay);
  } while (cell_cursor.x != cell_cursor.target_x);
}

void CellDropLabelled() {
  // Stays set afterwards, so a later CellMoveRight or CellMoveLeft shows the label too.
  cell_cursor.labelled = true;
  CellExitLeft();
  const auto stop = static_cast<std::int16_t>(cell_cursor.row_base + kLabelledDrop);
  Travel(cell_cursor.y, kCellStep, stop, true);
}

void CellMoveRightLabelled() { Travel(cell_cursor.x, kCellStep, cell_cursor.target_x, true); }

}  // namespace muxlab
