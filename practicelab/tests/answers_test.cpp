// Every task's right answer, worked out here from the `task` trace line alone, is accepted;
// the same answer with one bit (or digit) changed is refused. The parity arithmetic below
// counts ones in columns of binary digits, as a student does on paper, and is checked on a
// table of cases worked by hand before it checks the lab.
#include <gtest/gtest.h>
#include <labscreen/cp866.h>
#include <labscreen/testing.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "exercise.h"
#include "pointer_on_paper.h"
#include "shell.h"

namespace practicelab {
namespace {

namespace lt = labscreen::testing;

// ---- Parity on paper: bytes are strings of eight '0'/'1', bit 1 first.

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The code whose bit n makes the ones in column n of the given bytes even.
std::string EvenParityColumns(const std::vector<std::string>& bytes) {
  std::string code;
  for (int column = 0; column < 8; ++column) {
    int ones = 0;
    for (const std::string& b : bytes) ones += b[column] == '1';
    code += ones % 2 ? '1' : '0';
  }
  return code;
}

// V5 bits 1-2: ones in bits 1, 3, 5, 7 of all bytes, then in bits 2, 4, 6, 8.
std::string Bip2OnPaper(const std::vector<std::string>& bytes) {
  int odd = 0, even = 0;
  for (const std::string& b : bytes)
    for (int column = 0; column < 8; ++column) (column % 2 == 0 ? odd : even) += b[column] == '1';
  return std::string(1, odd % 2 ? '1' : '0') + (even % 2 ? '1' : '0');
}

std::vector<std::string> EveryThird(const std::vector<std::string>& bytes, std::size_t from) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < bytes.size(); i += 3) out.push_back(bytes[i]);
  return out;
}

int Differing(const std::string& a, const std::string& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

// "2.5 4.5": byte 2 bit 5 and byte 4 bit 5 turned over.
std::vector<std::string> Received(std::vector<std::string> bytes, const std::string& errors) {
  for (const std::string& e : Words(errors)) {
    const int byte = std::stoi(e.substr(0, e.find('.'))) - 1;
    const int bit = std::stoi(e.substr(e.find('.') + 1));
    char& c = bytes[static_cast<std::size_t>(byte)][static_cast<std::size_t>(bit - 1)];
    c = c == '1' ? '0' : '1';
  }
  return bytes;
}

TEST(ParityOnPaper, AgreesWithCasesWorkedByHand) {
  EXPECT_EQ(EvenParityColumns({"00111100", "10100101", "00001111"}), "10010110");
  EXPECT_EQ(EvenParityColumns({"11111111", "11111111"}), "00000000");
  EXPECT_EQ(Bip2OnPaper({"10110001"}), "00");
  EXPECT_EQ(Bip2OnPaper({"11000000", "00000001"}), "10");
  EXPECT_EQ(Bip2OnPaper({"11111110"}), "01");
  EXPECT_EQ(EveryThird({"a", "b", "c", "d", "e", "f", "g"}, 1),
            (std::vector<std::string>{"b", "e"}));
  EXPECT_EQ(Received({"00000000", "11111111"}, "1.1 2.8"),
            (std::vector<std::string>{"10000000", "11111110"}));
  EXPECT_EQ(Differing("10010110", "00010111"), 2);
}

// ---- The answers each exercise expects, from its task line.

using Fields = std::map<std::string, std::string>;

Fields ParseTask(const std::string& line, int& exercise, int& task) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(line);
  while (std::getline(in, part, '\t')) parts.push_back(part);
  // task <ms> <exercise> <task> name=value...
  exercise = std::stoi(parts.at(2));
  task = std::stoi(parts.at(3));
  Fields f;
  for (std::size_t i = 4; i < parts.size(); ++i) {
    const auto eq = parts[i].find('=');
    f[parts[i].substr(0, eq)] = parts[i].substr(eq + 1);
  }
  return f;
}

// Exercise 9, worked by hand from G.783's consequent actions: for each fault, station by
// station from LOVC(1), what it sends on (0 none, 1 MS-AIS, 2 AU-AIS, 3 TU-AIS) and back
// (0 none, 1 MS-RDI, 2 HP-RDI, 3 LP-RDI, 4 MS-REI, 5 HP-REI, 6 LP-REI).
std::vector<std::vector<std::string>> AlarmMapAnswers(const Fields& f) {
  static const std::map<std::string, std::string> kMaps = {
      {"LOS REG", "00 00 00 10 21 32 03"},
      {"LOS LT(2)", "00 00 00 00 21 32 03"},
      {"LOF REG", "00 00 00 10 21 32 03"},
      {"LOF LT(2)", "00 00 00 00 21 32 03"},
      {"AU-LOP HOVC(2)", "00 00 00 00 00 32 03"},
      {"TU-LOP LOVC(2)", "00 00 00 00 00 00 03"},
      {"errors LOVC(1)-HOVC(1)", "00 00 00 00 00 00 06"},
      {"errors HOVC(1)-LT(1)", "00 00 00 00 00 05 06"},
      {"errors LT(1)-REG", "00 00 00 00 04 05 06"},
      {"errors REG-LT(2)", "00 00 00 00 04 05 06"},
      {"errors LT(2)-HOVC(2)", "00 00 00 00 00 05 06"},
      {"errors HOVC(2)-LOVC(2)", "00 00 00 00 00 00 06"},
  };
  const std::string fault = f.at("fault");
  const std::string& map =
      kMaps.at(fault + " " + (fault == "errors" ? f.at("hop") : f.at("place")));
  std::vector<std::string> fields;
  for (const char c : map)
    if (c != ' ') fields.push_back(std::string(1, c));
  return {fields};
}

