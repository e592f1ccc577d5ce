// Section 8: AU-4 and the AU pointer.
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <string_view>

#include "figures/au_figures.h"
#include "figures/pointer_word.h"
#include "pages.h"
#include "route_header.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// The pointer word of a bit row: NDF, S S and the ten pointer bits.
void WritePointerWord(int y, std::string_view ndf, std::string_view pointer) {
  // Cells are counted from 1: the NDF takes 1-4, SS takes 5-6 and the pointer takes 7-16. The
  // fields do not overlap, so the order of the calls is free, but ndf must be four characters long
  // and pointer ten.
  WritePointerBits(5, y, "SS");
  WritePointerBits(1, y, ndf);
  WritePointerBits(7, y, pointer);
}

}  // namespace

// The only page here that draws the route header. The others clear the screen below it, so this
// one has to be shown first.
void ShowAu4Intro() {
  static constexpr TextLine kText[] = {
      {10, 90, "      Административный блок AU 4 - это структура, в которой размещается"_cp866},
      {10, 110, "сформированный ранее виртуальный контейнер VC 4."_cp866},
      {10, 140, "      Блок AU 4 состоит из двух частей:"_cp866},
      {10, 165, "- матрицы полезной нагрузки (PAYLOAD) размером 261 столбец на 9 строк,"_cp866},
      {10, 185, "  то есть из 2349 байтов, в которых размещаются байты VC 4;"_cp866},
      {10, 205, "- заголовка административного блока (Administrative Unit Overhead),"_cp866},
      {10, 225, "  сокращенно обозначаемого  AUOH  и состоящего из 9 байтов, добавленных"_cp866},
      {10, 245, "  к четвертой строке матрицы полезной нагрузки."_cp866},
  };
  // The labels step by 15 pixels, the height of a frame row, so each one sits 6 pixels below the
  // top of its row: 306 in the row at 300, 426 in the row at 420.
  static constexpr TextLine kPohLabels[] = {
      {274, 306, "J1"}, {274, 321, "B3"}, {274, 336, "C2"}, {274, 351, "G1"}, {274, 366, "F2"},
      {274, 381, "H4"}, {274, 396, "Z3"}, {274, 411, "Z4"}, {274, 426, "Z5"},
  };

  DrawRouteHeader(kAu4Header);
  // Highlight behind the word AUOH in the text line at y = 225. It must come before DrawLines, or
  // the fill would cover the word.
  FillRect(228, 221, 270, 235, Cyan);
  SetColor(White);
  DrawLines(kText);
  OutTextXY(10, 275, "                  Структура административного блока AU 4 "_cp866);

  // The fill goes first, because the frame, the narrow column and the labels are drawn on top of
  // it.
  FillRect(270, 300, 500, 435, Red);
  DrawAuFrameLarge(300);
  // The bound is inclusive: nine rows need ten lines, from 300 to 435.
  for (int y = 300; y <= 435; y += 15) Line(270, y, 290, y);
  Line(290, 300, 290, 435);
  OutTextXY(330, 345, "Полезная нагрузка "_cp866);
  OutTextXY(350, 365, "  PAYLOAD ");
  DrawLines(kPohLabels);

  DrawDimensionWithExtensions(270, 445, 500, 445, 435, 455, kStandardHead);
  OutTextXY(350, 450, "261 столбец "_cp866);
  DrawNineRowsDimension();
}

// Replaces only the text between y = 70 and 270. The caption at 275 and the frame from 300 down
// stay from ShowAu4Intro, so this page must directly follow it.
void ShowAuohBytes() {
  static constexpr TextLine kText[] = {
      {10, 110, "                9 байт  AUOH  выполняют следующие функции: "_cp866},
      {10, 150, "H1 и H2 - байты указателя блока AU 4; "_cp866},
      {10, 180, "H3      - байт используется при отрицательном согласовании скоростей; "_cp866},
      {10, 210, "Y = 1001nn11,  U = 11111111 - эти байты используются как балластные"_cp866},
      {10, 230, "                              и полезной информации не несут; "_cp866},
  };
  ClearRect(0, 70, 639, 270);
  FillRect(198, 106, 236, 120, Cyan);
  SetColor(White);
  DrawLines(kText);
}

