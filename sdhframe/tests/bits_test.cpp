/*
 * Pins down the bit numbering that BitOf and WithBit share, from 1 at the most significant bit to
 * 8, including a write that changes nothing.
 */
#include "sdhframe/bits.h"

#include <gtest/gtest.h>

namespace sdhframe {
namespace {

TEST(Bits, BitOneIsTheMostSignificant) {
  // 0b1010'0001: bits 1, 3 and 8 are set.
  const Byte b = 0xA1;
  const int expected[8] = {1, 0, 1, 0, 0, 0, 0, 1};
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(BitOf(b, n), expected[n - 1]) << "bit " << n;
  EXPECT_EQ(WithBit(0x00, 1, 1), 0x80);
  EXPECT_EQ(WithBit(0xFF, 8, 0), 0xFE);
  EXPECT_EQ(WithBit(0xA1, 3, 1), 0xA1);
}

}  // namespace
}  // namespace sdhframe
