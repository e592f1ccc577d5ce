// faqtool: each problem of a question file found once, at its line; conversion to CP866;
// the listing; the program's exit codes.
#include "faqtool.h"

#include <gtest/gtest.h>
#include <labscreen/cp866.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "source_dirs.h"
#include "tool_words.h"
#include "utf16.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;  // UTF-8, lines[n - 1] is line n
using labtest::Utf16;

// Test texts are written in UTF-8 and turned into CP866 bytes here, since the checker and the
// lister take a question file as bytes.
std::string Cp866(const std::string& utf8) { return labscreen::Utf8ToCp866(utf8); }

// The line end follows the last line too, so a file whose last entry is "" ends in an empty line.
// With CR LF the good file ends "1:42\r\n\r\n", which closes the last answer list. A test that
// needs an unfinished last line has to cut bytes off the result.
std::string Join(const Lines& lines, const std::string& end = "\r\n") {
  std::string s;
  for (const auto& l : lines) s += l + end;
  return s;
}

// A file that is right: two lines of comment, then ten blocks of each key label, every
// variant's block 8 lines long (three options), every task's 6 (one free answer).
constexpr int kVariantBlock = 8, kTaskBlock = 6;
// Every block ends with the "" that closes its answers, and the first option is the right one. The
// number of strings in each insert must equal kVariantBlock or kTaskBlock, because V and T work
// out line numbers from those constants: 2 + 80 * 8 + 20 * 6 = 762 lines in all.
Lines GoodFile() {
  Lines f = {"Вопросы к лабораторной работе muxlab", "Проверка: faqtool check FAQ.RES"};
  for (int v = 1; v <= 8; ++v)
    for (int b = 0; b < 10; ++b)
      f.insert(f.end(), {"#Вариант " + std::to_string(v), "$Тема", "Вопрос?", "$End", "1:верный",
                         "2:неверный", "3:другой", ""});
  for (int t = 1; t <= 2; ++t)
    for (int b = 0; b < 10; ++b)
      f.insert(f.end(),
               {"#Задача " + std::to_string(t), "$Задача", "Сколько?", "$End", "1:42", ""});
  return f;
}
// First line of block b (from 0) of a variant, of a task.
int V(int v, int b = 0) { return 3 + ((v - 1) * 10 + b) * kVariantBlock; }
// The tasks begin after 2 comment lines and 80 variant blocks of 8 lines: T(1) = 643, T(2) = 703
// and T(2, 9) = 757. T(3) gives 763, one past the last line, which is where a line pushed onto the
// good file lands.
int T(int t, int b = 0) { return 3 + 80 * kVariantBlock + ((t - 1) * 10 + b) * kTaskBlock; }

// Turns an editor's line number into an index, with no bounds check: line must lie in 1 ..
// f.size(). V and T describe the unedited file, so after Insert or Erase the blocks further down
// need the shift added by hand.
std::string& At(Lines& f, int line) { return f[line - 1]; }
// The first new line takes the number given, and the line that stood there moves down by
// more.size(). A line of f.size() + 1 appends.
void Insert(Lines& f, int line, const Lines& more) {
  f.insert(f.begin() + (line - 1), more.begin(), more.end());
}
// Removes the lines numbered line .. line + count - 1; what followed them moves up by count, so
// the next remaining line takes the number given.
void Erase(Lines& f, int line, int count = 1) {
  f.erase(f.begin() + (line - 1), f.begin() + (line - 1 + count));
}

// Text for failure messages and for searching a whole report at once: one finding a row, its line
// number, E for an error or R for a remark, then the words.
std::string Show(const faqtool::CheckReport& r) {
  std::string s;
  for (const auto& f : r.findings)
    s += std::to_string(f.line) + (f.error ? " E " : " R ") + f.text + "\n";
  return s;
}

TEST(Faqtool, TheGoodFileAndTheShippedOneHaveNoProblem) {
  const auto good = faqtool::CheckQuestionFile(Cp866(Join(GoodFile())), "FAQ.RES");
  EXPECT_TRUE(good.findings.empty()) << Show(good);
  EXPECT_TRUE(good.checked_blocks);
  for (const int n : good.blocks) EXPECT_EQ(n, 10);

  // The bank is read from the source tree and passed on as it is: its bytes are CP866 already, so
  // Cp866 must not be applied to them.
  const std::string shipped =
      labtest::ReadFile(fs::path(LAB_SOURCE_DIR_DEFAULT) / "muxlab/data/FAQ.RES");
  const auto r = faqtool::CheckQuestionFile(shipped, "FAQ.RES");
  EXPECT_TRUE(r.findings.empty()) << Show(r);
}

// The English bank is read under its own labels: every block counted, listed as "Variant 1" ..
// "Task 2"; the labels of one bank in the other's file are no blocks of it.
TEST(Faqtool, TheEnglishBankIsReadUnderItsEnglishLabels) {
  const std::string english =
      labtest::ReadFile(fs::path(LAB_SOURCE_DIR_DEFAULT) / "muxlab/data/FAQ-EN.RES");
  EXPECT_TRUE(faqtool::HasEnglishLabels(english));
  const auto r = faqtool::CheckQuestionFile(english, "FAQ-EN.RES");
  EXPECT_TRUE(r.findings.empty()) << Show(r);
  for (const int n : r.blocks) EXPECT_EQ(n, 10);
  const std::string list = faqtool::ListQuestionFile(english);
  // A position of 0, not merely a match, is wanted: the listing has to begin with the first
  // variant. For the last task the leading "\n" in the searched text does the same job, tying the
  // match to the start of a line.
  EXPECT_EQ(list.find("Variant 1: 10 "), 0u) << list.substr(0, 200);
  EXPECT_NE(list.find("\nTask 2: 10 "), std::string::npos);

  EXPECT_FALSE(faqtool::HasEnglishLabels(Cp866(Join(GoodFile()))));
  // A file with a Russian label is a Russian file, English labels in it or not.
  const std::string mixed =
      Cp866(Join(GoodFile())) + "#Variant 1\r\n$T\r\nQ\r\n$End\r\n1:a\r\n\r\n";
  EXPECT_FALSE(faqtool::HasEnglishLabels(mixed));
  const auto m = faqtool::CheckQuestionFile(mixed, "FAQ.RES");
  // The block under "#Variant 1" was added to ten Russian ones, so a count of 11 would mean that
  // both sets of labels had been accepted in one file.
  EXPECT_EQ(m.blocks[0], 10);
}

