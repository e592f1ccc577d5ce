// Section 9: STM-1 and its section overhead.
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "figures/au_figures.h"
#include "pages.h"
#include "route_header.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// The STM-1 frame (y = 300..435): SOH on the left of x = 270, payload on the right.
struct Stm1FrameLayout {
  // Outer edges of the frame. The border between SOH and payload is fixed at x = 270, so left must
  // be smaller and right larger than that.
  int left, right;
  int auoh_x;     // "AUOH" in the pointer row
  int payload_x;  // "Полезная нагрузка"; "PAYLOAD" 40 pixels further right
};

constexpr Stm1FrameLayout kIntroFrame = {90, 500, 170, 330};
// The SOH is 270 - 45 = 225 pixels wide here, 25 for each of the nine columns. DrawSohGrid and the
// label positions are built on these numbers, so left cannot change alone.
constexpr Stm1FrameLayout kOverheadFrame = {45, 550, 145, 350};

// Rows are 15 pixels high: RSOH takes rows 1-3 (300-345), the AU pointer row 4 (345-360) and MSOH
// rows 5-9 (360-435). Text and outlines use the current colour, so the caller sets it first.
void DrawStm1Frame(const Stm1FrameLayout& frame) {
  FillRect(frame.left, 345, 270, 360, Cyan);
  OutTextXY(frame.auoh_x, 349, "AUOH");
  FillRect(270, 300, frame.right, 435, Magenta);
  OutTextXY(frame.payload_x, 345, "Полезная нагрузка"_cp866);
  OutTextXY(frame.payload_x + 40, 365, "PAYLOAD");
  FillRect(frame.left, 300, 270, 345, DarkGray);
  FillRect(frame.left, 360, 270, 435, Red);
  // The outlines come last because neighbouring fills share their edges and would paint over them.
  Rectangle(frame.left, 300, 270, 435);
  Rectangle(frame.left, 345, 270, 360);
  Rectangle(270, 300, frame.right, 435);
}

// SOH bytes of one row, columns 1..9, as drawn.
struct SohRow {
  // Each row needs nine labels: one left out would be a null pointer, which LabelLength would read
  // through. label_y is 5 pixels below the top of the row.
  int label_y;
  const char* labels[9];
};

// Rows 1-3 of the frame, 3 x 9 = 27 bytes, as stated in the intro text.
constexpr SohRow kRsohRows[] = {
    {305, {"A1 ", "A1", "A1", "A2", "A2", "A2", "J0", "X", "X "}},
    {320, {"B1 ", "M ", "M ", "E1", "M ", "* ", "F1", "X", "X "}},
    {335, {"D1 ", "M ", "M ", "D2", "M ", "* ", "D3", "* ", "* "}},
};

// Rows 5-9, 5 x 9 = 45 bytes. Row 4 is absent because it holds the AU pointer.
constexpr SohRow kMsohRows[] = {
    {365, {"B2", "B2", "B2", "K1", "*", "*", "K2", "*", "*"}},
    {380, {"D4", "*", "*", "D5", "*", "*", "D6", "*", "*"}},
    {395, {"D7", "*", "*", "D8", "*", "*", "D9", "*", "*"}},
    {410, {"D10", "*", "*", "D11", "*", "*", "D12", "*", "*"}},
    {425, {"S1", "Z1", "Z1", "Z2", "Z2", "M1", "E2", "X", "X"}},
};

// x of the one-character labels in columns 1..9 (they stand only in 2, 3, 5, 6, 8, 9).
constexpr int kRsohSingleX[9] = {0, 79, 104, 0, 154, 179, 0, 229, 254};
// The zeros fill columns 1, 4 and 7, which have no one-character label. Putting one there would
// draw it at the left edge of the screen until a real x is entered.
constexpr int kMsohSingleX[9] = {0, 79, 104, 0, 155, 179, 0, 230, 255};

// Counts up to the first space or the end, so the padding in some labels does not affect their
// placing: "A1 " gives 2, "* " gives 1 and "D10" gives 3.
int LabelLength(const char* label) {
  int n = 0;
  while (label[n] != '\0' && label[n] != ' ') ++n;
  return n;
}

// Column i (0-based) of the byte grid: two-character labels at 51 + 25i, three
// characters 4 pixels to the left, one character at its own x.
template <std::size_t N>
void DrawSohLabels(const SohRow (&rows)[N], const int (&single_x)[9]) {
  // The number of rows is taken from the array type, so the same code serves the three RSOH rows
  // and the five MSOH rows.
  SetColor(White);
  for (const auto& row : rows) {
    for (int i = 0; i < 9; ++i) {
      const int length = LabelLength(row.labels[i]);
      // For column 7 (i = 6), "K2" goes to 51 + 150 = 201 and "D12" to 197. A one-character label
      // such as "X" in column 8 takes its x from the table instead.
      const int x = length == 1 ? single_x[i] : 51 + 25 * i - (length == 3 ? 4 : 0);
      OutTextXY(x, row.label_y, row.labels[i]);
    }
  }
}

