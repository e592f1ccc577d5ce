/*
 * Computes the parity codes and turns their violations into REI values and back. XOR over the
 * bytes gives even parity for each bit position, and the other codes build on that. Violations are
 * the ones in the XOR of computed and received code; senders clamp the count to its field, and
 * receivers read a count beyond the range as 0.
 */
#include "sdhframe/bip.h"

#include <algorithm>
#include <bit>

namespace sdhframe {

Byte Bip8(std::span<const Byte> block) {
  Byte code = 0;
  for (const Byte b : block) code = static_cast<Byte>(code ^ b);
  return code;
}

int Bip2(std::span<const Byte> block) {
  // Folding first keeps the parity of each bit group. A fold of 0x83 has two ones under 0xAA and
  // one under 0x55, giving 01.
  const Byte folded = Bip8(block);
  // Bits 1, 3, 5, 7 are the mask 0xAA; bits 2, 4, 6, 8 the mask 0x55.
  const int odd = std::popcount(static_cast<unsigned>(folded & 0xAA)) & 1;
  const int even = std::popcount(static_cast<unsigned>(folded & 0x55)) & 1;
  return odd << 1 | even;
}

Bip24Code Bip24(std::span<const Byte> block) {
  Bip24Code code{};
  for (std::size_t i = 0; i < block.size(); ++i)
    code[i % 3] = static_cast<Byte>(code[i % 3] ^ block[i]);
  return code;
}

int Bip8Violations(Byte computed, Byte received) {
  return std::popcount(static_cast<unsigned>(computed ^ received));
}

int Bip2Violations(int computed, int received) {
  return std::popcount(static_cast<unsigned>((computed ^ received) & 3));
}

int Bip24Violations(const Bip24Code& computed, const Bip24Code& received) {
  int count = 0;
  for (std::size_t k = 0; k < 3; ++k) count += Bip8Violations(computed[k], received[k]);
  return count;
}

int V5Rei(int bip2_violations) { return bip2_violations > 0 ? 1 : 0; }

int G1ReiCode(int bip8_violations) { return std::clamp(bip8_violations, 0, 8); }

int G1ReiCount(int g1_bits_1_to_4) {
  const int code = g1_bits_1_to_4 & 0x0F;
  return code <= 8 ? code : 0;
}

Byte M1ForStm1(int bip24_violations) {
  return static_cast<Byte>(std::clamp(bip24_violations, 0, 24));
}

int M1ReiCount(Byte m1) {
  const int code = m1 & 0x7F;
  return code <= 24 ? code : 0;
}

}  // namespace sdhframe