// Each case breaks the good file in one way: the check reports exactly one error, at the
// line where the fault stands (0: the whole file), saying what the phrase says.
TEST(Faqtool, EachProblemIsFoundOnceAtItsLine) {
  // line is worked out with V and T on the unedited file, then corrected for the edit where the
  // fault shows up lower down. With "$End " in place of "$End" the question does not end: from
  // V(4) + 2 on, the text, the "$End ", three options and the empty line make six lines, and the
  // sixth, V(4) + 7, is where error 3 is expected.
  struct Case {
    std::string name;
    std::function<void(Lines&)> edit;
    int line;
    std::string phrase;
  } cases[] = {
      {"error 1: empty caption line", [](Lines& f) { At(f, V(1) + 1) = ""; }, V(1) + 1,
       "#1 (muxlab напишет «Ошибка в файле #1 FAQ.RES»"},
      {"error 1: key line last in the file", [](Lines& f) { f.push_back("#Вариант 3"); }, T(3),
       "файл кончается"},
      {"error 2: caption without $", [](Lines& f) { At(f, V(2) + 1) = "Тема"; }, V(2) + 1,
       "#2 (muxlab напишет «Ошибка в файле #2 FAQ.RES»"},
      {"error 3: a sixth question line",
       [](Lines& f) {
         // The block's own question stays at V(3) + 2, so "a" to "e" become question lines two to
         // six. The sixth is "e" at V(3) + 7, the first line over the limit of five and the one
         // the error must name.
         Insert(f, V(3) + 3, {"a", "b", "c", "d", "e"});
       },
       V(3) + 7, "#3 (muxlab напишет «Ошибка в файле #3 FAQ.RES»"},
      {"error 3: $End missing at the end of the file", [](Lines& f) { Erase(f, T(2, 9) + 3); },
       T(2, 9), "нет строки «$End»"},
      {"error 3: $End with a blank", [](Lines& f) { At(f, V(4) + 3) = "$End "; }, V(4) + 7,
       "«$End » не считается концом"},
      {"error 4: a fourth answer", [](Lines& f) { Insert(f, V(5) + 7, {"4:ещё"}); }, V(5) + 7,
       "#4 (muxlab напишет «Ошибка в файле #4 FAQ.RES»"},
      {"error 4: no empty line before the next block", [](Lines& f) { Erase(f, V(5) + 7); },
       V(5) + 7, "должна закрыть пустая строка"},
      {"error 5: an answer line of one character", [](Lines& f) { At(f, V(6) + 6) = "3"; },
       V(6) + 6, "#5 (muxlab напишет «Ошибка в файле #5 FAQ.RES»"},
      {"error 6: no colon", [](Lines& f) { At(f, V(7) + 6) = "3-другой"; }, V(7) + 6,
       "#6 (muxlab напишет «Ошибка в файле #6 FAQ.RES»"},
      {"error 6: a line of blanks closing the answers", [](Lines& f) { At(f, V(8) + 7) = "  "; },
       V(8) + 7, "из пробелов"},
      {"error 6 in a task", [](Lines& f) { At(f, T(1, 4) + 4) = "42"; }, T(1, 4) + 4,
       "#6 (muxlab напишет «Ошибка в файле #6 FAQ.RES»"},
      {"trailing blank on a key line", [](Lines& f) { At(f, V(2, 3)) += " "; }, V(2, 3),
       "пробел в конце строки"},
      {"Latin letter in a key line", [](Lines& f) { At(f, V(2, 4)) = "#Bариант 2"; }, V(2, 4),
       "латинские буквы"},
      {"key line in other case", [](Lines& f) { At(f, V(2, 5)) = "#вариант 2"; }, V(2, 5),
       "регистра"},
      {"two blanks in a key line", [](Lines& f) { At(f, V(2, 6)) = "#Вариант  2"; }, V(2, 6),
       "ровно один пробел"},
      {"a variant muxlab has not", [](Lines& f) { At(f, V(2, 7)) = "#Вариант 9"; }, V(2, 7),
       "варианта 9 в muxlab нет"},
      {"a key line inside a block",
       [](Lines& f) {
         // With these six lines gone only the label and the caption are left, and the key line of
         // the next block moves up to V(3) + 2, where a question was due. The error is expected on
         // that intruding key line, not on the block it cuts short.
         Erase(f, V(3) + 2, 6);  // question, $End, answers, empty line
       },
       V(3) + 2, "попала внутрь вопроса"},
      {"blank after 1: in a free answer", [](Lines& f) { At(f, T(1) + 4) = "1: 42"; }, T(1) + 4,
       "после «1:» стоит пробел"},
      {"trailing blank on a free answer", [](Lines& f) { At(f, T(2) + 4) = "1:42 "; }, T(2) + 4,
       "в конце ответа"},
      {"empty free answer", [](Lines& f) { At(f, T(2, 1) + 4) = "1:"; }, T(2, 1) + 4, "ответ пуст"},
      {"no answer line", [](Lines& f) { Erase(f, V(4, 1) + 4, 3); }, V(4, 1) + 3,
       "нет ни одной строки ответа"},
      {"options out of order",
       [](Lines& f) {
         // Both numbers are valid answers taken singly, so the fault is in the order alone; it is
         // expected once, at the first of the two lines, and not again at the second.
         At(f, V(4, 2) + 4) = "2:верный";
         At(f, V(4, 2) + 5) = "1:неверный";
       },
       V(4, 2) + 4, "не 1:, 2:, 3: по порядку"},
      {"question line too long", [](Lines& f) { At(f, V(5, 1) + 2) = std::string(77, 'x'); },
       V(5, 1) + 2, "длиннее 76"},
      {"option too long", [](Lines& f) { At(f, V(5, 2) + 5) = "2:" + std::string(72, 'x'); },
       V(5, 2) + 5, "длиннее 71"},
      {"caption too long", [](Lines& f) { At(f, V(5, 3) + 1) = "$Синхронная иерархия"; },
       V(5, 3) + 1, "заголовок"},
      {"line longer than muxlab reads", [](Lines& f) { At(f, 1) = std::string(300, '-'); }, 1,
       "длиннее 255"},
      {"too many rows above the answer",
       [](Lines& f) {
         // The question grows to four lines, still within the five that error 3 allows, so the
         // only thing wrong is the height of question and options together. No single line is to
         // blame, hence the error is expected at the block's key line.
         Insert(f, V(6, 1) + 3, {"ещё строка", "ещё", "и ещё"});
       },
       V(6, 1), "над строкой «Ответ:»"},
      {"a tab in a question line", [](Lines& f) { At(f, V(6, 2) + 2) = "Вопрос\t?"; }, V(6, 2) + 2,
       "табуляция"},
  };
  for (const auto& c : cases) {
    // A fresh file for each case, so that edits do not add up and the line numbers from V and T
    // hold.
    Lines f = GoodFile();
    c.edit(f);
    const auto r = faqtool::CheckQuestionFile(Cp866(Join(f)), "FAQ.RES");
    // ASSERT leaves the whole test at the first case that fails, so the cases after it are not
    // run. The count is of errors alone.
    ASSERT_EQ(r.Errors(), 1) << c.name << "\n" << Show(r);
    for (const auto& finding : r.findings) {
      // Remarks may stand beside the one error; their lines and words are not compared here.
      if (!finding.error) continue;
      EXPECT_EQ(finding.line, c.line) << c.name << "\n" << Show(r);
      EXPECT_NE(finding.text.find(c.phrase), std::string::npos) << c.name << "\n" << Show(r);
    }
  }
}

TEST(Faqtool, RemarksLeaveTheFileRight) {
  struct Case {
    std::string name;
    std::function<void(Lines&)> edit;
    int line;
    std::string phrase;
  } cases[] = {
      {"blank after 2: in an option", [](Lines& f) { At(f, V(1) + 5) = "2: неверный"; }, V(1) + 5,
       "на экране он будет лишним"},
      // muxlab says so to the student who picks it; a teacher's small file is still right.
      {"a task with no block", [](Lines& f) { f.resize(T(2) - 1); }, 0,
       "в файле нет вопросов для «Задача 2»:"},
  };
  for (const auto& c : cases) {
    Lines f = GoodFile();
    c.edit(f);
    const auto r = faqtool::CheckQuestionFile(Cp866(Join(f)), "FAQ.RES");
    EXPECT_EQ(r.Errors(), 0) << c.name << "\n" << Show(r);
    // Findings of both kinds are counted here, unlike in the test of errors: with Errors() at 0
    // and one finding in total, that finding has to be a remark.
    ASSERT_EQ(r.findings.size(), 1u) << c.name << "\n" << Show(r);
    EXPECT_EQ(r.findings[0].line, c.line) << c.name;
    EXPECT_NE(r.findings[0].text.find(c.phrase), std::string::npos) << c.name << "\n" << Show(r);
  }
}

// The good file with the English bank's labels ("Variant 1" .. "Task 2"), as FAQ-EN.RES has them.
Lines EnglishGoodFile() {
  // Only the key lines change. Captions, questions and answers stay Russian and the line count is
  // the same, so V and T serve an English file too.
  Lines f = GoodFile();
  for (std::string& line : f) {
    // The label's number is one digit, so the last byte of the line is the whole number. "#Вариант
    // 8" becomes "#Variant 8". The caption "$Задача" is left alone, since it starts with "$" and
    // not "#".
    if (line.rfind("#Вариант ", 0) == 0) line = "#Variant " + line.substr(line.size() - 1);
    if (line.rfind("#Задача ", 0) == 0) line = "#Task " + line.substr(line.size() - 1);
  }
  return f;
}

// LABSCREEN_LANG for as long as it lives, then as it was.
class Language {
 public:
  // The old value is copied into was_ before setenv runs, because the pointer from getenv may no
  // longer be valid once the variable changes. The environment belongs to the whole process, so
  // every check made during the object's life sees the new language.
  explicit Language(const char* language) {
    if (const char* was = std::getenv("LABSCREEN_LANG")) was_ = was;
    ::setenv("LABSCREEN_LANG", language, 1);
  }
  ~Language() {
    if (was_.empty())
      ::unsetenv("LABSCREEN_LANG");
    else
      ::setenv("LABSCREEN_LANG", was_.c_str(), 1);
  }

 private:
  // Empty means there was no value to put back, and the destructor then removes the variable.
  std::string was_;
};

