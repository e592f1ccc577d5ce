// P10-P13: VC-4 and VC-3 path overhead.
#include <labscreen/crt.h>
#include <labscreen/graph.h>

#include <algorithm>
#include <cstdlib>
#include <span>

#include "line_animation.h"
#include "page_common.h"
#include "pages.h"

namespace biplab {

using namespace labscreen;
using namespace labscreen::literals;

// Redraws the whole bar from top at every step instead of adding one row, so the last bottom edge
// is first_bottom + count - 1. Bar uses the fill that is current, so the caller sets the fill
// style first. A count of zero draws nothing and does not wait.
void FillBarDown(int x1, int top, int x2, int first_bottom, int count, int pause_ms) {
  for (int k = 0; k < count; ++k) {
    Bar(x1, top, x2, first_bottom + k);
    Delay(pause_ms);
  }
}

// Each segment starts on the point where the one before it ended, so the finished line has no
// gaps. The call returns only after count * pause_ms of waiting, and it leaves the colour as the
// caller set it.
void CrawlLine(int x0, int y0, int dx, int dy, int count, int pause_ms) {
  for (int k = 0; k < count; ++k) {
    Line(x0 + k * dx, y0 + k * dy, x0 + (k + 1) * dx, y0 + (k + 1) * dy);
    Delay(pause_ms);
  }
}

// Breaks the path into legs and hands each one to CrawlLine with a whole-pixel step. A leg of
// another slope would stop short of its corner, because the step is an integer quotient: 25 by 10
// gives steps of 2 by 1 and ends at 20 by 10. A single corner draws nothing.
void CrawlPath(std::initializer_list<Corner> corners, int pause_ms) {
  const Corner* from = corners.begin();
  // from takes the old value of to before to moves on, so each corner ends one leg and starts the
  // next.
  for (const Corner* to = from + 1; to < corners.end(); from = to++) {
    const int width = std::abs(to->x - from->x), height = std::abs(to->y - from->y);
    // With one side zero the sum is simply the length of the other side. Otherwise the shorter
    // side counts: a leg of 20 by 10 gives 10 steps of (2, 1).
    const int steps = width == 0 || height == 0 ? width + height : std::min(width, height);
    // Two equal corners in a row give zero steps, and the divisions below would then divide by
    // zero.
    if (steps == 0) continue;
    CrawlLine(from->x, from->y, (to->x - from->x) / steps, (to->y - from->y) / steps, steps,
              pause_ms);
  }
}

namespace {

// The nine path-overhead bytes, top to bottom.
constexpr std::string_view kPohBytes[9] = {"J1", "B3", "C2", "G1", "F2", "H4", "Z3", "Z4", "Z5"};

// Returns with text size 1 and LightGreen still current, so callers set their own colour before
// the body text but need not reset the size.
void DrawHeading(int x, int y, std::string_view text) {
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(LightGreen);
  OutTextXY(x, y, text);
  SetTextStyle(DefaultFont, HorizDir, 1);
}

// One legend entry: the name, then its description lines (the first starts with blanks
// under the name), 20 px apart.
struct LegendEntry {
  // Also the y of the first description line. Entries must be spaced by 20 px per line used: J1 at
  // 310 has lines at 310, 330 and 350, so B3 starts at 370.
  int y;
  std::string_view name;
  Colour name_colour;
  Colour text_colour;
  std::string_view lines[3];
};

// Name and first line are drawn at the same x and y in two colours, which works because the line
// begins with blanks where the name stands. The text style is not set here; it comes from the
// DrawHeading call inside the figure.
void DrawLegend(std::span<const LegendEntry> entries) {
  for (const LegendEntry& entry : entries) {
    SetColor(entry.name_colour);
    OutTextXY(0, entry.y, entry.name);
    SetColor(entry.text_colour);
    DrawTextColumn(0, entry.y, 20, entry.lines);
  }
}

constexpr LegendEntry kVc4PohFirstLegend[] = {
    {310,
     "J1",
     LightCyan,
     White,
     {"   - байт трассы тракта; передается циклически в виде сверхцикла из 16 байтов,"_cp866,
      "первый байт которого несет проверочный код CRC7, а остальные 15 байтов"_cp866,
      "кодируют идентификатор тракта;"_cp866}},
    {370,
     "B3",
     LightMagenta,
     LightCyan,
     {"   - байт оценки вероятности ошибок (код BIP-8), вычисляемый по предыдущему"_cp866,
      "кадру VC;"_cp866}},
    {410,
     "C2",
     LightCyan,
     White,
     {"   - метка сигнала, указатель заполнения: 00000000 - VC 4 не заполнен"_cp866,
      "                                          00000010 - структура TUG (три TUG 3)"_cp866}},
};

constexpr LegendEntry kVc4PohSecondLegend[] = {
    {310,
     "G1",
     LightCyan,
     White,
     {"   - байт состояния тракта; передает от удаленного терминала информацию"_cp866,
      "об ошибках (FEBE) и о неисправности приема (FERF);"_cp866}},
    {350, "F2", LightCyan, White, {"   - байт пользователя;"_cp866}},
    {370,
     "H4",
     LightCyan,
     White,
     {"   - байт индикатора сверхцикла; используется только для VC 4, образованного"_cp866,
      "из блоков TU;"_cp866}},
    {410, "Z3", LightCyan, White, {"   - байт пользователя;"_cp866}},
    {430, "Z4", LightCyan, White, {"   - байт, для которого может быть найдено применение;"_cp866}},
    {450,
     "Z5",
     LightCyan,
     White,
     {"   - байт для эксплуатации и технического обслуживания."_cp866}},
};

// Figure 7 with its heading, paragraph and caption: everything P10 and P11 share.
void DrawVc4PohFigure() {
  DrawHeading(210, 35, "2.VC 4 POH");
  SetColor(White);
  OutTextXY(20, 60, "Поле полезной нагрузки STM-1 вмещает 9*261=2349 байт и переносит один"_cp866);
  OutTextXY(0, 80,
            "виртуальный контейнер VC 4 со своим трактовым заголовком POH объемом 9 байт,"_cp866);
  OutTextXY(0, 100, "которые размещаются следующим образом:"_cp866);

  // Fills come before outlines and text, which they would otherwise cover. The Cyan patch at y =
  // 145 to 160 is the second 15 px cell of the enlarged column, the one labelled B3.
  FillRect(150, 150, 170, 240, LightMagenta);
  FillRect(430, 130, 455, 265, LightMagenta);
  FillRect(170, 150, 320, 240, Cyan);
  FillRect(430, 145, 455, 160, Cyan);

  SetColor(White);
  Rectangle(80, 130, 130, 220);
  Line(80, 160, 130, 160);
  Line(80, 175, 130, 175);
  Rectangle(150, 150, 320, 240);
  Line(170, 150, 170, 240);
  // The STM-1 outline is drawn only where the VC 4 box does not hide it: the right edge stops at y
  // = 150, the top of that box, and the bottom edge stops at x = 150, its left side.
  Line(130, 130, 260, 130);
  Line(260, 130, 260, 150);
  Line(130, 220, 150, 220);

  SetColor(Black);
  OutTextXY(157, 180, "P");
  OutTextXY(157, 190, "O");
  OutTextXY(157, 200, "H");
  DrawTextColumn(435, 135, 15, kPohBytes);
  DrawDimensionLine(300, 150, 300, 240, kStandardHead);
  OutTextXY(292, 190, "9");

  SetColor(White);
  DrawArrow(280, 135, 260, 135, kStandardHead);
  OutTextXY(285, 130, "STM-1");
  DrawArrow(340, 155, 320, 155, kStandardHead);
  OutTextXY(345, 150, "VC 4");
  // This dimension line is built from two halves, leaving x = 220 to 250 free for the number. The
  // arrowheads are therefore added by hand.
  Line(150, 145, 220, 145);
  Line(250, 145, 320, 145);
  Line(150, 140, 150, 150);
  Line(320, 140, 320, 150);
  DrawArrowHead(150, 145, ArrowDir::kLeft, kStandardHead);
  DrawArrowHead(320, 145, ArrowDir::kRight, kStandardHead);
  OutTextXY(225, 142, "261");
  OutTextXY(90, 140, "RSOH");
  OutTextXY(90, 165, "PTR");
  OutTextXY(90, 195, "MSOH");
  Rectangle(430, 130, 455, 265);
  // Eight separators, from 145 to 250, cut the 135 px column into nine cells of 15 px.
  // DrawTextColumn above uses the same 15 px pitch, starting 5 px below the top of the first cell.
  for (int y = 145; y <= 250; y += 15) Line(430, y, 455, y);

  SetColor(LightMagenta);
  OutTextXY(410, 115, "POH VC 4");
  SetColor(White);
  OutTextXY(0, 270, "Рисунок 7.Размещение байтов в трактовом заголовке контейнера VC 4."_cp866);
  OutTextXY(20, 290, "Байты заголовка имеют следующее назначение:"_cp866);
}

// One side of figure 8, dy = 0 for the transmit row and 140 for the receive row.
void DrawB3Row(int dy) {
  SetColor(White);
  SetFillStyle(CloseDotFill, White);
  Bar(250, 180 + dy, 430, 252 + dy);
  Rectangle(250, 180 + dy, 430, 252 + dy);
  Rectangle(50, 180 + dy, 230, 252 + dy);
  Line(65, 180 + dy, 65, 252 + dy);
  // The 72 px frame is cut into nine cells of 8 px. B3 is the second cell, from 188 + dy to 196 +
  // dy, and the fills in ShowB3Procedure stay one pixel inside it.
  for (int y = 180; y <= 244; y += 8) Line(50, y + dy, 65, y + dy);
  Rectangle(315, 280 + dy, 360, 295 + dy);
  OutTextXY(319, 285 + dy, "BIP-8");
  OutTextXY(100, 170 + dy, "VC 4(#2)");
  OutTextXY(300, 170 + dy, "VC 4(#1)");
}

// One side of figure 8 checks VC 4(#1) in colour: the bar fills the frame, and the result
// comes down into the BIP-8 box of that row.
void CheckVc4(int dy, Colour colour) {
  // The colour serves the crawling line and the arrowhead, the fill style serves the bar. Both
  // must be set here because DrawB3Row leaves White and a dotted fill behind.
  SetColor(colour);
  SetFillStyle(SolidFill, colour);
  // The bottom edge runs from 182 + dy to 251 + dy, one pixel inside the frame, and takes 70 * 50
  // = 3500 ms.
  FillBarDown(251, 181 + dy, 429, 182 + dy, 70, 50);
  CrawlLine(338, 252 + dy, 0, 1, 28, 5);
  DrawArrowHead(338, 280 + dy, ArrowDir::kDown, kStandardHead);
  // Filling the box wipes out the label that DrawB3Row put there, so it is written again in White.
  // White stays current on return, and callers must set a colour before they draw on.
  FillRect(316, 281 + dy, 359, 294 + dy, colour);
  SetColor(White);
  OutTextXY(319, 285 + dy, "BIP-8");
}

}  // namespace

void ShowVc4PohFirst() {
  ClearScreen();
  DrawVc4PohFigure();
  DrawLegend(kVc4PohFirstLegend);
}

void ShowVc4PohSecond() {
  ClearScreen();
  DrawVc4PohFigure();
  ClearRect(0, 300, 639, 479);
  DrawLegend(kVc4PohSecondLegend);
}

// Draws all the still parts first, then plays the transmit side and the receive side in turn. The
// call returns only when the animation is over; its delays alone add up to about 13.4 seconds.
void ShowB3Procedure() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(White);
  OutTextXY(20, 40, "VC 4 представляет собой матрицу из 261 столбца и 9 строк, которая"_cp866);
  OutTextXY(0, 60, "формируется за 125 мкс."_cp866);
  OutTextXY(20, 80,
            "Контроль ошибок и формирование байта B3 (POH) выполняются так же, как и"_cp866);
  OutTextXY(0, 100,
            "для байта B1 (RSOH) в STM-1, по алгоритму BIP-8. Байт B3 формируется в начале"_cp866);
  OutTextXY(0, 120, "тракта, а в конце тракта вычисляется заново и сравнивается с принятым."_cp866);
  OutTextXY(0, 450, "Рисунок 8.Процедура контроля ошибок в VC 4 по алгоритму BIP-8."_cp866);

