/*
 * Draws the chain of seven equipment blocks and the two text pages that introduce it. Each page
 * paints a table of text in one colour and then lays a shorter table of abbreviations over some of
 * the same rows in another, so the paired tables must stay aligned. DrawNetworkModel works from
 * any origin, while the span tables of the first page hold absolute coordinates that fit only the
 * origin (10, 27) passed there. The array at the end offers both pages in order.
 */
#include "network_model.h"

#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page.h>
#include <labscreen/page_kit.h>

#include <string_view>

namespace faultlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// Blocks are 30 wide, so this pitch leaves a gap of 60 for the lines and arrow heads between
// neighbours.
constexpr int kBlockPitch = 90;

struct ChainBlock {
  // Split one byte at a time when drawn, so only single-byte characters work here.
  std::string_view letters;  // one per row, top to bottom
  std::string_view number;   // empty: no label
};

constexpr ChainBlock kChain[7] = {
    {"LOVC", "(1)"}, {"HOVC", "(1)"}, {"LT", "(1)"},   {"REG", ""},
    {"LT", "(2)"},   {"HOVC", "(2)"}, {"LOVC", "(2)"},
};

// Explanation and abbreviations below the chain, from y = 290 in steps of 13.
constexpr std::string_view kModelLines[13] = {
    " Систему передачи СЦИ (SDH) можно представить в упрощённом виде так, как это"_cp866,
    "показано на рисунке. Такого приближения вполне достаточно, чтобы понять, как"_cp866,
    "формируются и передаются служебные сигналы сети. Далее эти процедуры рассмат-"_cp866,
    "риваются подробно."_cp866,
    " Принятые на рисунке сокращения:"_cp866,
    "        - Оборудование виртуальных контейнеров низкого порядка"_cp866,
    "        - Оборудование виртуальных контейнеров высокого порядка"_cp866,
    "        - Оборудование линейного тракта "_cp866,
    "        - Промежуточный регенератор "_cp866,
    "        - Соединение трактов низкого порядка"_cp866,
    "        - Соединение трактов высокого порядка"_cp866,
    "        - Секция мультиплексирования "_cp866,
    "        - Регенерационная секция "_cp866,
};
// Goes over the last eight entries of kModelLines, in the same order; the blanks that open those
// entries leave room for these words.
constexpr std::string_view kModelAbbreviations[8] = {
    "   LOVC  ", "   HOVC  ", "   LT ", "   REG ", "   LOPC ", "   HOPC ", "   MS ", "   RS ",
};
constexpr TextLine kSpanLabels[] = {
    {280, 50, "LOPC "}, {280, 60, "HOPC "}, {280, 70, " MS "}, {245, 80, "RS "}, {335, 80, "RS "},
};

// Section spans: end markers, the cross at the regenerator and the RS line between its two
// labels; each span then has an arrow from the gap of its label out to either end.
constexpr int kSpanLines[][4] = {
    {25, 50, 25, 90},   {565, 50, 565, 90}, {115, 60, 115, 90}, {475, 60, 475, 90},
    {205, 70, 205, 90}, {385, 70, 385, 90}, {296, 80, 296, 90}, {263, 83, 330, 83},
    {292, 86, 300, 81}, {300, 86, 292, 81},
};
// The tails are the edges of the gap kept for the label: "LOPC" runs from 280 to 312 at 8 pixels a
// letter, inside 270 to 320. The tips lie on block centres, 25 + 90k, so 115 and 475 are blocks 1
// and 5.
struct Span {
  int y, left_tip, left_tail, right_tail, right_tip;
};
constexpr Span kSpans[] = {
    {53, 25, 270, 320, 565},
    {63, 115, 270, 320, 475},
    {73, 205, 270, 320, 385},
    {83, 205, 240, 353, 385},
};
constexpr ArrowHead kSpanLeftHead = {5, 2}, kSpanRightHead = {4, 2};

