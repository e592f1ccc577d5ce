// P16-P17: BIP-2 demonstration.
#include <labscreen/crt.h>
#include <labscreen/graph.h>

#include <algorithm>
#include <string>

#include "bip2_example.h"
#include "line_animation.h"
#include "page_common.h"
#include "pages.h"

namespace biplab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

constexpr int kColumnX[kBlockColumns] = {60, 80, 100, 120};
constexpr int kCellWidth = 20, kCellHeight = 15;
// Pixels and pause per animation step. The travel loops end exactly on their targets because the
// distances are multiples of 5: with track_y 180 and odd_entry_y 240 the way down runs 195, 200
// ... 240. A new step size or entry height must keep this, or the cell stops short of its entry.
constexpr int kCellStep = 5, kCellPauseMs = 15;
// Stations of the path: down at x = 240, then in from 260 to 280. At 280 the right edge of a cell
// is 300, one pixel short of kGeneratorLeft, so the travelling cell neither paints over nor erases
// the box.
constexpr int kTrackEndX = 240, kEntryFirstX = 260, kEntryLastX = 280;
constexpr int kGeneratorLeft = 301, kGeneratorRight = 445, kGeneratorHeight = 50;

// Where the terms of one generator stand: nine on the first line, the rest on the second.
struct TermPlaces {
  int line1_y;
  int line1_x[9];
  int line2_y;
  // The odd generator gets 17 terms, as the first cell of row 1 is empty, and the even one 18. The
  // odd tables therefore give eight values here, and the ninth stays 0 and unread.
  int line2_x[9];
};

// Data and layout by which the two pages differ; the drawing and moving code is shared. The
// receive layout has its block, track and boxes 40 px higher. Track, entry and term positions must
// move with the boxes, since none is computed from another.
struct Bip2Stage {
  const BitBlock* block;
  bool has_errored_bit;
  int block_top;
  int track_y;  // top of a cell travelling to the generators
  int odd_box_top, even_box_top;
  int odd_entry_y, even_entry_y;
  TermPlaces odd_terms, even_terms;
};

constexpr Bip2Stage kTransmitStage = {
    &kSentBlock,
    false,
    210,
    180,
    220,
    300,
    240,
    315,
    {235,
     {308, 317, 331, 348, 365, 379, 393, 410, 424},
     250,
     {309, 323, 337, 354, 371, 385, 399, 413}},
    {313,
     {310, 317, 331, 345, 359, 373, 390, 407, 421},
     328,
     {307, 321, 338, 352, 369, 383, 397, 414, 428}},
};

constexpr Bip2Stage kReceiveStage = {
    &kReceivedBlock,
    true,
    170,
    140,
    180,
    260,
    200,
    275,
    {195,
     {308, 317, 331, 348, 365, 382, 396, 413, 427},
     210,
     {308, 322, 336, 353, 370, 384, 398, 412}},
    {275,
     {308, 315, 330, 344, 358, 372, 389, 406, 420},
     290,
     {307, 321, 338, 352, 369, 383, 397, 414, 428}},
};

// Needs a bit of 0 or 1: kNoBit would come out as the character before '0', so callers skip that
// cell first.
std::string Digit(int bit) { return std::string(1, static_cast<char>('0' + bit)); }

bool IsErrored(const Bip2Stage& stage, int row, int column) {
  return stage.has_errored_bit && row == kErroredRow && column == kErroredColumn;
}

Colour BitColour(const Bip2Stage& stage, int row, int column) {
  if (IsErrored(stage, row, column)) return LightRed;
  return IsOddColumn(column) ? LightBlue : Green;
}

// Top-left corner of a bit cell (20 x 15, outline included).
struct CellAt {
  int x, y;
};

void DrawBitCell(CellAt at, Colour colour, int bit) {
  FillRect(at.x, at.y, at.x + kCellWidth, at.y + kCellHeight, colour);
  SetColor(White);
  Rectangle(at.x, at.y, at.x + kCellWidth, at.y + kCellHeight);
  OutTextXY(at.x + 8, at.y + 5, Digit(bit));
}

