#pragma once
// Bytes drawn as the labs draw frames: a row of 8 bit cells per byte, bit 1 (sent first) on
// the left, each cell coloured by what the bit means.
#include <sdhframe/bits.h>

#include <string>
#include <string_view>

namespace practicelab {

inline constexpr int kCellWidth = 22;
inline constexpr int kCellHeight = 16;
inline constexpr int kRowPitch = 18;  // rows of bytes, one under the other

enum class CellRole {
  kData,       // a bit of the covered block (of BIP-24's first group)
  kGroup2,     // a bit of BIP-24's second group
  kGroup3,     // a bit of BIP-24's third group
  kCode,       // a bit of a parity code as it was sent (B1, B2, B3, V5)
  kError,      // a bit turned over on the way
  kComputed,   // a bit of a code the solution works out
  kOdd,        // solution: a bit position with an odd number of ones
  kViolation,  // solution: a received code bit that disagrees with the computed one
  kOff,        // a bit the code at hand does not cover
};

// One cell with its bit (0 or 1; -1 draws an empty cell) at (x, y), its top-left corner.
void DrawBitCell(int x, int y, int bit, CellRole role);
// A cell holding a short text (a count) instead of a bit.
void DrawTextCell(int x, int y, std::string_view text, CellRole role);
// A byte as 8 cells from (x, y); roles[n - 1] is the role of bit n.
void DrawByteCells(int x, int y, sdhframe::Byte byte, const CellRole (&roles)[8]);
// A byte whose bits all have one role.
void DrawByteCells(int x, int y, sdhframe::Byte byte, CellRole role);
// The bit numbers 1..8 over the columns of cells that start at x, in the row at y.
void DrawBitNumbers(int x, int y);
// A label right-aligned so that it ends 6 pixels left of x, in the row of cells at y.
void DrawRowLabel(int x, int y, std::string_view cp866_label, int colour);
// The x of column n (1..8) of cells that start at x.
constexpr int CellX(int x, int n) { return x + (n - 1) * kCellWidth; }

// The byte as eight binary digits: "10010110".
std::string BitsText(sdhframe::Byte byte);

}  // namespace practicelab
