// P5-P7: the BIP-8 procedure and the B1 byte.
#include <labscreen/crt.h>
#include <labscreen/graph.h>

#include <string_view>

#include "page_common.h"
#include "pages.h"

namespace biplab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// Colour of bit position 1..8 of a byte, and of parity generator 1..8, at bit - 1.
constexpr Colour kBitColour[8] = {White,      LightGray, LightRed,  Yellow,
                                  LightGreen, Cyan,      LightBlue, LightMagenta};

// Side of a bit cell. The byte positions below are written out with 8 * 15 = 120 px per byte, so
// they must change with it.
constexpr int kCell = 15;

// Bits 1..last_bit of the byte that starts at x, in the row from y_top.
void DrawBitCells(int x, int y_top, int last_bit) {
  static constexpr std::string_view kDigits[8] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  for (int bit = 1; bit <= last_bit; ++bit) {
    const int cx = x + kCell * (bit - 1);
    FillRect(cx, y_top, cx + kCell, y_top + kCell, kBitColour[bit - 1]);
  }
  SetColor(Black);
  for (int bit = 1; bit <= last_bit; ++bit)
    OutTextXY(x + kCell * (bit - 1) + 5, y_top + 5, kDigits[bit - 1]);
}

// Vertical lines only; x2 is included and must lie a multiple of 15 from x1 to get its line. The
// horizontal ones are drawn by DrawBlockFrame.
void DrawCellBorders(int x1, int x2, int y_top) {
  SetColor(White);
  for (int x = x1; x <= x2; x += kCell) Line(x, y_top, x, y_top + kCell);
}

// Lays out the cells before any frame: three bytes up to x = 360, a gap, two bytes from 390, then
// a cut-off second row that ends after 8 + 6 = 14 cells at x = 210, and two last bytes at the
// bottom. The top row's borders also run through the gap from 360 to 390, which DrawBlockFrame
// clears afterwards.
void DrawTestBlock() {
  for (const int x : {0, 120, 240, 390, 510}) DrawBitCells(x, 160, 8);
  DrawCellBorders(0, 630, 160);
  DrawBitCells(0, 175, 8);
  DrawBitCells(120, 175, 6);
  DrawCellBorders(0, 210, 175);
  DrawBitCells(390, 285, 8);
  DrawBitCells(510, 285, 8);
  DrawCellBorders(390, 630, 285);
}

void DrawParityGenerators() {
  // Box and bit share an index into kBitColour, so each generator has the colour of the bits it
  // sums. Boxes stand 70 px apart, the last at 490 to 540, and each stem ends on the result box
  // below.
  for (int bit = 1; bit <= 8; ++bit) {
    const int x = 70 * (bit - 1);
    FillRect(x, 350, x + 50, 390, kBitColour[bit - 1]);
    SetColor(White);
    Rectangle(x, 350, x + 50, 390);
    Line(x + 25, 390, x + 25, 415);
    SetColor(Black);
    OutTextXY(x + 2, 360, "Parity");
    OutTextXY(x + 12, 375, "Gen");
  }
  SetColor(White);
  Rectangle(0, 415, 540, 435);
}

void DrawBlockFrame() {
  // Has to come after DrawTestBlock and before the outline: it opens the gap for the omitted
  // bytes, taking the borders there and bit 8 of the third byte (345 to 360), and wipes a piece of
  // the top edge that Rectangle then draws again.
  ClearRect(346, 160, 389, 175);
  SetColor(White);
  Rectangle(0, 160, 630, 300);
  Line(0, 175, 345, 175);
  Line(390, 175, 630, 175);
  Line(390, 285, 630, 285);
  Line(0, 190, 210, 190);
  SetLineStyle(DottedLn, 0, NormWidth);
  Line(345, 175, 390, 175);
  Line(360, 285, 390, 285);
  Line(210, 190, 250, 190);
  SetLineStyle(SolidLn, 0, NormWidth);
  OutTextXY(590, 310, "125мкс"_cp866);
  SetColor(LightCyan);
  OutTextXY(250, 230, "ТЕСТОВЫЙ БЛОК (STM-1 (#1))"_cp866);
}

// One GrowLine call as data. The last point is count - 1 steps away: the first entry below ends at
// (7 + 18 * 1, 175 + 18 * 10) = (25, 355), just inside generator 1, whose top is at 350.
struct GrowStep {
  int x0, y0, dx, dy, count, pause_ms;
};

