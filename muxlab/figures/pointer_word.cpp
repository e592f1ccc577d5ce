/*
 * Draws a row of 16 bit cells in three colours and the lines and letters that go with it;
 * PointerBitX gives the writing functions a common x for each bit.
 */
#include "figures/pointer_word.h"

#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

namespace muxlab {

using namespace labscreen;

void DrawPointerCells(int top) {
  const int bottom = top + 15;
  FillRect(110, top, 190, bottom, LightRed);
  FillRect(190, top, 230, bottom, LightMagenta);
  FillRect(230, top, 430, bottom, LightGreen);
  for (int x = 110; x <= 430; x += 20) Line(x, top, x, bottom);
  Line(110, top, 430, top);
  Line(110, bottom, 430, bottom);
}

// Ten characters from first_bit 7 fill bits 7..16, x = 237 to 417; an eleventh ends the loop.
void WritePointerBits(int first_bit, int y, std::string_view bits) {
  int n = first_bit;
  for (const char& bit : bits) {
    if (n > 16) break;
    OutTextXY(PointerBitX(n++), y, std::string_view(&bit, 1));
  }
}

void DrawPointerWordDimensions() {
  for (const int x : {110, 190, 230, 430}) Line(x, 140, x, 160);
  DrawDimensionLine(110, 150, 190, 150, kStandardHead);  // NDF
  Line(190, 150, 230, 150);
  DrawDimensionLine(230, 150, 430, 150, kStandardHead);  // pointer
  for (const int x : {110, 270, 430}) Line(x, 175, x, 195);
  DrawDimensionLine(110, 185, 270, 185, kStandardHead);  // first byte
  DrawDimensionLine(270, 185, 430, 185, kStandardHead);  // second byte
}

void DrawNidLetters(std::string_view letters) {
  SetColor(Black);
  for (int n = 1; n <= 4; ++n) OutTextXY(PointerBitX(n), 166, "N ");
  if (letters.find('I') != letters.npos)
    for (int n = 7; n <= 15; n += 2) OutTextXY(PointerBitX(n), 166, "I ");
  if (letters.find('D') != letters.npos)
    for (int n = 8; n <= 16; n += 2) OutTextXY(PointerBitX(n), 166, "D ");
  SetColor(White);
}

}  // namespace muxlab
