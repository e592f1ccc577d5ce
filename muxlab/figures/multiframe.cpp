/*
 * Draws two pictures at fixed pixel positions: a matrix of 16 columns by 9 rows with dimension
 * lines and labels, and a column of byte rows with letters for the bits. The matrix uses the sizes
 * in multiframe.h, but several positions are written out as numbers and have to move with them.
 * The second picture takes its numbers, letters and fills from one table, kSerialRows, so these
 * passes agree on where a row lies. ShowC12SerialLayout must run before PaintC12BitTypes, which
 * fills cell insides and writes the letters again but draws no lines.
 */
#include "figures/multiframe.h"

#include <labscreen/graph.h>
#include <labscreen/page.h>
#include <labscreen/page_kit.h>

#include <string>

#include "pages.h"

namespace muxlab {

using namespace labscreen;
using namespace labscreen::literals;

namespace {

// The bit types of the C-12 serial layout.
enum BitType { kNone, kR, kG, kI, kW, kO, kC1, kC2, kS1, kS2 };

struct BitTypeLook {
  const char* letter;
  Colour fill, letter_colour;
};

// Indexed by BitType, so the entries must stand in the order of the enum; two types with different
// letters may share a fill, as C1 and C2 do.
constexpr BitTypeLook kBitLook[] = {
    {"", Black, Black},        {"R", Red, White},       {"G", LightGray, Black},
    {"I", LightBlue, White},   {"W", Yellow, Black},    {"O", LightMagenta, Black},
    {"C1", LightRed, Black},   {"C2", LightRed, Black}, {"S1", LightCyan, Black},
    {"S2", LightGreen, Black},
};

// One row of the serial layout: a single byte or a run of W bytes.
struct SerialRow {
  int top, bottom;
  std::string_view number;  // empty for the W runs
  int number_x;
  BitType whole;    // kG or kW for a row of one letter, kNone otherwise
  int letter_y;     // of the G or W letter
  // An empty list {} gives eight kNone, so a row with kNone in whole as well, such as byte 35,
  // gets neither letter nor fill.
  BitType bits[8];  // for the bytes with bit letters
};

constexpr int kLetterX = 180;

// A byte row is 15 pixels high and a W run 30, however many bytes it stands for: the run between
// bytes 1 and 34 is bytes 2..33, that is 32, and the last one is 108..138, that is 31.
constexpr SerialRow kSerialRows[] = {
    {100, 115, "0", 33, kNone, 0, {}},
    {115, 130, "1", 32, kG, 121, {}},
    {130, 160, "", 0, kW, 145, {}},
    {160, 175, "34", 29, kG, 166, {}},
    {190, 205, "35", 29, kNone, 0, {}},
    {205, 220, "36", 29, kNone, 0, {kC1, kC2, kO, kO, kO, kO, kR, kR}},
    {220, 250, "", 0, kW, 235, {}},
    {250, 265, "69", 29, kG, 256, {}},
    {280, 295, "70", 29, kNone, 0, {}},
    {295, 310, "71", 29, kNone, 0, {kC1, kC2, kO, kO, kO, kO, kR, kR}},
    {310, 340, "", 0, kW, 325, {}},
    {340, 355, "104", 24, kG, 346, {}},
    {370, 385, "105", 24, kNone, 0, {}},
    {385, 400, "106", 24, kNone, 0, {kC1, kC2, kR, kR, kR, kR, kR, kS1}},
    {400, 415, "107", 24, kNone, 0, {kS2, kI, kI, kI, kI, kI, kI, kI}},
    {415, 445, "", 0, kW, 430, {}},
    {445, 460, "139", 24, kG, 451, {}},
};

// Top and bottom of the four groups of rows and of the W runs; they repeat values of kSerialRows
// and must be changed together with it.
constexpr int kBlocks[4][2] = {{100, 175}, {190, 265}, {280, 355}, {370, 460}};
constexpr int kWRuns[4][2] = {{130, 160}, {220, 250}, {310, 340}, {415, 445}};

constexpr int BitLeft(int bit) { return 70 + 30 * (bit - 1); }

void DrawBitLetter(const SerialRow& row, int bit, BitType type) {
  const std::string_view letter = kBitLook[type].letter;
  const int x = BitLeft(bit) + (letter.size() == 2 ? 8 : 13);
  OutTextXY(x, row.top + 6, letter);
}

// Every letter of the layout; when painted, in the colour of its type.
void DrawSerialLetters(bool painted) {
  for (const SerialRow& row : kSerialRows) {
    if (row.whole != kNone) {
      if (painted) SetColor(kBitLook[row.whole].letter_colour);
      OutTextXY(kLetterX, row.letter_y, kBitLook[row.whole].letter);
    }
    for (int bit = 1; bit <= 8; ++bit) {
      const BitType type = row.bits[bit - 1];
      if (type == kNone) continue;
      if (painted) SetColor(kBitLook[type].letter_colour);
      DrawBitLetter(row, bit, type);
    }
  }
}

// Each Bar stays one pixel inside its lines, 71..99 for bit 1, so the grid survives; letters
// beneath are covered and need DrawSerialLetters afterwards.
void FillBitTypes(BitType type) {
  SetFillStyle(SolidFill, kBitLook[type].fill);
  for (const SerialRow& row : kSerialRows) {
    if (row.whole == type) Bar(71, row.top + 1, 309, row.bottom - 1);
    for (int bit = 1; bit <= 8; ++bit) {
      if (row.bits[bit - 1] == type)
        Bar(BitLeft(bit) + 1, row.top + 1, BitLeft(bit) + 29, row.bottom - 1);
    }
  }
}

}  // namespace

void DrawVerticalText(int x, int y, std::string_view cp866_text) {
  SetTextStyle(DefaultFont, VertDir, 1);
  OutTextXY(x, y, cp866_text);
  SetTextStyle(DefaultFont, HorizDir, 1);
}

// The length counts bytes, which equals characters in CP866 but not in UTF-8. The number 104 in a
// cell at 260 starts at 259, one pixel left of the cell.
int CellLabelX(int cell_left, std::string_view text) {
  if (text.size() <= 1) return cell_left + 7;
  if (text.size() == 2) return cell_left + 3;
  return cell_left - 1;
}

void DrawCellLabel(int cell_left, int row_top, std::string_view text) {
  OutTextXY(CellLabelX(cell_left, text), row_top + 6, text);
}

void DrawCellNumber(int cell_left, int row_top, int number) {
  DrawCellLabel(cell_left, row_top, std::to_string(number));
}

void DrawMatrixCellNumber(int column, int row, int number) {
  DrawCellNumber(MatrixColumnLeft(column), MatrixRowTop(row), number);
}

void DrawMultiframeGrid() {
  const KeepDrawState keep;
  SetColor(White);
  for (int y = kMatrixTop; y <= kMatrixBottom; y += kCellHeight) Line(20, y, 340, y);
  for (int x = kMatrixLeft; x <= kMatrixRight; x += kCellWidth) Line(x, 255, x, 390);
  // After the lines, because a notch also wipes grid lines: the first one starts at 20 and takes
  // the left border with it (DrawMultiframeDimensions draws that piece again), the others start
  // one pixel past the frame border and keep it.
  ClearRect(20, 255, 39, 269);
  ClearRect(101, 255, 119, 269);
  ClearRect(181, 255, 199, 269);
  ClearRect(261, 255, 279, 269);
}

void DrawMultiframeOuterDimension() {
  const KeepDrawState keep;
  SetColor(White);
  DrawDimensionWithExtensions(20, 425, 340, 425, 390, 440, kStandardHead);
}

void DrawMultiframeDimensions() {
  const KeepDrawState keep;
  SetColor(White);
  // Below: the frames.
  for (int x = 100; x <= 260; x += 80) Line(x, 390, x, 415);
  for (int x = 20; x < 340; x += 80) DrawDimensionLine(x, 405, x + 80, 405, kStandardHead);
  // Right: the rows.
  DrawDimensionWithExtensions(350, 255, 350, 390, 340, 360, kStandardHead);
  // Above: the columns of a frame and of the whole.
  Line(20, 210, 20, 270);
  for (int x = 100; x <= 260; x += 80) Line(x, 230, x, 255);
  Line(340, 210, 340, 255);
  for (int x = 20; x < 340; x += 80) DrawDimensionLine(x, 245, x + 80, 245, kStandardHead);
  DrawDimensionLine(20, 215, 340, 215, kStandardHead);
  // Further below: the multiframe.
  DrawMultiframeOuterDimension();
}

void DrawMultiframeDimensionLabels() {
  const KeepDrawState keep;
  SetColor(White);
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(32, 410, "125 мкс"_cp866);
  OutTextXY(32, 230, "4 байта"_cp866);
  OutTextXY(160, 200, "16 байт"_cp866);
  OutTextXY(160, 435, "500 мкс"_cp866);
  DrawVerticalText(370, 280, "СТРОКИ 9 байт"_cp866);
}

void DrawMultiframeFrameEndNumbers() {
  const KeepDrawState keep;
  SetColor(White);
  for (int frame = 0; frame < 4; ++frame) {
    // A frame has 36 cells and its first is the notch, leaving 35 numbers: frame 2 gets 70 in
    // column 10 and 104 in column 12.
    DrawMatrixCellNumber(4 * frame + 2, 1, 35 * frame);
    DrawMatrixCellNumber(4 * frame + 4, 9, 35 * frame + 34);
  }
}

void DrawNumberedMultiframe() {
  DrawMultiframeGrid();
  OutTextXY(160, 185, "столбцы"_cp866);
  DrawMultiframeDimensions();
  DrawMultiframeDimensionLabels();
  DrawMultiframeFrameEndNumbers();
}

void DrawC12SerialByteNumbers() {
  const KeepDrawState keep;
  for (const SerialRow& row : kSerialRows) {
    if (!row.number.empty()) OutTextXY(row.number_x, row.top + 6, row.number);
  }
}

void ShowC12SerialLayout() {
  ClearRect(10, 60, 639, 479);
  SetColor(White);
  SetTextStyle(DefaultFont, HorizDir, 1);

  OutTextXY(80, 80, "РАЗМЕЩЕНИЕ В КОНТЕЙНЕРЕ C12"_cp866);
  OutTextXY(370, 110, "Здесь байты контейнера C12"_cp866);
  OutTextXY(370, 130, "показаны последовательно, один"_cp866);
  OutTextXY(370, 150, "за другим. Так легче увидеть,"_cp866);
  OutTextXY(370, 170, "как размещается информация"_cp866);
  OutTextXY(370, 190, "в матрице полезной нагрузки."_cp866);

  for (int y = 100; y <= 460; y += 15) Line(20, y, 310, y);
  for (const auto& block : kBlocks) {
    for (const int x : {20, 50, 70, 310}) Line(x, block[0], x, block[1]);
  }
  // Cuts the horizontal lines between the number box (20..50) and the bits (70..310), so it has to
  // follow them.
  for (const auto& block : kBlocks) ClearRect(51, block[0], 69, block[1]);

  // A run of W bytes shows as one row: its inner line goes.
  SetColor(Black);
  for (const int y : {145, 235, 325, 430}) {
    Line(21, y, 49, y);
    Line(71, y, 309, y);
  }
  SetColor(White);
  // Bit separators only for the rows with bit letters: bytes 36, 71 and the pair 106, 107.
  for (int x = 100; x <= 280; x += 30) {
    Line(x, 205, x, 220);
    Line(x, 295, x, 310);
    Line(x, 385, x, 415);
  }

  DrawVerticalText(340, 132, "32 ");
  DrawVerticalText(350, 129, "байта"_cp866);
  DrawVerticalText(340, 228, "32");
  DrawVerticalText(350, 209, "байта "_cp866);
  DrawVerticalText(340, 318, "32");
  DrawVerticalText(350, 299, "байта "_cp866);
  DrawVerticalText(340, 423, "31");
  DrawVerticalText(350, 404, "байт "_cp866);

  DrawC12SerialByteNumbers();
  DrawSerialLetters(false);

  for (const auto& run : kWRuns) {
    DrawDimensionWithExtensions(320, run[0], 320, run[1], 310, 330, kStandardHead);
  }
}

void PaintC12BitTypes() {
  for (const BitType type : {kR, kG, kI, kW, kO, kC1, kS1, kS2}) {
    FillBitTypes(type);
    // C2 is not in the list; it shares the fill of C1 and is painted in the same step.
    if (type == kC1) FillBitTypes(kC2);
  }
  DrawSerialLetters(true);
  SetColor(White);
}

}  // namespace muxlab