void ShowAuPointer() {
  static constexpr TextLine kText[] = {
      {10, 220, "      Под указатель AU PTR в байтах H1 и H2 отведено 10 битов. Десятичное"_cp866},
      {10, 240, "значение указателя отмечает начало виртуального контейнера VC 4"_cp866},
      {10, 260, "внутри административного блока AU 4."_cp866},
      {10, 280, "      Десятью битами можно выразить числа от 0 до 1023, а матрица"_cp866},
      {10, 300, "полезной нагрузки содержит 2349 байтов: пронумеровать каждый байт"_cp866},
      {10, 320, "указатель не в состоянии. Поэтому матрица делится на триады - группы"_cp866},
      {10, 340, "по 3 байта, и указатель хранит номер триады. Число триад вполне"_cp866},
      {10, 360, "укладывается в диапазон значений указателя:"_cp866},
      {10, 400, "      Деление на триады обеспечивает, кроме того, совместимость"_cp866},
      {10, 420, "американской иерархии (SONET) и европейской иерархии (SDH)."_cp866},
  };
  static constexpr std::string_view kFormula = "2349 : 3 = 783";

  ClearBelowRouteHeader();
  DrawAuPointerBits();
  DrawNidLetters();
  OutTextXY(150, 100, "  Рассмотрим указатель AU PTR"_cp866);
  DrawLines(kText);
  // Centred by the measured width on a 640-pixel screen: a width of 112 would give x = 264.
  OutTextXY((640 - TextWidth(kFormula)) / 2, 380, kFormula);
}

void ShowAuTriadNumbering() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  static constexpr TextLine kText[] = {
      {10, 100, "      Допустимые значения указателя - от 0 до 782, что соответствует"_cp866},
      {10, 130, "числу триад в матрице полезной нагрузки (PAYLOAD)."_cp866},
      {10, 160, "      Триада, следующая сразу за байтами H3, имеет номер 0."_cp866},
      {10, 190, "      Так как нулевая триада начинается в четвертой строке, 783 триады"_cp866},
      {10, 220, "располагаются в двух соседних кадрах."_cp866},
  };
  // Triad boxes with their own inner lines: x, y, first and second line offset, label.
  struct NumberedTriad {
    // line1 and line2 are offsets from x, while label_x and label_y are screen positions. Moving a
    // box therefore means changing its label position too.
    int x, y, line1, line2, label_x, label_y;
    const char* label;
  };
  // A payload row holds 261 / 3 = 87 triads. Counting from 0 in the fourth row (y = 345), the six
  // rows down to the ninth end at 6 x 87 - 1 = 521. The first row goes on with 522, and the third
  // ends at 9 x 87 - 1 = 782.
  static constexpr NumberedTriad kTriads[] = {{270, 300, 17, 41, 289, 305, "522 "},
                                              {440, 330, 17, 41, 459, 335, "782 "},
                                              {270, 345, 19, 40, 297, 350, "0"},
                                              {440, 420, 17, 41, 459, 425, "521 "}};

  ClearBelowRouteHeader();
  FillRect(270, 345, 500, 435, Red);
  DrawAuFrameLarge(300);
  // Greys the three rows above the pointer row. The fill runs from 271 to 499 so that the side
  // edges at 270 and 500 are not painted over.
  FillRect(271, 300, 499, 345, DarkGray);
  // The line style stays in force until changed, so it is set back to solid before the triad boxes
  // are drawn.
  SetLineStyle(DashedLn, 0, NormWidth);
  Line(270, 285, 270, 300);
  Line(270, 285, 500, 285);
  Line(500, 285, 500, 300);
  SetLineStyle(SolidLn, 0, NormWidth);

  SetColor(White);
  OutTextXY(190, 315, "M-ый кадр "_cp866);
  OutTextXY(190, 390, "M+1 кадр"_cp866);
  for (const NumberedTriad& t : kTriads) {
    Rectangle(t.x, t.y, t.x + 60, t.y + 15);
    Line(t.x + t.line1, t.y, t.x + t.line1, t.y + 15);
    Line(t.x + t.line2, t.y, t.x + t.line2, t.y + 15);
    OutTextXY(t.label_x, t.label_y, t.label);
  }
  OutTextXY(200, 260, "   Нумерация байтов AU "_cp866);
  DrawLines(kText);
}

// The text starts at y = 220, which leaves the band below the header free for the pointer figure
// drawn after it.
void ShowAuPayloadShift() {
  static constexpr TextLine kText[] = {
      {20, 220, "Начало полезной нагрузки (PAYLOAD) в блоке AU 4 может изменяться"_cp866},
      {10, 245, "по двум причинам:"_cp866},
      {20, 270, "- при загрузке в AU 4 новых данных;"_cp866},
      {20, 295, "- при согласовании скоростей (выравнивании)."_cp866},
      {20, 320, "Положение начала полезной нагрузки и его изменения записываются"_cp866},
      {10, 345, "в байты H1 и H2 заголовка AUOH."_cp866},
      {20, 370, "О новых данных сообщает инверсия битов NDF (1001) вместе с новым"_cp866},
      {10, 395, "значением указателя, а о выравнивании на одну триаду в сторону большего"_cp866},
      {10, 420, "или меньшего номера - инверсия битов I или D, как и в блоке TU 12."_cp866},
  };
  ClearBelowRouteHeader();
  SetColor(White);
  DrawLines(kText);
  DrawAuPointerBits();
  DrawNidLetters();
}