// A label almost right is one error at its line, saying why muxlab will not know it, in a
// Russian file and in an English one alike (here in English, LABSCREEN_LANG=en); lines that
// only start with "#" are no labels.
TEST(Faqtool, ALabelAlmostRightIsNamedInBothBanks) {
  // The object needs a name: an unnamed temporary would be destroyed at the end of this statement
  // and the checks below would run in the former language.
  const Language english("en");
  // The phrase is searched for inside the message, so a row can name the reason alone or the whole
  // opening. Rows with english_file false put the same sort of slip into the Russian file, while
  // the messages stay English.
  struct Case {
    bool english_file;
    std::string line, phrase;  // phrase "": no error
  } cases[] = {
      {true, "#variant 2", "(letters in the wrong case)"},
      {true, "#VARIANT 2", "(letters in the wrong case)"},
      {true, "#Varaint 2", "(a typo in the word \"Variant\")"},
      {true, "#Variat 2", "(a typo in the word \"Variant\")"},
      {true, "#Variants 2", "(a typo in the word \"Variant\")"},
      {true, "#Tsak 1", "looks like the label \"#Task 1\""},
      {true, "#Variant2", "(no blank before the number)"},
      {true, "#Variant  2", "(exactly one blank must stand between the word and the number)"},
      {true, "#Variant 2 ", "(a blank at the end of the line)"},
      {true, " #Variant 2", "(a blank at the start of the line)"},
      {true, "# Variant 2", "(a blank after \"#\")"},
      {true, "#V\u0430riant 2", "(Cyrillic letters instead of Latin ones)"},  // Cyrillic a
      {true, "#\u0422ask 1", "(Cyrillic letters instead of Latin ones)"},     // Cyrillic T
      {true, "#variant 2 ", "(letters in the wrong case, a blank at the end of the line)"},
      {true, "#Variant 9",
       "label \"#Variant 9\": muxlab has no variant 9, a student picks a "
       "variant from 1 to 8"},
      {true, "#Task 3", "label \"#Task 3\": muxlab has no task 3, a student picks task 1 or 2"},
      {true, "#Variant 02", "muxlab has no variant 02"},
      {true, "#Vector 2", ""},
      {true, "#Tasks list", ""},
      {true, "# comment 2", ""},
      {false, "#Варинт 2", "(a typo in the word \"Вариант\")"},
      {false, "#Задча 1", "looks like the label \"#Задача 1\""},
      {false, "#вариант 2", "(letters in the wrong case)"},
      {false, "#B\u0430риант 2", "(Latin letters instead of Cyrillic ones)"},  // Latin B
      {false, "#Задача 5", "muxlab has no task 5"},
      {false, "#Вопросы 2", ""},
      {false, "#Variant 2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Lines f = c.english_file ? EnglishGoodFile() : GoodFile();
    // V(2, 3) is 3 + 13 * 8 = 107, the key line of the fourth block of the second variant.
    // Replacing it takes the label off that block; the caption, question and answers below must
    // not add errors of their own.
    const int line = V(2, 3);
    At(f, line) = c.line;
    const auto r = faqtool::CheckQuestionFile(Cp866(Join(f)), "FAQ.RES");
    // An unrelated "#" line just leaves the variant with nine blocks, which is no error. Only
    // errors are ruled out here, not remarks.
    if (c.phrase.empty()) {
      EXPECT_EQ(r.Errors(), 0) << Show(r);
      continue;
    }
    ASSERT_EQ(r.Errors(), 1) << Show(r);
    EXPECT_EQ(r.findings[0].line, line) << Show(r);
    EXPECT_NE(r.findings[0].text.find(c.phrase), std::string::npos) << Show(r);
  }
  // The whole message, once: the line as written, the label meant, why, and what a label is.
  Lines f = EnglishGoodFile();
  At(f, V(2, 3)) = "#variant 2";
  // at(0) throws when there is no finding, which fails the test cleanly where an index of 0 would
  // read past the end of an empty vector.
  EXPECT_EQ(faqtool::CheckQuestionFile(Cp866(Join(f)), "FAQ-EN.RES").findings.at(0).text,
            "the line \"#variant 2\" looks like the label \"#Variant 2\", but muxlab will not "
            "know it (letters in the wrong case): the label is exactly \"#Variant 2\", with no "
            "other characters");
}

// In Russian the same near misses are named in Russian, the label as the file writes it.
TEST(Faqtool, ALabelAlmostRightInAnEnglishFileIsNamedInRussianToo) {
  // Russian is set outright, so the result does not depend on the language in the environment the
  // tests were started from.
  const Language russian("ru");
  const struct {
    std::string line, phrase;
  } cases[] = {
      {"#Varaint 2",
       "строка «#Varaint 2» похожа на метку «#Variant 2», но muxlab её не узнает "
       "(опечатка в слове «Variant»): метка — это ровно «#Variant 2», без других "
       "знаков"},
      {"#V\u0430riant 2", "(русские буквы вместо латинских)"},
      {"#Variant 9", "метка «#Variant 9»: варианта 9 в muxlab нет"},
  };
  for (const auto& c : cases) {
    // Message and label may be in different languages: the words follow LABSCREEN_LANG, while the
    // label quoted is the file's own "#Variant 2".
    Lines f = EnglishGoodFile();
    At(f, V(2, 3)) = c.line;
    const auto r = faqtool::CheckQuestionFile(Cp866(Join(f)), "FAQ-EN.RES");
    ASSERT_EQ(r.Errors(), 1) << c.line << "\n" << Show(r);
    EXPECT_NE(r.findings[0].text.find(c.phrase), std::string::npos) << Show(r);
  }
}

// Each problem of an English file named in English: one of every kind, and not a Russian
// letter in the report.
TEST(Faqtool, AnEnglishFileIsCheckedInEnglish) {
  const Language english("en");
  // The four edits below go into four separate blocks, so that one fault cannot swallow another.
  // What they write is plain ASCII, because a message may quote the faulty line and the report is
  // then searched for Russian letters.
  Lines f = EnglishGoodFile();
  At(f, V(1) + 1) = "";                       // error 1
  At(f, V(3) + 6) = "3-other";                // error 6
  At(f, V(5, 1) + 2) = std::string(77, 'x');  // too long
  At(f, T(2) + 4) = "1:42 ";                  // a blank at the end of an answer
  const auto r = faqtool::CheckQuestionFile(Cp866(Join(f)), "FAQ-EN.RES");
  const std::string shown = Show(r);
  for (const char* phrase :
       {"#1 (muxlab will write \"Error #1 in FAQ-EN.RES\" and stop the test): after the label "
        "\"#Variant 1\" "
        "(line 3) stands an empty line",
        "#6 (muxlab will write \"Error #6 in FAQ-EN.RES\" and stop the test): the second character "
        "of the "
        "answer line \"3-other\" is not a colon (question \"#Variant 3\", label in line",
        "the question line is longer than 76 characters (77)",
        "a blank at the end of the answer \"42 \": it is part of the answer"})
    EXPECT_NE(shown.find(phrase), std::string::npos) << phrase << "\n" << shown;
  // In UTF-8 the Cyrillic letters U+0400 to U+04FF begin with a byte from D0 to D3, and the bytes
  // that continue a character lie between 80 and BF, so one byte in this range is enough to show
  // that Russian text slipped in.
  for (const char c : shown) EXPECT_FALSE(c >= '\xD0' && c <= '\xD3') << shown;

  // A complete file is listed here, not the broken one. Its captions and questions are Russian, so
  // the search for Cyrillic bytes is not made on this text; the words the tool adds around them
  // must be English.
  const std::string list = faqtool::ListQuestionFile(Cp866(Join(EnglishGoodFile())));
  // "+" marks the right option and "-" the others, and the line in brackets is that of the block's
  // key line. A task has no options to show, so its answer comes after "Answer:".
  EXPECT_NE(list.find("Variant 1: 10 questions\n  1. [Тема]  (line 3)\n     Вопрос?\n"
                      "     + верный   (right)\n     - неверный\n"),
            std::string::npos)
      << list.substr(0, 300);
  EXPECT_NE(list.find("     Answer: 42\n"), std::string::npos);
}

// A broken block hides nothing: the block it ran into is checked on its own, and a label
// whose blocks are all broken has their errors, not "no question".
// The results page names the number asked, so a variant of other than ten questions is right.
TEST(Faqtool, AVariantOfAnyNumberOfQuestionsIsRight) {
  Lines f = GoodFile();
  // The last block of the second variant goes as a whole, with its closing empty line, so its
  // neighbours stay well formed. The findings must then be empty, without even a remark, and
  // blocks[1], the count for variant 2, must be 9.
  Erase(f, V(2, 9), kVariantBlock);
  const auto r = faqtool::CheckQuestionFile(Cp866(Join(f)), "FAQ.RES");
  EXPECT_TRUE(r.findings.empty()) << Show(r);
  EXPECT_EQ(r.blocks[1], 9);
}

TEST(Faqtool, ABrokenBlockHidesNoOtherProblem) {
  Lines f = GoodFile();
  Erase(f, V(1) + 3);  // no $End: the question runs into the next block's key line
  // One line was erased above, so the second block starts at 11 - 1 = 10 and its second option
  // stands at 10 + 5 = 15.
  const int next = V(1, 1) - 1;
  At(f, next + 5) = "2:";  // and that block has an empty option
  auto r = faqtool::CheckQuestionFile(Cp866(Join(f)), "FAQ.RES");
  // Two findings exactly: the run-on question, and the empty option in the block it ran into. If
  // the check gave up on that second block, the empty option would be missed; if it misread it,
  // there would be more.
  ASSERT_EQ(r.findings.size(), 2u) << Show(r);
  EXPECT_EQ(r.findings[0].line, next);
  EXPECT_NE(r.findings[0].text.find("в строке " + std::to_string(next) +
                                    " уже начинается вопрос «#Вариант 1»"),
            std::string::npos)
      << Show(r);
  EXPECT_EQ(r.findings[1].line, next + 5);
  EXPECT_NE(r.findings[1].text.find("вариант ответа пуст"), std::string::npos) << Show(r);

  f = GoodFile();
  // All ten blocks of the second task are broken, so none is left to count as good. The loop below
  // wants error 2 in each finding, which rules out an added remark that the task has no questions.
  for (int b = 0; b < 10; ++b) At(f, T(2, b) + 1) = "Задача";  // no $ on any caption
  r = faqtool::CheckQuestionFile(Cp866(Join(f)), "FAQ.RES");
  EXPECT_EQ(r.Errors(), 10) << Show(r);
  for (const auto& finding : r.findings)
    EXPECT_NE(finding.text.find("#2 (muxlab"), std::string::npos) << Show(r);
}

// Covers ASCII and the letters А to я, which is what GoodFile uses. U+0410 to U+044F lie in
// Windows-1251 at C0 to FF in the same order, so В, U+0412, becomes C0 + 2 = C2. Ё and ё lie
// outside that run and must not be passed in.
std::string Windows1251(const std::string& utf8) {
  std::string out;
  // There is no step in the loop head because DecodeUtf8 moves i past the character it has read.
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = labscreen::detail::DecodeUtf8(utf8, i);
    out += cp < 0x80 ? static_cast<char>(cp) : static_cast<char>(0xC0 + (cp - 0x410));
  }
  return out;
}

