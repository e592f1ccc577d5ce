/*
 * Checks the parity codes, violation counts and error indication codes of bip.h in two ways. The
 * first tests compare results with tables worked out by hand in binary, so the expected values do
 * not come from the code under test. The property tests then take generated blocks from
 * SampleBlocks, damage chosen bits with Flip and compare the codes before and after. Bits are
 * numbered from 1 at the most significant end throughout, which is the order B reads them in.
 */
#include "sdhframe/bip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdhframe {
namespace {

// "1011 0001" -> 0xB1; blanks are for reading only.
Byte B(const char* bits) {
  // Each digit pushes the earlier ones left and other characters are skipped, so a literal needs
  // all eight digits to put bit 1 in the top place.
  int value = 0;
  for (const char* p = bits; *p; ++p)
    if (*p == '0' || *p == '1') value = value << 1 | (*p - '0');
  return static_cast<Byte>(value);
}

struct Bip8Case {
  std::vector<Byte> block;
  Byte expected;
};

TEST(Bip8, HandWorkedBlocks) {
  // Ones per bit position written under each block, then the code (odd count -> 1).
  const Bip8Case cases[] = {
      {{}, B("0000 0000")},
      {{B("1000 0000")}, B("1000 0000")},
      {{B("1111 1111"), B("1111 1111")}, B("0000 0000")},
      // 0011 1100 / 1010 0101 / 0000 1111: ones 1 0 2 1 2 3 1 2
      {{B("0011 1100"), B("1010 0101"), B("0000 1111")}, B("1001 0110")},
      // 0101 0101 / 0011 0011 / 0000 1111 / 1111 1111: ones 1 2 2 3 2 3 3 4
      {{B("0101 0101"), B("0011 0011"), B("0000 1111"), B("1111 1111")}, B("1001 0110")},
      // 1100 0000 / 0110 0000 / 0011 0000 / 0001 1000 / 0000 0001: ones 1 2 2 2 1 0 0 1
      {{B("1100 0000"), B("0110 0000"), B("0011 0000"), B("0001 1000"), B("0000 0001")},
       B("1000 1001")},
  };
  // The rows have block sizes 0 to 5, each once, so the size in the message names the failing row.
  for (const auto& c : cases) EXPECT_EQ(Bip8(c.block), c.expected) << "block of " << c.block.size();
}

TEST(Bip2, BitOneCoversOddBitsAndBitTwoEvenBits) {
  const struct {
    std::vector<Byte> block;
    int expected;  // V5 bits 1-2 as a two-bit value
  } cases[] = {
      {{}, 0b00},
      // bits 1,3,5,7 = 1 1 0 0 (two ones); bits 2,4,6,8 = 0 1 0 1 (two ones)
      {{B("1011 0001")}, 0b00},
      // odd bits: 1 0 0 0 + 0 0 0 0 = one; even bits: 1 0 0 0 + 0 0 0 1 = two
      {{B("1100 0000"), B("0000 0001")}, 0b10},
      {{B("0000 0001")}, 0b01},
      // odd bits 1 1 0 0, even bits 1 0 0 0
      {{B("1110 0000")}, 0b01},
      // each byte: odd bits 1 1 1 1, even bits 0 0 0 0 -> three bytes: 12 ones, 0 ones
      {{B("1010 1010"), B("1010 1010"), B("1010 1010")}, 0b00},
      // odd bits 1 1 1 1 (four ones); even bits 1 1 1 0 (three)
      {{B("1111 1110")}, 0b01},
  };
  // Bit 1 of the code is the high bit of the pair: 1100 0000 with 0000 0001 has one 1 in odd
  // positions and two in even ones, hence 0b10.
  for (const auto& c : cases) EXPECT_EQ(Bip2(c.block), c.expected) << "block of " << c.block.size();
}

TEST(Bip24, ByteKCoversEveryThirdByteFromK) {
  const std::vector<Byte> block = {B("1111 0000"), B("0000 1111"), B("1010 1010"),
                                   B("0000 1111"), B("0000 1111"), B("0101 0101"),
                                   B("1000 0000"), B("0000 0000"), B("0000 0001")};
  // Group 1: bytes 1, 4, 7: 1111 0000 ^ 0000 1111 ^ 1000 0000 = 0111 1111
  // Group 2: bytes 2, 5, 8: 0000 1111 ^ 0000 1111 ^ 0000 0000 = 0000 0000
  // Group 3: bytes 3, 6, 9: 1010 1010 ^ 0101 0101 ^ 0000 0001 = 1111 1110
  const Bip24Code expected = {B("0111 1111"), B("0000 0000"), B("1111 1110")};
  EXPECT_EQ(Bip24(block), expected);
}

TEST(Violations, OnePerDifferingBit) {
  EXPECT_EQ(Bip8Violations(B("1001 0110"), B("1001 0110")), 0);
  EXPECT_EQ(Bip8Violations(B("1001 0110"), B("0001 0111")), 2);
  EXPECT_EQ(Bip8Violations(B("0000 0000"), B("1111 1111")), 8);
  EXPECT_EQ(Bip2Violations(0b10, 0b10), 0);
  EXPECT_EQ(Bip2Violations(0b10, 0b11), 1);
  EXPECT_EQ(Bip2Violations(0b10, 0b01), 2);
  // Byte by byte the codes differ in bit 8, in bits 1 and 2, and in all eight bits, which gives
  // the three terms of the sum.
  EXPECT_EQ(Bip24Violations({B("0000 0000"), B("1000 0000"), B("1111 1111")},
                            {B("0000 0001"), B("0100 0000"), B("0000 0000")}),
            1 + 2 + 8);
}

TEST(Rei, V5Bit3IsOneForAnyViolation) {
  EXPECT_EQ(V5Rei(0), 0);
  // One bit has no room for a count, so one and two violations must read the same.
  EXPECT_EQ(V5Rei(1), 1);
  EXPECT_EQ(V5Rei(2), 1);
}

TEST(Rei, G1CountsZeroToEightAndReadsNineToFifteenAsZero) {
  const int sent[][2] = {{0, 0}, {1, 1}, {5, 5}, {8, 8}};
  for (const auto& s : sent) EXPECT_EQ(G1ReiCode(s[0]), s[1]);
  // Four bits can hold 15, but an eight-bit parity code differs in at most eight places, so 9 to
  // 15 cannot be genuine counts.
  const int read[][2] = {{0b0000, 0}, {0b0011, 3}, {0b1000, 8},
                         {0b1001, 0}, {0b1100, 0}, {0b1111, 0}};
  for (const auto& r : read) EXPECT_EQ(G1ReiCount(r[0]), r[1]) << "G1 bits 1-4 = " << r[0];
}

TEST(Rei, M1OfStm1CountsZeroToTwentyFourInBitsTwoToEight) {
  EXPECT_EQ(M1ForStm1(0), B("0000 0000"));
  EXPECT_EQ(M1ForStm1(7), B("0000 0111"));
  EXPECT_EQ(M1ForStm1(24), B("0001 1000"));
  // The count sits in the low seven bits, and 24 is the most a 24-bit code can yield. 1111 1111
  // without its first bit is 127, out of range, so it reads as 0.
  const struct {
    Byte m1;
    int count;
  } read[] = {
      {B("0000 0000"), 0},  {B("0000 1101"), 13}, {B("0001 1000"), 24}, {B("0001 1001"), 0},  // 25
      {B("0111 1111"), 0},                                                                    // 127
      {B("1000 0101"), 5},  // bit 1 ignored
      {B("1001 1000"), 24}, {B("1111 1111"), 0},
  };
  for (const auto& r : read) EXPECT_EQ(M1ReiCount(r.m1), r.count) << int(r.m1);
}

// A fixed set of blocks to try the properties on.
std::vector<std::vector<Byte>> SampleBlocks() {
  std::vector<std::vector<Byte>> blocks;
  // A fixed seed and wrapping unsigned arithmetic give the same blocks on every run, so a failure
  // can be repeated.
  unsigned x = 12345;
  // Sizes start at 2 because the double-error test damages hit[1] in every block.
  for (int size = 2; size <= 15; ++size) {
    std::vector<Byte> block;
    for (int i = 0; i < size; ++i) {
      x = x * 1103515245u + 12345u;
      // The low bits of such a generator repeat after short periods, so the byte is taken from
      // bits 16 to 23.
      block.push_back(static_cast<Byte>(x >> 16));
    }
    blocks.push_back(block);
  }
  return blocks;
}

Byte Flip(Byte b, int n) { return WithBit(b, n, 1 - BitOf(b, n)); }

TEST(BipProperties, TwoErrorsInOneBitPositionAreNotSeen) {
  for (auto block : SampleBlocks()) {
    const Byte b8 = Bip8(block);
    const int b2 = Bip2(block);
    const Bip24Code b24 = Bip24(block);
    for (int n = 1; n <= 8; ++n) {
      auto hit = block;
      hit[0] = Flip(hit[0], n);
      hit[1] = Flip(hit[1], n);
      EXPECT_EQ(Bip8(hit), b8);
      // BIP-2 sees bit n and bit n+2 of one byte as one position too.
      auto hit2 = block;
      hit2[0] = Flip(hit2[0], n);
      // A step of two keeps an odd position odd and an even one even. Positions 7 and 8 step back
      // to 5 and 6, because 9 and 10 would leave the byte.
      hit2[hit2.size() - 1] = Flip(hit2[hit2.size() - 1], n <= 6 ? n + 2 : n - 2);
      EXPECT_EQ(Bip2(hit2), b2);
      // BIP-24: two errors in one position of the same group (bytes k and k+3).
      if (block.size() >= 4) {
        auto hit24 = block;
        // Bytes 0 and 3 both belong to the first group; blocks of two or three bytes have no
        // second byte there and are left out.
        hit24[0] = Flip(hit24[0], n);
        hit24[3] = Flip(hit24[3], n);
        EXPECT_EQ(Bip24(hit24), b24);
      }
    }
  }
}

TEST(BipProperties, OneFlippedBitChangesExactlyOneParityBit) {
  for (auto block : SampleBlocks()) {
    for (std::size_t i = 0; i < block.size(); ++i) {
      for (int n = 1; n <= 8; ++n) {
        auto hit = block;
        hit[i] = Flip(hit[i], n);
        // A bit takes part in one parity sum of each code, so the count is 1 wherever the damage
        // falls.
        EXPECT_EQ(Bip8Violations(Bip8(hit), Bip8(block)), 1);
        EXPECT_EQ(Bip2Violations(Bip2(hit), Bip2(block)), 1);
        EXPECT_EQ(Bip24Violations(Bip24(hit), Bip24(block)), 1);
      }
    }
  }
}

TEST(BipProperties, BlockWithItsCodeHasEvenParityEverywhere) {
  for (auto block : SampleBlocks()) {
    auto with_code = block;
    // The code adds a 1 just where the number of ones was odd, so every position ends up even and
    // the new code is zero.
    with_code.push_back(Bip8(block));
    EXPECT_EQ(Bip8(with_code), 0);
  }
}

}  // namespace
}  // namespace sdhframe
