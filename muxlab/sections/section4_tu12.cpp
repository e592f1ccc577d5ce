// Section 4: tributary unit TU-12 and the TU pointer.
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <span>
#include <string_view>
#include <utility>

#include "figures/multiframe.h"
#include "figures/pointer_word.h"
#include "figures/tu12_figures.h"
#include "pages.h"
#include "route_header.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// Bit labels of the pointer rows, bits 1..16.
constexpr std::string_view kPointer15 = "NNNNSS0000001111";
constexpr std::string_view kPointer15Increased = "NNNNSS1010100101";
// The same 15 with the five D bits (8, 10, 12, 14, 16) inverted instead.
constexpr std::string_view kPointer15Decreased = "NNNNSS0101011010";

// The rows of pages 6 and 7: the letters, the pointer 15, the pointer after the move.
void DrawPointerChange(std::string_view after_move) {
  // Draws over what is there, so the callers clear this area first. The three rows stand 20 pixels
  // apart, which lets an inverted bit be compared with the bits above it.
  SetColor(White);
  DrawPointerRow(270, kPointerWordLetters, 277);
  DrawPointerRow(290, kPointer15, 297);
  DrawPointerRow(310, after_move, 317);
}

// Notch f (0..3) of the multiframe matrix grows into the V byte, column by column.
void GrowVByte(int frame) {
  static constexpr std::string_view kLabels[4] = {"V1", "V2", "V3", "V4"};
  // Four columns of 20 pixels make a frame, so the notches begin at x = 20, 100, 180 and 260.
  const int left = 20 + 80 * frame;
  SetColor(White);
  // The other notches lie against the last column of the preceding frame; notch 0 has no neighbour
  // on its left and needs an edge of its own.
  if (frame == 0) Line(20, 255, 20, 270);
  Line(left, 255, left + 20, 255);
  // 19 columns at 30 ms take 570 ms, so the four calls last about 2.3 s. The loop stays inside the
  // outline: x = left and x = left + 20 are not painted.
  for (int x = left + 1; x <= left + 19; ++x) {
    SetColor(Yellow);
    Line(x, 256, x, 269);
    Delay(30);
    SetColor(Red);
    // Repeated after each column because the yellow columns run through the label, which starts at
    // left + 3, and would wipe out strokes drawn before.
    OutTextXY(left + 3, 261, kLabels[frame]);
  }
}

// The positions as the TU-12 pointer counts them: 0 is the byte after V2, 35 after V3, 70
// after V4 and 105 after V1. The frame after V byte f (0..3) runs from kFirstPosition[f]
// to kFirstPosition[f] + 34.
constexpr int kFirstPosition[4] = {105, 0, 35, 70};

// Renumbers the frames' first and last cells of the drawn matrix by pointer positions.
void NumberByPointerPositions() {
  for (int frame = 0; frame < 4; ++frame) {
    // Column 4 * frame + 1 holds the V byte in row 1, so the count begins one column later. For
    // frame 1 (after V2) these are columns 6 and 8: position 0 goes to column 6, row 1, and 34 to
    // column 8, row 9.
    const int first_column = 4 * frame + 2, last_column = 4 * frame + 4;
    for (const auto& [column, row] : {std::pair{first_column, 1}, std::pair{last_column, 9}}) {
      const int left = MatrixColumnLeft(column), top = MatrixRowTop(row);
      const int right = left + kCellWidth;  // a three-digit number runs 3 pixels past it
      FillRect(left + 1, top + 1, right - 1, top + kCellHeight - 1, Red);
      // The overhang lies in the neighbouring red cell, except for column 16, the last of the
      // matrix, where it lies on the background outside and is cleared instead of filled.
      if (column < 16) {
        FillRect(right + 1, top + 1, right + 3, top + kCellHeight - 1, Red);
      } else {
        ClearRect(right + 1, top + 1, right + 3, top + kCellHeight - 1);
      }
    }
    // GrowVByte leaves Red as the current colour, and red digits would vanish on the red cells.
    SetColor(White);
    DrawMatrixCellNumber(first_column, 1, kFirstPosition[frame]);
    DrawMatrixCellNumber(last_column, 9, kFirstPosition[frame] + 34);
  }
}

}  // namespace