void ShowAuNewDataExample() {
  ClearBelowRouteHeader();
  DrawAuPointerBits();
  // Wipes the strip below the pointer cells to make room for the example title at y = 195. It has
  // to follow DrawAuPointerBits, which draws in the same area.
  ClearRect(0, 176, 639, 210);
  SetColor(White);
  OutTextXY(10, 100,
            "Рассмотрим на примерах процессы, происходящие при изменении начала PAYLOAD.  "_cp866);
  OutTextXY(10, 195,
            "Пример 1: Изменение начала полезной нагрузки при загрузке AU 4 новыми данными."_cp866);

  // One VC 4 spread over two frames. With rows 10 pixels high it covers 160 pixels of the starting
  // row, three full rows, five full rows of the next frame and 100 pixels of the last: 160 + 100 =
  // 260, one more full row, so nine in total.
  FillRect(370, 300, 530, 310, Red);
  FillRect(270, 310, 530, 340, Red);
  FillRect(270, 350, 530, 400, Red);
  FillRect(270, 400, 370, 410, Red);
  DrawAuFrameSmall(250);
  DrawAuFrameSmall(350);
  OutTextXY(10, 235,
            "       NDF имеет значение 0110. В биты AU PTR запишется 123=0001111011."_cp866);
  OutTextXY(10, 215, "           Пусть начало полезной нагрузки начинается со 123 триады. "_cp866);

  // The grey areas are the payload before triad 123 and after the end of this VC 4. They stay a
  // pixel inside the frame sides, since the frames are already drawn.
  FillRect(271, 251, 529, 299, DarkGray);
  FillRect(271, 300, 370, 310, DarkGray);
  FillRect(271, 410, 529, 439, DarkGray);
  FillRect(370, 400, 529, 410, DarkGray);
  // Drawn after the grey fill, which reaches x = 370 and would otherwise cover the left edge of
  // the box.
  Rectangle(370, 300, 430, 310);
  Line(388, 300, 388, 310);
  Line(412, 300, 412, 310);
  OutTextXY(389, 302, "123 ");

  SetColor(Black);
  WritePointerBits(1, 165, "0110");
  // 64 + 32 + 16 + 8 + 2 + 1 = 123, written as ten bits from cell 7.
  WritePointerBits(7, 165, "0001111011");
  SetColor(White);
}

// First of three steps that build up one screen. Only this one clears, from y = 90 down;
// ShowAuNdfStep2 and ShowAuNdfStep3 add their rows underneath, so the three must run in this
// order.
void ShowAuNdfStep1() {
  SetColor(LightGreen);  // the colour of the prompt the page follows
  ClearRect(0, 90, 639, 479);
  DrawBitRow(100);
  WritePointerBits(1, 106, kPointerWordLetters);
  // Set again so that the text does not depend on the colour left by drawing the bit row.
  SetColor(White);
  OutTextXY(10, 135,
            "1. Нагрузка начинается со 123 триады (123=0001111011). Биты NDF NNNN = 0110 "_cp866);
  DrawBitRow(155);
  WritePointerWord(162, "0110", "0001111011");
  SetColor(White);
}

void ShowAuNdfStep2() {
  static constexpr TextLine kText[] = {
      {10, 190, "2. Пусть в кадре M начало полезной нагрузки смещается на 170 триаду."_cp866},
      {10, 210, "Тогда в кадре M вместе с новым значением указателя 170=0010101010"_cp866},
      {10, 230, "передаётся флаг новых данных NNNN = 1001; новое начало действует сразу."_cp866},
  };
  SetColor(White);
  DrawLines(kText);
  DrawBitRow(270);
  // 1001 is 0110 with each bit inverted, and it goes out in the same word as the new value: 128 +
  // 32 + 8 + 2 = 170.
  WritePointerWord(277, "1001", "0010101010");
  SetColor(White);
}

void ShowAuNdfStep3() {
  static constexpr TextLine kText[] = {
      {10, 325, "3. В следующих кадрах NDF снова нормальный (NNNN = 0110), а указатель"_cp866},
      {10, 345, "сохраняет новое значение - номер триады, с которой начинается новая"_cp866},
      {10, 365, "полезная нагрузка (170=0010101010).   "_cp866},
  };
  SetColor(White);
  DrawLines(kText);
  DrawBitRow(385);
  // Only the NDF differs from the row of ShowAuNdfStep2; the pointer bits must stay the same in
  // both.
  WritePointerWord(391, "0110", "0010101010");
  SetColor(White);
}

}  // namespace muxlab
