/*
 * Draws explanatory panels about single overhead bytes and all-ones signals, built from a few
 * shared sketches: an STM-N frame, a VC with its POH column, and a small VC-12 or C-12 box. A
 * panel function fixes the position, draws its sketch, mostly through a helper, and adds bit
 * values and text from the constant tables. The helpers set colour and fill style and do not put
 * them back, so some panels draw on in the colour the last helper left. Hatching comes before
 * outlines and digits, since later drawing covers earlier. Text positions assume letters 8 pixels
 * wide.
 */
#include "panels.h"

#include <labscreen/graph.h>
#include <labscreen/page.h>
#include <labscreen/page_kit.h>

#include <span>
#include <string_view>

namespace faultlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

void PayloadHatch(int x1, int y1, int x2, int y2) {
  SetFillStyle(LtSlashFill, Green);
  Bar(x1, y1, x2, y2);
}

void OverheadHatch(int x1, int y1, int x2, int y2) {
  SetFillStyle(LtBkSlashFill, White);
  Bar(x1, y1, x2, y2);
}

// LightRed lines of explanation, one under the other.
void DrawExplanation(int x, int y, std::span<const std::string_view> lines, int step = 15) {
  // LightRed stays set on return; DrawG1FebePanel relies on that for the lines it prints
  // afterwards.
  SetColor(LightRed);
  DrawTextColumn(x, y, step, lines);
}

// Family A: the STM-N frame sketch. Every value is an offset from the panel origin.
struct StmFrame {
  // Box, name, leader and label positions count from the panel origin too, not from this corner,
  // so moving the frame means changing them all by the same amount.
  int x0, y0;             // frame, 240 x 100
  // Left, top, right, bottom. Relative to the frame, M1 starts at 91 - 40 = 51 and B2 at -40 + 90
  // = 50, both in the lower overhead part that begins at 50; B1 starts at 10, in the upper part
  // that ends at 30.
  int box[4];             // the byte box
  std::string_view name;  // byte name
  int name_x, name_y;
  int leader[4];
  int stm_x, stm_y;  // "STM-N"
};

constexpr StmFrame kM1Frame = {60,  40, {65, 91, 85, 102}, " M1     ", 61, 93, {220, 140, 300, 160},
                               305, 160};
// The label sits below the end of the leader and ends at 235 + 40 = 275, short of the explanation
// that both K2 panels start at 290.
constexpr StmFrame kK2Frame = {30,  0,  {36, 53, 54, 63}, " K2 ", 30, 55, {180, 100, 260, 120},
                               235, 130};
constexpr StmFrame kB1Frame = {60,  0,  {60, 10, 78, 23}, "B1 ", 62, 14, {210, 100, 290, 120},
                               295, 120};
constexpr StmFrame kB2Frame = {60,  -90, {60, -40, 78, -26}, "B2 ", 62, -36, {210, 10, 290, 30},
                               295, 30};

void DrawStmFrame(int x, int y, const StmFrame& f) {
  const int x0 = x + f.x0, y0 = y + f.y0;
  const int bx1 = x + f.box[0], by1 = y + f.box[1], bx2 = x + f.box[2], by2 = y + f.box[3];
  PayloadHatch(x0 + 50, y0, x0 + 240, y0 + 100);
  // Rows 30 to 50 of the left columns take the payload hatch, which splits the overhead into a
  // part above them and a part below.
  PayloadHatch(x0, y0 + 30, x0 + 50, y0 + 50);
  OverheadHatch(x0, y0, x0 + 50, y0 + 30);
  OverheadHatch(x0, y0 + 50, x0 + 50, y0 + 100);
  // Comes after the hatches, which would otherwise run through the byte name, and before the
  // outlines, which it could wipe.
  ClearRect(bx1, by1, bx2, by2);
  SetColor(White);
  Rectangle(x0, y0, x0 + 240, y0 + 100);
  Rectangle(x0, y0 + 30, x0 + 50, y0 + 50);
  Line(x0 + 50, y0, x0 + 50, y0 + 100);
  Rectangle(bx1, by1, bx2, by2);
  Line(x + f.leader[0], y + f.leader[1], x + f.leader[2], y + f.leader[3]);
  OutTextXY(x + f.stm_x, y + f.stm_y, "STM-N");
  SetColor(LightGreen);
  OutTextXY(x + f.name_x, y + f.name_y, f.name);
}