// Clears to black the part of the cell at old that the cell at now does not cover.
void ClearUncovered(CellAt old, CellAt now) {
  const int ox2 = old.x + kCellWidth, oy2 = old.y + kCellHeight;
  const int nx2 = now.x + kCellWidth, ny2 = now.y + kCellHeight;
  const int top = std::max(old.y, now.y), bottom = std::min(oy2, ny2);
  const int left = std::max(old.x, now.x), right = std::min(ox2, nx2);
  // No common pixel, so the whole old cell goes. Cells that only touch take the other branch: from
  // x = 240 to 260 the overlap is the column 260, and 240 to 259 are cleared.
  if (top > bottom || left > right) {
    ClearRect(old.x, old.y, ox2, oy2);
    return;
  }
  // Up to four strips around the overlap; the side strips keep between top and bottom, so nothing
  // is cleared twice. A 5 px step to the right clears just x to x + 4, and since the overlap is
  // never blackened the moving cell does not flicker.
  if (old.y < top) ClearRect(old.x, old.y, ox2, top - 1);
  if (oy2 > bottom) ClearRect(old.x, bottom + 1, ox2, oy2);
  if (old.x < left) ClearRect(old.x, top, left - 1, bottom);
  if (ox2 > right) ClearRect(right + 1, top, ox2, bottom);
}

void StepCell(CellAt& cell, CellAt next, Colour colour, int bit) {
  ClearUncovered(cell, next);
  DrawBitCell(next, colour, bit);
  cell = next;
  Delay(kCellPauseMs);
}

// Moves the bit at row, column from its place in the block into its generator and writes
// its term there (term: its index among that generator's terms).
void MoveBitCell(const Bip2Stage& stage, int row, int column, int term) {
  const int bit = (*stage.block)[row - 1][column - 1];
  const Colour colour = BitColour(stage, row, column);
  const bool odd = IsOddColumn(column);
  const int entry_y = odd ? stage.odd_entry_y : stage.even_entry_y;
  const int x0 = kColumnX[column - 1];

  CellAt cell{x0, stage.block_top + kCellHeight * (row - 1)};  // its place in the block
  // The first step is a whole cell height, which empties the place in the block; from there it
  // goes by 5. Row 1 at block_top 210 takes y = 195, 190, 185, 180.
  for (int y = cell.y - kCellHeight; y >= stage.track_y; y -= kCellStep)
    StepCell(cell, {x0, y}, colour, bit);
  for (int x = x0; x <= kTrackEndX; x += kCellStep) StepCell(cell, {x, stage.track_y}, colour, bit);
  for (int y = stage.track_y + kCellHeight; y <= entry_y; y += kCellStep)
    StepCell(cell, {kTrackEndX, y}, colour, bit);
  for (int x = kEntryFirstX; x <= kEntryLastX; x += kCellStep)
    StepCell(cell, {x, entry_y}, colour, bit);
  // Each bit starts with a fresh CellAt, so no later step would erase this last position.
  ClearRect(kEntryLastX, entry_y, kEntryLastX + kCellWidth, entry_y + kCellHeight);

  const TermPlaces& places = odd ? stage.odd_terms : stage.even_terms;
  // Terms 0 to 8 go on the first line, the rest on the second: term 9 takes line2_x[0]. The
  // errored bit is odd term 4 and lands at x = 365 on the receive page.
  const int x = term < 9 ? places.line1_x[term] : places.line2_x[term - 9];
  const int y = term < 9 ? places.line1_y : places.line2_y;
  SetColor(IsErrored(stage, row, column) ? LightRed : White);
  OutTextXY(x, y, (term == 0 ? "" : "+") + Digit(bit));
}

// All bits in reading order; gives the running modulo-2 sums the generators reached.
Bip2Sums MoveAllBits(const Bip2Stage& stage) {
  // Zero is neutral for ^, so each sum ends as the parity of its bits. The sent block has 10 ones
  // in the odd columns and 11 in the even ones, giving 0 and 1; the received block has 9 odd ones,
  // giving 1 and 1.
  Bip2Sums sums{0, 0};
  int odd_terms = 0, even_terms = 0;
  // Going row by row from the top matters for the picture: a cell climbs through its own column,
  // and the cells above it have already left, so it passes over no digit still waiting.
  for (int row = 1; row <= kBlockRows; ++row)
    for (int column = 1; column <= kBlockColumns; ++column) {
      const int bit = (*stage.block)[row - 1][column - 1];
      // The empty cell uses up no term index, so the first odd term is the bit of row 1, column 3.
      if (bit == kNoBit) continue;
      if (IsOddColumn(column)) {
        MoveBitCell(stage, row, column, odd_terms++);
        sums.odd ^= bit;
      } else {
        MoveBitCell(stage, row, column, even_terms++);
        sums.even ^= bit;
      }
    }
  return sums;
}