// The file as an editor saves it: the encoding or the line ends alone are reported, with the
// command that mends them; a few lines that end in LF are named one by one.
TEST(Faqtool, EncodingsAndLineEndsAreNamed) {
  const Lines good = GoodFile();
  // bytes goes to the check as it stands, already encoded. A fault of the encoding or of all the
  // line ends has no line of its own and is expected at 0; a single LF among CR LF lines is
  // expected at its line.
  struct Case {
    std::string name, bytes;
    int line;
    std::string phrase;
  } cases[] = {
      {"UTF-8", Join(good), 0, "в кодировке UTF-8,"},
      {"UTF-8 with BOM, LF", "\xEF\xBB\xBF" + Join(good, "\n"), 0, "UTF-8 (с меткой BOM)"},
      {"Windows-1251, CR LF", Windows1251(Join(good)), 0, "Windows-1251"},
      {"UTF-16LE, CR LF", Utf16(Join(good), false), 0, "UTF-16LE («Юникод» в Блокноте)"},
      {"UTF-16BE, LF", Utf16(Join(good, "\n"), true), 0, "UTF-16BE («Юникод Big Endian»"},
      {"CP866 with LF", Cp866(Join(good, "\n")), 0, "весь файл — одна строка"},
      {"one comment line ends in LF",
       Cp866(good[0] + "\n" + Join(Lines(good.begin() + 1, good.end()))), 1, "LF без CR"},
  };
  for (const auto& c : cases) {
    const auto r = faqtool::CheckQuestionFile(c.bytes, "FAQ.RES");
    // One error only, although a wrong encoding could make every label unknown: the cause is to be
    // reported, not its consequences.
    ASSERT_EQ(r.Errors(), 1) << c.name << "\n" << Show(r);
    EXPECT_EQ(r.findings[0].line, c.line) << c.name;
    EXPECT_NE(r.findings[0].text.find(c.phrase), std::string::npos) << c.name << Show(r);
    // The same name appears twice because the advice is to convert the file in place, under the
    // name that was passed to the check.
    EXPECT_NE(r.findings[0].text.find("faqtool convert FAQ.RES FAQ.RES"), std::string::npos)
        << c.name;
  }
}

TEST(Faqtool, ConvertGivesCp866WithCrLfFromWhatEditorsSave) {
  const Lines good = GoodFile();
  const std::string want = Cp866(Join(good));
  // from is what the caller claims and read_as what the conversion must report having used. With
  // kGuess the two differ; where a source is named they are the same. UTF-16 without a BOM is
  // tried only with the source named.
  struct Case {
    std::string name, bytes;
    faqtool::Source from, read_as;
  } cases[] = {
      {"UTF-8, LF", Join(good, "\n"), faqtool::Source::kGuess, faqtool::Source::kUtf8},
      {"UTF-8 with BOM, CR LF", "\xEF\xBB\xBF" + Join(good), faqtool::Source::kGuess,
       faqtool::Source::kUtf8},
      {"Windows-1251, CR", Windows1251(Join(good, "\r")), faqtool::Source::kGuess,
       faqtool::Source::kWindows1251},
      {"CP866, LF", Cp866(Join(good, "\n")), faqtool::Source::kGuess, faqtool::Source::kCp866},
      {"UTF-16LE (Notepad's Unicode), CR LF", Utf16(Join(good), false), faqtool::Source::kGuess,
       faqtool::Source::kUtf16Le},
      {"UTF-16BE, LF", Utf16(Join(good, "\n"), true), faqtool::Source::kGuess,
       faqtool::Source::kUtf16Be},
      {"UTF-16LE without BOM, when told", Utf16(Join(good, "\r"), false, false),
       faqtool::Source::kUtf16Le, faqtool::Source::kUtf16Le},
      {"CP866 already right", want, faqtool::Source::kGuess, faqtool::Source::kCp866},
      {"UTF-8, last line without end", Join(good, "\n").substr(0, Join(good, "\n").size() - 2),
       faqtool::Source::kUtf8, faqtool::Source::kUtf8},
  };
  for (const auto& c : cases) {
    faqtool::Conversion conv;
    ASSERT_TRUE(faqtool::ConvertToCp866(c.bytes, c.from, conv)) << c.name;
    EXPECT_EQ(conv.from, c.read_as) << c.name;
    // One case is recognised by its name. Its input has lost two bytes, the LF of the empty last
    // line and the LF after "1:42", so it ends in the middle of a line.
    if (c.name.find("last line") == std::string::npos) {
      EXPECT_EQ(conv.out, want) << c.name;
      EXPECT_EQ(conv.lines, static_cast<int>(good.size())) << c.name;
    } else {
      // The conversion ends the unfinished "1:42" with CR LF but does not make up the empty line
      // that followed it, so the result is shorter than want by that one CR LF.
      EXPECT_EQ(conv.out, want.substr(0, want.size() - 2)) << c.name;  // the empty last line
    }
    // The converted text must pass the check with no finding. The case without its closing empty
    // line is let off.
    EXPECT_TRUE(faqtool::CheckQuestionFile(conv.out, "FAQ.RES").findings.empty() ||
                c.name.find("last line") != std::string::npos)
        << c.name;
  }
  // Every letter of Windows-1251's Cyrillic range, and Ё ё, arrive as themselves.
  std::string letters_1251 = "\xA8\xB8";
  std::string letters_utf8 = "Ёё";
  // b is an int because a one-byte counter could not pass 0xFF and the loop would not end.
  for (int b = 0xC0; b <= 0xFF; ++b) letters_1251 += static_cast<char>(b);
  // The same 64 letters in the same order as the bytes above, so both inputs spell one text and
  // must give one output.
  for (char32_t cp = 0x410; cp <= 0x44F; ++cp) {
    std::string s;
    // The two-byte UTF-8 form made by hand, so the test does not lean on the converter it checks.
    // А, U+0410, gives D0 90; р, U+0440, has 0x40 >> 6 = 1 and gives D1 80.
    s += static_cast<char>(0xD0 + ((cp - 0x400) >> 6));
    s += static_cast<char>(0x80 + ((cp - 0x400) & 0x3F));
    letters_utf8 += s;
  }
  faqtool::Conversion from_1251, from_utf8;
  ASSERT_TRUE(faqtool::ConvertToCp866(letters_1251, faqtool::Source::kWindows1251, from_1251));
  ASSERT_TRUE(faqtool::ConvertToCp866(letters_utf8, faqtool::Source::kUtf8, from_utf8));
  // Neither input has a line end, and the conversion adds one.
  EXPECT_EQ(from_1251.out, Cp866(letters_utf8) + "\r\n");
  EXPECT_EQ(from_utf8.out, Cp866(letters_utf8) + "\r\n");
}

