// practicekey's answers are the ones the lab accepts: its key, typed into the lab for the same
// name and course word, gets "right" for every question.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "key_sheet.h"
#include "lab_run.h"
#include "source_dirs.h"

namespace {

struct ToolRun {
  int status;
  std::string output;
};

// A fresh folder of its own: the cases run in processes side by side.
std::filesystem::path TempDir() {
  // mkdtemp writes over the six X's in place, so the path must be a mutable buffer and then holds
  // the real name.
  std::string name = (std::filesystem::temp_directory_path() / "practicekey-test-XXXXXX").string();
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
  return name;
}

// args and env are pasted into a shell command unquoted, so callers quote names with blanks
// themselves. Both streams land in one output, and the status is -1 if the shell did not exit
// normally.
ToolRun RunKey(const std::string& args, const std::string& env = "") {
  const auto dir = TempDir();
  const std::string out = dir / "out";
  // Both variables are removed first, so the settings of whoever runs the tests do not leak in;
  // env then sets the wanted ones.
  const std::string cmd = "env -u PRACTICELAB_SEED -u LABSCREEN_LANG " + env +
                          " " PRACTICEKEY_PATH " " + args + " >" + out + " 2>&1";
  const int raw = std::system(cmd.c_str());
  ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, labtest::ReadFile(out)};
  std::filesystem::remove_all(dir);
  return run;
}

// The answers of one exercise in the text sheet, in order.
std::vector<std::string> KeyAnswers(const std::string& sheet, int exercise) {
  std::vector<std::string> answers;
  // The ". " after the number keeps exercise 1 from matching 10, and the leading newline ties the
  // heading to a line start.
  const std::string heading = "\nУпражнение " + std::to_string(exercise) + ". ";
  auto at = sheet.find(heading);
  if (at == std::string::npos) return answers;
  // From at + 1, or the search would find the same heading again; the last exercise has no next
  // one and runs to the end.
  const auto end = sheet.find("\nУпражнение ", at + 1);
  const std::string part =
      sheet.substr(at, end == std::string::npos ? std::string::npos : end - at);
  const std::string mark = " — ответ: ";
  for (auto p = part.find(mark); p != std::string::npos; p = part.find(mark, p + 1)) {
    const auto eol = part.find('\n', p);
    // The mark is 17 bytes in UTF-8: found at 10 with the line ending at 30, it leaves 3 bytes
    // from 27, such as "3 7".
    answers.push_back(part.substr(p + mark.size(), eol - p - mark.size()));
  }
  return answers;
}

// The keys that type an answer of the key: fields are blank-separated, Tab between them.
std::string Typed(const std::string& answer) {
  std::string keys;
  // "3 7" becomes 3{Tab}7{Enter}{Enter}. Bytes of a multibyte character pass through one by one
  // and join up again.
  for (const char c : answer) keys += c == ' ' ? std::string("{Tab}") : std::string(1, c);
  return keys + "{Enter}{Enter}";
}

TEST(PracticeKey, TheLabAcceptsEveryAnswerOfTheKey) {
  for (const std::string word : {"", "ЦСП-2026"}) {
    for (const std::string name : {"Иванов Пётр", "Q"}) {
      SCOPED_TRACE(name + " / " + word);
      const ToolRun key =
          RunKey(labtest::ShellQuote(name),
                 word.empty() ? "" : "PRACTICELAB_SEED=" + labtest::ShellQuote(word));
      ASSERT_EQ(key.status, 0) << key.output;
      for (const int exercise : {1, 2, 3, 4, 9}) {
        const auto answers = KeyAnswers(key.output, exercise);
        ASSERT_FALSE(answers.empty()) << exercise;
        // Counts on three tasks per exercise with equally many questions: 12 answers make 4 a
        // task, so exercise 4 gets its extra Enter before answers 0, 4 and 8.
        const int per_task = static_cast<int>(answers.size()) / 3;
        std::string keys = name + "{Enter}" + std::to_string(exercise);
        for (std::size_t i = 0; i < answers.size(); ++i) {
          if (exercise == 4 && i % static_cast<std::size_t>(per_task) == 0) keys += "{Enter}";
          keys += Typed(answers[i]);
        }
        keys += "{Enter}{Esc}";
        std::vector<std::string> env = {};
        if (!word.empty()) env.push_back("PRACTICELAB_SEED=" + word);
        const auto run = labtest::RunLab("practicelab", keys, env);
        EXPECT_EQ(run.status, 0) << exercise << "\n" << run.output;
        const auto verdicts = run.Fields("answer");
        // Needed besides the loop below, which would pass without checking anything if the lab
        // reported no verdicts.
        EXPECT_EQ(verdicts.size(), answers.size()) << exercise;
        // The verdict is the text after the last tab; without a tab, npos + 1 is 0 and the whole
        // line is compared.
        for (const auto& v : verdicts) EXPECT_EQ(v.substr(v.rfind('\t') + 1), "right") << v;
      }
    }
  }
}

TEST(PracticeKey, TheCourseWordChangesTheTasksAndSeedEqualsTheVariable) {
  const ToolRun plain = RunKey("Петров");
  const ToolRun seeded = RunKey("--seed=alpha Петров");
  const ToolRun from_env = RunKey("Петров", "PRACTICELAB_SEED=alpha");
  // Without this inequality a tool that ignored the word would pass the next check.
  EXPECT_NE(plain.output, seeded.output);
  EXPECT_EQ(seeded.output, from_env.output);
}

