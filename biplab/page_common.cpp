#include "page_common.h"

#include <labscreen/crt.h>
#include <labscreen/graph.h>

namespace biplab {

using namespace labscreen;

void ClearPage() {
  SetFillStyle(SolidFill, Black);
  Bar(0, 0, GetMaxX(), GetMaxY());
}

void GrowLine(int x0, int y0, int dx, int dy, int count, int pause_ms) {
  for (int k = 0; k < count; ++k) {
    Line(x0, y0, x0 + k * dx, y0 + k * dy);
    Delay(pause_ms);
  }
}

void DrawLines(const TextLine* lines, int count) {
  for (int i = 0; i < count; ++i) OutTextXY(lines[i].x, lines[i].y, lines[i].text);
}

void DrawArrowHead(int x, int y, ArrowDir dir) {
  constexpr int kLength = 5, kHalfWidth = 3;
  switch (dir) {
    case ArrowDir::kLeft:
      Line(x, y, x + kLength, y - kHalfWidth);
      Line(x, y, x + kLength, y + kHalfWidth);
      break;
    case ArrowDir::kRight:
      Line(x, y, x - kLength, y - kHalfWidth);
      Line(x, y, x - kLength, y + kHalfWidth);
      break;
    case ArrowDir::kUp:
      Line(x, y, x - kHalfWidth, y + kLength);
      Line(x, y, x + kHalfWidth, y + kLength);
      break;
    case ArrowDir::kDown:
      Line(x, y, x - kHalfWidth, y - kLength);
      Line(x, y, x + kHalfWidth, y - kLength);
      break;
  }
}

}  // namespace biplab