TEST(Faqtool, ConvertNamesEveryCharacterCp866LacksInAQuestionAndWritesNothing) {
  // A key line and a caption: what follows is a question muxlab reads.
  const std::string text = "#Вариант 1\n$C\nстрока\n«Кавычки» — тире\r\n\nи € и \xFF байт\n";
  faqtool::Conversion c;
  // The text has no $End, so the empty fifth line does not close the question and the sixth is
  // still inside it. The CR LF after the fourth line has to count as one line end among the LF
  // ones, or the later problems would be a line too low.
  EXPECT_FALSE(faqtool::ConvertToCp866(text, faqtool::Source::kUtf8, c));
  EXPECT_TRUE(c.out.empty());
  ASSERT_EQ(c.problems.size(), 5u);
  // Positions count characters, not bytes: in "«Кавычки» — тире" the seven letters fill places 2
  // to 8, so the closing quote is 9 and the dash, after a blank, 11. A byte that is not valid
  // UTF-8 takes one place as well.
  const std::pair<int, std::string> want[] = {{4, "знак 1: ««» (U+00AB)"},
                                              {4, "знак 9: «»» (U+00BB)"},
                                              {4, "знак 11: «—» (U+2014)"},
                                              {6, "знак 3: «€» (U+20AC)"},
                                              {6, "знак 7: байт FF"}};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(c.problems[k].line, want[k].first) << k;
    // rfind with a start of 0 can match only at the beginning, so this asks whether the message
    // starts with the expected words.
    EXPECT_EQ(c.problems[k].text.rfind(want[k].second, 0), 0u) << c.problems[k].text;
  }
  EXPECT_NE(c.problems[2].text.find("замените его на «-»"), std::string::npos);
  // Byte 0x98 has no character in Windows-1251.
  EXPECT_FALSE(faqtool::ConvertToCp866("a\x98", faqtool::Source::kWindows1251, c));
  // The result object is used again, and a size of 1 shows that the five problems of the first
  // call are gone. The text has no key line, so a byte with no character stops the conversion even
  // outside a question.
  ASSERT_EQ(c.problems.size(), 1u);
  EXPECT_EQ(c.problems[0].text.rfind("знак 2: байт 98", 0), 0u);
  // UTF-16: a character beyond 16 bits is one character; half a pair, an odd last byte.
  const std::string utf16 = Utf16("#Вариант 1\r\n$C\r\nда\r\nи € и 😀 конец\r\n", false) +
                            std::string("\x3D\xD8\x41\x00\r\0\n\0\x41", 9);
  EXPECT_FALSE(faqtool::ConvertToCp866(utf16, faqtool::Source::kGuess, c));
  EXPECT_TRUE(c.out.empty());
  const std::pair<int, std::string> want16[] = {{4, "знак 3: «€» (U+20AC)"},
                                                {4, "знак 7: «😀» (U+1F600)"},
                                                {5, "знак 1: код D83D — половина"},
                                                {6, "знак 1: лишний байт"}};
  // ASSERT, because the loop below reads four entries and must not go past the end of a shorter
  // list.
  ASSERT_EQ(c.problems.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(c.problems[k].line, want16[k].first) << k;
    EXPECT_EQ(c.problems[k].text.rfind(want16[k].second, 0), 0u) << c.problems[k].text;
  }
}

// A comment outside every block is never read by muxlab: a character CP866 lacks there is
// replaced with a note, while one inside a question still stops the conversion.
TEST(Faqtool, ConvertReplacesCharactersOutsideTheQuestionsWithANote) {
  Lines f = GoodFile();
  f.insert(f.begin(), "Вопросы к курсу — весна 2027 «ЦСП»");
  f.insert(f.begin() + V(3), "—— вариант 3 ——");  // just before its first key line
  faqtool::Conversion c;
  ASSERT_TRUE(faqtool::ConvertToCp866(Join(f), faqtool::Source::kUtf8, c)) << Show({c.problems});
  // Three characters in the title, a dash and two quotes, and four dashes in the line before the
  // third variant: each one gets its own note, repeated or not.
  ASSERT_EQ(c.problems.size(), 7u);
  for (const auto& p : c.problems) {
    EXPECT_FALSE(p.error) << p.text;
    EXPECT_NE(
        p.text.find("вне вопросов (muxlab её не читает): при переводе знак заменяется на «?»"),
        std::string::npos)
        << p.text;
  }
  EXPECT_EQ(c.problems[0].line, 1);
  EXPECT_EQ(c.problems[6].line, V(3) + 1);
  // CP866 has one byte for each character, so 28 bytes are the 28 characters up to "2027", with
  // "?" in the place of the dash.
  EXPECT_EQ(c.out.substr(0, 28), Cp866("Вопросы к курсу ? весна 2027"));
  EXPECT_EQ(faqtool::CheckQuestionFile(c.out, "FAQ.RES").Errors(), 0);

  // After the two inserted lines the block's key line is V(3) + 2 and its question V(3) + 4. The
  // same kind of dash now sits in text that muxlab reads, so it must be an error.
  At(f, V(3) + 4) = "Вопрос — с тире?";  // inside a question now
  EXPECT_FALSE(faqtool::ConvertToCp866(Join(f), faqtool::Source::kUtf8, c));
  EXPECT_TRUE(c.out.empty());
  // The notes may still be in the list, so only errors are counted. One of them is enough to
  // refuse the whole text and leave out empty.
  EXPECT_EQ(std::count_if(c.problems.begin(), c.problems.end(),
                          [](const faqtool::Finding& p) { return p.error; }),
            1);
}

// A teacher's UTF-8 source is checked whole in one run, and the advice keeps it as it is.
TEST(Faqtool, ASourceInUtf8IsCheckedWholeAndConvertedBesideItself) {
  Lines f = GoodFile();
  // One fault inside a block on top of the wrong encoding: the check has to decode the text and go
  // on to the blocks to find both.
  At(f, V(4) + 3) = "$End ";
  const auto r = faqtool::CheckQuestionFile(Join(f), "курс/вопросы.txt");
  ASSERT_EQ(r.Errors(), 2) << Show(r);
  // V(4) + 7 is the sixth line of a question that "$End " failed to end. It comes first because
  // findings with a line stand before those of the whole file, where the advice on the encoding
  // belongs.
  EXPECT_EQ(r.findings[0].line, V(4) + 7) << Show(r);
  EXPECT_NE(r.findings[0].text.find("«$End » не считается концом"), std::string::npos) << Show(r);
  EXPECT_NE(r.findings[1].text.find("faqtool convert курс/вопросы.txt курс/FAQ.RES"),
            std::string::npos)
      << Show(r);
}

TEST(Faqtool, ListShowsWhatMuxlabAsksAndStopsWhereItStops) {
  Lines f = GoodFile();
  At(f, V(1) + 2) = "Сколько байтов в строке?";
  At(f, V(1, 1) + 6) = "3-другой";
  const std::string list = faqtool::ListQuestionFile(Cp866(Join(f)));
  EXPECT_NE(list.find("Вариант 1: 1 вопрос\n  1. [Тема]  (строка 3)\n"
                      "     Сколько байтов в строке?\n     + верный   (верный)\n"
                      "     - неверный\n     - другой\n  ОШИБКА #6 (строка 17)"),
            std::string::npos)
      << list;
  EXPECT_NE(list.find("Вариант 2: 10 вопросов\n"), std::string::npos);
  EXPECT_NE(list.find("Задача 2: 10 вопросов\n"), std::string::npos);
  EXPECT_NE(list.find("     Ответ: 42\n"), std::string::npos);
}

