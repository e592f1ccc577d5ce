/*
 * Draws bytes as rows of bordered bit cells, with the labels and column numbers that go round
 * them. Each cell takes its colours from its role through one table, so a role looks the same in
 * bit cells and text cells. The byte functions go through bits 1 to 8 and leave each cell to
 * DrawBitCell. Every drawing function sets the text style and colours it needs, so they can be
 * called in any order.
 */
#include "frame_figure.h"

#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <string>

namespace practicelab {

using namespace labscreen;

namespace {

struct CellColours {
  int fill, digit;
};

// The switch has no default; the return after it serves a value outside the enumeration.
CellColours ColoursOf(CellRole role) {
  switch (role) {
    case CellRole::kData:
      return {Blue, White};
    case CellRole::kGroup2:
      return {Cyan, White};
    case CellRole::kGroup3:
      return {Magenta, White};
    case CellRole::kCode:
      return {Brown, Yellow};
    case CellRole::kError:
      return {Red, White};
    case CellRole::kComputed:
      return {Green, White};
    case CellRole::kOdd:
      return {LightMagenta, Black};
    case CellRole::kViolation:
      return {LightRed, Black};
    case CellRole::kOff:
      return {DarkGray, LightGray};
  }
  return {Blue, White};
}

}  // namespace

void DrawBitCell(int x, int y, int bit, CellRole role) {
  const CellColours c = ColoursOf(role);
  // The fill keeps inside the border, since neighbouring cells share a border line: CellX steps by
  // exactly kCellWidth. A negative bit leaves the cell black and without a digit.
  FillRect(x + 1, y + 1, x + kCellWidth - 1, y + kCellHeight - 1, bit < 0 ? Black : c.fill);
  SetColor(LightGray);
  Rectangle(x, y, x + kCellWidth, y + kCellHeight);
  if (bit < 0) return;
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(c.digit);
  OutTextXY(x + kCellWidth / 2 - 3, y + kCellHeight / 2 - 3, bit ? "1" : "0");
}

void DrawTextCell(int x, int y, std::string_view text, CellRole role) {
  const CellColours c = ColoursOf(role);
  FillRect(x + 1, y + 1, x + kCellWidth - 1, y + kCellHeight - 1, c.fill);
  SetColor(LightGray);
  Rectangle(x, y, x + kCellWidth, y + kCellHeight);
  // Set before TextWidth is called, because the width depends on the current style.
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(c.digit);
  OutTextXY(x + kCellWidth / 2 - TextWidth(text) / 2, y + kCellHeight / 2 - 3, text);
}

void DrawByteCells(int x, int y, sdhframe::Byte byte, const CellRole (&roles)[8]) {
  for (int n = 1; n <= 8; ++n) DrawBitCell(CellX(x, n), y, sdhframe::BitOf(byte, n), roles[n - 1]);
}

void DrawByteCells(int x, int y, sdhframe::Byte byte, CellRole role) {
  for (int n = 1; n <= 8; ++n) DrawBitCell(CellX(x, n), y, sdhframe::BitOf(byte, n), role);
}

void DrawBitNumbers(int x, int y) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightCyan);
  for (int n = 1; n <= 8; ++n) {
    // The second element ends the string for OutTextXY.
    const char digit[2] = {static_cast<char>('0' + n), 0};
    OutTextXY(CellX(x, n) + kCellWidth / 2 - 3, y + 4, digit);
  }
}

void DrawRowLabel(int x, int y, std::string_view label, int colour) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(colour);
  OutTextXY(x - 6 - TextWidth(label), y + kCellHeight / 2 - 3, label);
}

std::string BitsText(sdhframe::Byte byte) {
  std::string s;
  for (int n = 1; n <= 8; ++n) s += static_cast<char>('0' + sdhframe::BitOf(byte, n));
  return s;
}

}  // namespace practicelab