// The block, coloured by column, and the two parity generators.
void DrawBlockAndGenerators(const Bip2Stage& stage) {
  const int top = stage.block_top, bottom = top + kBlockRows * kCellHeight;
  // Column 1 starts a row lower because row 1 has no first cell. All fills come before the
  // outlines and digits, which they would cover.
  FillRect(60, top + kCellHeight, 80, bottom, LightBlue);
  FillRect(100, top, 120, bottom, LightBlue);
  FillRect(kGeneratorLeft, stage.odd_box_top, kGeneratorRight, stage.odd_box_top + kGeneratorHeight,
           LightBlue);
  FillRect(80, top, 100, bottom, Green);
  FillRect(120, top, 140, bottom, Green);
  FillRect(kGeneratorLeft, stage.even_box_top, kGeneratorRight,
           stage.even_box_top + kGeneratorHeight, Green);
  if (stage.has_errored_bit) {
    const int x = kColumnX[kErroredColumn - 1], y = top + kCellHeight * (kErroredRow - 1);
    FillRect(x, y, x + kCellWidth, y + kCellHeight, LightRed);
  }

  SetColor(White);
  Rectangle(kGeneratorLeft, stage.odd_box_top, kGeneratorRight,
            stage.odd_box_top + kGeneratorHeight);
  Rectangle(kGeneratorLeft, stage.even_box_top, kGeneratorRight,
            stage.even_box_top + kGeneratorHeight);
  OutTextXY(305, stage.odd_box_top - 10, "Parity Gen (нечет)"_cp866);
  OutTextXY(305, stage.even_box_top - 10, "Parity Gen (чет)"_cp866);

  Rectangle(60, top + kCellHeight, 140, bottom);
  Rectangle(80, top, 140, top + kCellHeight);
  for (int x = 80; x <= 140; x += kCellWidth) Line(x, top, x, bottom);
  for (int y = top + kCellHeight; y < bottom; y += kCellHeight) Line(60, y, 140, y);
  for (int row = 1; row <= kBlockRows; ++row)
    for (int column = 1; column <= kBlockColumns; ++column) {
      const int bit = (*stage.block)[row - 1][column - 1];
      if (bit == kNoBit) continue;
      OutTextXY(kColumnX[column - 1] + 8, top + kCellHeight * (row - 1) + 5, Digit(bit));
    }
}

// A row of the first `fields` of V5's eight bit fields, 40 px each, from (60, top) to
// (60 + 40 * fields, top + 20): all eight for the byte, B1 and B2 alone for the BIP-2 computed.
void DrawV5Row(int top, int fields = 8) {
  SetColor(White);
  // Right edge: 380 for all eight fields, 140 for two. fields must not exceed 8, the length of
  // kFields.
  const int right = 60 + 40 * fields;
  Rectangle(60, top, right, top + 20);
  for (int x = 100; x < right; x += 40) Line(x, top, x, top + 20);
  static constexpr struct {
    int x;
    std::string_view name;
  } kFields[8] = {{73, "B1"},  {113, "B2"}, {145, "FEBE"}, {188, "RFI"},
                  {233, "L1"}, {273, "L2"}, {313, "L3"},   {345, "FERF"}};
  for (int f = 0; f < fields; ++f) OutTextXY(kFields[f].x, top + 7, kFields[f].name);
}

// The POH column of VC 12(#2): four 20-px bytes from (left, 380), title to the right.
void DrawPohColumn(int left, int title_y) {
  SetColor(White);
  Rectangle(left, 380, left + 30, 460);
  for (int y = 400; y < 460; y += 20) Line(left, y, left + 30, y);
  static constexpr std::string_view kBytes[4] = {"V5", "J2", "Z6", "Z7"};
  DrawTextColumn(left + 7, 387, 20, kBytes);
  OutTextXY(left + 40, title_y, "POH VC 12(#2)");
}

}  // namespace

