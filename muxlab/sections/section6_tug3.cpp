// Section 6: TUG-3.
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <string>
#include <string_view>

#include "pages.h"
#include "route_header.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// Twelve columns give 204 pixels, so two full TUG-2 with five narrow ones between them fit into
// 640. A two-digit label of 8-pixel characters takes 16 and just fits a column.
constexpr int kColumnWidth = 17;

// One TUG-2 of the upper figure: 12 columns x 9 rows, the fifth row doubled for
// the column numbers.
void DrawTug2Block(int left, int fill) {
  constexpr int kTop = 130, kBottom = 220;
  const int right = left + kColumnWidth * 12;
  FillRect(left, kTop, right, kBottom, fill);
  for (int x = left; x <= right; x += kColumnWidth) Line(x, kTop, x, kBottom);
  for (int y = kTop; y <= kBottom; y += 10) {
    // A line at y = 180 would cut through the numbers written at y = 178, so the rows on either
    // side of it run together.
    if (y != 180) Line(left, y, right, y);
  }
}

void DrawTug2Numbers(int left) {
  SetColor(White);
  for (int i = 0; i < 3; ++i) OutTextXY(left + 2 + kColumnWidth * i, 132, "V1");
  for (int n = 1; n <= 9; ++n) OutTextXY(left + 6 + kColumnWidth * (n - 1), 178, std::to_string(n));
  for (int n = 10; n <= 12; ++n)
    OutTextXY(left + 155 + kColumnWidth * (n - 10), 178, std::to_string(n));
}

// A column of the TUG-3 frame (y = 330..420) in the colour of its TUG-2.
void FillColumn(int left, int fill) { FillRect(left, 330, left + kColumnWidth, 420, fill); }

// Index 0 is TUG-2 number 1. Both figures use this table, so a column of the lower frame can be
// traced to its TUG-2 by colour.
constexpr int kTug2Colours[7] = {Blue, Green, Cyan, Red, Magenta, Brown, DarkGray};

}  // namespace

void ShowTug3Intro() {
  DrawRouteHeader(kTug3Header);
  SetColor(White);
  OutTextXY(20, 120,
            "Группа транспортных блоков TUG 3 получается путем побайтного объединения"_cp866);
  OutTextXY(10, 150, "семи групп транспортных блоков TUG 2."_cp866);
  OutTextXY(20, 180, "Два первых столбца кадра TUG 3 (18 байтов) занимают 3 байта NPI"_cp866);
  OutTextXY(10, 210, "(индикатора нулевого указателя) и 15 байтов фиксированного стаффинга."_cp866);
  OutTextXY(20, 240, "Таким образом, кадр TUG 3 имеет размер 9 x 86 (12 x 7 + 2) байтов:"_cp866);
  OutTextXY(10, 270, "9 строк по 86 байтов, из которых 84 байта (12 x 7) принадлежат TUG 2,"_cp866);
  OutTextXY(10, 300, "а 2 байта - NPI и фиксированному стаффингу; всего в кадре 774 байта."_cp866);
}

