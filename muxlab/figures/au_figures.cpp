/*
 * Draws the parts of the AU frame and pointer figures, some at fixed places and some where the
 * caller asks. The frames and the dimension restore the drawing state, while DrawAuPointerBits and
 * DrawBitRow leave their colour set for what follows. DrawPointerStrip and WriteStripBits share a
 * 20-pixel pitch and fit together when given the same x and y.
 */
#include "figures/au_figures.h"

#include <labscreen/graph.h>
#include <labscreen/page.h>
#include <labscreen/page_kit.h>

#include "figures/pointer_word.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

struct Label {
  int x;
  const char* text;
};

constexpr Label kAuohLabels[] = {{94, "H1 "}, {117, "Y "},  {137, "Y "},  {154, "H2 "}, {177, "U "},
                                 {197, "U "}, {214, "H3 "}, {234, "H3 "}, {254, "H3 "}};

// The AUOH row (90, y1)-(270, y2) with its byte cells; labels at label_y.
void DrawAuohRow(int y1, int y2, int label_y) {
  FillRect(90, y1, 270, y2, Cyan);
  Rectangle(90, y1, 270, y2);
  // Ten lines from 90 to 270 bound nine cells, one for each label; the first and last fall on the
  // outline.
  for (int x = 90; x <= 270; x += 20) Line(x, y1, x, y2);
  for (const Label& label : kAuohLabels) OutTextXY(label.x, label_y, label.text);
}

}  // namespace

void DrawAuFrameLarge(int top) {
  const KeepDrawState keep;
  Rectangle(270, top, 500, top + 135);
  DrawAuohRow(top + 45, top + 60, top + 50);
}

void DrawAuFrameSmall(int top) {
  const KeepDrawState keep;
  Rectangle(270, top, 530, top + 90);
  DrawAuohRow(top + 40, top + 50, top + 42);
}

void DrawNineRowsDimension() {
  const KeepDrawState keep;
  DrawDimensionWithExtensions(510, 300, 510, 435, 500, 520, kStandardHead);
  SetTextStyle(TriplexFont, VertDir, 1);
  OutTextXY(525, 330, "9 строк "_cp866);
  SetTextStyle(DefaultFont, HorizDir, 0);
}

void DrawAuPointerBits() {
  SetColor(White);
  DrawPointerCells(160);
  DrawPointerWordDimensions();
  OutTextXY(140, 134, "NDF ");
  OutTextXY(305, 134, "AU PTR ");
  OutTextXY(190, 195, "H1 ");
  OutTextXY(350, 195, "H2 ");

  OutTextXY(197, 165, "1");
  OutTextXY(217, 165, "0");
}

void DrawBitRow(int y) {
  DrawPointerCells(y);
  // Left black for the caller's next drawing.
  SetColor(Black);
}

void DrawTriadBox(int x, int y) {
  Rectangle(x, y, x + 60, y + 15);
  Line(x + 19, y, x + 19, y + 15);
  Line(x + 40, y, x + 40, y + 15);
}

void DrawTriadBoxSmall(int x, int y) {
  Rectangle(x, y, x + 60, y + 10);
  Line(x + 19, y, x + 19, y + 10);
  Line(x + 40, y, x + 40, y + 10);
}

void DrawPointerStrip(int x, int y) {
  FillRect(x, y, x + 200, y + 10, Green);
  Rectangle(x, y, x + 200, y + 10);
  // The line for i = 0 repeats the left edge; the outline closes the tenth cell.
  for (int i = 0; i < 10; ++i) Line(x + 20 * i, y, x + 20 * i, y + 10);
}

void WriteStripBits(int x, int y, std::string_view bits) {
  // Bit i goes to x + 7 + 20i, so the third is at x + 47. The length is not checked: an eleventh
  // bit would land beyond the strip.
  int cell_x = x + 7;
  for (char bit : bits) {
    OutTextXY(cell_x, y + 2, std::string_view(&bit, 1));
    cell_x += 20;
  }
}

}  // namespace muxlab
