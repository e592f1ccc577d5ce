// Section 7: VC-4 and its path overhead.
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <cstddef>
#include <string_view>

#include "figures/poh_column.h"
#include "pages.h"
#include "route_header.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

constexpr std::string_view kPohHeading =
    "        Рассмотрим назначение байтов трактового заголовка POH:"_cp866;

// The swatch behind the name of the byte that the text explains.
void DrawLightBlueSwatch() { FillRect(105, 136, 127, 149, LightBlue); }

// The black "S" of the two stuffing columns and of the legend on its yellow swatch.
void DrawStuffingLetters() {
  // Black stays current on return, so the callers set White before they go on.
  SetColor(Black);
  OutTextXY(56, 176, "S");
  OutTextXY(76, 176, "S");
  OutTextXY(110, 110, "S");
}

// The formula is centred by hand: 23 characters of 8 pixels are 184 wide, and (640 - 184) / 2 =
// 228. It adds up as 258 + 2 + 1 = 261 columns.
constexpr TextLine kVc4IntroText[] = {
    {20, 120, "Виртуальный контейнер VC 4 формируется путем побайтного объединения трех"_cp866},
    {10, 140, "различных TUG 3 с поочередной вставкой 9 байтов трактового заголовка"_cp866},
    {10, 160, "(Path Overhead, POH). Помимо байтов трех TUG 3, VC 4 содержит"_cp866},
    {10, 180, "18 байтов балластной нагрузки и 9 байтов POH."_cp866},
    {20, 200, "В результате мультиплексирования трех кадров TUG 3 за время 125 мкс"_cp866},
    {10, 220, "образуется структура из 9 строк и 261 столбца:"_cp866},
    {228, 240, "261 = 86 x 3 + 2S + POH"_cp866},
    {10, 260, "где  86  - число столбцов одного TUG 3;"_cp866},
    {10, 280, "      3  - число TUG 3;"_cp866},
    {10, 300, "     2S  - два столбца байтов балластной нагрузки;"_cp866},
    {10, 320, "    POH  - столбец байтов трактового заголовка."_cp866},
    {10, 340, "           Таким образом, кадр VC 4 состоит из 261 x 9 = 2349 байт."_cp866},
};

// Payload colours of TUG-3 1, 2 and 3.
constexpr int kTug3Colours[3] = {Red, Blue, Green};

// Builds three copies 170 pixels apart, in the order fill, grid, cuts, dotted edges, letters. Of
// the 86 columns it draws 1..5 and 85, 86, each 17 pixels wide with 9 rows of 15. The grid takes
// the caller's colour; White is current on return, and DrawVc4Frame draws its own grid with it.
void DrawTug3Frames() {
  for (int k = 0; k < 3; ++k) {
    const int x0 = 170 * k;
    FillRect(x0, 130, x0 + 17, 175, LightMagenta);
    FillRect(x0, 175, x0 + 17, 265, Yellow);
    FillRect(x0 + 17, 130, x0 + 34, 265, Yellow);
    FillRect(x0 + 34, 130, x0 + 149, 265, kTug3Colours[k]);
    for (const int dx : {0, 17, 34, 51, 68, 85, 115, 132, 149}) Line(x0 + dx, 130, x0 + dx, 265);
  }
  // Runs straight across the three frames and the spaces between them. The clears below then cut
  // out x = 86..114 for the omitted columns and 150..169 between two frames, repeated 170 pixels
  // further on.
  for (int y = 130; y <= 265; y += 15) Line(0, y, 489, y);
  ClearRect(86, 130, 114, 265);
  ClearRect(256, 130, 284, 265);
  ClearRect(426, 130, 454, 265);
  ClearRect(150, 130, 169, 265);
  ClearRect(320, 130, 339, 265);
  // Comes after the clears, which reach from y = 130 to 265 and would erase these edges.
  SetLineStyle(DottedLn, 0, NormWidth);
  for (int k = 0; k < 3; ++k) {
    const int x0 = 170 * k;
    Line(x0 + 85, 130, x0 + 115, 130);
    Line(x0 + 85, 265, x0 + 115, 265);
  }
  SetLineStyle(SolidLn, 0, NormWidth);

  SetColor(White);
  OutTextXY(50, 110, "TUG 3  1 ");
  OutTextXY(220, 110, "TUG 3  2 ");
  OutTextXY(390, 110, "TUG 3  3 ");
  for (int k = 0; k < 3; ++k) {
    const int x0 = 170 * k;
    SetColor(Black);
    OutTextXY(x0 + 5, 134, "x");
    OutTextXY(x0 + 5, 150, "y");
    OutTextXY(x0 + 5, 164, "z");
    OutTextXY(x0 + 6, 196, "1");
    OutTextXY(x0 + 23, 196, "2");
    SetColor(White);
    OutTextXY(x0 + 40, 196, "3");
    OutTextXY(x0 + 57, 196, "4");
    OutTextXY(x0 + 74, 196, "5");
    OutTextXY(x0 + 117, 196, "85");
    OutTextXY(x0 + 134, 196, "86 ");
    for (const int dx : {36, 53, 70}) OutTextXY(x0 + dx, 136, "V1");
  }
}

