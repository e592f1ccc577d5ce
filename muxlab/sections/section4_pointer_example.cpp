// Section 4, continued: pointer example and rate justification.
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <span>
#include <string_view>

#include "figures/pointer_word.h"
#include "figures/tu12_figures.h"
#include "pages.h"
#include "route_header.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// Pointer rows of the example, bits 1..16: NDF 0110 or 1001, pointer 11 or 15.
constexpr std::string_view kPointer11 = "0110SS0000001011";
// 1001 is 0110 with its four bits inverted. The ten value bits equal those of kPointer15 (8 + 4 +
// 2 + 1 = 15), so between steps 2 and 3 of the example nothing but the NDF changes.
constexpr std::string_view kPointer15NewData = "1001SS0000001111";
constexpr std::string_view kPointer15 = "0110SS0000001111";

}  // namespace

// Opens the example on a cleared page. Text takes the current colour, so the order of SetColor and
// the drawing calls decides what comes out green and what white.
void ShowNdfExampleStart() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  static constexpr TextLine kText[] = {
      {10, 150, "Пусть флаг новых данных NDF имеет значение NNNN = 0110, а полезная"_cp866},
      {10, 180, "нагрузка (контейнер VC 12) начинается с байта 11. Тогда биты TU PTR"_cp866},
      {10, 210, "содержат число 11 в десятиразрядном виде: 0000001011."_cp866},
  };
  ClearBelowRouteHeader();
  // In LightGreen, the prompt's colour.
  OutTextXY(10, 120, "                          Рассмотрим пример"_cp866);
  SetColor(White);
  DrawLines(kText);
  DrawTu12FrameSequenceFromByte11();
}

// Starts a page that the next two functions build up: this one puts the letters and step 1 at the
// top, ShowNdfExampleShift adds step 2 below and ShowNdfExampleNewPointer step 3. The three have
// to run in this order on the same screen.
void ShowNdfExampleFrames() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  ClearRect(0, 90, 639, 479);
  DrawPointerRow(100, kPointerWordLetters, 106);  // lines in LightGreen, the prompt's colour
  SetColor(White);
  OutTextXY(10, 135,
            "Шаг 1. Нагрузка начинается с байта 11 (11 = 0000001011), NDF: NNNN = 0110."_cp866);
  DrawPointerRow(155, kPointer11, 162);
}

// Clears nothing, so that step 1 stays above for comparison; the text and row of step 2 start at y
// = 190.
void ShowNdfExampleShift() {
  static constexpr TextLine kText[] = {
      {10, 190, "Шаг 2. Пусть начало нагрузки сместилось на байт 15. Тогда вместе с"_cp866},
      {10, 210, "новым значением TU PTR 15 = 0000001111 передаётся флаг новых данных"_cp866},
      {10, 230, "NNNN = 1001; новое начало нагрузки действует сразу."_cp866},
  };
  SetColor(White);
  DrawLines(kText);
  DrawPointerRow(270, kPointer15NewData, 277);
}

void ShowNdfExampleNewPointer() {
  static constexpr TextLine kText[] = {
      {10, 345, "Шаг 3. В следующих сверхциклах NDF снова нормальный (0110), а TU PTR"_cp866},
      {10, 365, "сохраняет новое начало нагрузки: 15 = 0000001111."_cp866},
  };
  SetColor(White);
  DrawLines(kText);
  DrawPointerRow(385, kPointer15, 391);
}

void ShowV3AndByte35() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  static constexpr TextLine kText[] = {
      {10, 160, "Байт V3 используется для отрицательного согласования скоростей,"_cp866},
      {10, 180, "а следующий за ним байт 35 - для положительного согласования"_cp866},
      {10, 200, "скоростей."_cp866},
  };
  // Takes away the whole three-step page, whose first row stands at y = 100, but leaves what lies
  // above y = 90.
  ClearRect(0, 90, 639, 479);
  // The caption and the figure's lines in LightGreen, the prompt's colour.
  OutTextXY(173, 120, "Рассмотрим значение байтов V3 и 35"_cp866);
  DrawTu12FrameSequence();
  // Set any earlier, White would also colour the figure's lines.
  SetColor(White);
  DrawLines(kText);
}