// One entry per question: the keys of each field's right answer. An empty list is a free
// part (Enter alone).
std::vector<std::vector<std::string>> RightAnswers(int exercise, const Fields& f) {
  if (exercise == 9) return AlarmMapAnswers(f);
  // The BIP exercises give a block; the pointer exercises do not.
  const auto block = f.count("block") ? Words(f.at("block")) : std::vector<std::string>{};
  switch (exercise) {
    case 1: {
      const std::string sent = EvenParityColumns(block);
      const std::string got = EvenParityColumns(Received(block, f.at("errors")));
      return {{sent}, {got}, {std::to_string(Differing(sent, got))}};
    }
    case 2: {
      const std::string sent = Bip2OnPaper(block);
      const std::string got = Bip2OnPaper(Received(block, f.at("errors")));
      return {{sent}, {Differing(sent, got) > 0 ? "1" : "0"}};
    }
    case 3: {
      const auto received = Received(block, f.at("errors"));
      std::vector<std::string> b2;
      int violations = 0;
      for (std::size_t k = 0; k < 3; ++k) {
        b2.push_back(EvenParityColumns(EveryThird(block, k)));
        violations += Differing(b2.back(), EvenParityColumns(EveryThird(received, k)));
      }
      return {b2, {std::to_string(violations)}};
    }
    case 4: {
      const std::string sent = EvenParityColumns(block);
      const std::string got = EvenParityColumns(Received(block, f.at("errors")));
      return {{}, {std::to_string(Differing(sent, got))}};
    }
    case 5:
    case 6:
    case 7:
    case 8:
      return on_paper::PointerAnswersOnPaper(exercise, f);
    default:
      ADD_FAILURE() << "no worked answers for exercise " << exercise;
      return {};
  }
}

// The answer with its first character changed: a bit turned over, a digit moved on.
std::string Changed(const std::string& right) {
  std::string s = right;
  if (s[0] == '0' || s[0] == '1')
    s[0] = s[0] == '0' ? '1' : '0';
  else
    s[0] = static_cast<char>(s[0] == '9' ? '8' : s[0] + 1);
  return s;
}

// Keys no answer takes: they must change nothing.
constexpr const char* kJunk = "aж.,-{Space}{F1}{Home}{End}{Del}{PgDn}{Ins}";

std::string Keys(const std::vector<std::string>& fields) {
  std::string keys = std::string(kJunk) + "{Bksp}{Bksp}{Bksp}";
  for (std::size_t i = 0; i < fields.size(); ++i) keys += (i ? "{Tab}" : "") + fields[i];
  return keys + "{Enter}";
}

struct Played {
  std::vector<std::string> answers;  // answer lines: exercise, task, question, try, typed, verdict
  int tasks = 0;
  bool reached_results = false;
};

// Plays one run of an exercise for the name; wrong_first: each question first with a
// changed answer.
Played Play(const std::string& utf8_name, int exercise, bool wrong_first) {
  std::string name_keys;
  for (const char c : utf8_name) name_keys += c == '{' ? std::string("{{") : std::string(1, c);
  lt::StartHeadless(name_keys + "{Enter}" + std::to_string(exercise));
  std::size_t seen_tasks = 0;
  std::vector<std::vector<std::string>> right;
  std::size_t next = 0;
  bool retry = false;
  Played played;
  lt::SetKeyProvider([&]() -> std::string {
    std::vector<std::string> tasks;
    std::string page;
    for (const std::string& line : lt::CapturedTrace()) {
      if (line.rfind("task\t", 0) == 0) tasks.push_back(line);
      if (line.rfind("page\t", 0) == 0) page = line.substr(line.rfind('\t') + 1);
    }
    if (page == "ShowExerciseResults") {
      played.reached_results = true;
      return "{Enter}{Esc}";
    }
    if (tasks.empty()) return "";
    if (tasks.size() != seen_tasks) {
      seen_tasks = tasks.size();
      int ex = 0, t = 0;
      const Fields f = ParseTask(tasks.back(), ex, t);
      EXPECT_EQ(ex, exercise);
      right = RightAnswers(ex, f);
      next = 0;
      retry = false;
    }
    if (next >= right.size()) return "";
    const auto& fields = right[next];
    if (fields.empty()) {
      ++next;
      return "{Enter}";
    }
    if (wrong_first && !retry) {
      retry = true;
      std::vector<std::string> wrong = fields;
      wrong[0] = Changed(wrong[0]);
      return Keys(wrong);
    }
    retry = false;
    ++next;
    return Keys(fields) + "{Enter}";
  });
  ShowTitlePage();
  RunMenuLoop();
  lt::SetKeyProvider(nullptr);
  for (const std::string& line : lt::CapturedTrace()) {
    if (line.rfind("answer\t", 0) == 0)
      played.answers.push_back(line.substr(line.find('\t', 7) + 1));
    if (line.rfind("task\t", 0) == 0) ++played.tasks;
  }
  return played;
}