// Fits only kOverheadFrame, whose SOH starts at x = 45. The rows are the top edges of the byte
// rows; the right and bottom edges come from DrawStm1Frame.
void DrawSohGrid(int top, int bottom, std::initializer_list<int> rows) {
  // Nine lines, from 45 to 245, one at the left edge of each column.
  for (int x = 45; x <= 245; x += 25) Line(x, top, x, bottom);
  for (const int y : rows) Line(45, y, 270, y);
}

constexpr TextLine kStm1IntroText[] = {
    {20, 90, "Синхронный транспортный модуль STM-1 состоит из полезной нагрузки (AU 4)"_cp866},
    {10, 120,
     "и служебных байтов, называемых секционным заголовком (Section Overhead, SOH)."_cp866},
    {20, 150, "Секционный заголовок SOH состоит из двух частей:"_cp866},
    {10, 180, "RSOH - заголовок регенерационной секции, состоящий из 27 байтов;    "_cp866},
    {10, 210, "MSOH - заголовок секции мультиплексирования, состоящий из 45 байтов."_cp866},
    {20, 240, "Кадр STM-1 состоит из 9 строк и 270 столбцов, его длительность 125 мкс."_cp866},
};

// The lines must stay between y = 70 and 270, the band ShowSohContents clears, to keep clear of
// the figure below.
constexpr TextLine kSohContentsText[] = {
    {20, 90, "Секционный заголовок (SOH) содержит следующую информацию: "_cp866},
    {10, 120, "- линейный синхросигнал; "_cp866},
    {10, 150, "- информацию для оценки вероятности ошибки; "_cp866},
    {10, 180, "- каналы передачи для автоматического обмена; "_cp866},
    {10, 210, "- идентификатор секции; "_cp866},
    {10, 240, "- каналы передачи данных для управляющей информации. "_cp866},
};

constexpr TextLine kRsohText[] = {
    {10, 90, "A1 - байты линейного синхросигнала: 11110110;  "_cp866},
    {10, 110, "A2 - байты линейного синхросигнала: 00101000; "_cp866},
    {10, 130, "B1 - байт контроля ошибок: контрольная сумма по всему предыдущему кадру"_cp866},
    {10, 150,
     "     STM-1, вычисленная по алгоритму BIP-8 в пределах регенерационной секции;"_cp866},
    {10, 170, "J0 - байт трассы регенерационной секции (Section Trace): в нем"_cp866},
    {10, 190, "     циклически передается идентификатор точки доступа секции;"_cp866},
    {10, 210, "     на приеме по нему проверяется, что секция соединена с нужным"_cp866},
    {10, 230, "     передатчиком;"_cp866},
    {10, 250, "E1 - байт для организации речевого служебного канала; "_cp866},
};

// Starts at y = 130, below the A1 and A2 lines of kRsohText, which ShowRsohBytesMore leaves on the
// screen.
constexpr TextLine kRsohMoreText[] = {
    {10, 130, "D1, D2, D3 - байты, используемые как каналы передачи данных со скоростью "_cp866},
    {10, 150, "           192 кбит/с (3 x 64 кбит/с) для передачи управляющей информации; "_cp866},
    {10, 170, "F1 - байт для организации канала пользователя (для нужд оператора); "_cp866},
    {10, 190, "M  - байт, зависящий от среды передачи (например, радиолинии);"_cp866},
    {10, 210, "*  - резервный байт для будущих стандартов;  "_cp866},
    {10, 230, "X  - байты для национального использования. "_cp866},
};

constexpr TextLine kMsohText[] = {
    {10, 100, "D4...D12 - байты, используемые как каналы передачи данных со скоростью"_cp866},
    {10, 120, "           576 кбит/с (9 x 64 кбит/с) для передачи управляющей информации;"_cp866},
    {10, 140, "K1, K2 - байты, образующие каналы автоматического двустороннего"_cp866},
    {10, 160, "         переключения на резервную линию по схеме 1+1: для этого"_cp866},
    {10, 180, "         используются байт K1 и биты 1-5 байта K2, а биты 6, 7, 8 байта K2"_cp866},
    {10, 200, "         служат для передачи MS-RDI (110) и MS-AIS (111). Байты K1 и K2"_cp866},
    {10, 220, "         передаются только в первом STM-1 из мультиплексированных в STM-N;"_cp866},
    {10, 240, "B2 - байты контрольной суммы по предыдущему кадру STM-1, за исключением"_cp866},
    {10, 260, "     байтов SOH 1, 2 и 3 строк;"_cp866},
    {10, 280, "E2 - байт для организации речевого служебного канала."_cp866},
};

