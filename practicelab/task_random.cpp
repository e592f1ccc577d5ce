/*
 * Hashes the student's name, the course word and the exercise and task numbers into one 64-bit
 * state, then draws numbers from it. Below, Between and Byte take their values from Next, which
 * advances that state. The same calls in the same order therefore repeat a task exactly, and an
 * extra draw shifts those after it.
 */
#include "task_random.h"

#include <cstdlib>

namespace practicelab {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, std::string_view bytes) {
  for (const char c : bytes) {
    // Without the cast, a signed char above 127 would sign-extend and alter the hash's upper bits
    // too.
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
}

// Each part of the seed ends with a byte no name holds, so "ab"+"c" differs from "a"+"bc".
void MixPart(std::uint64_t& hash, std::string_view bytes) {
  Mix(hash, bytes);
  Mix(hash, std::string_view("\0", 1));
}

}  // namespace

std::string TrimmedName(std::string_view name) {
  constexpr std::string_view kBlanks = " \t\xFF";
  const auto first = name.find_first_not_of(kBlanks);
  // An all-blank name stops here, since substr would throw on npos.
  if (first == std::string_view::npos) return "";
  return std::string(name.substr(first, name.find_last_not_of(kBlanks) - first + 1));
}

std::string StudentName(std::string_view line) {
  return TrimmedName(line.substr(0, kMaxNameLength));
}

std::string CourseWordFromEnvironment() {
  const char* word = std::getenv("PRACTICELAB_SEED");
  return word ? word : "";
}

TaskRandom::TaskRandom(std::string_view cp866_name, int exercise, int task,
                       std::string_view course_word) {
  std::uint64_t hash = kFnvOffset;
  MixPart(hash, "practicelab");
  MixPart(hash, TrimmedName(cp866_name));
  MixPart(hash, course_word);
  MixPart(hash, std::to_string(exercise));
  MixPart(hash, std::to_string(task));
  state_ = hash;
}

std::uint64_t TaskRandom::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int TaskRandom::Below(int n) {
  // Returns without drawing, so the stream stays put; this also keeps zero out of the modulo
  // below.
  if (n <= 1) return 0;
  const auto range = static_cast<std::uint64_t>(n);
  // Values at or above the last whole multiple of n are drawn again.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t x = Next();
  while (x >= limit) x = Next();
  return static_cast<int>(x % range);
}

// Between(3, 7) adds Below(5), 0 to 4, to 3.
int TaskRandom::Between(int low, int high) { return low + Below(high - low + 1); }

std::uint8_t TaskRandom::Byte() { return static_cast<std::uint8_t>(Next() >> 56); }

}  // namespace practicelab