  SetColor(Yellow);
  OutTextXY(20, 155, "Сторона передачи"_cp866);
  OutTextXY(20, 295, "Сторона приема"_cp866);
  static constexpr std::string_view kTransmitNote[6] = {
      "Проверяется VC 4(#1),"_cp866, "результат проверки"_cp866,    "записывается в байт B3"_cp866,
      "следующего кадра"_cp866,      "VC 4(#2) и передается"_cp866, "на сторону приема."_cp866};
  static constexpr std::string_view kReceiveNote[6] = {
      "Проверяется VC 4(#1),"_cp866,  "результат сравнивается"_cp866, "с байтом B3, принятым"_cp866,
      "в VC 4(#2). Если байты"_cp866, "совпадают, то ошибок"_cp866,   "нет."_cp866};
  SetColor(LightRed);
  DrawTextColumn(440, 180, 15, kTransmitNote);
  SetColor(LightGreen);
  DrawTextColumn(440, 320, 15, kReceiveNote);

  DrawB3Row(0);
  DrawB3Row(140);
  Delay(2000);

  // Transmit side: VC 4(#1) is checked, the result goes into B3 of VC 4(#2).
  CheckVc4(0, LightRed);
  SetColor(LightRed);
  // Leaves the left edge of the BIP-8 box at x = 315 and ends at x = 150, where the diagonal below
  // picks it up.
  CrawlLine(315, 288, -1, 0, 165, 5);
  DrawArrowHead(155, 288, ArrowDir::kLeft, kStandardHead);
  // 95 steps up and to the left lead from (150, 288) to (55, 193), inside the B3 cell of VC 4(#2).
  CrawlLine(150, 288, -1, -1, 95, 5);
  FillRect(51, 189, 64, 195, LightRed);
  Delay(2000);

