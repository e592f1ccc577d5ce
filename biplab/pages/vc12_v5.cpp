// P14-P15: VC-12 structure and the V5 byte.
#include <labscreen/graph.h>

#include <string>

#include "line_animation.h"
#include "page_common.h"
#include "pages.h"

namespace biplab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// Four columns of 20 make the 80-pixel frame width, and nine rows of 13 make 117, so the grid runs
// from y 320 to 437 and from x 50 to 370. DrawVc12Multiframe repeats these bounds as plain
// numbers, so a change here has to be carried through there.
constexpr int kCellWidth = 20, kCellHeight = 13;
constexpr int kFrameLeft = 50, kFrameTop = 320, kFrameWidth = 80;
constexpr int kFrameColours[4] = {Blue, Green, LightGray, LightBlue};
constexpr std::string_view kFirstBytes[4] = {"V5", "J2", "Z6", "Z7"};
// Bytes are counted across the whole multiframe with V5 as 0: frame 1 ends on 34 and each later
// frame adds 35, giving 69, 104 and 139, the last of 140 bytes. The first entry is empty because
// the numbering loop writes frame 1's 34 itself.
constexpr std::string_view kLastNumbers[4] = {"", "69", "104", "139"};

// A number or byte name in the cell at column c, row r (from 0) of frame f.
void LabelCell(int f, int c, int r, std::string_view text) {
  // Shifts short texts towards the middle of the 20-pixel cell: one 8-pixel character leaves 12
  // pixels, so it starts 6 in. Three characters take 24 pixels and start at the cell's left edge.
  const int offset = text.size() == 1 ? 6 : text.size() == 2 ? 3 : 0;
  OutTextXY(kFrameLeft + kFrameWidth * f + kCellWidth * c + offset, kFrameTop + kCellHeight * r + 4,
            text);
}

// Figure 10: the multiframe of four VC-12 frames with its dimensions.
void DrawVc12Multiframe() {
  for (int f = 0; f < 4; ++f) {
    const int left = kFrameLeft + kFrameWidth * f;
    FillRect(left, kFrameTop, left + kFrameWidth, 437, kFrameColours[f]);
    // Blanks the top left cell of the frame, the place that is not part of the VC-12. It has to
    // follow the fill, and the grid is drawn later so that its lines still cross the blank cell.
    ClearRect(left, kFrameTop, left + kCellWidth, kFrameTop + kCellHeight);
  }
  SetColor(White);
  Rectangle(50, 320, 370, 437);
  // The steps land exactly on the outer frame: 117 / 13 gives ten horizontal lines, and 320 / 20
  // gives seventeen vertical ones.
  for (int y = 320; y <= 437; y += kCellHeight) Line(50, y, 370, y);
  for (int x = 50; x <= 370; x += kCellWidth) Line(x, 320, x, 437);

  // Frame 1 is numbered through; frames 2-4 show their first byte and their last number.
  for (int f = 0; f < 4; ++f) LabelCell(f, 1, 0, kFirstBytes[f]);
  for (int n = 1; n <= 34; ++n) {
    // Cell 1 already holds V5, so n = 1 goes to cell 2 (column 2, row 0) and n = 34 to cell 35
    // (column 3, row 8), the last of the 36.
    const int cell = n + 1;  // the first cell of row 1 is outside the VC-12
    LabelCell(0, cell % 4, cell / 4, std::to_string(n));
  }
  for (int f = 1; f < 4; ++f) LabelCell(f, 3, 8, kLastNumbers[f]);

  // One frame's width, x 50 to 130, stands for 125 μs; the line below it spans all four frames, x
  // 50 to 370, for 500 μs.
  DrawDimensionLine(50, 455, 130, 455, kStandardHead);
  Line(130, 437, 130, 459);
  OutTextXY(60, 445, "125 мкс"_cp866);
  DrawDimensionWithExtensions(50, 472, 370, 472, 437, 479, kStandardHead);
  OutTextXY(185, 462, "500 мкс"_cp866);

  DrawDimensionWithExtensions(385, 320, 385, 437, 370, 390, kStandardHead);
  // The text style stays set until it is changed, so the row label's vertical direction is undone
  // right after it; otherwise the column label would be drawn vertically too.
  SetTextStyle(DefaultFont, VertDir, 1);
  OutTextXY(399, 360, "9 строк"_cp866);
  SetTextStyle(DefaultFont, HorizDir, 1);

  // Measures the last frame only: 370 - 290 is 80 pixels, four columns of 20.
  DrawDimensionWithExtensions(290, 310, 370, 310, 305, 320, kStandardHead);
  OutTextXY(295, 300, "4 столбца"_cp866);
}

// One legend line of P15: drawn whole, then its name again in the name colour.
struct V5LegendLine {
  int y;
  int text_colour;
  std::string_view text;
  std::string_view name;  // empty on continuation lines
  // Read only when name is not empty, so the 0 on continuation lines is never used as a colour.
  int name_colour;
};