// Glossary, equipment groups and the direction convention, at x = 20.
constexpr TextLine kLegendLines[] = {
    {20, 50, " AIS- Сигнал индикации неисправности"_cp866},
    {20, 63, " FERF (RDI)- Неисправность приемника на дальнем конце (RDI) "_cp866},
    {20, 76, " FEBE (REI)- Ошибка в блоке на дальнем конце (REI)"_cp866},
    {20, 89, " LOS- Потеря линейного сигнала"_cp866},
    {20, 102, " LOP- Потеря поинтера"_cp866},
    {20, 115, " LOF- Потеря циклового синхронизма "_cp866},
    {20, 128,
     " LOVC- Формирует виртуальный контейнер низкого порядка (VC-11,VC-12 или VC-2)"_cp866},
    {20, 141, " HOVC- Формирует виртуальный контейнер высокого порядка (VC-3 или VC-4)"_cp866},
    {20, 154, " LT- Формирует информационную структуру, называемую синхронным транспорт-"_cp866},
    {20, 167, "     ным модулем N-го порядка \"STM-N\""_cp866},
    {20, 180, " LOVC и HOVC вместе называют \"оборудованием мультиплексирования\""_cp866},
    {20, 193, " LOVC, HOVC и LT вместе называют \"оконечным оборудованием\""_cp866},
    {20, 203, " Прямым направлением передачи сигнала считается направление слева направо"_cp866},
    {20, 216, " (для VC-12 - тракт от LOVC-1 к LOVC-2), обратным - справа налево"_cp866},
    {20, 229, " (для VC-3 - тракт от HOVC-2 к HOVC-1). Это правило действует во всей"_cp866},
    {20, 242, " работе."_cp866},
    {20, 255, "     На схеме принято такое условное обозначение:  "_cp866},
    {20, 268, "    - точка обработки сигнала,   "_cp866},
    {20, 281, "    - точка генерации сигнала.    "_cp866},
};
// Same coordinates as the first nine rows of kLegendLines, so these abbreviations are printed
// twice, the second time in LightMagenta; move a row in both tables.
constexpr TextLine kLegendAbbreviations[] = {
    {20, 50, " AIS- "},
    {20, 63, " FERF (RDI)-                                          (RDI) "},
    {20, 76, " FEBE (REI)-                                 (REI)"},
    {20, 89, " LOS- "},
    {20, 102, " LOP- "},
    {20, 115, " LOF-  "},
    {20, 128, " LOVC- "},
    {20, 141, " HOVC- "_cp866},
    {20, 154, " LT-  "},
};

void ShowNetworkModelPage() {
  ClearScreen();
  DrawNetworkModel(10, 27);
  SetColor(LightCyan);
  DrawTextColumn(10, 290, 13, kModelLines);
  SetColor(LightMagenta);
  // Five rows of plain text come first, so the abbreviations start at 290 + 65 = 355, level with
  // the sixth entry of kModelLines.
  DrawTextColumn(10, 290 + 13 * 5, 13, kModelAbbreviations);
  DrawLines(kSpanLabels);
  SetColor(Yellow);
  for (const auto& l : kSpanLines) Line(l[0], l[1], l[2], l[3]);
  for (const Span& s : kSpans) {
    DrawArrow(s.left_tail, s.y, s.left_tip, s.y, kSpanLeftHead);
    DrawArrow(s.right_tail, s.y, s.right_tip, s.y, kSpanRightHead);
  }
  SetColor(LightGreen);
  OutTextXY(500, 20, "Press any key");
}

void ShowLegendPage() {
  ClearScreen();
  SetColor(LightCyan);
  DrawLines(kLegendLines);
  SetColor(LightMagenta);
  // The circles sit in the blanks that open the last two legend rows, whose dashes begin at 20 + 4
  // * 8 = 52.
  Circle(30, 270, 3);
  Circle(30, 285, 3);
  SetFillStyle(SolidFill, Yellow);
  // Fills the upper circle only. The fill stops at LightMagenta, so the outline must already be
  // there in that colour, or the fill would run out over the page.
  FloodFill(30, 270, LightMagenta);
  SetFillStyle(SolidFill, Black);
  DrawLines(kLegendAbbreviations);
  SetColor(LightGreen);
  OutTextXY(500, 20, "Press any key");
}

}  // namespace

void DrawNetworkModel(int a, int b) {
  const KeepDrawState keep;
  SetColor(White);
  SetLineStyle(SolidLn, 0, NormWidth);
  for (int k = 0; k < 7; ++k) {
    const int x = a + kBlockPitch * k;
    Rectangle(x, b + 65, x + 30, b + 220);
  }
  for (int k = 0; k < 6; ++k) {
    const int x = a + kBlockPitch * k;
    Line(x + 30, b + 100, x + 90, b + 100);
    Line(x + 30, b + 185, x + 90, b + 185);
    DrawArrowHead(x + 60, b + 100, ArrowDir::kRight, kStandardHead);
    DrawArrowHead(x + 55, b + 185, ArrowDir::kLeft, kStandardHead);
  }
  SetColor(LightRed);
  for (int k = 0; k < 7; ++k) {
    const int x = a + kBlockPitch * k;
    const auto& block = kChain[k];
    for (std::size_t i = 0; i < block.letters.size(); ++i)
      OutTextXY(x + 10, b + 70 + 10 * static_cast<int>(i), block.letters.substr(i, 1));
    // The number follows the last letter, so its height depends on the word: after LOVC it is at b
    // + 110, after LT at b + 90. REG has none.
    if (!block.number.empty())
      OutTextXY(x + 2, b + 70 + 10 * static_cast<int>(block.letters.size()), block.number);
  }
  SetColor(Yellow);
}

// A constexpr array has internal linkage by default; the extern declaration in the header, seen
// first, is what lets other source files link to it.
constexpr labscreen::NamedPage kNetworkModelPages[2] = {LABSCREEN_PAGE(ShowNetworkModelPage),
                                                        LABSCREEN_PAGE(ShowLegendPage)};

}  // namespace faultlab