constexpr TextLine kMsohMoreText[] = {
    {10, 120, "Z1, Z2 - эти байты MSOH предоставлены для будущих применений, "_cp866},
    {10, 150, "         они пока еще не определены рекомендацией ITU-T;"_cp866},
    {10, 180, "M1 - байт, используемый для передачи ошибки блоков на дальнем конце (FEBE); "_cp866},
    {10, 210, "S1 - байт статуса синхронизации: уровень качества источника тактов;"_cp866},
    {10, 240, "*  - резервный байт для будущих стандартов; "_cp866},
    {10, 270, "X  - байты для национального использования. "_cp866},
};

// The steps build on each other: 8 x 270 = 2 160 bits in a row, times 9 rows is 19 440 bits in a
// frame, times 8 000 frames is 155 520 000 bits a second. Changing one figure means changing those
// after it.
constexpr TextLine kRateText[] = {
    {10, 90, "Зная структуру кадра STM-1 и его длительность (125 мкс), легко"_cp866},
    {10, 110, "рассчитать скорость передачи цифрового потока первого уровня"_cp866},
    {10, 130, "синхронной цифровой иерархии."_cp866},
    {10, 160, "                                         Комментарии: "_cp866},
    {10, 200, "1 : (125 x 10^(-6)) = 8 000     - число кадров в секунду  "_cp866},
    {10, 220, "                                    125 x 10^(-6) - длительность цикла  "_cp866},
    {10, 260, "   8 x 270 = 2 160              - число бит в строке"_cp866},
    {10, 280, "                                    8 бит(1 байт), 270 - число байт в строке"_cp866},
    {10, 320, " 9 x 2 160 = 19 440             - число бит в одном цикле "_cp866},
    {10, 340, "                                    9 - число строк   "_cp866},
    {10, 380, "19 440 x 8 000 = 155 520 кбит/с - скорость передачи STM-1 "_cp866},
    {10, 420, "                                Занесите расчеты скорости STM-1 в отчет"_cp866},
};

}  // namespace

// Draws the route header that the later pages of the section keep, so it has to be shown first.
void ShowStm1Intro() {
  DrawRouteHeader(kStm1Header);
  SetColor(White);
  DrawLines(kStm1IntroText);

  DrawStm1Frame(kIntroFrame);
  OutTextXY(170, 315, "RSOH");
  OutTextXY(170, 390, "MSOH");
  DrawNineRowsDimension();
  OutTextXY(270, 275, "270 столбцов"_cp866);
  // The width line runs at y = 290, between the caption at 275 and the top of the frame at 300,
  // from the left to the right edge of kIntroFrame.
  DrawDimensionWithExtensions(90, 290, 500, 290, 280, 300, kStandardHead);
}

// Clears only the text above the figure. The frame and its dimensions stay from ShowStm1Intro, so
// this page must directly follow it.
void ShowSohContents() {
  ClearRect(0, 70, 639, 270);
  SetColor(White);
  DrawLines(kSohContentsText);
}

// Fill, grid and labels go on in that order, each on top of the one before. MSOH gets only a
// caption here, while RSOH is split into bytes; ShowMsohBytes does the reverse.
void ShowRsohBytes() {
  ClearBelowRouteHeader();
  SetColor(LightGreen);
  OutTextXY(20, 70, "Рассмотрим значения байтов заголовка регенерационной секции RSOH: "_cp866);
  SetColor(White);
  DrawLines(kRsohText);
  DrawStm1Frame(kOverheadFrame);
  OutTextXY(145, 390, "MSOH");
  // The bottom of the third row, 345, is not in the list because the frame already has an outline
  // there.
  DrawSohGrid(300, 345, {300, 315, 330});
  DrawSohLabels(kRsohRows, kRsohSingleX);
}

// The clearing stops at y = 290, so the byte grid of ShowRsohBytes, from 300 down, stays on the
// screen while the explanations change.
void ShowRsohBytesMore() {
  ClearRect(0, 120, 639, 290);
  SetColor(White);
  DrawLines(kRsohMoreText);
}

void ShowMsohBytes() {
  ClearBelowRouteHeader();
  SetColor(LightGreen);
  OutTextXY(20, 70, "Рассмотрим значения байтов заголовка секции мультиплексирования MSOH: "_cp866);
  SetColor(White);
  DrawStm1Frame(kOverheadFrame);
  OutTextXY(145, 315, "RSOH");
  DrawLines(kMsohText);
  // Five rows, from 360 to 420 in steps of 15, matching label_y = 365 to 425 in kMsohRows.
  DrawSohGrid(360, 435, {360, 375, 390, 405, 420});
  DrawSohLabels(kMsohRows, kMsohSingleX);
}

// Needs the grid of ShowMsohBytes on the screen: it redraws only text, and the clearing ends above
// the frame.
void ShowMsohBytesMore() {
  ClearRect(0, 120, 639, 290);
  SetColor(White);
  DrawLines(kMsohMoreText);
}

// Clears the byte grid too, since the calculation takes the height down to y = 420.
void ShowStm1Rate() {
  ClearBelowRouteHeader();
  SetColor(White);
  DrawLines(kRateText);
}

}  // namespace muxlab
