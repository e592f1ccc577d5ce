/*
 * Draws text lists, filled rectangles, arrows and dimension lines with the graph calls Line, Bar
 * and OutTextXY. Colour and line style are taken as the caller left them, while the fill helpers
 * set a solid fill that stays in force afterwards. A dimension line is built in layers: extension
 * lines, then the line itself, then a head at each end, turned by the order of the end points.
 */
#include "labscreen/page_kit.h"

#include "labscreen/graph.h"

namespace labscreen {

namespace {

// Where an arrow from (x1, y1) to (x2, y2) points; a vertical line points up or down.
ArrowDir DirectionOf(int x1, int y1, int x2, int y2) {
  // Only equal y counts as horizontal, so (0, 0) to (50, 1) points down; two equal points give
  // kRight.
  if (y1 == y2) return x2 < x1 ? ArrowDir::kLeft : ArrowDir::kRight;
  return y2 < y1 ? ArrowDir::kUp : ArrowDir::kDown;
}

ArrowDir Opposite(ArrowDir dir) {
  switch (dir) {
    case ArrowDir::kLeft:
      return ArrowDir::kRight;
    case ArrowDir::kRight:
      return ArrowDir::kLeft;
    case ArrowDir::kUp:
      return ArrowDir::kDown;
    case ArrowDir::kDown:
      break;
  }
  return ArrowDir::kUp;
}

}  // namespace

void DrawLines(std::span<const TextLine> lines) {
  for (const TextLine& line : lines) OutTextXY(line.x, line.y, line.text);
}

void DrawLines(std::initializer_list<TextLine> lines) {
  DrawLines(std::span<const TextLine>(lines.begin(), lines.size()));
}

// An empty string draws nothing but still takes a row: from y = 20 with pitch 12, the third line
// lands at 44.
void DrawTextColumn(int x, int y, int pitch, std::span<const std::string_view> lines) {
  for (const std::string_view line : lines) {
    if (!line.empty()) OutTextXY(x, y, line);
    y += pitch;
  }
}

void FillRect(int x1, int y1, int x2, int y2, int colour) {
  SetFillStyle(SolidFill, colour);
  Bar(x1, y1, x2, y2);
}

void ClearRect(int x1, int y1, int x2, int y2) { FillRect(x1, y1, x2, y2, Black); }

void ClearScreen() { ClearRect(0, 0, GetMaxX(), GetMaxY()); }

// (x, y) is the tip and both strokes run back from it: kRight at (100, 50) with length 6 and half
// width 3 ends at (94, 47) and (94, 53).
void DrawArrowHead(int x, int y, ArrowDir dir, ArrowHead head) {
  const int back = head.length, side = head.half_width;
  switch (dir) {
    case ArrowDir::kLeft:
      Line(x, y, x + back, y - side);
      Line(x, y, x + back, y + side);
      break;
    case ArrowDir::kRight:
      Line(x, y, x - back, y - side);
      Line(x, y, x - back, y + side);
      break;
    case ArrowDir::kUp:
      Line(x, y, x - side, y + back);
      Line(x, y, x + side, y + back);
      break;
    case ArrowDir::kDown:
      Line(x, y, x - side, y - back);
      Line(x, y, x + side, y - back);
      break;
  }
}

void DrawArrow(int x1, int y1, int x2, int y2, ArrowHead head) {
  Line(x1, y1, x2, y2);
  DrawArrowHead(x2, y2, DirectionOf(x1, y1, x2, y2), head);
}

void DrawDimensionLine(int x1, int y1, int x2, int y2, ArrowHead head) {
  const ArrowDir towards_end = DirectionOf(x1, y1, x2, y2);
  Line(x1, y1, x2, y2);
  DrawArrowHead(x1, y1, Opposite(towards_end), head);
  DrawArrowHead(x2, y2, towards_end, head);
}

// from and to are y coordinates for a horizontal dimension and x coordinates otherwise.
void DrawDimensionWithExtensions(int x1, int y1, int x2, int y2, int from, int to, ArrowHead head) {
  if (y1 == y2) {
    Line(x1, from, x1, to);
    Line(x2, from, x2, to);
  } else {
    Line(from, y1, to, y1);
    Line(from, y2, to, y2);
  }
  DrawDimensionLine(x1, y1, x2, y2, head);
}

}  // namespace labscreen
