#pragma once
// The numbers of one task, drawn for one student: seeded by the student's name (trimmed,
// case kept), the exercise and task numbers and the course word the teacher may set
// (PRACTICELAB_SEED). Written out in full (FNV-1a for the seed, SplitMix64 for the stream),
// so the window, the headless driver, the browser and practicekey draw the same numbers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace practicelab {

// The name as the seed takes it: blanks, tabs and no-break spaces (CP866 255) trimmed at
// both ends; case and inner blanks kept.
std::string TrimmedName(std::string_view cp866_name);

// The longest line the title page's line editor takes.
inline constexpr std::size_t kMaxNameLength = 126;
// The name as the lab takes it from a typed line: cut to kMaxNameLength, then trimmed.
std::string StudentName(std::string_view cp866_line);

// The course word from PRACTICELAB_SEED (as given, UTF-8), empty when unset.
std::string CourseWordFromEnvironment();

class TaskRandom {
 public:
  // cp866_name is trimmed here; course_word is compared byte for byte.
  TaskRandom(std::string_view cp866_name, int exercise, int task, std::string_view course_word);

  std::uint64_t Next();
  // Uniform in 0..n-1 (n >= 1), without bias.
  int Below(int n);
  // Uniform in low..high, both included.
  int Between(int low, int high);
  // A uniform byte 0..255.
  std::uint8_t Byte();

 private:
  std::uint64_t state_;
};

}  // namespace practicelab
