/*
 * Draws a column of nine labelled cells beside two yellow columns, and recolours single cells on a
 * picture drawn before.
 */
#include "figures/poh_column.h"

#include <labscreen/graph.h>
#include <labscreen/page.h>
#include <labscreen/page_kit.h>

namespace muxlab {

using namespace labscreen;

namespace {

void DrawPohLabel(PohByte byte) { OutTextXY(34, PohRowTop(byte) + 6, kPohLabels[byte]); }

}  // namespace

void DrawPohColumn() {
  const KeepDrawState keep;
  // Fills before lines, or the yellow would cover the grid.
  FillRect(50, 110, 90, 245, Yellow);
  FillRect(105, 106, 120, 119, Yellow);
  for (int x = 30; x <= 90; x += 20) Line(x, 110, x, 245);
  for (int y = 110; y <= 245; y += 15) Line(30, y, 90, y);
  for (int byte = kPohJ1; byte <= kPohZ5; ++byte) DrawPohLabel(static_cast<PohByte>(byte));
}

void MarkPohByte(PohByte byte, Colour fill_colour) {
  const int top = PohRowTop(byte);
  // Inside the grid lines; covers the old label.
  FillRect(31, top + 1, 49, top + 14, fill_colour);
  DrawPohLabel(byte);
}

}  // namespace muxlab