void ShowTu12Intro() {
  static constexpr TextLine kText[] = {
      {20, 100, "Транспортный блок (TU) - это структура временного цикла, созданная"_cp866},
      {10, 130, "для согласования нижнего и верхнего уровней иерархии синхронного"_cp866},
      {10, 160, "мультиплексирования."_cp866},
      {20, 190, "Транспортный блок состоит из виртуального контейнера VC и указателя"_cp866},
      {10, 220, "(PTR), который отмечает, с какого места внутри TU начинается"_cp866},
      {10, 250, "виртуальный контейнер."_cp866},
      {20, 280, "Указатель также выполняет согласование скорости, с которой поступает"_cp866},
      {10, 310, "виртуальный контейнер, и скорости, с которой он размещается в"_cp866},
      {10, 340, "транспортном блоке."_cp866},
      {20, 370, "Назначение транспортного блока - подготовить однотипные виртуальные"_cp866},
      {10, 400, "контейнеры к объединению в группы."_cp866},
  };
  DrawRouteHeader(kTu12Header);
  SetColor(White);
  DrawLines(kText);
}

// Runs as a timed animation: two text lines, 5 s, the matrix, 3 s, the V bytes one after another,
// then the new numbers and the summary. The waits alone come to about 10.3 s.
void ShowTu12Formation() {
  static constexpr TextLine kIntro[] = {
      {10, 100, "Транспортный блок TU 12 формируется из виртуального контейнера VC 12"_cp866},
      {10, 120, "добавлением к структуре каждого цикла одного байта."_cp866},
  };
  static constexpr TextLine kSummary[] = {
      {10, 90, "Транспортный блок TU 12 представляет собой матрицу из 144 байтов,"_cp866},
      {10, 110, "образующих 4 цикла по 125 мкс. Каждый цикл начинается с одного из"_cp866},
      {10, 130, "байтов V1, V2, V3, V4; эти байты образуют заголовок транспортного"_cp866},
      {10, 150, "блока (TUOH). Позиции считает указатель: 0 - первый байт после V2."_cp866},
  };
  ClearRect(5, 65, 639, 479);
  SetColor(White);
  DrawLines(kIntro);
  Delay(5000);

  FillRect(20, 255, 340, 390, Red);
  DrawNumberedMultiframe();
  Delay(3000);

  for (int frame = 0; frame < 4; ++frame) GrowVByte(frame);
  NumberByPointerPositions();

  // Removes the two intro lines; the matrix, from y = 255 down, stays on the screen under the
  // summary.
  ClearRect(5, 80, 639, 130);
  SetColor(White);
  DrawLines(kSummary);
}

void ShowTu12VcPosition() {
  static constexpr TextLine kText[] = {
      {10, 120, "Виртуальный контейнер VC 12 размещается в матрице транспортного блока"_cp866},
      {10, 150, "TU 12 на позициях между двумя байтами V2."_cp866},
      {10, 180, "Из рисунка видно, что байт V1 всегда занимает первую позицию"_cp866},
      {10, 210, "последнего цикла транспортного блока TU 12 (после байта 104)."_cp866},
  };
  ClearRect(10, 70, 639, 479);
  SetColor(White);
  DrawLines(kText);
  DrawTu12FrameSequence();
}

void ShowTuPayloadShift() {
  static constexpr TextLine kText[] = {
      {20, 130, "При передаче начало полезной нагрузки (контейнера VC 12) может"_cp866},
      {10, 150, "смещаться внутри транспортного блока. Причин смещения две:"_cp866},
      {10, 170, "- согласование скоростей;"_cp866},
      {10, 190, "- загрузка в транспортный блок новых данных."_cp866},
      {20, 210, "Смещение, вызванное согласованием скоростей, происходит на границе"_cp866},
      {10, 230, "областей синхронизации или при переключении станции с источника"_cp866},
      {10, 250, "синхронизации более высокого качества на источник более низкого"_cp866},
      {10, 270, "качества. В этом случае начало полезной нагрузки смещается на один"_cp866},
      {10, 290, "байт."_cp866},
      {20, 310, "При загрузке новых данных начало нагрузки может сместиться на любое"_cp866},
      {10, 330, "число байтов."_cp866},
      {20, 350, "Об изменении положения начала нагрузки сообщают байты V1 и V2,"_cp866},
      {10, 370, "значения которых рассматриваются далее."_cp866},
  };
  ClearRect(0, 60, 639, 479);
  SetColor(White);
  DrawLines(kText);
}

