// The pointer exercises' right answers, worked out again from the `task` data alone by a
// calculation of this test's own: it walks the frame and the multiframe byte by byte and
// reads pointer words as strings of digits, never calling the frame model.
#include "exercises/pointer_exercises.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace practicelab {
namespace {

std::map<std::string, std::string> DataOf(const Task& task) {
  std::map<std::string, std::string> data;
  for (const std::string& field : task.data) {
    const auto eq = field.find('=');
    data[field.substr(0, eq)] = field.substr(eq + 1);
  }
  return data;
}

int Int(const std::string& s) { return std::stoi(s); }

// The AU-4 offsets in the order they are sent: from row 4, column 10 along the rows of this
// frame, three columns each, then rows 1-3 of the next frame.
struct FramePlace {
  int row, column;
  bool next;
};
std::vector<FramePlace> WalkAu4Offsets() {
  std::vector<FramePlace> offsets;
  for (int frame = 0; frame < 2; ++frame)
    for (int row = frame == 0 ? 4 : 1; row <= (frame == 0 ? 9 : 3); ++row)
      for (int column = 10; column <= 270; column += 3)
        offsets.push_back({row, column, frame == 1});
  return offsets;
}

// The TU-12 multiframe after V2: 35 bytes, V3, 35 bytes, V4, 35 bytes, V1 (next multiframe),
// 35 bytes. For each offset: the V byte last passed and the count of bytes since it.
struct AfterV {
  int v, byte;
};
std::vector<AfterV> WalkTu12Offsets() {
  std::vector<AfterV> offsets;
  for (const int v : {2, 3, 4, 1})
    for (int byte = 1; byte <= 35; ++byte) offsets.push_back({v, byte});
  return offsets;
}

std::string Binary10(int value) {
  std::string bits;
  for (int weight = 512; weight >= 1; weight /= 2) bits += (value & weight) ? '1' : '0';
  return bits;
}

int FromBinary(const std::string& bits) {
  int value = 0;
  for (const char c : bits) value = 2 * value + (c - '0');
  return value;
}

char Flip(char c) { return c == '0' ? '1' : '0'; }

struct Expected {
  std::vector<std::vector<std::string>> answers;  // per question, per field
};

Expected WorkOut(int exercise, const Task& task) {
  auto d = DataOf(task);
  Expected e;
  switch (exercise) {
    case 5: {
      const auto offsets = WalkAu4Offsets();
      if (d["ask"] == "J1") {
        const FramePlace f = offsets.at(static_cast<size_t>(Int(d["P"])));
        e.answers = {{std::to_string(f.row), std::to_string(f.column), f.next ? "2" : "1"}};
      } else {
        for (size_t p = 0; p < offsets.size(); ++p)
          if (offsets[p].row == Int(d["row"]) && offsets[p].column == Int(d["column"]) &&
              offsets[p].next == (d["frame"] == "next"))
            e.answers = {{std::to_string(p)}};
      }
      break;
    }
    case 6: {
      const AfterV a = WalkTu12Offsets().at(static_cast<size_t>(Int(d["P"])));
      e.answers = {{std::to_string(a.v), std::to_string(a.byte)}};
      break;
    }
    case 7: {
      const int count = d["unit"] == "AU-4" ? 783 : 140;
      const int p = Int(d["P"]);
      std::string word =
          "0110"
          "10" +
          Binary10(p);
      int after = p;
      if (d["event"] == "positive") {
        for (int n = 7; n <= 15; n += 2) word[n - 1] = Flip(word[n - 1]);
        after = (p + 1) % count;
      } else if (d["event"] == "negative") {
        for (int n = 8; n <= 16; n += 2) word[n - 1] = Flip(word[n - 1]);
        after = (p + count - 1) % count;
      } else {
        word =
            "1001"
            "10" +
            Binary10(Int(d["new"]));
        after = Int(d["new"]);
      }
      e.answers = {{word}, {std::to_string(after)}};
      break;
    }
    case 8: {
      const int count = d["unit"] == "AU-4" ? 783 : 140;
      const int p = Int(d["P"]);
      std::string word = d["word"];
      word.erase(8, 1);  // the blank between the bytes
      const std::string current = Binary10(p);
      auto agree = [&](const std::string& pattern) {
        int n = 0;
        for (int k = 0; k < 4; ++k) n += word[k] == pattern[k];
        return n;
      };
      int i_inverted = 0, d_inverted = 0;
      for (int k = 0; k < 10; ++k)
        if (word[6 + k] != current[k]) (k % 2 == 0 ? i_inverted : d_inverted)++;
      const int value = FromBinary(word.substr(6));
      int action = 1, held = p;
      if (agree("1001") >= 3 && value < count) {
        action = 4;
        held = value;
      } else if (agree("0110") >= 3 && i_inverted >= 3 && d_inverted < 3) {
        action = 2;
        held = (p + 1) % count;
      } else if (agree("0110") >= 3 && d_inverted >= 3 && i_inverted < 3) {
        action = 3;
        held = (p + count - 1) % count;
      }
      e.answers = {{std::to_string(action)}, {std::to_string(held)}};
      break;
    }
  }
  return e;
}

const char* const kNames[] = {
    "Ivanov",
    "\x88\xa2\xa0\xad\xae\xa2 \x8f\xa5\xe2\xe0",  // Иванов Петр in CP866
    "A",
    "\x9f",  // Я
    "  Smirnova-Kuznetsova Anna Vladimirovna of group 12, on the second try  ",
    "\xef\xf0\xf1 \xfc\xfd\xfe",  // any CP866 bytes
};

struct PointerExercise {
  int number;
  Task (*make)(TaskRandom&, int);
};
const PointerExercise kExercises[] = {
    {5, MakeJ1Task}, {6, MakeV5Task}, {7, MakeJustificationTask}, {8, MakeReceivedPointerTask}};

TEST(PointerExercises, RightAnswersAgreeWithAnIndependentCalculationFromTheTaskData) {
  for (const char* name : kNames)
    for (const PointerExercise& ex : kExercises)
      for (const std::string course : {"", "kurs2027"})
        for (int t = 1; t <= 6; ++t) {
          TaskRandom random(name, ex.number, t, course);
          const Task task = ex.make(random, t);
          const Expected e = WorkOut(ex.number, task);
          std::ostringstream where;
          where << "exercise " << ex.number << " task " << t << " name '" << name << "'";
          ASSERT_EQ(task.questions.size(), e.answers.size()) << where.str();
          for (size_t q = 0; q < task.questions.size(); ++q) {
            ASSERT_EQ(task.questions[q].fields.size(), e.answers[q].size()) << where.str();
            for (size_t f = 0; f < e.answers[q].size(); ++f)
              EXPECT_EQ(task.questions[q].fields[f].right, e.answers[q][f])
                  << where.str() << " question " << q << " field " << f;
          }
        }
}

// Tasks with the same name, exercise and task number are the same; the data never hold an
// answer; the runs cover what the exercises promise.
TEST(PointerExercises, RunsCoverWhatTheyPromise) {
  int v1_tasks = 0, wraps = 0, next_frame_tasks = 0;
  std::map<std::string, int> readings;
  for (int student = 0; student < 300; ++student) {
    const std::string name = "student " + std::to_string(student);
    for (const PointerExercise& ex : kExercises)
      for (int t = 1; t <= 3; ++t) {
        TaskRandom a(name, ex.number, t, ""), b(name, ex.number, t, "");
        const Task task = ex.make(a, t), again = ex.make(b, t);
        EXPECT_EQ(task.data, again.data);
        auto d = DataOf(task);
        const Expected e = WorkOut(ex.number, task);
        if (ex.number == 5 && t == 2) {
          EXPECT_EQ(e.answers[0][2], "2");
          ++next_frame_tasks;
        }
        if (ex.number == 6 && e.answers[0][0] == "1") ++v1_tasks;
        if (ex.number == 7 && (d["event"] == "positive" || d["event"] == "negative")) {
          const int p = Int(d["P"]), after = Int(e.answers[1][0]);
          if (std::abs(after - p) != 1) ++wraps;
        }
        if (ex.number == 7 && d["event"] == "newdata") {
          EXPECT_NE(d["new"], d["P"]);
        }
        if (ex.number == 8) {
          std::string word = d["word"];
          word.erase(8, 1);
          EXPECT_NE(word, "1111111111111111");
          EXPECT_EQ(word.substr(4, 2), "10");  // no errors in SS
          if (d["unit"] == "AU-4") {
            EXPECT_NE(word.substr(6), "1111111111");
          }
          readings[e.answers[0][0]]++;
        }
        for (const std::string& field : task.data) EXPECT_EQ(field.find("answer"), field.npos);
      }
  }
  EXPECT_EQ(next_frame_tasks, 300);
  EXPECT_GT(v1_tasks, 50);
  EXPECT_GT(wraps, 20);
  for (const char* action : {"1", "2", "3", "4"}) EXPECT_GT(readings[action], 30) << action;
}

// Task 1 of every run of exercise 8 is an operation with one bit in error that the votes
// correct: the receiver does what the sender meant.
TEST(PointerExercises, FirstReceivedWordHasOneErrorTheMajorityCorrects) {
  for (int student = 0; student < 300; ++student) {
    TaskRandom random("student " + std::to_string(student), 8, 1, "");
    const Task task = MakeReceivedPointerTask(random, 1);
    auto d = DataOf(task);
    const Expected e = WorkOut(8, task);
    EXPECT_NE(e.answers[0][0], "1") << d["word"];
  }
}

}  // namespace
}  // namespace practicelab
