// The pointer exercises' right answers, worked out again from the `task` data alone by a
// calculation of this test's own: it walks the frame and the multiframe byte by byte and
// reads pointer words as strings of digits, never calling the frame model.
#include "exercises/pointer_exercises.h"

#include <gtest/gtest.h>
#include <labscreen/testing.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pointer_on_paper.h"
#include "shell.h"

namespace practicelab {
namespace {

using on_paper::Int;

struct Expected {
  std::vector<std::vector<std::string>> answers;  // per question, per field
};

std::map<std::string, std::string> DataOfTask(const Task& task) {
  std::map<std::string, std::string> data;
  for (const std::string& field : task.data) {
    const auto eq = field.find('=');
    data[field.substr(0, eq)] = field.substr(eq + 1);
  }
  return data;
}

Expected WorkOut(int exercise, const Task& task) {
  return {on_paper::PointerAnswersOnPaper(exercise, DataOfTask(task))};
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
        auto d = DataOfTask(task);
        const Expected e = WorkOut(ex.number, task);
        if (ex.number == 5 && t == 2) {
          EXPECT_EQ(e.answers[0][2], "2");
          ++next_frame_tasks;
        }
        if (ex.number == 6 && e.answers[0][1] == "1") ++v1_tasks;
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
          readings[e.answers[0][1]]++;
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
    auto d = DataOfTask(task);
    const Expected e = WorkOut(8, task);
    EXPECT_NE(e.answers[0][1], "1") << d["word"];
  }
}

// ---- Through the lab: an answer one off is refused, the right one then accepted.

namespace lt = labscreen::testing;

std::map<std::string, std::string> DataOfTraceLine(const std::string& line) {
  // task <ms> <exercise> <task> name=value...
  std::map<std::string, std::string> data;
  std::istringstream in(line);
  std::string part;
  for (int i = 0; std::getline(in, part, '\t'); ++i) {
    if (i < 4) continue;
    const auto eq = part.find('=');
    data[part.substr(0, eq)] = part.substr(eq + 1);
  }
  return data;
}

// One off: a number one less (one more for 0 and 1, so a choice stays in its range), or the
// last of sixteen bits turned over.
std::string OneOff(const std::string& right) {
  if (right.size() == 16) return right.substr(0, 15) + (right[15] == '0' ? "1" : "0");
  const int n = Int(right);
  return std::to_string(n >= 2 ? n - 1 : n + 1);
}

// Plays a run of the exercise: every question first with its last field one off, then right.
// Returns the verdicts of the answer lines.
std::vector<std::string> PlayOneOff(const std::string& utf8_name, int exercise, bool& finished) {
  std::string name_keys;
  for (const char c : utf8_name) name_keys += c == '{' ? std::string("{{") : std::string(1, c);
  lt::StartHeadless(name_keys + "{Enter}" + std::to_string(exercise));
  std::size_t seen_tasks = 0, next = 0;
  std::vector<std::vector<std::string>> right;
  bool retry = false;
  finished = false;
  lt::SetKeyProvider([&]() -> std::string {
    std::string task_line, page;
    std::size_t tasks = 0;
    for (const std::string& line : lt::CapturedTrace()) {
      if (line.rfind("task\t", 0) == 0) {
        task_line = line;
        ++tasks;
      }
      if (line.rfind("page\t", 0) == 0) page = line.substr(line.rfind('\t') + 1);
    }
    if (page == "ShowExerciseResults") {
      finished = true;
      return "{Enter}{Esc}";
    }
    if (tasks == 0) return "";
    if (tasks != seen_tasks) {
      seen_tasks = tasks;
      right = on_paper::PointerAnswersOnPaper(exercise, DataOfTraceLine(task_line));
      next = 0;
      retry = false;
    }
    if (next >= right.size()) return "";
    std::vector<std::string> fields = right[next];
    if (!retry) {
      retry = true;
      fields.back() = OneOff(fields.back());
      std::string keys;
      for (std::size_t i = 0; i < fields.size(); ++i) keys += (i ? "{Tab}" : "") + fields[i];
      return keys + "{Enter}";
    }
    retry = false;
    ++next;
    return "{Bksp}{Bksp}{Bksp}" + fields.back() + "{Enter}{Enter}";
  });
  ShowTitlePage();
  RunMenuLoop();
  lt::SetKeyProvider(nullptr);
  std::vector<std::string> verdicts;
  for (const std::string& line : lt::CapturedTrace())
    if (line.rfind("answer\t", 0) == 0) verdicts.push_back(line.substr(line.rfind('\t') + 1));
  return verdicts;
}

TEST(PointerExercises, AnAnswerOneOffIsRefusedAndTheRightOneThenAccepted) {
  for (const char* name : {"Ivanov", "Иванов Пётр Сергеевич", "Я", "╔═╗ №5 ░▒▓ ё {braces}"}) {
    for (const PointerExercise& ex : kExercises) {
      SCOPED_TRACE(std::string(name) + ", exercise " + std::to_string(ex.number));
      bool finished = false;
      const std::vector<std::string> verdicts = PlayOneOff(name, ex.number, finished);
      EXPECT_TRUE(finished);
      ASSERT_FALSE(verdicts.empty());
      ASSERT_EQ(verdicts.size() % 2, 0u);
      for (std::size_t i = 0; i < verdicts.size(); i += 2) {
        EXPECT_EQ(verdicts[i], "wrong") << i;
        EXPECT_EQ(verdicts[i + 1], "right") << i + 1;
      }
    }
  }
}

}  // namespace
}  // namespace practicelab