// Bits 1..8 of the first byte into their own generators.
constexpr GrowStep kBitLines[8] = {
    {7, 175, 1, 10, 19, 30}, {23, 175, 2, 5, 38, 20},   {37, 175, 2, 3, 64, 15},
    {52, 175, 4, 4, 47, 20}, {67, 175, 4, 3, 60, 15},   {82, 175, 8, 5, 37, 20},
    {95, 175, 2, 1, 175, 5}, {112, 175, 11, 5, 37, 25},
};

// Bit 1 of the other bytes into generator 1; a line that ends short of its
// top is closed by a straight line from close_x, close_y.
struct BitOneLine {
  GrowStep grow;
  // Zero can serve as the mark because no closing line starts at x = 0; only close_x is tested.
  int close_x, close_y;  // 0, 0: no closing line
};

// Whole steps do not always meet the box top. The third line makes 21 steps of (-17, 8) from (397,
// 175) and reaches (40, 343); its closing line goes on from (39, 344) to (25, 350). The first two
// entries get to about (27, 350) by themselves. Changing a step or count means working out the
// closing point again.
constexpr BitOneLine kBitOneLines[6] = {
    {{127, 175, -4, 7, 26, 30}, 0, 0},     {{247, 175, -5, 4, 45, 30}, 0, 0},
    {{397, 175, -17, 8, 22, 30}, 39, 344}, {{517, 175, -14, 5, 35, 30}, 40, 346},
    {{397, 300, -8, 1, 43, 30}, 60, 343},  {{517, 300, -10, 1, 45, 30}, 76, 345},
};

void Grow(const GrowStep& s) { GrowLine(s.x0, s.y0, s.dx, s.dy, s.count, s.pause_ms); }

// One line after another, as GrowLine returns only when its line is complete; the pauses add up to
// about 13 seconds. The white lines match kBitColour[0], the colour of bit 1 and of the generator
// they lead to.
void AnimateParityLines() {
  for (int bit = 1; bit <= 8; ++bit) {
    SetColor(kBitColour[bit - 1]);
    Grow(kBitLines[bit - 1]);
  }
  SetColor(White);
  for (const BitOneLine& line : kBitOneLines) {
    Grow(line.grow);
    if (line.close_x != 0) Line(line.close_x, line.close_y, 25, 350);
  }
}

// Lines from the bytes at (from_x[i], from_y) that meet on top of a box at
// x = to_x + i * to_step, y = to_y.
void Converge(const int* from_x, int count, int from_y, int to_x, int to_step, int to_y) {
  // Starts follow the table and ends are spaced evenly: seven bytes with to_x 150 and step 3 end
  // at 150, 153 ... 168, within the box top of 130 to 190.
  for (int i = 0; i < count; ++i) Line(from_x[i], from_y, to_x + to_step * i, to_y);
}

void DrawTransmitFigure() {
  SetColor(White);
  Rectangle(20, 280, 220, 380);
  OutTextXY(25, 370, "Передатчик"_cp866);

  FillRect(100, 300, 110, 315, Green);
  Line(30, 300, 210, 300);
  Line(30, 315, 210, 315);
  for (int x = 30; x <= 60; x += 10) Line(x, 300, x, 315);
  for (int x = 80; x <= 150; x += 10) Line(x, 300, x, 315);
  for (int x = 170; x <= 210; x += 10) Line(x, 300, x, 315);
  OutTextXY(62, 302, "..");
  OutTextXY(152, 302, "..");
  for (const int x : {30, 120, 210}) Line(x, 285, x, 300);
  OutTextXY(40, 290, "STM-1(#2)");
  OutTextXY(130, 290, "STM-1(#1)");

  // Centres of byte cells, all between 120 and 210, the part marked STM-1(#1). The result goes
  // back up at x = 105, the green cell of STM-1(#2): the code computed over one frame travels in
  // the next.
  static constexpr int kBytes[7] = {125, 135, 145, 175, 185, 195, 205};
  Converge(kBytes, 7, 315, 150, 3, 345);

  Rectangle(130, 345, 190, 370);
  FillRect(140, 350, 155, 365, Green);
  Rectangle(140, 350, 155, 365);
  OutTextXY(165, 350, "Код"_cp866);
  OutTextXY(165, 360, "Gen");
  Line(130, 357, 105, 357);
  DrawArrow(105, 357, 105, 315, kFrameHead);
  OutTextXY(110, 349, "B1");

  DrawArrow(210, 307, 250, 307, kFrameHead);
  Rectangle(250, 295, 320, 320);
  OutTextXY(255, 305, "Приемник"_cp866);
}