// The enlarged K2 byte under the frame: bits 1-5 not concerned, bits 6-8 as given.
void DrawEnlargedK2(int x, int y, std::string_view bits_6_to_8) {
  SetColor(White);
  Rectangle(x + 35, y + 115, x + 110, y + 130);
  // Bits 1 to 5 take the columns at 46, 54, 62, 70 and 78, so bits 6 to 8 start at 86; three
  // characters end at 110, the right edge of the box.
  for (int bit = 0; bit < 5; ++bit) OutTextXY(x + 46 + 8 * bit, y + 120, "X");
  SetColor(LightGreen);
  // The upper ends repeat the corners of the byte box in kK2Frame as plain numbers; a change to
  // that box has to be repeated here.
  Line(x + 36, y + 53, x + 34, y + 114);
  Line(x + 55, y + 63, x + 110, y + 114);
  OutTextXY(x + 86, y + 120, bits_6_to_8);
}

constexpr std::string_view kM1Lines[] = {
    "Информация передается в байте"_cp866,
    "M1 MSOH. Байт M1 по результатам"_cp866,
    "оценки 3*N байтов B2 указывает"_cp866,
    "число нарушений кода четности."_cp866,
};
constexpr std::string_view kK2AisLines[] = {
    "Биты 6, 7 и 8 байта K2 MSOH"_cp866,
    "устанавливаются в 111."_cp866,
    "Сформированный сигнал передается"_cp866,
    "в прямом направлении."_cp866,
    "Его причиной могут быть также:"_cp866,
    " * AIS секции, принятый в регенераторах;"_cp866,
    " * потеря сигнала (LOS) в регенераторах;"_cp866,
    " * потеря цикла (LOF) в регенераторах;"_cp866,
    " * внутренние помехи в оборудовании."_cp866,
};
constexpr std::string_view kK2FerfLines[] = {
    "Биты 6, 7 и 8 байта K2 MSOH"_cp866,       "устанавливаются в 110."_cp866,
    "Сигнал передается в обратном"_cp866,      "направлении."_cp866,
    "Его причиной могут быть также:"_cp866,    " * уже принятый AIS секции;"_cp866,
    " * потеря цикловой синхронизации;"_cp866, " * потеря сигнала STM-N."_cp866,
};
constexpr std::string_view kB1Lines[] = {
    " Байт B1 RSOH STM-N "_cp866,
    "Байт содержит контрольную сумму,"_cp866,
    "вычисленную по алгоритму BIP-8 по"_cp866,
    "всему предыдущему циклу STM-N после"_cp866,
    "скремблирования."_cp866,
    "Сигнал передается в прямом направлении."_cp866,
};
constexpr std::string_view kB2Lines[] = {
    " 3*N байтов B2 MSOH STM-N "_cp866,         "Эти байты содержат контрольную сумму,"_cp866,
    "вычисленную по алгоритму BIP-24 по"_cp866, "всему предыдущему циклу STM-N, кроме"_cp866,
    "байтов SOH, расположенных в рядах"_cp866,  "1, 2 и 3."_cp866,
    "Сигнал передается в прямом"_cp866,         "направлении."_cp866,
};

// Family C: VC-3/VC-4 with the POH column; the byte of interest is the POH cell
// from y0+40 to y0+55, left out of the hatch.
void DrawVcWithPohByte(int x0, int y0, std::string_view name) {
  PayloadHatch(x0 + 30, y0, x0 + 150, y0 + 150);
  OverheadHatch(x0, y0, x0 + 30, y0 + 40);
  OverheadHatch(x0, y0 + 55, x0 + 30, y0 + 150);
  SetColor(White);
  Rectangle(x0, y0, x0 + 150, y0 + 150);
  Rectangle(x0, y0 + 40, x0 + 30, y0 + 55);
  Line(x0 + 30, y0, x0 + 30, y0 + 150);
  Rectangle(x0 + 160, y0 + 100, x0 + 230, y0 + 115);
  SetColor(LightGreen);
  OutTextXY(x0 + 8, y0 + 44, name);
  // Guide lines run from the lower corners of the POH cell to the upper corners of the enlarged
  // box. LightGreen remains set, and DrawB3Panel writes its asterisks in it.
  Line(x0 + 30, y0 + 55, x0 + 230, y0 + 100);
  Line(x0, y0 + 55, x0 + 160, y0 + 100);
}