// The interleaved result in columns of 20 pixels, from left to right: POH, two stuffing columns,
// columns 1 of the three TUG-3, then their columns 2, 3 and 4, a gap, and their columns 86. That
// makes 15 + 3 = 18 of the 261 columns.
void DrawVc4Frame() {
  FillRect(20, 300, 60, 435, Yellow);
  FillRect(60, 300, 120, 345, LightMagenta);
  FillRect(60, 345, 120, 435, Yellow);
  FillRect(120, 300, 180, 435, Yellow);
  // i % 3 picks the TUG-3 and 3 + i / 3 its column: i = 4 is the second TUG-3 (Blue), column 4, at
  // x = 260..280.
  for (int i = 0; i < 6; ++i) FillRect(180 + 20 * i, 300, 200 + 20 * i, 435, kTug3Colours[i % 3]);
  for (int i = 0; i < 3; ++i) FillRect(440 + 20 * i, 300, 460 + 20 * i, 435, kTug3Colours[i]);

  for (int x = 0; x <= 300; x += 20) Line(x, 300, x, 435);
  for (int x = 440; x <= 500; x += 20) Line(x, 300, x, 435);
  for (int y = 300; y <= 435; y += 15) Line(0, y, 500, y);
  ClearRect(301, 300, 439, 435);
  SetLineStyle(DottedLn, 0, NormWidth);
  Line(300, 300, 440, 300);
  Line(300, 435, 440, 435);
  SetLineStyle(SolidLn, 0, NormWidth);

  SetColor(White);
  // One label for each row at a step of 15, so kPohLabels has to hold at least nine entries, in
  // row order from the top.
  for (int i = 0; i < 9; ++i) OutTextXY(4, 306 + 15 * i, kPohLabels[i]);

  SetColor(Black);
  for (const int x : {67, 87, 107}) {
    OutTextXY(x, 305, "x");
    OutTextXY(x, 320, "y");
    OutTextXY(x, 335, "z");
  }
  OutTextXY(26, 366, "S");
  OutTextXY(46, 366, "S");
  for (const int x : {66, 86, 106}) OutTextXY(x, 366, "1");
  for (const int x : {126, 146, 166}) OutTextXY(x, 366, "2");

  SetColor(White);
  for (const int x : {186, 206, 226}) OutTextXY(x, 366, "3");
  for (const int x : {246, 266, 286}) OutTextXY(x, 366, "4");
  for (const int x : {443, 463, 483}) OutTextXY(x, 366, "86 ");
  for (int x = 184; x <= 284; x += 20) OutTextXY(x, 306, "V1");

  OutTextXY(520, 340, "Структура"_cp866);
  OutTextXY(530, 360, " VC 4");
  OutTextXY(500, 180, "Компонентные"_cp866);
  OutTextXY(500, 200, "   блоки"_cp866);
}