// ---- the tools' words ----

TEST(ToolWords, FormsTakeTheirValuesInOrderOrByNumber) {
  // Values fill "%s" in order and "%N$s" by number, so a translation may turn the order round or
  // use one value twice.
  const struct {
    std::string form;
    std::vector<std::string> values;
    std::string filled;
  } cases[] = {
      {"строка %s: %s", {"3", "«x»"}, "строка 3: «x»"},
      {"#%1$s (ошибка #%1$s): %2$s", {"6", "что"}, "#6 (ошибка #6): что"},
      {"the question \"#%2$s\" starts in line %1$s",
       {"12", "Task 1"},
       "the question \"#Task 1\" starts in line 12"},
      {"100%% и %s", {"5"}, "100% и 5"},
      {"%s и %s", {"1"}, "1 и %s"},  // a place without a value stays as written
      {"без значений", {"1", "2"}, "без значений"},
      {"%d %", {}, "%d %"},  // no form of ours: as written
  };
  for (const auto& c : cases) {
    std::string filled;
    // FillForm gets its values as a braced list, so each count of values needs a call of its own.
    // The default branch passes two: a row with three would lose its last value and needs another
    // case here.
    switch (c.values.size()) {
      case 0:
        filled = tools::FillForm(c.form, {});
        break;
      case 1:
        filled = tools::FillForm(c.form, {c.values[0]});
        break;
      default:
        filled = tools::FillForm(c.form, {c.values[0], c.values[1]});
    }
    EXPECT_EQ(filled, c.filled) << c.form;
  }
}

// The translations of the tools' texts (po/en.po, msgctxt faqtool, practicekey, gallery) take
// the values their Russian texts take, and use only characters the catalogue carries (CP866).
TEST(ToolWords, EveryTranslationTakesTheValuesOfItsText) {
  std::istringstream po(labtest::ReadFile(fs::path(LAB_SOURCE_DIR_DEFAULT) / "po/en.po"));
  // field points at the string that a continued line is added to. The file splits long texts over
  // several quoted lines, and such a line does not say which text it belongs to.
  std::string context, id, str, *field = nullptr;
  int checked = 0;
  // The places of a form: "%s" counted in order, "%N$s" by number.
  const auto places = [](const std::string& form) {
    std::map<int, int> at;
    int next = 1;
    // The loop stops one short of the end because each step looks at the character after "%". A
    // "%" at the very end is no place.
    for (std::size_t i = 0; i + 1 < form.size(); ++i) {
      if (form[i] != '%') continue;
      if (form[i + 1] == 's') ++at[next++];
      if (form[i + 1] >= '1' && form[i + 1] <= '9' && form.compare(i + 2, 2, "$s") == 0)
        ++at[form[i + 1] - '0'];
      // Skips the second sign of "%%", so that "%%s" is read as a percent sign and a letter and
      // not as a place.
      if (form[i + 1] == '%') ++i;
    }
    // How often a place is used is dropped and only its number kept: "%s: %s" and "%2$s, %1$s,
    // %1$s" both give {1, 2} and count as equal.
    std::map<int, bool> named;
    for (const auto& [k, n] : at) named[k] = n > 0;
    return named;
  };
  const auto check = [&] {
    // Runs for every finished entry of the catalogue, but those of other contexts are left out and
    // do not add to checked.
    if (context != "faqtool" && context != "practicekey" && context != "gallery") return;
    SCOPED_TRACE(context + ": " + id);
    ++checked;
    EXPECT_FALSE(str.empty());
    EXPECT_EQ(places(str), places(id));
    // The text goes to CP866 and back; a character that CP866 lacks would not return as itself,
    // and the two would differ.
    EXPECT_EQ(labscreen::Cp866ToUtf8(labscreen::Utf8ToCp866(str)), str);
  };
  // from is the place just after the opening quote, and the last character, the closing quote, is
  // dropped. The numbers passed are the lengths of the openings: 9 for msgctxt, 7 for msgid, 8 for
  // msgstr, 1 for a continued line.
  const auto quoted = [](const std::string& line, std::size_t from) {
    return line.substr(from, line.size() - from - 1);
  };
  for (std::string line; std::getline(po, line);) {
    if (line.rfind("msgctxt \"", 0) == 0) {
      // A new context clears both texts, so nothing from the entry before can be joined to this
      // one.
      context = quoted(line, 9), id.clear(), str.clear(), field = &context;
    } else if (line.rfind("msgid \"", 0) == 0) {
      id = quoted(line, 7), field = &id;
    } else if (line.rfind("msgstr \"", 0) == 0) {
      str = quoted(line, 8), field = &str;
    } else if (line.rfind('"', 0) == 0 && field) {
      *field += quoted(line, 1);
    } else if (line.empty() && field == &str) {
      check();
      // The context is cleared so that a following entry without msgctxt is not taken for one of
      // this context. With field at null, further empty lines do not check the entry again.
      context.clear(), field = nullptr;
    }
  }
  // An entry is checked at the empty line after it; the last one in the file may have none.
  if (field == &str) check();
  // Guards against a test that passes because it found nothing, for example after a context was
  // renamed.
  EXPECT_GT(checked, 100);
}

// ---- the program ----

struct ToolRun {
  // -1 stays for a run that did not end by an ordinary exit, so it cannot be mistaken for one of
  // the program's statuses.
  int status = -1;
  std::string out;
};

// env: "NAME=value" for the run; LABSCREEN_LANG is unset otherwise (Russian).
ToolRun Faqtool(const std::string& args, const std::string& env = "") {
  // The process number in the name keeps test programs running at the same time apart. Output and
  // errors go into this one file, so a test can search both together.
  const std::string out_file =
      fs::temp_directory_path() / ("faqtool_out" + std::to_string(getpid()));
  // env first removes LABSCREEN_LANG and then applies the assignment given, so a language asked
  // for still arrives. The shell splits args as written: a path with a blank in it would reach the
  // program as two arguments.
  const int raw = std::system(("env -u LABSCREEN_LANG " + env + " " + std::string(FAQTOOL_PATH) +
                               " " + args + " >" + out_file + " 2>&1")
                                  .c_str());
  ToolRun r;
  // system returns a wait status, not the exit code itself, so it has to be taken apart with these
  // macros.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = labtest::ReadFile(out_file);
  fs::remove(out_file);
  return r;
}