constexpr std::string_view kB3Lines[] = {
    "Байт используется для оценки"_cp866,
    "вероятности ошибок. Он вычисляется"_cp866,
    "по предыдущему циклу передачи"_cp866,
    "VC-3/VC-4 по алгоритму BIP-8."_cp866,
};
constexpr std::string_view kG1FerfLines[] = {
    "Бит 5 байта G1 POH VC-3/VC-4 несет"_cp866, "индикацию аварии на дальнем конце и"_cp866,
    "устанавливается в 1, если:"_cp866,         " * нет сигнала в VC-3/VC-4;"_cp866,
    " * потеря указателя AU (LOP);"_cp866,      " * в VC-3/VC-4 уже принят AIS;"_cp866,
    " * неверен след маршрута J1 POH."_cp866,
};
constexpr std::string_view kG1FebeLines[] = {
    "Эти четыре бита байта G1 POH"_cp866,
    "VC-3/VC-4 несут число блоков с"_cp866,
    "ошибками (нарушениями четности)"_cp866,
    "на дальнем конце, найденных по"_cp866,
    "принятому байту B3:"_cp866,
};
constexpr std::string_view kG1CodeLines[] = {
    " комбинация 0000 означает 0 ошибок "_cp866, " комбинация 0001 означает 1 ошибку"_cp866,
    " комбинация 0010 означает 2 ошибки"_cp866,  " комбинация 0011 означает 3 ошибки"_cp866,
    " комбинация 0100 означает 4 ошибки"_cp866,
};

constexpr std::string_view kVcAisLines[] = {
    "Сигнал AIS передается установкой"_cp866,
    "всех байтов AU-4 (AU-3), включая"_cp866,
    "указатель и POH, в состояние 11111111."_cp866,
};
struct PohRow {
  std::string_view name, ones;
};
// Each string of ones is 14 characters, 112 pixels, and runs from x0 + 37 to x0 + 149, just inside
// the right edge at x0 + 150.
constexpr PohRow kPohRows[9] = {
    {"J1", "11......111111"}, {"B3", "111......11111"}, {"C2", "1111......1111"},
    {"G1", "11111......111"}, {"F2", "111111......11"}, {"H4", "11111......111"},
    {"Z3", "1111......1111"}, {"Z4", "111......11111"}, {"Z5", "11.......11111"},
};

// Six rows of 15 pixels fill y to y + 89, and kForwardLines follows at y + 90 in both panels that
// use the all-ones frame; a seventh row here or in kMsAisLines would land on it.
constexpr std::string_view kAu4AisLines[] = {
    "Все байты AU-4, включая"_cp866,     "указатель, устанавливаются"_cp866,
    "в состояние 1. После снятия"_cp866, "причины (EXC, LOS, LOF) этот"_cp866,
    "сигнал должен сниматься"_cp866,
    "    автоматически."_cp866,  // indented clear of the "AU-4" label
};
constexpr std::string_view kMsAisLines[] = {
    "Все байты STM-N, кроме RSOH,"_cp866,   "включая указатели AU и байт"_cp866,
    "K2, устанавливаются в 1. LT(2)"_cp866, "узнает MS-AIS по битам 6-8 K2."_cp866,
    "После снятия LOS или LOF этот"_cp866,  "сигнал снимается автоматически."_cp866,
};
constexpr std::string_view kForwardLines[] = {
    "Сформированный сигнал"_cp866,
    "передается в прямом"_cp866,
    "направлении."_cp866,
};

// Family E: the VC-12 or C-12 box from (x0, y0), 113 high; its top row is 18 high.
constexpr int kV5BoxWidth = 77;
// Nine characters from x0 + 7 reach x0 + 79, too far for the V5 width of 77; the eight of a V5 row
// stop at x0 + 71.
constexpr int kAllOnesBoxWidth = 87;