void ShowTug3Formation() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  ClearBelowRouteHeader();
  // Drawn in LightGreen, the prompt's colour, as are the figure's lines below.
  OutTextXY(10, 80, "        Группа транспортных блоков TUG 3 формируется аналогично TUG 2"_cp866);

  // Upper figure: the seven TUG-2 side by side, the middle five narrowed.
  DrawTug2Block(0, kTug2Colours[0]);
  for (int i = 1; i <= 5; ++i) {
    // Gives 211, 254, 297, 340 and 383: blocks 36 wide with gaps of 7, both between themselves and
    // to the full blocks, which end at 204 and begin at 426.
    const int left = 211 + 43 * (i - 1);
    FillRect(left, 130, left + 36, 220, kTug2Colours[i]);
    Rectangle(left, 130, left + 36, 220);
  }
  DrawTug2Block(426, kTug2Colours[6]);

  SetColor(White);
  // The captions of blocks 3 and 5 go below the figure: neighbouring captions start 43 pixels
  // apart but are 48 wide, so on one line the one at 207 would run into the one at 250.
  OutTextXY(90, 110, "TUG2 1");
  OutTextXY(207, 110, "TUG2 2");
  OutTextXY(250, 230, "TUG2 3");
  OutTextXY(293, 110, "TUG2 4");
  OutTextXY(336, 230, "TUG2 5");
  OutTextXY(379, 110, "TUG2 6");
  OutTextXY(516, 110, "TUG2 7");
  DrawTug2Numbers(0);
  DrawTug2Numbers(426);

  // Lower figure: the TUG-3 frame, its middle columns left out.
  FillRect(10, 330, 44, 420, Yellow);
  // Overpaints the top three rows of the first stuffing column for the bytes x, y and z, so it has
  // to follow the yellow fill.
  FillRect(10, 330, 27, 360, LightMagenta);
  // Byte interleaving takes column 1 of the seven TUG-2 in turn (x = 44..163), then their columns
  // 2, of which two are drawn, and ends with the seven columns 12 from x = 481.
  for (int i = 0; i < 7; ++i) FillColumn(44 + kColumnWidth * i, kTug2Colours[i]);
  FillColumn(163, kTug2Colours[0]);
  FillColumn(180, kTug2Colours[1]);
  for (int i = 0; i < 7; ++i) FillColumn(481 + kColumnWidth * i, kTug2Colours[i]);

  SetColor(LightGreen);
  for (int x = 10; x <= 197; x += kColumnWidth) Line(x, 330, x, 420);
  for (int x = 481; x <= 600; x += kColumnWidth) Line(x, 330, x, 420);
  for (int y = 330; y <= 420; y += 10) {
    if (y == 380) continue;  // the double row of the numbers
    Line(10, y, 197, y);
    Line(481, y, 600, y);
  }
  Rectangle(197, 332, 214, 418);
  // The dashed edges stand for the columns left out: 86 less the 2 + 9 + 7 drawn in colour makes
  // 68.
  SetLineStyle(DashedLn, 0, NormWidth);
  Line(197, 330, 481, 330);
  Line(197, 420, 481, 420);
  // The line style persists like the colour, so solid is restored for later drawing.
  SetLineStyle(SolidLn, 0, NormWidth);

  SetColor(Black);
  OutTextXY(16, 378, "S");
  OutTextXY(33, 378, "S");
  OutTextXY(16, 331, "x");
  OutTextXY(16, 341, "y");
  OutTextXY(16, 351, "z");

  SetColor(White);
  for (int i = 0; i < 7; ++i) OutTextXY(50 + kColumnWidth * i, 378, "1");
  OutTextXY(169, 378, "2");
  OutTextXY(186, 378, "2");
  for (int i = 0; i < 7; ++i) OutTextXY(483 + kColumnWidth * i, 378, "12");
  // V1 stands in the first three columns of a TUG-2, thus in the first 3 * 7 = 21 payload columns
  // here; the nine drawn are within that range.
  for (int i = 0; i < 9; ++i) OutTextXY(46 + kColumnWidth * i, 332, "V1");
  OutTextXY(270, 310, " Структура TUG 3"_cp866);
}

void ShowTug3NpiBytes() {
  static constexpr TextLine kLines[] = {
      {10, 100, "               Рассмотрим 3 байта, обозначенные буквами x,y,z "_cp866},
      {10, 120, "                    Они принимают значения и имеют функции: "_cp866},
      {10, 140, "                        x  =  1001nn11  -  функция  NPI      "_cp866},
      {10, 160, "                        y  =  11100000  -  функция  NPI    "_cp866},
      {10, 180, "                        z     не обозначено"_cp866},
      {10, 210, "      n   - неопределенный бит;"_cp866},
      {10, 230, "      NPI - (Null Pointer Indication) индикатор нулевого указателя,  "_cp866},
      {10, 250, "            который показывает нагрузку TUG 3 (TUG 2 или TU 3). "_cp866},
  };
  // Clears the upper figure alone. The TUG-3 frame and its caption, from y = 310 down, remain from
  // ShowTug3Formation, and the text explains the x, y, z and S cells of that frame.
  ClearRect(0, 70, 639, 260);
  FillRect(455, 98, 498, 110, LightMagenta);  // behind "x,y,z"
  SetColor(White);
  DrawLines(kLines);

  FillRect(53, 266, 68, 279, Yellow);
  OutTextXY(10, 270, "      S   - байты постоянного стаффинга."_cp866);
  SetColor(Black);
  OutTextXY(10, 270, "      S");  // black on yellow, as in the figure
  SetColor(White);
}

}  // namespace muxlab
