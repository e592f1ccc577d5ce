#include "figures/multiframe.h"

#include <labscreen/graph.h>

#include <string>

#include "pages.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

void DrawHorizontalDoubleArrow(int x1, int x2, int y) {
  Line(x1, y, x2, y);
  Line(x1, y, x1 + 5, y - 5);
  Line(x1, y, x1 + 5, y + 5);
  Line(x2, y, x2 - 5, y - 5);
  Line(x2, y, x2 - 5, y + 5);
}

void DrawVerticalDoubleArrow(int x, int y1, int y2) {
  Line(x, y1, x, y2);
  Line(x, y1, x - 5, y1 + 5);
  Line(x, y1, x + 5, y1 + 5);
  Line(x, y2, x - 5, y2 - 5);
  Line(x, y2, x + 5, y2 - 5);
}

void DrawVerticalText(int x, int y, std::string_view cp866_text) {
  SetTextStyle(DefaultFont, VertDir, 1);
  OutTextXY(x, y, cp866_text);
  SetTextStyle(DefaultFont, HorizDir, 1);
}

int CellLabelX(int cell_left, std::string_view text) {
  if (text.size() <= 1) return cell_left + 7;
  if (text.size() == 2) return cell_left + 3;
  return cell_left - 1;
}

void DrawCellNumber(int cell_left, int row_top, int number) {
  const std::string text = std::to_string(number);
  OutTextXY(CellLabelX(cell_left, text), row_top + 6, text);
}

void DrawMatrixCellNumber(int column, int row, int number) {
  DrawCellNumber(MatrixColumnLeft(column), MatrixRowTop(row), number);
}

void DrawMultiframeGrid() {}
void DrawMultiframeDimensions() {}
void DrawMultiframeOuterDimension() {}
void DrawMultiframeDimensionLabels() {}
void DrawMultiframeFrameEndNumbers() {}
void ShowC12SerialLayout() {}
void DrawC12SerialByteNumbers() {}
void PaintC12BitTypes() {}

}  // namespace muxlab
