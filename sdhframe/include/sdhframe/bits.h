#pragma once
// Bits of a byte as ITU-T numbers them: bit 1 is the most significant and is sent first.
#include <cstdint>

namespace sdhframe {

using Byte = std::uint8_t;

// Bit n (1..8) of a byte: 0 or 1.
int BitOf(Byte byte, int n);
// The byte with bit n (1..8) set to value (0 or 1).
Byte WithBit(Byte byte, int n, int value);

}  // namespace sdhframe
