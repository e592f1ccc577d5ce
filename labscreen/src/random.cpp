// Randomize and Random: one generator whose numbers from a seed are the same everywhere.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "labscreen/crt.h"
#include "runtime.h"

namespace labscreen {

using detail::TheRuntime;

namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator(1);
  return generator;
}

}  // namespace

void detail::ResetRandom() { Generator().seed(1); }

namespace {

// LABSCREEN_SEED: a decimal number that fixes the shuffle on every display (for tests).
bool SeedFromEnvironment(std::uint64_t& seed) {
  const char* text = std::getenv("LABSCREEN_SEED");
  if (text == nullptr || *text == '\0') return false;
  // Digits only: an unsigned from_chars takes no sign, no blanks, nothing past the range.
  const char* end = text + std::strlen(text);
  std::uint64_t value = 0;
  const auto [stop, ec] = std::from_chars(text, end, value);
  if (ec == std::errc() && stop == end) {
    seed = value;
    return true;
  }
  std::fprintf(stderr, "labscreen: LABSCREEN_SEED is not a number from 0 to %llu; ignored\n",
               static_cast<unsigned long long>(UINT64_MAX));
  return false;
}

}  // namespace

void Randomize() {
  auto& rt = TheRuntime();
  std::uint64_t seed = 0;
  if (!SeedFromEnvironment(seed)) {
    seed = rt.driver ? rt.driver->Seed()
                     : static_cast<std::uint64_t>(
                           std::chrono::system_clock::now().time_since_epoch().count());
  }
  Generator().seed(seed);
}

namespace {

// The high and low 64 bits of a * b.
void Multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low) {
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
  low = (middle << 32) | (p00 & 0xFFFFFFFFu);
}

}  // namespace

// Lemire's multiply-and-reject, spelled out: the same numbers from a seed with every standard
// library (and the ones GCC's uniform_int_distribution gives), so a fixed shuffle is the same
// in the browser.
int Random(int n) {
  if (n <= 1) return 0;
  const auto range = static_cast<std::uint64_t>(n);
  std::uint64_t high = 0, low = 0;
  Multiply(Generator()(), range, high, low);
  if (low < range) {
    const std::uint64_t threshold = (0 - range) % range;
    while (low < threshold) Multiply(Generator()(), range, high, low);
  }
  return static_cast<int>(high);
}

}  // namespace labscreen