// Begins with the byte's name at (110, 140), as do the B3, G1 and C2 texts, because
// DrawLightBlueSwatch paints a fixed area, 105..127 by 136..149, behind that spot.
constexpr TextLine kJ1Text[] = {
    {110, 140, "J1 (Path Trace) - байт трассы тракта. Служит для циклической"_cp866},
    {110, 160, "передачи мультикадра из 16 байтов. Первый байт мультикадра"_cp866},
    {110, 180, "содержит проверочный код CRC7 (*), а остальные 15 байтов"_cp866},
    {110, 200, "кодируют идентификатор тракта."_cp866},
    {110, 220, "С помощью байта J1 каждому тракту можно присвоить свою метку."_cp866},
    {110, 240, "Принимая метку, аппаратура проверяет, что соединение"_cp866},
    {110, 260, "установлено правильно; это позволяет проследить прохождение"_cp866},
    {110, 280, "тракта по сети SDH."_cp866},
    {110, 320, "(*) CRC7 - циклический избыточный код (Cyclic Redundancy Check),"_cp866},
    {110, 340, "    код с обнаружением ошибок, которым проверяется правильность"_cp866},
    {110, 360, "    приема идентификатора тракта."_cp866},
};

constexpr TextLine kB3Text[] = {
    {110, 140, "B3 - байт контроля ошибок в тракте VC 4 по алгоритму BIP-8"_cp866},
    {110, 160, "(Bit Interleaved Parity - чередующаяся битовая четность)."_cp866},
    {110, 200, "           Рассмотрим алгоритм BIP-8 "_cp866},
    {110, 240, "По этому алгоритму биты, стоящие на одной позиции (например,"_cp866},
    {110, 270, "все первые биты) во всех байтах кадра VC 4, суммируются"_cp866},
    {110, 300, "по модулю 2. Результат записывается в тот же бит байта B3"_cp866},
    {110, 330, "(в нашем примере в первый) следующего кадра и передается"_cp866},
    {110, 360, "на приемный конец. Число обнаруженных ошибок сообщается"_cp866},
    {110, 390, "обратно на передающий конец в байте G1 обратного"_cp866},
    {110, 420, "направления тракта."_cp866},
};

// The first four lines stay right of the POH column; the last four start at x = 10 or 20 and use
// the full width. The gap between y = 230 and 320 holds the bit table that ShowPohG1 draws.
constexpr TextLine kG1Text[] = {
    {110, 140, "G1 (Path Status) - байт состояния тракта. По нему с дальнего"_cp866},
    {110, 170, "конца передается число ошибок, найденных по BIP-8 (REI), и"_cp866},
    {110, 200, "индикация отказа приема (RDI, бит 5)."_cp866},
    {110, 230, "                   Структура байта G1 "_cp866},
    {20, 320, "Если на дальнем конце в принятой информации обнаружена ошибка, то оттуда"_cp866},
    {10, 340, "в четырех битах байта G1 передается сигнал ошибки блока на дальнем конце"_cp866},
    {10, 360, "FEBE (число ошибок). При отказе приема (AIS, LOP) оттуда передается сигнал"_cp866},
    {10, 380, "неисправности приема на дальнем конце FERF."_cp866},
};

constexpr TextLine kC2Text[] = {
    {110, 140, "C2 (Signal Label) - метка сигнала. Показывает, что содержит VC 4:"_cp866},
    {110, 170, "- VC 4 сформирован из трех TUG 3;"_cp866},
    {110, 200, "- VC 4 сформирован из контейнера C 4;"_cp866},
    {110, 230, "- VC 4 не загружен (нагрузка отсутствует)."_cp866},
};

// This block and the next two share a page with the C2 text, so their y values have to interlock:
// 140..230, 270..300, 330..360, 390..420. The swatches in ShowPohOtherBytes start 4 pixels above
// the first line of a block and have to move with it.
constexpr TextLine kF2Z3Text[] = {
    {110, 270, "F2 и Z3 (F3) - байты, которые образуют 2 канала пользователя"_cp866},
    {110, 300, "со скоростью 64 кбит/с каждый."_cp866},
};

constexpr TextLine kH4Text[] = {
    {110, 330, "H4 - индикатор сверхцикла: показывает, какой из байтов V1...V4"_cp866},
    {110, 360, "придет в следующем кадре (положение VC 12 дают указатели TU)."_cp866},
};

constexpr TextLine kZ4Z5Text[] = {
    {110, 390, "Z4, Z5 (K3, N1) - автопереключение тракта (APS) и контроль"_cp866},
    {110, 420, "тандемного соединения."_cp866},
};

}  // namespace

void ShowVc4Intro() {
  DrawRouteHeader(kVc4Header);
  SetColor(White);
  DrawLines(kVc4IntroText);
}

