#include "network_model.h"

#include <labscreen/crt.h>
#include <labscreen/graph.h>

#include <span>
#include <string_view>

#include "shell.h"

namespace faultlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

constexpr int kBlockPitch = 90;

struct ChainBlock {
  std::string_view letters;  // one per row, top to bottom
  std::string_view number;   // empty: no label
};

constexpr ChainBlock kChain[7] = {
    {"LOVC", "(1)"}, {"HOVC", "(1)"}, {"LT", "(1)"},   {"REG", ""},
    {"LT", "(2)"},   {"HOVC", "(2)"}, {"LOVC", "(2)"},
};

struct PlacedText {
  int x, y;
  std::string_view text;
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
    "        - Секция тракта низкого порядка"_cp866,
    "        - Секция тракта высокого порядка"_cp866,
    "        - Секция мультиплексирования "_cp866,
    "        - Регенерационная секция "_cp866,
};
constexpr std::string_view kModelAbbreviations[8] = {
    "   LOVC  ", "   HOVC  ", "   LT ", "   REG ", "   LOPC ", "   HOPC ", "   MS ", "   RS ",
};
constexpr PlacedText kSpanLabels[] = {
    {280, 50, "LOPC "}, {280, 60, "HOPC "}, {280, 70, " MS "}, {245, 80, "RS "}, {335, 80, "RS "},
};

// Section spans: end markers, span lines, arrowheads and the cross at the regenerator.
constexpr int kSpanLines[][4] = {
    {25, 50, 25, 90},   {565, 50, 565, 90}, {115, 60, 115, 90}, {475, 60, 475, 90},
    {205, 70, 205, 90}, {385, 70, 385, 90}, {296, 80, 296, 90}, {25, 53, 270, 53},
    {320, 53, 565, 53}, {115, 63, 270, 63}, {320, 63, 475, 63}, {205, 73, 270, 73},
    {320, 73, 385, 73}, {205, 83, 240, 83}, {263, 83, 330, 83}, {353, 83, 385, 83},
    {25, 53, 30, 55},   {25, 53, 30, 51},   {115, 63, 120, 61}, {115, 63, 120, 65},
    {205, 73, 210, 71}, {205, 73, 210, 75}, {205, 83, 210, 81}, {205, 83, 210, 85},
    {292, 86, 300, 81}, {300, 86, 292, 81}, {565, 53, 561, 51}, {565, 53, 561, 55},
    {475, 63, 471, 65}, {475, 63, 471, 61}, {385, 73, 381, 75}, {385, 73, 381, 71},
    {385, 83, 381, 85}, {385, 83, 381, 81},
};

// Glossary, equipment groups and the direction convention, at x = 20.
constexpr PlacedText kLegendLines[] = {
    {20, 50, " AIS- Сигнал индикации неисправности"_cp866},
    {20, 63, " FERF (RDI)- Неисправность приемника на дальнем конце (RDI) "_cp866},
    {20, 76, " FEBE (REI)- Ошибка в блоке на дальнем конце (REI)"_cp866},
    {20, 89, " LOS- Потеря линейного сигнала"_cp866},
    {20, 102, " LOP- Потеря поинтера"_cp866},
    {20, 115, " LOF- Потеря циклового синхронизма "_cp866},
    {20, 128,
     " LOVC- Формирует виртуальный контейнер низкого порядка (VC-11,VC-12 или VC-2)"_cp866},
    {20, 141, " НOVC- Формирует виртуальный контейнер высокого порядка (VC-3 или VC-4)"_cp866},
    {20, 154, " LT- Формирует информационную структуру, называемую синхронным транспорт-"_cp866},
    {20, 167, "     ным модулем N-го порядка \"STM-N\""_cp866},
    {20, 180, " LOVC и HOVC вместе называют \"оборудованием мультиплексирования\""_cp866},
    {20, 193, " LOVC, HOVC и LT вместе называют \"оконечным оборудованием\""_cp866},
    {20, 203, " Прямым направлением передачи сигнала считается направление слева направо"_cp866},
    {20, 216, " (для VC-12 - тракт от LOVC-1 к LOVC-2), обратным - справа налево"_cp866},
    {20, 229, " (для VC-3 - тракт от HOVC-2 к HOVC-1). Это правило действует во всей"_cp866},
    {20, 242, " работе."_cp866},
    {20, 255, "     На схеме принято такое условное обозначение:  "_cp866},
    {20, 268, "    - точка генерации сигнала,   "_cp866},
    {20, 281, "    - точка обработки сигнала.    "_cp866},
};
constexpr PlacedText kLegendAbbreviations[] = {
    {20, 50, " AIS- "},
    {20, 63, " FERF (RDI)-                                          (RDI) "},
    {20, 76, " FEBE (REI)-                                 (REI)"},
    {20, 89, " LOS- "},
    {20, 102, " LOP- "},
    {20, 115, " LOF-  "},
    {20, 128, " LOVC- "},
    {20, 141, " НOVC- "_cp866},
    {20, 154, " LT-  "},
};

void DrawPlacedTexts(std::span<const PlacedText> texts) {
  for (const auto& t : texts) OutTextXY(t.x, t.y, t.text);
}

void ShowNetworkModelPage() {
  ClearScreen();
  DrawNetworkModel(10, 27);
  SetColor(LightCyan);
  for (int i = 0; i < 13; ++i) OutTextXY(10, 290 + 13 * i, kModelLines[i]);
  SetColor(LightMagenta);
  for (int i = 0; i < 8; ++i) OutTextXY(10, 290 + 13 * (i + 5), kModelAbbreviations[i]);
  DrawPlacedTexts(kSpanLabels);
  SetColor(Yellow);
  for (const auto& l : kSpanLines) Line(l[0], l[1], l[2], l[3]);
  SetColor(LightGreen);
  OutTextXY(500, 20, "Press any key");
  ReadKey();
}

void ShowLegendPage() {
  ClearScreen();
  SetColor(LightCyan);
  DrawPlacedTexts(kLegendLines);
  SetColor(LightMagenta);
  Circle(30, 270, 3);
  Circle(30, 285, 3);
  SetFillStyle(SolidFill, Yellow);
  FloodFill(30, 270, LightMagenta);
  SetFillStyle(SolidFill, Black);
  DrawPlacedTexts(kLegendAbbreviations);
  SetColor(LightGreen);
  OutTextXY(500, 20, "Press any key");
  ReadKey();
}

}  // namespace

void DrawNetworkModel(int a, int b) {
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
    Line(x + 55, b + 95, x + 60, b + 100);
    Line(x + 55, b + 105, x + 60, b + 100);
    Line(x + 60, b + 180, x + 55, b + 185);
    Line(x + 60, b + 190, x + 55, b + 185);
  }
  SetColor(LightRed);
  for (int k = 0; k < 7; ++k) {
    const int x = a + kBlockPitch * k;
    const auto& block = kChain[k];
    for (std::size_t i = 0; i < block.letters.size(); ++i)
      OutTextXY(x + 10, b + 70 + 10 * static_cast<int>(i), block.letters.substr(i, 1));
    if (!block.number.empty())
      OutTextXY(x + 2, b + 70 + 10 * static_cast<int>(block.letters.size()), block.number);
  }
  SetColor(Yellow);
}

constexpr labscreen::NamedPage kNetworkModelPages[2] = {LABSCREEN_PAGE(ShowNetworkModelPage),
                                                        LABSCREEN_PAGE(ShowLegendPage)};

void ShowNetworkModelPages() {
  for (const auto& page : kNetworkModelPages) page.Show();
}

}  // namespace faultlab