// Draws the still figure first, then lets MoveAllBits empty the block while it yields the sums,
// and only then carries them into the V5 row and on to the POH column. With this block the row
// receives 0 and 1.
void ShowBip2TransmitStage() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightGreen);
  OutTextXY(110, 35, " Рассмотрим принцип контроля за ошибками "_cp866);
  SetColor(White);
  OutTextXY(20, 55,
            "В VC 12 используется код BIP-2. Контролируемое сообщение VC 12(#1) делится"_cp866);
  OutTextXY(0, 73,
            "на двухбитовые блоки, которые суммируются по модулю 2 в генераторе паритета"_cp866);
  OutTextXY(0, 91,
            "(Parity Gen) за время сверхцикла (500 мкс), отдельно для нечетных и четных"_cp866);
  OutTextXY(0, 109, "битов. Результаты записываются в биты B1 и B2 трактового заголовка и"_cp866);
  OutTextXY(0, 127, "передаются на сторону приема."_cp866);
  OutTextXY(
      0, 150,
      "Рисунок 12.Принцип формирования битов B1 и B2 байта V5 POH на стороне передачи."_cp866);
  DrawBlockAndGenerators(kTransmitStage);
  DrawV5Row(400);
  DrawPohColumn(470, 387);
  SetColor(LightRed);
  OutTextXY(20, 170, " ПЕРВЫЙ ЭТАП (передача рассматривается на примере 35 бит)"_cp866);
  SetColor(White);
  Delay(1000);

  const Bip2Sums sums = MoveAllBits(kTransmitStage);

  // The odd sum goes into B1, the even sum into B2, and V5 into the POH of VC 12(#2).
  SetColor(LightBlue);
  // Starts between the two lines of terms, at 235 and 250; the even path does the same between 313
  // and 328.
  CrawlPath({{410, 245}, {600, 245}, {600, 370}, {80, 370}, {80, 400}}, 5);
  DrawArrowHead(80, 400, ArrowDir::kDown, kStandardHead);
  FillRect(61, 401, 99, 419, LightBlue);
  SetColor(White);
  OutTextXY(78, 407, Digit(sums.odd));
  SetColor(Green);
  CrawlPath({{410, 325}, {580, 325}, {580, 360}, {120, 360}, {120, 400}}, 5);
  DrawArrowHead(120, 400, ArrowDir::kDown, kStandardHead);
  FillRect(101, 401, 139, 419, Green);
  SetColor(White);
  OutTextXY(118, 407, Digit(sums.even));

  SetColor(LightBlue);
  CrawlPath({{80, 420}, {80, 435}, {380, 435}}, 5);
  DrawArrowHead(370, 435, ArrowDir::kRight, kStandardHead);
  CrawlPath({{380, 435}, {470, 390}}, 5);
  SetColor(Green);
  CrawlPath({{120, 420}, {120, 430}, {380, 430}}, 5);
  DrawArrowHead(380, 430, ArrowDir::kRight, kStandardHead);
  CrawlPath({{380, 430}, {470, 385}}, 5);
  FillRect(471, 381, 499, 399, LightMagenta);
  SetColor(White);
  OutTextXY(477, 387, "V5");
  OutTextXY(0, 440, "Значения битов B1 и B2 записываются в байт V5"_cp866);
  OutTextXY(0, 455, "трактового заголовка следующего сверхцикла VC 12(#2)."_cp866);
}