// The name depends on the process alone, so two of these alive at once would share a folder and
// the first to go would delete the other's files. One per test is the rule; the destructor clears
// the ground for the next test.
struct Folder {
  fs::path dir = fs::temp_directory_path() / ("faqtool" + std::to_string(getpid()));
  Folder() { fs::create_directories(dir); }
  ~Folder() { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps CR LF and control bytes as they are. The unnamed stream closes at the end
    // of the statement, so the file is complete before its path is used. Writing to an existing
    // name empties that same file, which keeps its permissions and hard links.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  }
  std::string Read(const std::string& name) const { return labtest::ReadFile(dir / name); }
};

TEST(FaqtoolProgram, ExitStatusSaysWhetherMuxlabReadsTheFileAsMeant) {
  const Folder d;
  Lines f = GoodFile();
  const std::string good = d.Write("good.res", Cp866(Join(f)) + "\x1A");
  At(f, V(1) + 6) = "3-другой";
  // The tail after the Ctrl-Z is 17 bytes long, the number the report must give for what muxlab
  // will not read. The fault is at V(1) + 6 = 9, hence ":9:" in the message.
  const std::string bad = d.Write("bad.res", Cp866(Join(f)) + "\x1A" + "tail after Ctrl-Z");

  const ToolRun ok = Faqtool("check " + good);
  EXPECT_EQ(ok.status, 0) << ok.out;
  EXPECT_NE(ok.out.find("Ошибок нет"), std::string::npos) << ok.out;
  const ToolRun broken = Faqtool("check " + bad);
  EXPECT_EQ(broken.status, 1) << broken.out;
  EXPECT_NE(broken.out.find(bad + ":9: ошибка #6 (muxlab"), std::string::npos) << broken.out;
  EXPECT_NE(broken.out.find("дальше ещё 17 байт"), std::string::npos) << broken.out;

  fs::create_directory(d.dir / "folder");
  // Opening a FIFO that nobody writes to would normally wait for ever, so a tool that does not
  // look at the file type first would hang here, just as /dev/zero would never come to an end.
  ASSERT_EQ(mkfifo((d.dir / "fifo").c_str(), 0600), 0);
  // 2 << 20 bytes are 2 MB, twice the limit that the message names.
  const std::string large = d.Write("large.res", std::string(2 << 20, 'x'));
  for (const std::string& path : {(d.dir / "folder").string(), (d.dir / "fifo").string(),
                                  std::string("/dev/zero"), (d.dir / "missing").string()}) {
    const ToolRun r = Faqtool("check " + path);
    // Status 2 means the work could not be done at all, 1 that the file was read and has errors, 0
    // that it is right.
    EXPECT_EQ(r.status, 2) << path;
    EXPECT_NE(r.out.find("не могу открыть файл"), std::string::npos) << r.out;
  }
  const ToolRun too_large = Faqtool("list " + large);
  EXPECT_EQ(too_large.status, 2);
  EXPECT_NE(too_large.out.find("больше 1 МБ"), std::string::npos) << too_large.out;
  EXPECT_EQ(Faqtool("").status, 2);
  EXPECT_EQ(Faqtool("check").status, 2);
  EXPECT_EQ(Faqtool("convert --from=koi8 a b").status, 2);
}

// LABSCREEN_LANG=en: the tool speaks English, the English bank is right, a broken file's
// errors and the help are English; Russian stays the default.
TEST(FaqtoolProgram, SpeaksTheChosenLanguage) {
  const Folder d;
  const std::string bank = (fs::path(LAB_SOURCE_DIR_DEFAULT) / "muxlab/data/FAQ-EN.RES").string();
  const ToolRun ok = Faqtool("check " + bank, "LABSCREEN_LANG=en");
  EXPECT_EQ(ok.status, 0) << ok.out;
  // The whole output is compared, so an extra line or remark would fail here, as would any change
  // to the wording.
  EXPECT_EQ(ok.out,
            "Questions in variants 1-8: 10, 10, 10, 10, 10, 10, 10, 10; in tasks 1-2: 10, 10\n"
            "No errors: muxlab will read the file as it is written.\n");
  // The same English bank without the variable gets Russian messages: the language comes from the
  // environment and not from the file's labels.
  EXPECT_NE(Faqtool("check " + bank).out.find("Ошибок нет: muxlab прочтёт файл"),
            std::string::npos);

  Lines f = EnglishGoodFile();
  At(f, V(1) + 6) = "3-other";
  At(f, V(2, 3)) = "#Varaint 2";
  const std::string bad = d.Write("bad.res", Cp866(Join(f)));
  const ToolRun broken = Faqtool("check " + bad, "LABSCREEN_LANG=en");
  EXPECT_EQ(broken.status, 1) << broken.out;
  // The start of each line names the file that was checked, bad.res, while the quoted error
  // carries muxlab's own name for the English bank, FAQ-EN.RES. The summary counts both faults as
  // errors.
  for (const std::string& phrase :
       {bad + ":9: error #6 (muxlab will write \"Error #6 in FAQ-EN.RES\" and stop the test): ",
        bad + ":" + std::to_string(V(2, 3)) + ": error: the line \"#Varaint 2\" looks like",
        std::string("\nErrors: 2, remarks: 0.\n")})
    EXPECT_NE(broken.out.find(phrase), std::string::npos) << phrase << "\n" << broken.out;

  const std::string utf8 = d.Write("utf8.txt", "#Variant 1\n$T\nQ \u2014 \u00e9?\n$End\n1:a\n\n");
  // The third line is "Q", a blank, a dash, a blank and "é", so the letter is character 5 though
  // its byte offset is larger. The dash comes with a replacement to suggest.
  const ToolRun conv =
      Faqtool("convert " + utf8 + " " + (d.dir / "o.res").string(), "LABSCREEN_LANG=en");
  EXPECT_EQ(conv.status, 1) << conv.out;
  EXPECT_NE(conv.out.find(":3: character 5: \"\u00e9\" (U+00E9) - CP866 has no such character"),
            std::string::npos)
      << conv.out;
  EXPECT_NE(conv.out.find(", replace it with \"-\""), std::string::npos) << conv.out;
  const ToolRun help = Faqtool("--help", "LABSCREEN_LANG=en");
  EXPECT_EQ(help.out.find("faqtool - muxlab's question file"), 0u) << help.out;
  // A byte from D0 to D3 would begin a Russian letter. The "é" quoted in the conversion's output
  // is C3 A9 and does not trip the check.
  for (const ToolRun* r : {&ok, &broken, &conv, &help})
    for (const char c : r->out) EXPECT_FALSE(c >= '\xD0' && c <= '\xD3') << r->out;
}

// A question file's control bytes (an escape sequence that retitles the terminal, BEL, BS)
// reach the teacher's terminal as the glyphs muxlab's screen draws for them, never raw.
TEST(FaqtoolProgram, ControlBytesAreShownAsTheScreenShowsThem) {
  const Folder d;
  Lines f = GoodFile();
  // ESC, BEL and BS are 1B, 07 and 08, and muxlab's screen has the glyphs ←, • and ◘ for them. The
  // first block is otherwise right, so the listing prints this question.
  At(f, V(1) + 2) = "Вопрос \x1b]0;pwn\x07 \x08?";
  // The missing colon is deliberate: it makes the check report error 6 and quote the line, escape
  // byte included.
  At(f, V(1, 1) + 6) = "3-\x1b[2Jдругой";
  const std::string file = d.Write("ctl.res", Cp866(Join(f)));
  // U+009B is a control character that some terminals take for ESC [, and U+202E turns the
  // direction of the text that follows. CP866 has neither, so the conversion must name them by
  // code without printing them.
  const std::string utf8 = d.Write("ctl.txt", "#Вариант 1\n$Тема\nВопрос \u009b2J\u202e?\n");
  const struct {
    std::string args, shown;
  } runs[] = {
      {"list " + file, "Вопрос ←]0;pwn• ◘?"},
      {"check " + file, "«3-←[2Jдругой»"},
      {"convert " + utf8 + " " + (d.dir / "out.res").string(), "знак U+009B"},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.args);
    const ToolRun run = Faqtool(r.args);
    EXPECT_NE(run.out.find(r.shown), std::string::npos) << run.out.substr(0, 2000);
    // The cast matters: where char is signed, the bytes of Russian letters are negative and would
    // fail the comparison with 0x20.
    for (const char c : run.out) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
    // In UTF-8 this character is C2 9B and the next one E2 80 AE, all of them bytes above 0x20, so
    // the loop over single bytes lets them through and they need a search of their own.
    EXPECT_EQ(run.out.find("\u009b"), std::string::npos);
    EXPECT_EQ(run.out.find("\u202e"), std::string::npos);
  }
}

TEST(FaqtoolProgram, ConvertWritesInPlaceOnlyWhenEveryCharacterFits) {
  const Folder d;
  const std::string utf8 = Join(GoodFile(), "\n");
  const std::string path = d.Write("FAQ.RES", utf8);
  EXPECT_EQ(Faqtool("check " + path).status, 1);
  // IN and OUT are the same file, so the source has to be read to its end before anything is
  // written over it.
  const ToolRun conv = Faqtool("convert " + path + " " + path);
  EXPECT_EQ(conv.status, 0) << conv.out;
  EXPECT_NE(conv.out.find("(UTF-8)"), std::string::npos) << conv.out;
  EXPECT_EQ(d.Read("FAQ.RES"), Cp866(Join(GoodFile())));
  EXPECT_EQ(Faqtool("check " + path).status, 0);

  const std::string dash = d.Write("dash.res", "#Вариант 1\n$Тема\nВопрос — какой?\n");
  const ToolRun refused = Faqtool("convert " + dash + " " + (d.dir / "out.res").string());
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.out.find("dash.res:3: знак 8: «—»"), std::string::npos) << refused.out;
  EXPECT_FALSE(fs::exists(d.dir / "out.res"));
  EXPECT_EQ(fs::directory_iterator(d.dir) == fs::directory_iterator(), false);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(d.dir)) ++files;
  // FAQ.RES and dash.res are what should be there: the refused conversion left neither out.res nor
  // a file of its own.
  EXPECT_EQ(files, 2u);  // no temporary file left behind

  // Notepad's "Unicode": UTF-16LE with BOM; "К" holds a 0x1A byte there, no Ctrl-Z.
  Lines unicode = GoodFile();
  At(unicode, 1) = "Контрольные вопросы";
  const std::string notepad = d.Write("unicode.res", Utf16(Join(unicode), false));
  const ToolRun check16 = Faqtool("check " + notepad);
  EXPECT_EQ(check16.status, 1);
  EXPECT_NE(check16.out.find("в кодировке UTF-16LE"), std::string::npos) << check16.out;
  const ToolRun conv16 = Faqtool("convert " + notepad + " " + notepad);
  EXPECT_EQ(conv16.status, 0) << conv16.out;
  EXPECT_NE(conv16.out.find("(UTF-16LE)"), std::string::npos) << conv16.out;
  // The full text is compared because the 1A byte of the first letter would cut the file off
  // almost at the start if Ctrl-Z were looked for before decoding.
  EXPECT_EQ(d.Read("unicode.res"), Cp866(Join(unicode)));
  EXPECT_EQ(Faqtool("check " + notepad).status, 0);

  // Read as Windows-1251 when told so, though the bytes would pass as CP866.
  const std::string one_word = d.Write("word.res", "\xC4\xE0\r\n");
  EXPECT_EQ(Faqtool("convert --from=windows-1251 " + one_word + " " + one_word).status, 0);
  EXPECT_EQ(d.Read("word.res"), Cp866("Да\r\n"));
}

