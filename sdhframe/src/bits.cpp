/*
 * Bit n sits 8 - n places above the lowest, so n must be 1..8.
 */
#include "sdhframe/bits.h"

namespace sdhframe {

int BitOf(Byte byte, int n) { return (byte >> (8 - n)) & 1; }

Byte WithBit(Byte byte, int n, int value) {
  const Byte mask = static_cast<Byte>(1u << (8 - n));
  return static_cast<Byte>(value ? (byte | mask) : (byte & ~mask));
}

}  // namespace sdhframe