  // Receive side: VC 4(#1) is checked again and compared with the B3 received.
  CheckVc4(140, LightGreen);
  // The received B3 has the transmit colour, LightRed, while the value computed again on this side
  // is LightGreen, so the two inputs of the comparison can be told apart.
  FillRect(51, 329, 64, 335, LightRed);
  SetColor(LightGreen);
  // 65 steps end at x = 250, the right edge of the comparison box drawn just below.
  CrawlLine(315, 428, -1, 0, 65, 5);
  DrawArrowHead(250, 428, ArrowDir::kLeft, kStandardHead);
  Rectangle(160, 420, 250, 440);
  OutTextXY(170, 427, "сравнение"_cp866);
  SetColor(LightRed);
  // The second input goes from the B3 cell at (55, 335) to (150, 430), then 10 px right to the
  // left edge of the comparison box at x = 160.
  CrawlLine(55, 335, 1, 1, 95, 5);
  CrawlLine(150, 430, 1, 0, 10, 5);
  DrawArrowHead(160, 430, ArrowDir::kRight, kStandardHead);
}

void ShowVc3Poh() {
  ClearScreen();
  DrawHeading(210, 35, "3.VC 3 POH");
  SetColor(White);
  OutTextXY(20, 60,
            "Полезная нагрузка STM-1 - это один VC 4 (9*261 байт), который может нести"_cp866);
  OutTextXY(0, 80,
            "три TUG-3 (9*86 байт). TUG-3, в свою очередь, образуется из семи TUG-2 или"_cp866);
  OutTextXY(0, 100,
            "из одного VC 3 объемом 9*85 байт, который точно вписывается в поле полезной"_cp866);
  OutTextXY(0, 120,
            "нагрузки (рисунок 9). Трактовый заголовок VC 3 имеет такую же структуру,"_cp866);
  OutTextXY(0, 140, "как и заголовок VC 4."_cp866);

  // STM-1 with its section overhead.
  Rectangle(20, 180, 90, 330);
  Line(20, 240, 90, 240);
  Line(20, 255, 90, 255);
  OutTextXY(40, 205, "RSOH");
  OutTextXY(40, 245, "PTR");
  OutTextXY(40, 290, "MSOH");
  Line(90, 180, 260, 180);
  Line(260, 180, 260, 210);
  Line(90, 330, 110, 330);
  OutTextXY(130, 170, "STM-1");

  // VC 4: POH, two fixed-stuff columns and the three TU-3 pointer columns.
  FillRect(111, 211, 124, 359, LightBlue);
  // Fills first, then the frame and column lines on top of them. The pointer columns are Green
  // down to y = 260 and LightGray below it.
  FillRect(125, 210, 155, 360, Cyan);
  FillRect(155, 210, 200, 260, Green);
  FillRect(155, 260, 200, 360, LightGray);
  SetColor(White);
  Rectangle(110, 210, 350, 360);
  // Seven lines, 15 px apart, bound six columns: one for POH, two of fixed stuff and three for the
  // pointers.
  for (int x = 110; x <= 200; x += 15) Line(x, 212, x, 358);
  Line(155, 260, 200, 260);
  OutTextXY(115, 270, "P");
  OutTextXY(115, 285, "O");
  OutTextXY(115, 300, "H");
  OutTextXY(155, 200, "3*TU-3PTR");
  OutTextXY(350, 180, "VC 4");
  Line(340, 210, 348, 185);

  // Three VC 3, each drawn over the one before.
  struct Vc3Box {
    int x, y, colour;
    std::string_view label;
    int label_x, label_y;
  };
  // The order matters, since a later box covers part of an earlier one. Labels sit 10 px above
  // their box; the second and third also start 10 px right of the previous box, for example 260 +
  // 85 + 10 = 355, so they do not land on it.
  static constexpr Vc3Box kVc3Boxes[3] = {{220, 240, Yellow, "VC 3(#1)", 230, 230},
                                          {260, 285, LightCyan, "VC 3(#2)", 315, 275},
                                          {300, 330, LightGreen, "VC 3(#3)", 355, 320}};
  for (const Vc3Box& box : kVc3Boxes) {
    // The full box is painted first and its 15 px overhead strip over it, then the outlines, which
    // either fill would hide.
    FillRect(box.x, box.y, box.x + 85, box.y + 70, box.colour);
    FillRect(box.x, box.y, box.x + 15, box.y + 70, LightBlue);
    SetColor(White);
    Rectangle(box.x, box.y, box.x + 85, box.y + 70);
    Line(box.x + 15, box.y, box.x + 15, box.y + 70);
    OutTextXY(box.x + 5, box.y + 20, "P");
    OutTextXY(box.x + 5, box.y + 35, "O");
    OutTextXY(box.x + 5, box.y + 50, "H");
    OutTextXY(box.label_x, box.label_y, box.label);
  }

  FillRect(460, 200, 485, 335, LightBlue);
  // The second 15 px cell, which holds the B3 label, stands out in LightRed.
  FillRect(460, 215, 485, 230, LightRed);
  SetColor(White);
  Rectangle(460, 200, 485, 335);
  for (int y = 215; y <= 320; y += 15) Line(460, y, 485, y);
  DrawTextColumn(465, 205, 15, kPohBytes);
  OutTextXY(445, 180, "VC 3 POH");

  OutTextXY(0, 410, "Рисунок 9.Размещение байтов в трактовом заголовке VC 3."_cp866);
  OutTextXY(20, 430, "Все 9 байтов трактового заголовка VC 3 имеют то же назначение, что и"_cp866);
  OutTextXY(0, 450, "байты трактового заголовка VC 4."_cp866);
}

}  // namespace biplab