void DrawReceiveFigure() {
  SetColor(White);
  Rectangle(150, 235, 380, 410);
  OutTextXY(155, 300, "Приемник"_cp866);
  Rectangle(20, 280, 110, 320);
  OutTextXY(25, 300, "Передатчик"_cp866);
  DrawArrow(110, 300, 150, 300, kFrameHead);

  FillRect(215, 265, 225, 280, Green);
  Rectangle(155, 265, 375, 280);
  for (int x = 165; x <= 185; x += 10) Line(x, 265, x, 280);
  for (int x = 215; x <= 305; x += 10) Line(x, 265, x, 280);
  for (int x = 335; x <= 375; x += 10) Line(x, 265, x, 280);
  OutTextXY(187, 270, "...");
  OutTextXY(307, 270, "...");
  for (const int x : {155, 265, 375}) Line(x, 245, x, 265);
  OutTextXY(170, 253, "STM-1(#2)");
  OutTextXY(280, 253, "STM-1(#1)");

  static constexpr int kBytes[9] = {270, 280, 290, 300, 320, 340, 350, 360, 370};
  Converge(kBytes, 9, 280, 300, 2, 305);
  Rectangle(270, 305, 350, 340);
  OutTextXY(295, 310, "КОД"_cp866);
  OutTextXY(270, 325, "генератора"_cp866);

  Rectangle(200, 355, 340, 370);
  OutTextXY(230, 360, "сравнение"_cp866);
  // The left green cell takes the B1 received in STM-1(#2), by the arrow from x = 220; the right
  // one takes the code computed over STM-1(#1), by the arrow from x = 310.
  for (const int x : {215, 305}) {
    FillRect(x, 355, x + 10, 370, Green);
    Rectangle(x, 355, x + 10, 370);
  }
  DrawArrow(220, 280, 220, 355, kFrameHead);
  DrawArrow(310, 340, 310, 355, kFrameHead);
  DrawArrow(270, 370, 270, 385, kFrameHead);
  // Left empty here: ShowB1Regenerators writes the outcome into it after its pause, so the box and
  // that text must move together.
  Rectangle(220, 385, 320, 400);
  OutTextXY(0, 430, "Рисунок 6.Генерация кодового слова на приемной стороне."_cp866);
}

}  // namespace

// Still picture first, animation second. The three drawing calls keep this order because the frame
// step clears part of what the block step drew.
void ShowBip8Procedure() {
  ClearScreen();
  SetColor(LightCyan);
  OutTextXY(80, 20, "Рассмотрим подробнее назначение байтов B1 и B2 в STM-1"_cp866);
  static constexpr TextLine kParagraph[] = {
      {20, 40, "Для контроля битовых ошибок в сигнале или тракте SDH применяется"_cp866},
      {0, 60, "специальная процедура BIP (Bit Interleaved Parity)."_cp866},
      {20, 80, "В процедуре BIP используются коды BIP-2, BIP-8 и BIP-24."_cp866},
      {0, 100,
       "Для B1 и B3 применяется код BIP-8 (для B2 - BIP-24). Контролируемое сообщение"_cp866},
      {0, 120,
       "(тестовый блок) делится на блоки по 8 бит, и биты каждого блока поступают на"_cp866},
      {0, 140, "генераторы паритета (Parity Gen)."_cp866},
  };
  SetColor(White);
  DrawLines(kParagraph);
  OutTextXY(0, 450, "Рисунок 4.Процедура тестирования цикла передачи STM-1."_cp866);

  DrawTestBlock();
  DrawParityGenerators();
  DrawBlockFrame();

  Delay(600);
  SetLineStyle(SolidLn, 0, NormWidth);
  AnimateParityLines();

  SetColor(White);
  OutTextXY(25, 422, "Информация на выходе генератора паритета появляется в BIP-8"_cp866);
}