// V5 byte of a VC-12: hatch, outlines, the bits not concerned and the bits of interest.
void DrawV5Box(int x0, int y0, bool hatch_v5_row, std::string_view others, std::string_view bits,
               int bits_x) {
  // The two strings are complementary masks, one character per bit from bit 1 at the left, with
  // blanks where the other one shows. bits_x is a screen coordinate that already includes x0,
  // unlike the fixed offsets used for the rest.
  const int w = kV5BoxWidth;
  // Both branches leave the top row without hatch. This one also clears that row; the other does
  // not touch it before the outlines are drawn.
  if (hatch_v5_row) {
    PayloadHatch(x0, y0, x0 + w, y0 + 113);
    ClearRect(x0, y0, x0 + w, y0 + 18);
  } else {
    PayloadHatch(x0, y0 + 18, x0 + w, y0 + 113);
  }
  SetColor(White);
  Rectangle(x0, y0, x0 + w, y0 + 113);
  Rectangle(x0, y0, x0 + w, y0 + 18);
  OutTextXY(x0 + 7, y0 + 6, others);
  SetColor(LightGreen);
  OutTextXY(bits_x, y0 + 6, bits);
}

constexpr std::string_view kV5Bip2Lines[] = {
    "Код четности, вычисленный по алгоритму BIP-2,"_cp866,
    "переносится в битах 1 и 2 байта V5 вирту-"_cp866,
    "ального контейнера VC-12. Он формируется"_cp866,
    "в начале тракта и обрабатывается в его конце."_cp866,
};
constexpr std::string_view kV5FerfLines[] = {
    "Сигнал \"Индикация неисправности на дальнем конце\""_cp866,
    "передается установкой бита 8 байта V5"_cp866,
    "контейнера VC-12 в состояние 1."_cp866,
};
constexpr std::string_view kV5FebeLines[] = {
    "Бит 3 байта V5 POH VC-12 устанавливается в 1"_cp866,
    "и передается в обратном направлении, если при"_cp866,
    "обработке кода четности BIP-2 обнаружена одна"_cp866,
    "или более ошибок."_cp866,
};
constexpr std::string_view kVc12AisLines[] = {
    "Сигнал AIS передается установкой"_cp866,
    "всех байтов TU-12, включая указатель"_cp866,
    "V1-V4, в состояние 11111111."_cp866,
};
constexpr std::string_view kC12AisLines[] = {
    "Сигнал AIS передается установкой"_cp866,
    "всех байтов контейнера C-12"_cp866,
    "в состояние 11111111."_cp866,
};

}  // namespace

void DrawM1Panel(int x, int y) {
  const KeepDrawState keep;
  DrawStmFrame(x, y, kM1Frame);
  DrawExplanation(x + 370, y + 40, kM1Lines, 10);
}

void DrawK2AisPanel(int x, int y) {
  const KeepDrawState keep;
  DrawStmFrame(x, y, kK2Frame);
  DrawEnlargedK2(x, y, "111");
  DrawExplanation(x + 290, y, kK2AisLines);
}

void DrawK2FerfPanel(int x, int y) {
  const KeepDrawState keep;
  DrawStmFrame(x, y, kK2Frame);
  DrawEnlargedK2(x, y, "110");
  DrawExplanation(x + 290, y, kK2FerfLines);
}

void DrawB1Panel(int x, int y) {
  const KeepDrawState keep;
  DrawStmFrame(x, y, kB1Frame);
  DrawExplanation(x + 310, y + 5, kB1Lines);
}

void DrawB2Panel(int x, int y) {
  const KeepDrawState keep;
  DrawStmFrame(x, y, kB2Frame);
  // Eight rows start 5 below the top of the frame, and the last is at y - 85 + 7 * 15 = y + 20.
  DrawExplanation(x + 310, y - 85, kB2Lines);
}