TEST(PracticeKey, ReadsAListAndWritesAPrintablePage) {
  const auto dir = TempDir();
  // One file holds a byte order mark, CR LF ends, an empty line, a line of blanks and a name with
  // markup, which the text sheet must print raw and the page escaped.
  std::ofstream(dir / "names.txt", std::ios::binary)
      << "\xEF\xBB\xBFИванов Пётр\r\n\r\n  \r\n<b>Сидоров</b>\r\n";
  const ToolRun run =
      RunKey("--list=" + (dir / "names.txt").string() + " --html=" + (dir / "key.html").string());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("==== Иванов Пётр ===="), std::string::npos);
  EXPECT_NE(run.output.find("==== <b>Сидоров</b> ===="), std::string::npos);
  const std::string html = labtest::ReadFile(dir / "key.html");
  EXPECT_NE(html.find("<h1>&lt;b&gt;Сидоров&lt;/b&gt;</h1>"), std::string::npos);
  EXPECT_EQ(html.find("<b>Сидоров"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(PracticeKey, BadUseIsSaidAndEndsWithStatusTwoOrOne) {
  EXPECT_EQ(RunKey("").status, 2);
  EXPECT_EQ(RunKey("--colour=red Иванов").status, 2);
  EXPECT_EQ(RunKey("--list=/nonexistent/names.txt").status, 1);
  EXPECT_EQ(RunKey("--html=/nonexistent/dir/key.html Иванов").status, 1);
  // Neither ∑ nor Ω is in CP866: the name draws the warning, but the run still counts as done.
  const ToolRun odd = RunKey("'Ivan ∑ Ω'");
  EXPECT_EQ(odd.status, 0);
  EXPECT_NE(odd.output.find("заменены"), std::string::npos);
}

// LABSCREEN_LANG=en: the sheet's own words in English, the same tasks and the same answers.
TEST(PracticeKey, TheEnglishKeyHasTheSameAnswers) {
  const ToolRun russian = RunKey("--seed=alpha Петров");
  const auto dir = TempDir();
  const ToolRun english =
      RunKey("--seed=alpha --html=" + (dir / "key.html").string() + " Петров", "LABSCREEN_LANG=en");
  ASSERT_EQ(english.status, 0) << english.output;
  for (const char* text : {"SDH practice: the students' tasks and the right answers\n",
                           "Course word (PRACTICELAB_SEED): alpha\n", "\n==== Петров ====\n",
                           "\nExercise 1. ", "\n  Task 1\n", "\n  Task 3\n"})
    EXPECT_NE(english.output.find(text), std::string::npos) << text << "\n" << english.output;
  for (const char* russian_word : {"Практикум", "Задача ", " — ответ: ", "Слово курса"})
    EXPECT_EQ(english.output.find(russian_word), std::string::npos) << russian_word;
  // Answer by answer: what follows " - answer: " in English, " — ответ: " in Russian.
  const auto answers = [](const std::string& sheet, const std::string& mark) {
    std::vector<std::string> found;
    for (auto p = sheet.find(mark); p != std::string::npos; p = sheet.find(mark, p + 1))
      found.push_back(sheet.substr(p + mark.size(), sheet.find('\n', p) - p - mark.size()));
    return found;
  };
  const auto in_russian = answers(russian.output, " — ответ: ");
  // Keeps the comparison below from passing on two empty lists.
  EXPECT_GT(in_russian.size(), 20u);
  // Only the marks differ by language; the values after them are raw field values and must match
  // in order.
  EXPECT_EQ(answers(english.output, " - answer: "), in_russian);
  const std::string html = labtest::ReadFile(dir / "key.html");
  EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos);
  EXPECT_NE(html.find("<title>SDH practice: answers</title>"), std::string::npos);
  EXPECT_NE(html.find("<p>Course word: alpha</p>"), std::string::npos);
  EXPECT_NE(labtest::ReadFile(dir / "key.html").find("Exercise 9. "), std::string::npos);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(RunKey("--help", "LABSCREEN_LANG=en").output.find("practicekey - the SDH practice"),
            0u);
}

// In English no Russian word is left on the sheet or its page, whatever numbers the names
// draw (the names themselves aside).
TEST(PracticeKey, TheEnglishSheetHasNoRussianForAnyStudent) {
  const auto dir = TempDir();
  const ToolRun english =
      RunKey("--html=" + (dir / "key.html").string() +
                 " 'Smith John' 'Lee Anna' 'Brown Tom' 'Kim Sun' 'Garcia Maria'",
             "LABSCREEN_LANG=en");
  ASSERT_EQ(english.status, 0) << english.output;
  // Returns the first line holding a byte from D0 to D3, the UTF-8 lead bytes of U+0400 to U+04FF;
  // continuation bytes end at BF and cannot be mistaken for them. An empty result means none was
  // found.
  const auto russian_line = [](const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      for (const char c : line)
        if (static_cast<unsigned char>(c) >= 0xD0 && static_cast<unsigned char>(c) <= 0xD3)
          return line;
    return std::string();
  };
  EXPECT_EQ(russian_line(english.output), "");
  EXPECT_EQ(russian_line(labtest::ReadFile(dir / "key.html")), "");
  std::filesystem::remove_all(dir);
}

TEST(PracticeKey, ListLinesAreTheNames) {
  // The literal is split after \xBF because a hex escape would take the A as a further digit. The
  // blank-and-tab line is dropped, and C counts though no newline ends it.
  EXPECT_EQ(practicekey::NamesOfList("\xEF\xBB\xBF"
                                     "A\r\nB\n\n \t\nC"),
            (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(practicekey::NamesOfList("").empty());
}

}  // namespace
