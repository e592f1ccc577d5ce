/*
 * Draws the STM-1 frame and the 16-bit pointer words of the pointer exercises, and supplies their
 * field, label and text helpers. ColumnX and RowY turn a frame position into pixels for the frame,
 * the VC-4 painting and the marks, so these stay aligned as long as they share them. The drawings
 * are layers on one screen: DrawStm1Frame first, then PaintVc4FromPointer, then the marks, since
 * each later layer covers pixels of the earlier one. Several helpers change the current colour or
 * text style and leave it changed, so a caller sets its own before drawing.
 */
#include "exercises/pointer_figures.h"

#include <labscreen/catalogue.h>
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <string>
#include <utility>

#include "muxlab/figures/pointer_word.h"
#include "muxlab/figures/tu12_figures.h"

namespace practicelab {

using namespace labscreen;
using namespace labscreen::literals;
using sdhframe::J1Place;
using sdhframe::PointerWord;

namespace {

constexpr int kFrameLeft = 50;
// The nine overhead columns take 9 x 6 = 54 pixels, so the payload starts at x = 104.
constexpr int kPayloadLeft = kFrameLeft + 9 * 6;
constexpr int kRowHeight = 12;
// 70 + 9 x 12 + 16 = 194: the gap of 16 leaves room for the caption of the next frame.
constexpr int kNextFrameTop = kStm1FigureTop + 9 * kRowHeight + 16;

int ColumnX(int column) {
  // Columns count from 1. Column 9 is at 98, column 10 at 104 and column 270 at 104 + 2 x 260 =
  // 624, two scales joined without a gap.
  return column <= 9 ? kFrameLeft + 6 * (column - 1) : kPayloadLeft + 2 * (column - 10);
}
int RowY(int row, bool next_frame) {
  return (next_frame ? kNextFrameTop : kStm1FigureTop) + kRowHeight * (row - 1);
}

Colour SohColour(int row, int column) {
  if (row == 4) return column >= 7 ? LightCyan : Cyan;  // H3 bytes in light cyan
  return row < 4 ? Brown : Green;
}

// One offset's three payload bytes, the line between triads left black.
void FillTriad(int row, int column, bool next_frame, Colour colour) {
  // A triad is 3 columns x 2 pixels = 6 wide, and the fill stops at x + 4 so the sixth pixel
  // separates it from its neighbour. The column has to be the first of a triad (10, 13, ... 268),
  // or the cell would straddle two.
  const int x = ColumnX(column), y = RowY(row, next_frame);
  FillRect(x, y + 1, x + 4, y + kRowHeight - 1, colour);
}

void DrawRow(int row, bool next_frame) {
  const int y = RowY(row, next_frame);
  for (int column = 1; column <= 9; ++column)
    FillRect(ColumnX(column), y + 1, ColumnX(column) + 4, y + kRowHeight - 1,
             SohColour(row, column));
  for (int column = 10; column <= 270; column += 3) FillTriad(row, column, next_frame, DarkGray);
  SetColor(White);
  // Makes a single digit, which is enough for rows 1-9.
  OutTextXY(kFrameLeft - 14, y + 2, std::string(1, static_cast<char>('0' + row)));
}

void Swatch(int x, int y, Colour colour, std::string_view cp866_text) {
  FillRect(x, y, x + 12, y + 8, colour);
  SetColor(White);
  OutTextXY(x + 18, y, cp866_text);
}

}  // namespace

void DrawStm1Frame() {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(White);
  struct ColumnLabel {
    int column;
    const char* text;
  };
  for (const ColumnLabel& label : {ColumnLabel{1, "1"}, ColumnLabel{10, "10"},
                                   ColumnLabel{100, "100"}, ColumnLabel{200, "200"}}) {
    const int x = ColumnX(label.column);
    Line(x, kStm1FigureTop - 4, x, kStm1FigureTop - 1);
    OutTextXY(x, kStm1FigureTop - 14, label.text);
  }
  // The tick for 270 stands on the second pixel of that column, the right edge of the frame, and
  // its number is set to the left to stay near it.
  Line(ColumnX(270) + 1, kStm1FigureTop - 4, ColumnX(270) + 1, kStm1FigureTop - 1);
  OutTextXY(ColumnX(270) - 22, kStm1FigureTop - 14, "270");
  for (int row = 1; row <= 9; ++row) DrawRow(row, false);
  SetColor(White);
  OutTextXY(kPayloadLeft, kNextFrameTop - 12, "следующий цикл STM-1"_cp866);
  // Three rows suffice because the last offset, 782 = 8 x 87 + 86, falls in row 3 of the next
  // frame, column 268.
  for (int row = 1; row <= 3; ++row) DrawRow(row, true);

  const int legend_y = kNextFrameTop + 3 * kRowHeight + 6;
  Swatch(kFrameLeft, legend_y, Brown, "RSOH");
  Swatch(kFrameLeft + 90, legend_y, Cyan, "H1 Y Y H2 1 1");
  Swatch(kFrameLeft + 250, legend_y, LightCyan, "H3 H3 H3");
  Swatch(kFrameLeft + 380, legend_y, Green, "MSOH");
  Swatch(kFrameLeft, legend_y + 12, DarkGray,
         "нагрузка AU-4, клетка - три байта (одно смещение)"_cp866);
}

void PaintVc4FromPointer(int value) {
  // Rows 1-3 of this frame come before offset 0, so the loop over offsets does not reach them.
  // They belong to the earlier VC-4 whatever the pointer is.
  for (int row = 1; row <= 3; ++row)
    for (int column = 10; column <= 270; column += 3) FillTriad(row, column, false, Blue);
  for (int offset = 0; offset <= sdhframe::MaxPointer(sdhframe::PointerKind::kAu4); ++offset) {
    const J1Place place = sdhframe::J1FromPointer(offset);
    // The triad at `value` itself is red, as J1 is the first byte of the new VC-4. With value =
    // 522 rows 4-9 stay blue and red begins in row 1 of the next frame.
    FillTriad(place.row, place.column, place.next_frame, offset >= value ? Red : Blue);
  }
  const int legend_y = kNextFrameTop + 3 * kRowHeight + 30;
  Swatch(kFrameLeft, legend_y, Red, "VC-4, который начинается с J1"_cp866);
  Swatch(kFrameLeft + 300, legend_y, Blue, "предыдущий VC-4"_cp866);
}

void MarkJ1(J1Place place) {
  const int x = ColumnX(place.column), y = RowY(place.row, place.next_frame);
  FillRect(x, y + 1, x + 4, y + kRowHeight - 1, Yellow);
  SetColor(White);
  Rectangle(x - 2, y - 1, x + 6, y + kRowHeight + 1);
  const std::string label = Join({TextPiece("J1: строка "_cp866), std::to_string(place.row),
                                  TextPiece(", столбец "_cp866), std::to_string(place.column)});
  const int width = TextWidth(label);
  // The label goes to the right of the cell unless it would reach x = 636, near the screen edge.
  // For row 1, column 244, x is 572 and 25 characters of 8 pixels take 200, so the label moves
  // left to 572 - 10 - 200 = 362.
  const int label_x = x + 12 + width < 636 ? x + 12 : x - 10 - width;
  // Blackens the triads under the label, which would otherwise show through the letters.
  FillRect(label_x - 2, y + 1, label_x + width + 1, y + kRowHeight - 1, Black);
  SetColor(Yellow);
  OutTextXY(label_x, y + 2, label);
}

void MarkOffsetZero() {
  const int x = ColumnX(10), y = RowY(4, false);
  SetColor(White);
  Rectangle(x - 1, y, x + 5, y + kRowHeight);
  FillRect(x + 10, y + 1, x + 10 + TextWidth("смещение 0"_cp866) + 1, y + kRowHeight - 1, Black);
  OutTextXY(x + 11, y + 2, "смещение 0"_cp866);
}

void DrawPointerLetterRow(int top) {
  SetColor(White);
  muxlab::DrawPointerRow(top, muxlab::kPointerWordLetters, top + 6);
}

void DrawInvertedLetterRow(int top, PointerWord before, PointerWord after) {
  std::string letters(muxlab::kPointerWordLetters);
  // Starts at bit 7, so the N and S letters stay whatever those bits do; unchanged value bits get
  // a blank. Bits count from 1 and the string from 0, hence n - 1.
  for (int n = 7; n <= 16; ++n)
    if (sdhframe::WordBit(before, n) == sdhframe::WordBit(after, n)) letters[n - 1] = ' ';
  SetColor(White);
  muxlab::DrawPointerRow(top, letters, top + 6);
}

void DrawPointerWordRow(int top, PointerWord word, std::string_view cp866_caption) {
  SetColor(White);
  muxlab::DrawPointerRow(top, WordBits(word), top + 6);
  // The caption is right-aligned to end at 104, six pixels before the first cell at 110.
  OutTextXY(104 - TextWidth(cp866_caption), top + 5, cp866_caption);
}

void DrawUnknownWordRow(int top, std::string_view cp866_caption) {
  SetColor(White);
  muxlab::DrawPointerRow(top, "????????????????", top + 6);
  OutTextXY(104 - TextWidth(cp866_caption), top + 5, cp866_caption);
}

void FrameDifferingBits(int top, PointerWord a, PointerWord b, Colour colour) {
  SetColor(colour);
  for (int n = 1; n <= 16; ++n) {
    if (sdhframe::WordBit(a, n) == sdhframe::WordBit(b, n)) continue;
    // Bit 1 is the leftmost cell: bit 7 starts at 110 + 120 = 230 and bit 16 ends at 430. Two
    // nested rectangles make the frame two pixels thick.
    const int x = 110 + 20 * (n - 1);
    Rectangle(x, top, x + 20, top + 15);
    Rectangle(x + 1, top + 1, x + 19, top + 14);
  }
  SetColor(White);
}

AnswerField PlacedAnswer(FieldKind kind, int length, std::string right, int x, int y) {
  AnswerField field;
  field.kind = kind;
  field.length = length;
  field.right = std::move(right);
  field.x = x;
  field.y = y;
  return field;
}

AnswerField ChoiceAnswer(int low, int high, std::string right, int x, int y) {
  // The length is 1, so low and high have to be single digits.
  AnswerField field = PlacedAnswer(FieldKind::kChoice, 1, std::move(right), x, y);
  field.low = low;
  field.high = high;
  return field;
}

void DrawSolutionLine(int line, std::string_view cp866_text) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(Yellow);
  OutTextXY(20, kSolutionTop + 13 * line, cp866_text);
}

void DrawFieldLabel(int x, int y, std::string_view cp866_label) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(LightCyan);
  OutTextXY(x, y + 5, cp866_label);
}

std::string Str(int number) { return std::to_string(number); }

// The views may point into temporaries such as Str(p), which live until the end of the calling
// expression; the text is copied out before then. A list of such parts must not be stored for
// later.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

std::string WordBits(PointerWord word) {
  std::string bits;
  // Bit 1 is written first, so string index n - 1 is bit n, which the callers that cut the text
  // with substr rely on.
  for (int n = 1; n <= 16; ++n) bits += static_cast<char>('0' + sdhframe::WordBit(word, n));
  return bits;
}

std::string WordBytes(PointerWord word) {
  const std::string bits = WordBits(word);
  return bits.substr(0, 8) + " " + bits.substr(8);
}

// Drops the six places of NDF and SS: 300 gives "0100101100". Values up to 1023 fit the ten bits
// kept.
std::string ValueBits(int value) { return WordBits(static_cast<PointerWord>(value)).substr(6); }

}  // namespace practicelab