namespace {

// The STM-N frame sketch of the all-ones panels, frame (x+45, y)-(x+300, y+100): the AU-4
// (pointer row and payload) at 1, and with the MSOH too when `msoh` is set.
void DrawAllOnesFrame(int x, int y, bool msoh) {
  // The RSOH corner, y to y + 30, gets no hatch in either case; without msoh the corner below the
  // pointer row stays empty as well.
  PayloadHatch(x + 45, y + 30, x + 110, y + 50);
  if (msoh) PayloadHatch(x + 45, y + 50, x + 110, y + 100);
  PayloadHatch(x + 110, y, x + 300, y + 100);
  SetColor(White);
  Rectangle(x + 45, y, x + 300, y + 100);
  Rectangle(x + 45, y + 30, x + 110, y + 50);
  Line(x + 140, y + 100, x + 290, y + 120);
  Line(x + 110, y, x + 110, y + 100);
  OutTextXY(x + 46, y + 36, "11111111");
  if (msoh) {
    OutTextXY(x + 46, y + 72, "11111111");
    OutTextXY(x + 62, y + 11, "RSOH");
  }
  OutTextXY(x + 114, y + 5, "111111111111111...");
  OutTextXY(x + 140, y + 50, ".. 11111111..111..");
  OutTextXY(x + 200, y + 90, "..1111111111");
  OutTextXY(x + 228, y + 35, "...1..111");
  OutTextXY(x + 295, y + 120, "STM-N");
}

}  // namespace

void DrawAu4AisPanel(int x, int y) {
  const KeepDrawState keep;
  DrawExplanation(x + 360, y, kAu4AisLines);
  DrawAllOnesFrame(x, y, false);
  // Drawn in the White that DrawAllOnesFrame leaves. The label it leads to ends at x + 377, before
  // the indented sixth row of text, which begins at x + 392.
  Line(x + 260, y + 50, x + 340, y + 70);
  SetColor(Green);
  OutTextXY(x + 345, y + 70, "AU-4");
  DrawExplanation(x + 400, y + 90, kForwardLines);
}

void DrawMsAisPanel(int x, int y) {
  const KeepDrawState keep;
  DrawExplanation(x + 360, y, kMsAisLines);
  DrawAllOnesFrame(x, y, true);
  DrawExplanation(x + 400, y + 90, kForwardLines);
}

void DrawB3Panel(int x, int y) {
  const KeepDrawState keep;
  const int x0 = x + 50, y0 = y + 90;
  DrawVcWithPohByte(x0, y0, "B3");
  OutTextXY(x0 + 164, y0 + 105, "********");
  DrawExplanation(x0 + 230, y0 + 10, kB3Lines);
}

void DrawG1FebePanel(int x, int y) {
  const KeepDrawState keep;
  const int x0 = x + 50, y0 = y + 90;
  DrawVcWithPohByte(x0, y0, "G1");
  SetColor(White);
  // Both strings start at the same x: the four blanks of the white one hold the green asterisks,
  // bits 1 to 4.
  OutTextXY(x0 + 165, y0 + 105, "    XXXX");
  SetColor(LightGreen);
  OutTextXY(x0 + 165, y0 + 105, "****");
  DrawExplanation(x0 + 250, y0 - 20, kG1FebeLines);
  // Continues the text above without a gap: five rows from y0 - 20 end at y0 + 40, and the next
  // falls at y0 + 55.
  DrawExplanation(x0 + 250, y0 + 55, kG1CodeLines);
  // From here on the rows have their own spacing and keep the LightRed set by DrawExplanation.
  // Codes 5 to 7 are skipped; 1000 in binary is 8, the highest count that eight parity bits can
  // give.
  OutTextXY(x0 + 250, y0 + 123, "             ...");
  OutTextXY(x0 + 250, y0 + 135, " комбинация 1000 означает 8 ошибок"_cp866);
  OutTextXY(x0 + 250, y0 + 150, "Байт возвращается передатчику:"_cp866);
  OutTextXY(x0 + 130, y0 + 165, "G1 устанавливается в POH обратного направления."_cp866);
}

void DrawG1FerfPanel(int x, int y) {
  const KeepDrawState keep;
  const int x0 = x + 12, y0 = y + 90;
  DrawVcWithPohByte(x0, y0, "G1");
  SetColor(White);
  OutTextXY(x0 + 165, y0 + 105, "XXXX XXX");
  SetColor(LightGreen);
  OutTextXY(x0 + 166, y0 + 105, "    1 ");
  // Seven rows reach y0 + 100, level with the enlarged box, so the text has to start to the right
  // of the box edge at x0 + 230.
  DrawExplanation(x0 + 240, y0 + 10, kG1FerfLines);
}

