#pragma once
// The 35-bit example of the BIP-2 pages: 9 rows of 4 columns, read row by row; the
// first cell of row 1 is outside the block. Columns 1 and 3 hold the odd bits,
// columns 2 and 4 the even bits. Rows and columns count from 1.
#include <array>

namespace biplab {

inline constexpr int kBlockRows = 9, kBlockColumns = 4;
inline constexpr int kNoBit = -1;

using BitBlock = std::array<std::array<int, kBlockColumns>, kBlockRows>;

inline constexpr BitBlock kSentBlock = {{
    {kNoBit, 1, 0, 1},
    {1, 1, 0, 1},
    {0, 1, 1, 0},
    {1, 0, 0, 1},
    {1, 0, 1, 1},
    {1, 0, 1, 1},
    {0, 0, 0, 1},
    {1, 1, 1, 0},
    {1, 1, 0, 0},
}};

// The one bit that the receiver gets wrong.
inline constexpr int kErroredRow = 3, kErroredColumn = 3;

constexpr BitBlock WithErroredBit(BitBlock block) {
  block[kErroredRow - 1][kErroredColumn - 1] ^= 1;
  return block;
}

inline constexpr BitBlock kReceivedBlock = WithErroredBit(kSentBlock);

constexpr bool IsOddColumn(int column) { return column % 2 == 1; }

// B1 and B2: the modulo-2 sums of the odd and of the even bits.
struct Bip2Sums {
  int odd, even;
};

constexpr Bip2Sums SumModulo2(const BitBlock& block) {
  Bip2Sums sums{0, 0};
  for (int r = 0; r < kBlockRows; ++r)
    for (int c = 1; c <= kBlockColumns; ++c) {
      const int bit = block[r][c - 1];
      if (bit == kNoBit) continue;
      (IsOddColumn(c) ? sums.odd : sums.even) ^= bit;
    }
  return sums;
}

}  // namespace biplab