const char* const kNames[] = {
    "Ivanov",
    "Иванов Пётр Сергеевич",
    "Я",
    "  Ёлкина-Щукина Анна Юрьевна, группа 21-ЦСП, подгруппа 2, вариант по списку 17, "
    "экзамен в январе, аудитория 305, преподаватель Сергеев, вторая попытка после болезни ",
    "╔═╗ №5 ░▒▓ ё {braces}",
};

// Field i of an answer line: exercise, task, question, try, typed, verdict.
std::string Field(const std::string& answer, int i) {
  std::istringstream in(answer);
  std::string part;
  for (int k = 0; k <= i; ++k) std::getline(in, part, '\t');
  return part;
}

std::string Verdicts(const Played& p) {
  std::string out;
  for (const std::string& a : p.answers) out += a.substr(a.rfind('\t') + 1) + ' ';
  return out;
}

TEST(Answers, RightAnswersFromTheTaskLineAreAcceptedForNamesOfEveryKind) {
  for (const Exercise& e : Exercises()) {
    for (const char* name : kNames) {
      SCOPED_TRACE(std::string(name) + ", exercise " + std::to_string(e.number));
      const Played p = Play(name, e.number, false);
      EXPECT_TRUE(p.reached_results);
      EXPECT_EQ(p.tasks, e.tasks);
      ASSERT_FALSE(p.answers.empty());
      for (const std::string& a : p.answers) {
        EXPECT_EQ(Field(a, 5), "right") << a;
        EXPECT_EQ(Field(a, 3), "1") << a;  // at the first try
      }
    }
  }
}

TEST(Answers, AChangedBitIsRefusedAndTheRightAnswerThenAccepted) {
  for (const Exercise& e : Exercises()) {
    for (const char* name : {kNames[0], kNames[1], kNames[4]}) {
      SCOPED_TRACE(std::string(name) + ", exercise " + std::to_string(e.number));
      const Played p = Play(name, e.number, true);
      EXPECT_TRUE(p.reached_results);
      ASSERT_FALSE(p.answers.empty());
      ASSERT_EQ(p.answers.size() % 2, 0u) << Verdicts(p);
      for (std::size_t i = 0; i < p.answers.size(); i += 2) {
        EXPECT_EQ(p.answers[i].substr(p.answers[i].rfind('\t') + 1), "wrong") << p.answers[i];
        EXPECT_EQ(p.answers[i + 1].substr(p.answers[i + 1].rfind('\t') + 1), "right")
            << p.answers[i + 1];
      }
    }
  }
}

// A finished run is one line of muxlab's journal, in practicelab's own file.
TEST(Journal, AFinishedRunIsOneLineWithTheExercisesName) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("practicelab-journal-test-" + std::to_string(getpid()) + ".csv");
  std::filesystem::remove(path);
  setenv("PRACTICELAB_JOURNAL", path.c_str(), 1);
  const Played right = Play("Иванов Пётр", 1, false);
  const Played mended = Play("=Петров", 2, true);
  unsetenv("PRACTICELAB_JOURNAL");
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::filesystem::remove(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "\xEF\xBB\xBFДата и время,Имя,Задание,Вопросов,Правильно,Время (с)\r");
  EXPECT_NE(lines[1].find(",Иванов Пётр,\"Упражнение 1. BIP-8 (B1, B3)\",9,9,"), std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find(",'=Петров,Упражнение 2. BIP-2 (V5),6,6,"), std::string::npos)
      << lines[2];
  EXPECT_TRUE(right.reached_results && mended.reached_results);
}

TEST(Answers, TheSameNameGetsTheSameTasksAndNeighboursOthers) {
  auto task_lines = [](const std::string& name) {
    Play(name, 1, false);
    std::vector<std::string> out;
    for (const std::string& line : lt::CapturedTrace())
      if (line.rfind("task\t", 0) == 0) out.push_back(line.substr(line.find('\t', 5) + 1));
    return out;
  };
  EXPECT_EQ(task_lines("Петров"), task_lines("  Петров "));
  EXPECT_NE(task_lines("Петров"), task_lines("Петрова"));
  EXPECT_NE(task_lines("Петров"), task_lines("петров"));
}

}  // namespace
}  // namespace practicelab