// Each name must be the very beginning of its text, because both are drawn from x 0 and the second
// drawing recolours the first letters in place. Continuation lines carry leading spaces to indent
// them under the explanation.
constexpr V5LegendLine kV5Legend[] = {
    {290, LightRed, "B1,B2 - биты контроля ошибок, используется код BIP-2;"_cp866, "B1,B2", Yellow},
    {310, White,
     "FEBE - \"Far End Block Error\" - ошибки, обнаруженные дальним концом в приеме;"_cp866, "FEBE",
     LightRed},
    {330, White,
     "RFI - \"Remote Failure Indication\" - бит индикации неисправности на дальнем"_cp866, "RFI",
     LightRed},
    {350, White, "      конце; при неисправности бит принимает значение \"1\";"_cp866, "", 0},
    {370, White, "L1,L2,L3 - биты, указывающие на структуру VC;"_cp866, "L1,L2,L3", LightRed},
    {390, White, "FERF - \"Far End Receive Failure\" - индикация неисправности приема на"_cp866,
     "FERF", LightRed},
    {410, White,
     "       дальнем конце: \"0\" - отказа нет, \"1\" - при отказе в приеме сигнала"_cp866, "", 0},
    {430, White, "       на дальнем конце или при поступлении сигнала аварии (AIS)"_cp866, "", 0},
    {450, White, "       (сигнала индикации аварийного состояния)."_cp866, "", 0},
};

}  // namespace

// The text lines and their y positions are set by hand to end above the figure, whose top label
// stands at y 300. Text size 2 serves the heading only and is set back to 1 before the body.
void ShowVc12Structure() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(LightGreen);
  OutTextXY(210, 35, "4.VC 12 POH");
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(White);
  OutTextXY(20, 60,
            "VC 12 состоит из полезной нагрузки, сформированной в контейнере C 12, и"_cp866);
  OutTextXY(0, 80,
            "трактового заголовка VC 12 POH, первый байт которого - V5. Байт V5 несет"_cp866);
  OutTextXY(0, 100, "BIP-2, FEBE, RFI, метку сигнала (L1-L3) и FERF; идентификатор тракта"_cp866);
  OutTextXY(0, 120, "передается в байте J2. В результате образуется VC 12 объемом"_cp866);
  OutTextXY(0, 140, "35 байт."_cp866);
  OutTextXY(20, 160,
            "Для VC 12 сверхцикл образуется из четырех последовательных циклов; период"_cp866);
  OutTextXY(0, 180, "повторения сверхцикла 500 мкс, его общая длина 140 байт:"_cp866);
  OutTextXY(0, 200, "35*4=140."_cp866);
  OutTextXY(20, 220,
            "Байты организованы в 4 цикла по 125 мкс, образующих сверхцикл длительностью"_cp866);
  OutTextXY(0, 240,
            "500 мкс. Каждый цикл - матрица из 4 столбцов и 9 строк (36 байт): 35 байт"_cp866);
  OutTextXY(0, 260, "VC 12 и одно место байта V указателя TU 12."_cp866);
  OutTextXY(0, 285, "Рисунок 10.Структура контейнера VC 12."_cp866);
  DrawVc12Multiframe();
}

void ShowV5Byte() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightGreen);
  OutTextXY(70, 40, "Рассмотрим назначение байтов трактового заголовка VC 12 POH."_cp866);

  // Four stacked cells, each 20 pixels high, one for each POH byte; the loop below sets its texts
  // 7 pixels under each cell's top, at y 67, 87, 107 and 127.
  FillRect(20, 60, 45, 140, LightBlue);
  SetColor(White);
  Rectangle(20, 60, 45, 140);
  for (int y = 80; y <= 120; y += 20) Line(20, y, 45, y);
  static constexpr std::string_view kPohDescriptions[4] = {
      "- байт трактового заголовка (POH);"_cp866,
      "- идентификатор тракта (Path Trace): проверка соединения VC 12;"_cp866,
      "- байт N2: контроль тандемного соединения (TCM);"_cp866,
      "- байт K4: автопереключение тракта (APS), расширенная метка, RDI."_cp866};
  for (int i = 0; i < 4; ++i) {
    // Takes the names from the same table as the multiframe figure, so both pages name the four
    // bytes alike.
    OutTextXY(25, 67 + 20 * i, kFirstBytes[i]);
    OutTextXY(50, 67 + 20 * i, kPohDescriptions[i]);
  }

  OutTextXY(20, 150, "Байт V5 служит для контроля битовых ошибок, для обнаружения сигнала и"_cp866);
  OutTextXY(0, 170, "для индикации состояния тракта в VC 12. Байт V5 имеет следующую"_cp866);
  OutTextXY(0, 190, "структуру:"_cp866);

  // Figure 11: the eight bit fields of V5.
  FillRect(120, 200, 440, 230, LightRed);
  // Each of the eight fields is 40 pixels wide, so x 120 to 200 covers B1 and B2. This fill must
  // come after the red one, which covers all eight, and the two labels on it are drawn in black
  // instead of white.
  FillRect(120, 200, 200, 230, Yellow);
  SetColor(White);
  Rectangle(120, 200, 440, 230);
  for (int x = 160; x <= 400; x += 40) Line(x, 200, x, 230);
  SetColor(Black);
  OutTextXY(133, 213, "B1");
  OutTextXY(173, 213, "B2");
  SetColor(White);
  OutTextXY(205, 213, "FEBE");
  OutTextXY(249, 213, "RFI");
  OutTextXY(292, 213, "L1");
  OutTextXY(332, 213, "L2");
  OutTextXY(372, 213, "L3");
  OutTextXY(405, 213, "FERF");
  OutTextXY(0, 250, "Рисунок 11.Структура байта V5."_cp866);
  OutTextXY(20, 270, "Биты трактового заголовка используются для следующих целей:"_cp866);

  for (const V5LegendLine& line : kV5Legend) {
    SetColor(line.text_colour);
    OutTextXY(0, line.y, line.text);
    // A continuation line has no name to recolour.
    if (line.name.empty()) continue;
    SetColor(line.name_colour);
    OutTextXY(0, line.y, line.name);
  }
}

}  // namespace biplab