void ShowVc4Formation() {
  ClearBelowRouteHeader();
  SetColor(White);
  OutTextXY(10, 75, "Принцип мультиплексирования аналогичен структурам TUG 2 и TUG 3  "_cp866);
  DrawTug3Frames();
  DrawVc4Frame();
}

// Sets up the column, heading and legend that ShowPohB3 and ShowPohG1 keep using. Those two clear
// just the text area and move the mark, so the three have to run in this order.
void ShowPohJ1() {
  ClearRect(0, 75, 639, 480);
  SetColor(LightGreen);
  OutTextXY(10, 80, kPohHeading);
  DrawPohColumn();
  DrawLightBlueSwatch();
  MarkPohByte(kPohJ1, LightBlue);
  SetColor(White);
  OutTextXY(110, 110, "S - байты балластной нагрузки "_cp866);
  // The black S lands on the white one that the legend text has just put at (110, 110), so it
  // comes second.
  DrawStuffingLetters();
  SetColor(White);
  DrawLines(kJ1Text);
}

void ShowPohB3() {
  // Starting at x = 100, y = 120 spares the POH column on the left and the legend at y = 110.
  ClearRect(100, 120, 639, 480);
  SetColor(LightGreen);
  // Painting the byte of the preceding page black takes its mark off.
  MarkPohByte(kPohJ1, Black);
  DrawLightBlueSwatch();
  MarkPohByte(kPohB3, LightBlue);
  SetColor(White);
  DrawLines(kB3Text);
}

void ShowPohG1() {
  ClearRect(100, 120, 639, 480);
  SetColor(LightGreen);
  MarkPohByte(kPohB3, Black);
  DrawLightBlueSwatch();
  MarkPohByte(kPohG1, LightBlue);
  SetColor(White);
  // Eight bits of 50 pixels: FEBE takes bits 1..4 (150..350), FERF bit 5 (350..400), and bits 6..8
  // are unused.
  FillRect(150, 260, 350, 290, Red);
  FillRect(350, 260, 400, 290, Green);
  FillRect(400, 260, 550, 290, Cyan);
  for (int x = 150; x <= 550; x += 50) Line(x, 260, x, 290);
  Line(150, 260, 550, 260);
  Line(150, 290, 550, 290);
  OutTextXY(187, 272, "F    E    B    E ");
  OutTextXY(360, 272, "FERF ");
  OutTextXY(415, 272, "не используются  "_cp866);
  DrawLines(kG1Text);
}

void ShowPohOtherBytes() {
  DrawRouteHeader(kVc4Header);
  SetColor(White);
  OutTextXY(10, 80, kPohHeading);
  DrawPohColumn();
  DrawLightBlueSwatch();
  MarkPohByte(kPohJ1, LightBlue);
  ClearRect(100, 120, 639, 480);
  // Goes back to x = 0 because ShowPohG1 writes lines from x = 10 at y = 320..380, and a clear
  // from x = 100 would leave their left ends.
  ClearRect(0, 250, 639, 480);
  MarkPohByte(kPohG1, Black);
  DrawLightBlueSwatch();
  MarkPohByte(kPohC2, LightBlue);
  DrawStuffingLetters();
  SetColor(White);
  // The two leading spaces keep the black S at x = 110 free; unlike ShowPohJ1, this page writes
  // the legend after the letters.
  OutTextXY(110, 110, "  - байты балластной нагрузки "_cp866);

  DrawLines(kC2Text);

  // A byte and its swatch share a colour to link column and text: Cyan here, then Magenta, then
  // DarkGray. The swatch width follows the names: seven characters from x = 110 end at 110 + 56 =
  // 166, and this swatch ends at 167.
  MarkPohByte(kPohF2, Cyan);
  MarkPohByte(kPohZ3, Cyan);
  FillRect(105, 266, 167, 279, Cyan);
  DrawLines(kF2Z3Text);

  MarkPohByte(kPohH4, Magenta);
  FillRect(105, 326, 129, 339, Magenta);
  DrawLines(kH4Text);

  MarkPohByte(kPohZ4, DarkGray);
  MarkPohByte(kPohZ5, DarkGray);
  FillRect(105, 386, 160, 399, DarkGray);
  DrawLines(kZ4Z5Text);
}

}  // namespace muxlab