// Same build-up as the transmit page, with an extra row for the computed parity above the received
// V5. Here the sums come out as 1 and 1 against 0 and 1, so the odd fields differ and the FEBE
// part at the end is drawn.
void ShowBip2ReceiveStage() {
  ClearScreen();
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightRed);
  OutTextXY(20, 35, " ВТОРОЙ ЭТАП (прием рассматривается на примере 35 бит)"_cp866);
  SetColor(White);
  OutTextXY(20, 55, "Принятая информация VC 12 (#1) суммируется по модулю 2, и результат"_cp866);
  OutTextXY(0, 73,
            "сравнивается с битами B1 и B2, принятыми в VC 12 (#2). При обнаружении ошибки"_cp866);
  OutTextXY(0, 91, "сторона приема передает в обратном направлении сигнал ошибки на дальнем"_cp866);
  OutTextXY(0, 109, "конце FEBE."_cp866);
  OutTextXY(0, 129,
            "Рисунок 13.Принцип формирования битов B1 и B2 байта V5 POH на стороне приема."_cp866);
  DrawBlockAndGenerators(kReceiveStage);
  DrawV5Row(350, 2);  // the computed parity: the two BIP-2 bits only
  DrawV5Row(420);
  OutTextXY(0, 340, "BIP-2");  // the parities computed over VC 12(#1)
  OutTextXY(0, 360, "расчет"_cp866);
  OutTextXY(0, 410, "VC 12(#2)");
  OutTextXY(0, 430, "Байт V5"_cp866);
  DrawPohColumn(490, 380);
  Delay(1000);

  const Bip2Sums computed = MoveAllBits(kReceiveStage);
  // Computed afresh from the sent block instead of being handed over by the transmit page, so this
  // page does not depend on that one having run.
  const Bip2Sums received = SumModulo2(kSentBlock);  // what the transmit side put in V5

  SetColor(LightBlue);
  CrawlPath({{420, 205}, {600, 205}, {600, 330}, {80, 330}, {80, 350}}, 5);
  DrawArrowHead(80, 350, ArrowDir::kDown, kStandardHead);
  FillRect(61, 351, 99, 369, LightBlue);
  SetColor(White);
  OutTextXY(78, 357, Digit(computed.odd));
  SetColor(Green);
  CrawlPath({{420, 285}, {580, 285}, {580, 320}, {120, 320}, {120, 350}}, 5);
  DrawArrowHead(120, 350, ArrowDir::kDown, kStandardHead);
  FillRect(101, 351, 139, 369, Green);
  SetColor(White);
  OutTextXY(118, 357, Digit(computed.even));

  // V5 of VC 12(#2) comes down into the lower row.
  FillRect(491, 381, 519, 399, LightMagenta);
  SetColor(White);
  OutTextXY(497, 387, "V5");
  SetColor(LightMagenta);
  CrawlPath({{490, 390}, {410, 430}}, 20);
  CrawlPath({{410, 430}, {380, 430}}, 10);
  DrawArrowHead(380, 430, ArrowDir::kLeft, kStandardHead);

  SetColor(LightCyan);
  OutTextXY(70, 395, "СРАВНЕНИЕ"_cp866);
  static constexpr struct { int x, colour; } kCompared[2] = {{80, LightBlue}, {120, Green}};
  // Each pair of lines leaves y = 390 to 405 free for the word at 395, with arrowheads at the
  // bottom of the upper row and the top of the lower one.
  for (const auto& bit : kCompared) {
    SetColor(bit.colour);
    CrawlPath({{bit.x, 370}, {bit.x, 390}}, 10);
    CrawlPath({{bit.x, 405}, {bit.x, 420}}, 10);
    DrawArrowHead(bit.x, 370, ArrowDir::kUp, kStandardHead);
    DrawArrowHead(bit.x, 420, ArrowDir::kDown, kStandardHead);
  }
  FillRect(61, 421, 99, 439, LightBlue);
  FillRect(101, 421, 139, 439, Green);
  SetColor(White);
  OutTextXY(78, 427, Digit(received.odd));
  OutTextXY(118, 427, Digit(received.even));

  // A mismatch in either sum is enough. Parity sees only an odd number of wrong bits in a group:
  // two in the odd columns would cancel out, and the page would end here without FEBE.
  if (computed.odd == received.odd && computed.even == received.even) return;
  SetColor(LightRed);
  CrawlPath({{150, 397}, {200, 397}}, 20);
  DrawArrowHead(200, 397, ArrowDir::kRight, kStandardHead);
  SetFillStyle(SolidFill, LightRed);
  FillBarDown(200, 390, 238, 390, 16, 50);
  SetColor(White);
  OutTextXY(203, 395, "FEBE");
  SetColor(LightRed);
  OutTextXY(240, 395, "(ОШИБКА)"_cp866);
}

}  // namespace biplab