// An OUT that exists keeps its permissions, owner, group and hard links (it stays the same
// file), a link to it stays a link; what cannot be written is said in Russian and changes
// nothing.
TEST(FaqtoolProgram, ConvertKeepsWhatOutWasAndSaysWhyItCannotWrite) {
  const Folder d;
  const std::string in = d.Write("in.txt", Join(GoodFile(), "\n"));
  const std::string want = Cp866(Join(GoodFile()));
  const fs::path dir = d.dir;
  // make sets the scene, out is the argument and target the file where the text must arrive; they
  // differ for links. perms::unknown means the permissions are not compared. The rows run in order
  // and share the folder: the link to a link needs the folder "real" from the row before it, and
  // later checks use hard.res and private.res again.
  struct Case {
    std::string what;
    std::function<void()> make;
    std::string out;     // the argument, in the folder
    std::string target;  // the file that gets the text
    fs::perms perms;
  } cases[] = {
      {"a new file", [] {}, "new.res", "new.res", fs::perms::unknown},
      {"a file only its owner reads",
       [&] {
         d.Write("private.res", "old");
         fs::permissions(dir / "private.res", fs::perms::owner_read | fs::perms::owner_write);
       },
       "private.res", "private.res", fs::perms::owner_read | fs::perms::owner_write},
      {"a file the group writes too",
       [&] {
         d.Write("shared.res", "old");
         fs::permissions(dir / "shared.res",
                         fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read);
       },
       "shared.res", "shared.res",
       fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read},
      {"a link to a file in another folder",
       [&] {
         fs::create_directory(dir / "real");
         d.Write("real/FAQ.RES", "old");
         fs::permissions(dir / "real/FAQ.RES",
                         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
         // A relative link is resolved from the folder it stands in, so this one leads to dir /
         // "real/FAQ.RES" whatever the current folder is.
         fs::create_symlink("real/FAQ.RES", dir / "link.res");
       },
       "link.res", "real/FAQ.RES",
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
      {"a link to a link to a file not there yet",
       [&] {
         fs::create_symlink("link2.res", dir / "link1.res");
         fs::create_symlink(dir / "real/later.res", dir / "link2.res");
       },
       "link1.res", "real/later.res", fs::perms::unknown},
      {"a file with a second hard link",
       [&] {
         d.Write("hard.res", "old");
         fs::permissions(dir / "hard.res", fs::perms::owner_read | fs::perms::owner_write);
         // The row's target is this second name: finding the new text under it proves that both
         // names still lead to one file.
         fs::create_hard_link(dir / "hard.res", dir / "hard2.res");
       },
       "hard.res", "hard2.res", fs::perms::owner_read | fs::perms::owner_write},
      {"a file of another owner and group (root converts a teacher's file)",
       [&] {
         d.Write("teacher.res", "old");
         // Giving a file away needs root. Run as anyone else, the case is an ordinary overwrite
         // whose owner and group must still stay as they were.
         if (geteuid() == 0) {
           ASSERT_EQ(chown((dir / "teacher.res").c_str(), 65534, 65534), 0);
         }
       },
       "teacher.res", "teacher.res", fs::perms::unknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const bool was_link = fs::is_symlink(dir / c.out);
    // Zeroed, so that when OUT does not exist st_nlink is 0 and the comparison of inodes further
    // down is skipped.
    struct stat before {};
    // stat follows links, so before describes the file at the end of the chain. A link to a file
    // not there yet counts as not existing, though the link itself does.
    const bool existed = stat((dir / c.out).c_str(), &before) == 0;
    const ToolRun r = Faqtool("convert " + in + " " + (dir / c.out).string());
    struct stat after {};
    ASSERT_EQ(stat((dir / c.target).c_str(), &after), 0);
    if (existed) {
      EXPECT_EQ(after.st_uid, before.st_uid);
      EXPECT_EQ(after.st_gid, before.st_gid);
      EXPECT_EQ(after.st_nlink, before.st_nlink);
    }
    // The inode has to stay the same only where the file has other names, since a new file put in
    // its place would leave them with the old text. A file with a single name may be replaced by a
    // new one.
    if (before.st_nlink > 1) {
      EXPECT_EQ(after.st_ino, before.st_ino);
    }
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(d.Read(c.target), want);
    EXPECT_EQ(fs::is_symlink(dir / c.out), was_link);
    if (c.perms != fs::perms::unknown) {
      EXPECT_EQ(fs::status(dir / c.target).permissions(), c.perms);
    }
  }
  // The file at the end of the chain must have been made as an ordinary file, with both links
  // before it left in place.
  EXPECT_FALSE(fs::is_symlink(dir / "real/later.res"));

  const struct {
    std::string what, out, reason;
  } refused[] = {
      {"a missing folder", (dir / "no/FAQ.RES").string(), "нет такой папки"},
      {"a folder", (dir / "real").string(), "это папка"},
      // Not a device: a tool that got this wrong would replace it.
      {"a FIFO", (dir / "fifo").string(), "это не обычный файл"},
      {"a link that loops", (dir / "loop.res").string(), "слишком много символических ссылок"},
  };
  // The link leads to itself, so following it cannot end; the tool has to report that instead of
  // replacing the link with a file.
  fs::create_symlink("loop.res", dir / "loop.res");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    const ToolRun r = Faqtool("convert " + in + " " + c.out);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("faqtool: не могу записать файл " + c.out + ": " + c.reason),
              std::string::npos)
        << r.out;
  }
  // The FIFO is still one, so the refusal came before anything was put in its place.
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));

  // A disk that fills (the file-size limit): a file kept in place is left as it was, and the
  // temporary file of one replaced is gone.
  for (const std::string out : {"hard.res", "private.res"}) {
    SCOPED_TRACE(out);
    // Writing "old" again resets the file after the successful conversions above. For hard.res the
    // text reaches hard2.res as well, being the same file.
    d.Write(out, "old");
    // With XFSZ ignored, a setting the tool inherits, a write past the limit returns an error
    // instead of killing the process. One block is far less than the converted file needs, yet the
    // message in limited.txt is under the same limit and has to fit.
    const std::string cmd = "trap '' XFSZ; ulimit -f 1; " + std::string(FAQTOOL_PATH) +
                            " convert " + in + " " + (dir / out).string() + " >" +
                            (dir / "limited.txt").string() + " 2>&1";
    const int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2);
    EXPECT_NE(d.Read("limited.txt").find("файл слишком велик; файл не изменён"), std::string::npos)
        << d.Read("limited.txt");
    EXPECT_EQ(d.Read(out), "old");
    // A file with two names is written in place, so a failure half way would show under both; each
    // must still hold the old text.
    EXPECT_EQ(d.Read("hard2.res"), "old");
  }
  fs::remove(dir / "limited.txt");
  EXPECT_FALSE(fs::exists(dir / "no"));
  // The walk goes into "real" too, because a temporary file could have been made beside a link's
  // target and not beside the link.
  for (const auto& e : fs::recursive_directory_iterator(dir))  // no temporary file left
    EXPECT_EQ(e.path().filename().string().find(".XXXXXX"), std::string::npos) << e.path();
}

}  // namespace
