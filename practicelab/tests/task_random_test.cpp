#include "task_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace practicelab {
namespace {

// First draws, from a separate implementation of the same generator (FNV-1a 64 over
// "practicelab", name, course word, exercise, task, each ended by a zero byte; SplitMix64).
TEST(TaskRandom, DrawsTheNumbersOfTheWrittenOutGenerator) {
  const struct {
    std::string name;
    int exercise, task;
    std::string word;
    std::uint64_t first;
    int bytes[4];
    int sevens[4];
  } cases[] = {
      {"Ivanov", 1, 1, "", 0xc2673662c613b800ull, {238, 12, 224, 103}, {3, 3, 2, 4}},
      {"\x88\xa2\xa0\xad\xae\xa2",
       1,
       1,
       "",
       0x9368a895be5853f4ull,
       {173, 193, 156, 235},
       {1, 2, 5, 3}},  // Иванов in CP866
      {"Ivanov", 1, 2, "", 0x1694cdc77a33ac8dull, {142, 64, 176, 255}, {0, 1, 4, 2}},
      {"Ivanov", 1, 1, "group-21", 0xfce0b527bdf6636aull, {94, 239, 159, 87}, {4, 5, 0, 2}},
  };
  for (const auto& c : cases) {
    TaskRandom r(c.name, c.exercise, c.task, c.word);
    EXPECT_EQ(r.Next(), c.first) << c.name;
    for (const int b : c.bytes) EXPECT_EQ(r.Below(256), b) << c.name;
    for (const int s : c.sevens) EXPECT_EQ(r.Below(7), s) << c.name;
  }
}

std::vector<int> Draws(std::string_view name, int exercise, int task, std::string_view word) {
  TaskRandom r(name, exercise, task, word);
  std::vector<int> out;
  for (int i = 0; i < 8; ++i) out.push_back(r.Below(1000));
  return out;
}

TEST(TaskRandom, TheNameIsTrimmedButItsCaseAndInnerBlanksCount) {
  EXPECT_EQ(Draws("  Ivanov \t\xFF", 1, 1, ""), Draws("Ivanov", 1, 1, ""));
  EXPECT_NE(Draws("ivanov", 1, 1, ""), Draws("Ivanov", 1, 1, ""));
  EXPECT_NE(Draws("Ivan ov", 1, 1, ""), Draws("Ivanov", 1, 1, ""));
  EXPECT_EQ(TrimmedName(" \xFF "), "");
  EXPECT_EQ(TrimmedName(" A  B "), "A  B");
}

TEST(TaskRandom, ExerciseTaskAndCourseWordEachChangeTheNumbers) {
  const auto base = Draws("Petrov", 2, 1, "");
  EXPECT_NE(Draws("Petrov", 3, 1, ""), base);
  EXPECT_NE(Draws("Petrov", 2, 2, ""), base);
  EXPECT_NE(Draws("Petrov", 2, 1, "x"), base);
  // The parts are kept apart: a name ending like the course word begins is no collision.
  EXPECT_NE(Draws("ab", 1, 1, "c"), Draws("a", 1, 1, "bc"));
  EXPECT_NE(Draws("A", 1, 12, ""), Draws("A", 11, 2, ""));
}

TEST(TaskRandom, RangesHoldTheirBounds) {
  TaskRandom r("Сидоров", 4, 3, "");
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Between(4, 8);
    EXPECT_GE(v, 4);
    EXPECT_LE(v, 8);
  }
  EXPECT_EQ(r.Below(1), 0);
  EXPECT_EQ(r.Below(0), 0);
  EXPECT_EQ(r.Between(5, 5), 5);
}

}  // namespace
}  // namespace practicelab
