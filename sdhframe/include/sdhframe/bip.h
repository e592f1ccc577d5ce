#pragma once
// Bit-interleaved parity (BIP-N) and the remote error indication (REI) each layer sends back,
// as ITU-T G.707 defines them. BIP-N is even parity per bit position: bit n of the code makes
// the number of ones in bit n of all covered bytes (the code included) even.
//
// What each code covers, always in the previous frame (multiframe), and travels in the next:
//   B1          the whole STM-1 frame, after scrambling (regenerator section; nothing goes back)
//   B2          the STM-1 frame without the RSOH, rows 1-3 of columns 1-9 (BIP-24 for STM-1;
//               the multiplex section's REI goes back in M1)
//   B3          the whole VC-4 (higher-order path; its REI goes back in G1 bits 1-4)
//   V5 bits 1-2 all 140 bytes of the VC-12 multiframe, V5 included, V1-V4 excluded (BIP-2;
//               the lower-order path's REI goes back in V5 bit 3)
#include <array>
#include <cstdint>
#include <span>

#include "sdhframe/bits.h"

namespace sdhframe {

// BIP-8 of a block: bit n is even parity over bit n of every byte.
Byte Bip8(std::span<const Byte> block);

// BIP-2 as V5 bits 1-2, returned as a two-bit value (V5 bit 1 is its high bit): bit 1 is even
// parity over bits 1, 3, 5, 7 of every byte, bit 2 over bits 2, 4, 6, 8.
int Bip2(std::span<const Byte> block);

// BIP-24 of STM-1, three interleaved BIP-8: byte k (0, 1, 2) over bytes k, k+3, k+6, ...
using Bip24Code = std::array<Byte, 3>;
Bip24Code Bip24(std::span<const Byte> block);

// Parity violations: the bit positions where the code computed at the receiver differs from
// the code received (one per differing bit).
int Bip8Violations(Byte computed, Byte received);
int Bip2Violations(int computed, int received);                             // two-bit values, 0..2
int Bip24Violations(const Bip24Code& computed, const Bip24Code& received);  // 0..24

// Lower-order path REI, V5 bit 3: 1 when BIP-2 found one or more violations.
int V5Rei(int bip2_violations);

// Higher-order path REI, G1 bits 1-4 as a value 0..15: the count 0..8 of BIP-8 violations.
int G1ReiCode(int bip8_violations);
// The count a receiver reads from G1 bits 1-4: 0..8 as sent, 9..15 mean 0.
int G1ReiCount(int g1_bits_1_to_4);

// Multiplex section REI of STM-1, the M1 byte: the count 0..24 of BIP-24 violations in bits
// 2-8; bit 1 is sent as 0.
Byte M1ForStm1(int bip24_violations);
// The count a receiver reads from M1 of STM-1: bit 1 is ignored, bits 2-8 give 0..24, and
// 25..127 mean 0.
int M1ReiCount(Byte m1);

}  // namespace sdhframe