void ShowTuPointerBits() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  static constexpr TextLine kWordLabels[] = {
      {140, 134, "NDF "}, {305, 134, "TU PTR "}, {190, 195, "V1 "}, {350, 195, "V2 "}};
  static constexpr TextLine kSizeBits[] = {
      {10, 225, "2 бита S определяют тип транспортного блока и могут принимать"_cp866},
      {10, 245, "следующие значения:"_cp866},
      {10, 265, "          1 0  -  TU 12 (2.048 Мбит/с)  "_cp866},
      {10, 285, "          0 0  -  TU 2  (6.312 Мбит/с) "_cp866},
  };
  static constexpr TextLine kPointerBits[] = {
      {10, 305, "10 битов (I и D) являются битами указателя TU 12 (TU PTR) и указывают"_cp866},
      {10, 325, "на начало полезной нагрузки - байт V5 контейнера VC 12."_cp866},
  };
  static constexpr TextLine kNewData[] = {
      {10, 355, "О новых данных (скачке начала нагрузки) сообщает инверсия битов"_cp866},
      {10, 375, "N флага новых данных (NDF = 1001) вместе с новым значением TU PTR,"_cp866},
      {10, 395, "а о сдвиге начала на один байт - инверсия битов I или D."_cp866},
  };
  ClearRect(0, 65, 639, 479);
  // In LightGreen, the prompt's colour.
  OutTextXY(10, 100, "Байты V1 и V2 работают совместно, но между ними интервал в 125 мкс"_cp866);

  DrawTuPointerWord();  // with its S letters
  DrawNidLetters();
  DrawLines(kWordLabels);

  // The swatches on this page are filled before their text, or they would hide it. The S is the
  // eighth character of a line at x = 10, so with 8-pixel characters it begins at 10 + 7 * 8 = 66,
  // inside 62..75.
  FillRect(62, 221, 75, 234, LightMagenta);
  DrawLines(kSizeBits);

  FillRect(78, 301, 140, 314, LightGreen);
  DrawLines(kPointerBits);
  SetColor(Black);
  // Overprints the same letters of the line just drawn, where the bracket is the tenth character:
  // 10 + 9 * 8 = 82. Black stands out on the light green swatch.
  OutTextXY(82, 305, "(I и D) "_cp866);

  FillRect(5, 371, 21, 385, LightRed);
  SetColor(White);
  DrawLines(kNewData);
}

void ShowTuPointerIncrease() {
  static constexpr TextLine kText[] = {
      {20, 100, "Смещение начала полезной нагрузки в сторону больших или меньших"_cp866},
      {10, 120, "номеров байтов отмечается состоянием нечётных или чётных битов"_cp866},
      {10, 140, "указателя TU PTR по сравнению с их состоянием в предыдущем"_cp866},
      {10, 160, "сверхцикле."_cp866},
      {20, 200, "Если начало нагрузки сместилось в сторону больших номеров байтов,"_cp866},
      {10, 220, "инвертируются биты, отмеченные буквой I (Increase - увеличение)."_cp866},
      {10, 240, "Биты D при этом не изменяются."_cp866},
  };
  ClearRect(0, 90, 639, 460);
  SetColor(White);
  DrawLines(kText);
  DrawPointerChange(kPointer15Increased);
}

void ShowTuPointerDecrease() {
  static constexpr TextLine kText[] = {
      {20, 200, "Если начало нагрузки сместилось в сторону меньших номеров байтов,"_cp866},
      {10, 220, "инвертируются биты, отмеченные буквой D (Decrease - уменьшение)."_cp866},
      {10, 240, "Биты I при этом не изменяются."_cp866},
  };
  // Starts at y = 200 to keep the four general lines at y = 100..160 from ShowTuPointerIncrease;
  // this page therefore has to follow that one.
  ClearRect(0, 200, 639, 460);
  Delay(500);
  SetColor(White);
  DrawLines(kText);
  DrawPointerChange(kPointer15Decreased);
}

void ShowTuPointerMajority() {
  static constexpr TextLine kText[] = {
      {20, 345, "Сообщение указателя об изменении положения начала нагрузки считается"_cp866},
      {10, 365, "достоверным, если инвертированы не менее 3 из 5 битов I (или D)"_cp866},
      {10, 385, "(решение по большинству)."_cp866},
  };
  SetColor(White);
  DrawLines(kText);
}

}  // namespace muxlab