void DrawVcAisPanel(int x, int y) {
  const KeepDrawState keep;
  const int x0 = x + 50, y0 = y + 60;
  PayloadHatch(x0 + 30, y0, x0 + 150, y0 + 135);
  DrawExplanation(x0 + 250, y0 + 10, kVcAisLines);
  SetColor(LightGreen);
  Line(x + 125, y + 210, x + 80, y + 195);
  Line(x + 57, y + 210, x + 50, y + 195);
  SetColor(White);
  Rectangle(x + 57, y + 210, x + 125, y + 225);
  OutTextXY(x + 60, y + 215, "11111111");
  Rectangle(x0, y0, x0 + 150, y0 + 135);
  // Four cells are enough: their tops and bottoms are the eight inner borders, 15 to 120, of nine
  // rows 15 high.
  for (int cell = 0; cell < 4; ++cell)
    Rectangle(x0, y0 + 15 + 30 * cell, x0 + 30, y0 + 30 + 30 * cell);
  Line(x0 + 30, y0, x0 + 30, y0 + 135);
  for (int row = 0; row < 9; ++row) {
    OutTextXY(x0 + 5, y0 + 5 + 15 * row, kPohRows[row].name);
    OutTextXY(x0 + 37, y0 + 5 + 15 * row, kPohRows[row].ones);
  }
}

void DrawV5Bip2Panel(int x, int y) {
  const KeepDrawState keep;
  const int x0 = x + 73, y0 = y + 97;
  DrawV5Box(x0, y0, false, "  XXXXXX", "** ", x0 + 6);
  DrawExplanation(x0 + 157, y0 + 3, kV5Bip2Lines);
}

void DrawV5FerfPanel(int x, int y) {
  const KeepDrawState keep;
  const int x0 = x + 73, y0 = y + 97;
  // Bit 8 is character 7 counted from 0, at 7 + 7 * 8 = 63, so x0 + 64 puts the digit in the last
  // blank.
  DrawV5Box(x0, y0, true, "XXXXXXX ", "1", x0 + 64);
  DrawExplanation(x0 + 147, y0 + 3, kV5FerfLines);
}

void DrawV5FebePanel(int x, int y) {
  const KeepDrawState keep;
  const int x0 = x + 53, y0 = y + 97;
  DrawV5Box(x0, y0, true, "XX XXXXX", "  1 ", x0 + 8);
  DrawExplanation(x0 + 147, y0 + 3, kV5FebeLines);
}

void DrawVc12AisPanel(int x, int y) {
  const KeepDrawState keep;
  const int x0 = x + 73, y0 = y + 97, w = kAllOnesBoxWidth;
  PayloadHatch(x0, y0, x0 + w, y0 + 113);
  ClearRect(x0, y0, x0 + 17, y0 + 18);
  SetColor(White);
  Rectangle(x0, y0, x0 + w, y0 + 113);
  Rectangle(x0, y0, x0 + 17, y0 + 18);
  // Rows fall at 8, 23, ... 98, so the last ends within the height of 113; the first digit of the
  // first row lands in the cleared corner cell.
  for (int row = 0; row < 7; ++row) OutTextXY(x0 + 7, y0 + 8 + 15 * row, "1 1 1 1 1");
  DrawExplanation(x0 + 227, y0 + 3, kVc12AisLines);
}

void DrawC12AisPanel(int x, int y) {
  const KeepDrawState keep;
  const int x0 = x + 73, y0 = y + 97, w = kAllOnesBoxWidth;
  PayloadHatch(x0, y0, x0 + w, y0 + 113);
  ClearRect(x0, y0, x0 + 17, y0 + 18);
  SetColor(White);
  // The box without its top-left cell.
  Line(x0, y0 + 18, x0, y0 + 113);
  Line(x0 + w, y0, x0 + w, y0 + 113);
  Line(x0, y0 + 18, x0 + 17, y0 + 18);
  Line(x0 + 17, y0 + 18, x0 + 17, y0);
  Line(x0 + 17, y0, x0 + w, y0);
  Line(x0, y0 + 113, x0 + w, y0 + 113);
  // The two blanks skip the missing corner; the six full rows then start at 8 + 15 = 23, which
  // keeps the seven-row grid of DrawVc12AisPanel.
  OutTextXY(x0 + 7, y0 + 8, "  1 1 1 1");
  for (int row = 0; row < 6; ++row) OutTextXY(x0 + 7, y0 + 23 + 15 * row, "1 1 1 1 1");
  DrawExplanation(x0 + 227, y0 + 3, kC12AisLines);
}

}  // namespace faultlab