void ShowPayloadAndTransferCycles() {
  static constexpr TextLine kText[] = {
      {20, 100, "При синхронном мультиплексировании контейнер VC 12 и транспортный"_cp866},
      {10, 120, "блок TU 12 образуют два цикла, каждый со своей фазой и тактовой"_cp866},
      {10, 140, "частотой:"_cp866},
      {10, 160, "     - цикл нагрузки (VC); "_cp866},
      {10, 180, "     - цикл передачи (TU); "_cp866},
      {20, 200, "Для переноса информационных битов виртуального контейнера, то есть"_cp866},
      {10, 220, "полезной нагрузки, нужна поддерживающая структура, которой служит"_cp866},
      {10, 240, "транспортный блок."_cp866},
      {20, 260, "Чтобы скомпенсировать различие фаз и тактовых частот цикла"_cp866},
      {10, 280, "нагрузки (VC 12) и цикла передачи (TU 12), в зависимости от"_cp866},
      {10, 300, "соотношения между ними применяются два вида согласования"_cp866},
      {10, 320, "скоростей:"_cp866},
      {10, 340, "     - положительное согласование, когда тактовая частота цикла"_cp866},
      {10, 360, "       передачи выше тактовой частоты цикла нагрузки;"_cp866},
      {10, 380, "     - отрицательное согласование, когда тактовая частота цикла"_cp866},
      {10, 400, "       передачи ниже тактовой частоты цикла нагрузки."_cp866},
  };
  ClearRect(0, 90, 639, 479);
  SetColor(White);
  DrawLines(kText);
}

void ShowNoJustification() {
  static constexpr TextLine kText[] = {
      {20, 140, "При отсутствии согласования скоростей байт 35 переносит информацию,"_cp866},
      {10, 160, "а байт V3 заполнен балластными битами."_cp866},
  };
  // Stops at y = 460, unlike the clear to 479 in ShowPayloadAndTransferCycles, so the lowest strip
  // of the screen is kept.
  ClearRect(0, 90, 639, 460);
  SetColor(White);
  DrawLines(kText);
  DrawTu12FrameSequence();
}

// Shows the payload put off by one byte: the cell after V3, which carries byte 35 when there is no
// justification, gets the stuffing R, and 35 moves one column on, to cell (2, 3, 1). The cell
// arguments are frame, column and row.
void ShowPositiveJustification() {
  static constexpr TextLine kText[] = {
      {20, 130, "При положительном согласовании скоростей используется байт 35:"_cp866},
      {10, 150, "вместо информации он переносит балластные биты."_cp866},
  };
  ClearRect(0, 90, 639, 460);
  SetColor(White);
  DrawLines(kText);
  DrawTu12FrameSequence();
  // Frame 2, row 1: V3 and byte 35 after it.
  FillTu12Cell(2, 2, 1, Yellow);
  SetColor(Black);
  LabelTu12Cell(2, 2, 1, "R");
  LabelTu12Cell(2, 1, 1, "V3");
  SetColor(White);
  LabelTu12Cell(2, 3, 1, "35");
}

// The opposite move: byte 35 travels in the V3 cell, so 36 takes cell (2, 2, 1), one column
// earlier than without justification. Fills come before labels here, since a later fill would
// cover the text.
void ShowNegativeJustification() {
  static constexpr TextLine kText[] = {
      {20, 120, "При отрицательном согласовании скоростей используется байт V3:"_cp866},
      {10, 140, "в цикле нагрузки возникает лишний информационный байт, и он"_cp866},
      {10, 160, "передаётся в байте V3."_cp866},
  };
  ClearRect(0, 90, 639, 479);
  SetColor(White);
  DrawLines(kText);
  DrawTu12FrameSequence();
  FillTu12Cell(2, 1, 1, Red);
  SetColor(White);
  LabelTu12Cell(2, 1, 1, "V3");
  // Position 139 closes the frame that V1 opens: that frame starts at 105 and holds 35 positions,
  // 105 + 34 = 139.
  FillTu12Cell(4, 4, 9, DarkGray);  // the last byte of frame 4
  LabelTu12Cell(4, 4, 9, "139");
  // V3 carries byte 35, so byte 36 follows it at once.
  FillTu12Cell(2, 2, 1, Red);
  LabelTu12Cell(2, 2, 1, "36");
}

}  // namespace muxlab
