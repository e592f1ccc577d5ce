/*
 * Makes random blocks and bit errors, applies the errors, turns both into text, and draws them
 * with the parity counts and notes of a solution. A byte is indexed from 0 in BitError and printed
 * from 1, while a bit is numbered 1 to 8 throughout. The generators return errors sorted by byte
 * and then bit, and callers pass the list on to WithErrors, to the text functions and to
 * DrawBlockRows.
 */
#include "exercises/bip_blocks.h"

#include <labscreen/catalogue.h>
#include <labscreen/graph.h>
#include <labscreen/page_kit.h>

#include <algorithm>

#include "exercise.h"
#include "filled_text.h"

namespace practicelab {

using namespace labscreen;
using namespace labscreen::literals;
using sdhframe::Byte;

Block RandomBlock(TaskRandom& random, int bytes) {
  Block block;
  for (int i = 0; i < bytes; ++i) block.push_back(random.Byte());
  return block;
}

// Draws places at random and rejects one whose bit position is taken, even in another byte: after
// {2,5}, a draw of {0,5} is thrown away. There are eight positions, so count must not exceed 8 or
// the loop never ends.
std::vector<BitError> SeparateErrors(TaskRandom& random, int bytes, int count) {
  std::vector<BitError> errors;
  while (static_cast<int>(errors.size()) < count) {
    const BitError e{random.Below(bytes), random.Between(1, 8)};
    const bool taken = std::any_of(errors.begin(), errors.end(),
                                   [&](const BitError& o) { return o.bit == e.bit; });
    if (!taken) errors.push_back(e);
  }
  // Sorted so that the texts list errors in the order of the rows on the screen.
  std::sort(errors.begin(), errors.end(), [](const BitError& a, const BitError& b) {
    return a.byte != b.byte ? a.byte < b.byte : a.bit < b.bit;
  });
  return errors;
}

// Needs a block of at least two bytes, since the pair must fall in different ones.
std::vector<BitError> ErrorsWithAHiddenPair(TaskRandom& random, int bytes) {
  const int bit = random.Between(1, 8);
  const int first = random.Below(bytes);
  // Steps 1 to bytes - 1 places on from first, wrapping round, so it cannot land on first again.
  // With 6 bytes, first 4 and a draw of 3, second is (4 + 1 + 3) % 6 = 2.
  const int second = (first + 1 + random.Below(bytes - 1)) % bytes;
  std::vector<BitError> errors = {{first, bit}, {second, bit}};
  if (random.Below(2) == 1) {
    // Draws one of seven values and skips over bit, so the other positions are equally likely
    // without a retry. With bit 5, a draw of 4 stays 4 and 5 becomes 6.
    int other = random.Between(1, 7);
    if (other >= bit) ++other;
    errors.push_back({random.Below(bytes), other});
  }
  std::sort(errors.begin(), errors.end(), [](const BitError& a, const BitError& b) {
    return a.byte != b.byte ? a.byte < b.byte : a.bit < b.bit;
  });
  return errors;
}

// Works on a copy and leaves the sent block as it was. Byte indexes are not checked and must lie
// inside the block. An error listed twice would turn its bit back.
Block WithErrors(const Block& block, const std::vector<BitError>& errors) {
  Block out = block;
  for (const BitError& e : errors) {
    Byte& b = out[static_cast<std::size_t>(e.byte)];
    b = sdhframe::WithBit(b, e.bit, 1 - sdhframe::BitOf(b, e.bit));
  }
  return out;
}

bool HasError(const std::vector<BitError>& errors, int byte, int bit) {
  return std::any_of(errors.begin(), errors.end(),
                     [&](const BitError& e) { return e.byte == byte && e.bit == bit; });
}

// An empty block gives just the name and the equals sign.
std::string BlockField(std::string_view name, const Block& block) {
  std::string s = std::string(name) + '=';
  for (std::size_t i = 0; i < block.size(); ++i) s += (i ? " " : "") + BitsText(block[i]);
  return s;
}

// The error {1, 5} is written "2.5": only the byte needs the shift by one.
std::string ErrorsField(const std::vector<BitError>& errors) {
  std::string s = "errors=";
  for (std::size_t i = 0; i < errors.size(); ++i)
    s += (i ? " " : "") + std::to_string(errors[i].byte + 1) + '.' + std::to_string(errors[i].bit);
  return s;
}

std::string ErrorsInWords(const std::vector<BitError>& errors) {
  std::string s;
  for (std::size_t i = 0; i < errors.size(); ++i)
    s += (i ? ", " : "") +
         Filled(TextPiece("байт %1 бит %2"_cp866),
                {std::to_string(errors[i].byte + 1), std::to_string(errors[i].bit)});
  return s;
}

std::string PositionList(Byte mask) {
  std::string s;
  for (int n = 1; n <= 8; ++n)
    if (sdhframe::BitOf(mask, n)) s += (s.empty() ? "" : ", ") + std::to_string(n);
  return s.empty() ? std::string("нет"_cp866) : s;
}

// "байт 1".. as whole texts, one a row ("байт " alone is a word of other pages).
std::string ByteLabel(int n) {
  static constexpr std::string_view kLabels[] = {
      "байт 1"_cp866,  "байт 2"_cp866,  "байт 3"_cp866,  "байт 4"_cp866,  "байт 5"_cp866,
      "байт 6"_cp866,  "байт 7"_cp866,  "байт 8"_cp866,  "байт 9"_cp866,  "байт 10"_cp866,
      "байт 11"_cp866, "байт 12"_cp866, "байт 13"_cp866, "байт 14"_cp866, "байт 15"_cp866};
  // Numbers outside the table, zero and negatives included, are joined from parts below instead.
  if (n >= 1 && n <= static_cast<int>(std::size(kLabels))) return std::string(kLabels[n - 1]);
  return std::string("байт "_cp866) + std::to_string(n);
}

// The errors only choose the colour of cells; no bit is changed here, so the caller passes the
// block already as received.
void DrawBlockRows(int x, int y, const Block& block, const std::vector<BitError>& errors) {
  for (std::size_t i = 0; i < block.size(); ++i) {
    const int row_y = y + static_cast<int>(i) * kRowPitch;
    DrawRowLabel(x, row_y, ByteLabel(static_cast<int>(i) + 1), White);
    CellRole roles[8];
    for (int n = 1; n <= 8; ++n)
      roles[n - 1] = HasError(errors, static_cast<int>(i), n) ? CellRole::kError : CellRole::kData;
    DrawByteCells(x, row_y, block[i], roles);
  }
}

// An odd count marks a position whose BIP-8 bit is 1. Bytes 10000000, 10000001 and 10000000 give 3
// in position 1 and 1 in position 8, both odd.
void DrawOnesCounts(int x, int y, const Block& block, std::string_view label) {
  DrawRowLabel(x, y, label, LightMagenta);
  for (int n = 1; n <= 8; ++n) {
    int ones = 0;
    for (const Byte b : block) ones += sdhframe::BitOf(b, n);
    DrawTextCell(CellX(x, n), y, std::to_string(ones), ones % 2 ? CellRole::kOdd : CellRole::kOff);
  }
}

// An empty string still moves y down, which is how callers leave a blank line.
void DrawNote(int y, std::initializer_list<std::string_view> lines, int colour) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(colour);
  for (const std::string_view line : lines) {
    OutTextXY(410, y, line);
    y += 12;
  }
}

int SolutionStepY(int step, int lines_per_step) {
  // The 13 must match the line advance in DrawSolutionLines. With two lines a step, step 1 starts
  // 26 below the top, right under the text of step 0.
  return kSolutionTop + step * lines_per_step * 13;
}

void DrawSolutionLines(int y, std::initializer_list<std::string> lines) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(Yellow);
  for (const std::string& line : lines) {
    OutTextXY(20, y, line);
    y += 13;
  }
}

}  // namespace practicelab