void ShowParityGeneration() {
  ClearScreen();
  SetColor(Green);
  OutTextXY(150, 40, "ОПЕРАЦИИ КОНТРОЛЯ КАЧЕСТВА"_cp866);
  OutTextXY(5, 60, "1)");
  OutTextXY(5, 180, "2)");

  static constexpr TextLine kStepOne[] = {
      {20, 60, " В генераторе паритета суммируются по модулю 2 все одноименные биты"_cp866},
      {0, 80, "всех байтов кадра STM-1(#1)."_cp866},
      {0, 100, "Правила суммирования по модулю 2:  0 + 0=0;"_cp866},
      {0, 120, "                                   0 + 1=1;"},
      {0, 140, "                                   1 + 0=1;"},
      {0, 160, "                                   1 + 1=0;"},
      {20, 180, " Сумма одноименных битов всех байтов тестового блока определяется"_cp866},
      {0, 200, "формулой:"_cp866},
  };
  SetColor(White);
  DrawLines(kStepOne);
  // Rings the plus sign in each of the four sums to make the modulo-2 sign. The plus is at column
  // 37 of its line, so its cell starts at 37 * 8 = 296 and its middle is near x = 299, 3 px below
  // the top of the text.
  for (int y = 103; y <= 163; y += 20) Circle(299, y, 5);

  SetColor(LightRed);
  OutTextXY(80, 210, "K=   Ki");
  Line(100, 208, 110, 208);
  Line(100, 218, 110, 218);
  Line(100, 208, 105, 213);
  Line(105, 213, 100, 218);
  OutTextXY(102, 200, "n");
  OutTextXY(95, 220, "i=1");
  Line(136, 214, 160, 205);
  Line(136, 214, 160, 220);
  // The red digits come first; the white explanations drawn at the same x begin with a blank, so
  // they leave the digit visible.
  OutTextXY(160, 203, "0");
  OutTextXY(160, 218, "1");
  SetColor(White);
  OutTextXY(160, 203, " -четное число единиц "_cp866);
  OutTextXY(160, 218, " -нечетное число единиц "_cp866);

  static constexpr TextLine kStepThree[] = {
      {0, 240, "Полученная сумма записывается в соответствующий байт B1 заголовка RSOH"_cp866},
      {0, 260, "следующего кадра STM-1(#2)."_cp866},
  };
  DrawLines(kStepThree);

  DrawTransmitFigure();

  static constexpr TextLine kCaption[] = {
      {0, 400, "Рисунок 5.Генерация кодового слова на передающей стороне."_cp866},
      {20, 420, "На передающей стороне над тестовым блоком STM-1(#1) формируется кодовое"_cp866},
      {0, 440, "слово, которое вставляется в следующий тестовый блок STM-1(#2)."_cp866},
  };
  DrawLines(kCaption);

  static constexpr TextLine kNotes[] = {
      {360, 290, "Байт B1 вычисляется по всем"_cp866},
      {360, 310, "байтам кадра; результат берется"_cp866},
      {360, 330, "после скремблирования."_cp866},
      {360, 350, "Байт B1 обновляется в каждом"_cp866},
      {360, 370, "регенераторе."_cp866},
  };
  SetColor(LightGreen);
  DrawLines(kNotes);
}

void ShowB1Regenerators() {
  ClearScreen();
  SetColor(Green);
  OutTextXY(5, 40, "3)");
  static constexpr TextLine kIntro[] = {
      {20, 40, " Полученный таким образом байт B1 передается по регенерационной секции"_cp866},
      {0, 60, "в соседний регенератор."_cp866},
  };
  SetColor(White);
  DrawLines(kIntro);

  Line(220, 80, 220, 120);
  Line(220, 80, 255, 100);
  Line(220, 120, 255, 100);
  Line(425, 80, 425, 120);
  Line(425, 80, 460, 100);
  Line(425, 120, 460, 100);
  OutTextXY(222, 98, "REG");
  OutTextXY(427, 98, "REG");
  OutTextXY(222, 107, "1");
  OutTextXY(427, 107, "2");
  DrawArrow(255, 100, 425, 100, kFrameHead);
  OutTextXY(230, 80, " B1 пер"_cp866);
  OutTextXY(244, 85, " 1");
  OutTextXY(435, 80, " B1 пр"_cp866);
  OutTextXY(449, 85, " 1");
  Line(443, 110, 443, 125);
  DrawArrow(443, 125, 485, 125, kFrameHead);
  OutTextXY(490, 123, "B1 пер"_cp866);
  OutTextXY(498, 126, " 2");

  static constexpr TextLine kCheck[] = {
      {20, 135, " Соседний регенератор повторяет первые две операции процедуры BIP-8:"_cp866},
      {0, 155, "вычисляет B1 по кадру STM-1(#1), сравнивает его с байтом B1, принятым"_cp866},
      {0, 175, "в кадре STM-1(#2), и передает новый B1 в следующую регенерационную"_cp866},
      {0, 195, "секцию. Так происходит в каждом регенераторе."_cp866},
  };
  DrawLines(kCheck);

  DrawReceiveFigure();

  // Holds the undisturbed figure for six seconds; what follows draws a disturbance striking the
  // line between the two boxes and fills the empty result box.
  Delay(6000);

  SetColor(LightRed);
  Line(140, 260, 127, 280);
  Line(127, 280, 140, 275);
  Line(140, 275, 125, 295);
  Line(125, 295, 125, 290);
  Line(125, 295, 134, 289);
  OutTextXY(250, 390, "ОШИБКА"_cp866);
  OutTextXY(0, 215, "Помехи на линии могут быть обнаружены следующим образом:"_cp866);
}

}  // namespace biplab
