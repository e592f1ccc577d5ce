// The question engine: option layout, answer checks, whole runs through the program.
#include "questions.h"

#include <gtest/gtest.h>
#include <labscreen/cp866.h>
#include <labscreen/testing.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "lab_run.h"
#include "utf16.h"

namespace {

using labscreen::Utf8ToCp866;
using labtest::RunLab;
using namespace muxlab;

// Answers are compared without regard to Latin case only, so the rule is pinned in three parts:
// Latin letters change, Russian letters keep their case, and other characters stay as they are.
TEST(Questions, UpperLatinChangesOnlyLatinLetters) {
  EXPECT_EQ(UpperLatin("vc-12 ab"), "VC-12 AB");
  // Run on CP866 bytes, where the Russian letters lie above 0x7F: the small "а" and "в" have to
  // come back unchanged beside the raised "stm".
  EXPECT_EQ(UpperLatin(Utf8ToCp866("аБв stm")), Utf8ToCp866("аБв STM"));
  // In ASCII "@" and "[" stand just outside A-Z, and "`" and "{" just outside a-z, so a range
  // check that is off by one at either end fails here.
  EXPECT_EQ(UpperLatin("{}[]@`~"), "{}[]@`~");
}

// Lays out the same block 600 times and collects the orders seen. In each pass the returned number
// has to be the one printed before the right answer, wherever the shuffle put it.
TEST(Questions, OptionsComeInEveryOrderAndTheExpectedNumberPointsAtTheRightOne) {
  labscreen::testing::StartHeadless();
  std::set<std::string> orders;
  for (int i = 0; i < 600; ++i) {
    QuestionBlock b;
    b.line_count = 1;
    b.answer_count = 3;
    // The right answer goes in slot 1 and the wrong ones after it; the shuffle may move the texts,
    // but the returned number has to follow this one.
    b.answers[1] = "R";
    b.answers[2] = "W1";
    b.answers[3] = "W2";
    const std::string expected = LayOutOptions(b);
    ASSERT_EQ(b.line_count, 4);
    std::string order;
    for (int k = 2; k <= 4; ++k) {
      const std::string prefix = "  " + std::to_string(k - 1) + ". ";
      ASSERT_EQ(b.lines[k].substr(0, prefix.size()), prefix);
      const std::string text = b.lines[k].substr(prefix.size());
      order += text + ",";
      if (text == "R") {
        EXPECT_EQ(expected, std::to_string(k - 1));
      }
    }
    orders.insert(order);
  }
  // Three options have 3! = 6 orders. With an even shuffle, 600 passes miss one with a negligible
  // chance, so a smaller set means that some order cannot come up.
  EXPECT_EQ(orders.size(), 6u);
}

// With fewer than two answers there is nothing to choose from: the answer itself is expected as
// typed text, or an empty string when there is none, and the block gets no option lines.
TEST(Questions, SingleOrNoAnswerAddsNoOptions) {
  labscreen::testing::StartHeadless();
  QuestionBlock one;
  one.answer_count = 1;
  one.answers[1] = "63";
  EXPECT_EQ(LayOutOptions(one), "63");
  EXPECT_EQ(one.line_count, 0);
  QuestionBlock none;
  EXPECT_EQ(LayOutOptions(none), "");
  EXPECT_EQ(none.line_count, 0);
}

// A question-file folder for one run of the program, named by process so that
// tests run in parallel never share one.
struct FileDir {
  // kUtf8Text converts the text to CP866 before writing it, kRaw writes the bytes as given for
  // tests of other encodings, and kNoFile leaves the folder empty for the test to fill.
  enum Kind { kUtf8Text, kRaw, kNoFile };
  std::filesystem::path dir;
  explicit FileDir(const std::string& file, Kind kind = kUtf8Text) {
    // The counter keeps apart the folders made within one process, as the loops over cases make a
    // new one on each pass.
    dir = std::filesystem::temp_directory_path() /
          ("faq" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    // The stream is a temporary that closes at the end of the statement, so the whole file is on
    // disk before the program is started.
    if (kind != kNoFile)
      std::ofstream(dir / "FAQ.RES", std::ios::binary) << (kind == kRaw ? file : Utf8ToCp866(file));
  }
  // The folder goes with everything in it, including files a test added later. The object
  // therefore has to live until RunLab has returned.
  ~FileDir() { std::filesystem::remove_all(dir); }
  static inline int counter = 0;
};

// Builds one block: label, "$" heading, question, "$End", answer lines and a closing blank line.
// An empty body adds no answer line at all, which differs from an empty answer line. The text is
// UTF-8; FileDir converts it.
std::string Block(const std::string& key, const std::string& body) {
  return "#" + key + "\r\n$Тест\r\nВопрос\r\n$End\r\n" + (body.empty() ? "" : body + "\r\n") +
         "\r\n";
}

// Three blocks of task 1 are mixed with an introduction and a block of variant 2, both of which
// have to be skipped. The keys answer the first at once, the second on the second try, and the
// third wrongly twice.
TEST(Questions, ScoresRightWrongThenRightAndWrongTwice) {
  const FileDir faq("вступление\r\n" + Block("Задача 1", "1:STM") + Block("Вариант 2", "1:x") +
                    Block("Задача 1", "1:63") + Block("Задача 1", "1:Да"));
  // Lower-case Latin matches; "да" is not "Да".
  const auto run = RunLab("muxlab",
                          "{Enter}01{Enter}stm{Enter}{Enter}1{Enter}63{Enter}{Enter}"
                          "да{Enter}ДА{Enter}{Enter}{Enter}{Esc}",
                          {}, faq.dir.string());
  // A right answer on the second try still counts, so the score is 2 of 3.
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Count("text", "200\t180\t11\t0\t0\t1\tчисло правильных ответов - 2"), 1);
  EXPECT_EQ(run.Count("text", "200\t130\t11\t0\t0\t1\tБыло предложено 3 вопроса,"), 1);
  // The number is echoed after the prompt; the file has task 1 only.
  EXPECT_EQ(run.Count("text", "70\t100\t11\t0\t0\t1\tВведите номер варианта (только 1)"), 1);
  // The column follows the length of the prompt: these 33 characters put the digit in column 44,
  // while the 36 characters of the English "(1, 2 or 4)" prompt put it in column 47.
  EXPECT_EQ(run.Count("console", "44\t7\t11\t1"), 1);
  EXPECT_EQ(run.Count("text", "30\t30\t9\t0\t0\t1\tЗадача 1"), 3);
  EXPECT_EQ(run.Count("text", "530\t30\t11\t0\t0\t1\tТест"), 3);
  EXPECT_EQ(run.Count("text", "30\t80\t14\t0\t0\t1\tВопрос"), 3);
  // The height tells the tries apart: a verdict on the first try is drawn at 220, one on the
  // second at 260. "stm" gives the first, "63" the second, and "ДА" the wrong verdict at 260.
  EXPECT_EQ(run.Count("text", "30\t220\t10\t0\t0\t1\t   Ответ правильный!  (Нажмите ENTER)"), 1);
  EXPECT_EQ(run.Count("text", "30\t260\t10\t0\t0\t1\t   Ответ правильный!  (Нажмите ENTER)"), 1);
  EXPECT_EQ(run.Count("text", "30\t260\t13\t0\t0\t1\t   Ответ неправильный!  (Нажмите ENTER)"), 1);
  // The second try has its own prompt, drawn only after a wrong first answer. Two of the three
  // questions get that far.
  EXPECT_EQ(run.Count("text", "30\t245\t15\t0\t0\t1\t Ответ: "), 2);
  // The answers are echoed at column 13, rows 13 and 16, in LightCyan.
  EXPECT_EQ(run.Count("console", "13\t13\t11\tstm"), 1);
  EXPECT_EQ(run.Count("console", "13\t16\t11\tДА"), 1);
}

// A block without an answer line expects an empty answer. In the first question Enter alone is
// right; in the second "x" is wrong on both tries, which leaves one right answer of two.
TEST(Questions, NoAnswerLineMatchesOnlyAnEmptyAnswer) {
  const FileDir faq(Block("Вариант 3", "") + Block("Вариант 3", ""));
  const auto run =
      RunLab("muxlab", "{Enter}{Enter}3{Enter}{Enter}{Enter}x{Enter}x{Enter}{Enter}{Enter}{Esc}",
             {}, faq.dir.string());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Count("text", "200\t180\t11\t0\t0\t1\tчисло правильных ответов - 1"), 1);
  EXPECT_EQ(run.Count("text", "200\t60\t14\t0\t0\t2\tКонтрольные вопросы"), 1);
  EXPECT_EQ(run.Count("text", "70\t100\t11\t0\t0\t1\tВведите номер варианта (только 3)"), 1);
  // The Enter that confirms the number is no answer: both questions were asked.
  EXPECT_EQ(run.Count("text", "200\t130\t11\t0\t0\t1\tБыло предложено 2 вопроса,"), 1);
}

// In English muxlab reads FAQ-EN.RES under its English labels and leaves FAQ.RES alone; in
// Russian the other way round.
TEST(Questions, TheEnglishEditionReadsTheEnglishFile) {
  // Both files hold the same two kinds of block with different texts and answers, so reading the
  // wrong file shows in the questions as well as in the score.
  const FileDir faq(Block("Вариант 2", "1:ру") + Block("Задача 1", "1:ру"));
  std::ofstream(faq.dir / "FAQ-EN.RES", std::ios::binary)
      << "#Variant 2\r\n$Test\r\nQuestion in English\r\n$End\r\n1:en\r\n\r\n"
         "#Task 1\r\n$Test\r\nTask in English\r\n$End\r\n1:42\r\n\r\n";
  // One run through a variant and then a task. The contents page takes "0" without Enter, so the
  // Enter after it reaches the number prompt with nothing typed; the prompt has to go on and
  // accept the "1".
  const auto keys = [](const std::string& answer, const std::string& task_answer) {
    return "{Enter}{Enter}2{Enter}" + answer + "{Enter}{Enter}{Enter}0{Enter}1{Enter}" +
           task_answer + "{Enter}{Enter}{Enter}{Esc}";
  };
  const auto english = RunLab("muxlab", keys("en", "42"), {"LABSCREEN_LANG=en"}, faq.dir.string());
  EXPECT_EQ(english.status, 0) << english.output;
  EXPECT_EQ(english.Count("text", "30\t30\t9\t0\t0\t1\tVariant 2"), 1);
  EXPECT_EQ(english.Count("text", "30\t80\t14\t0\t0\t1\tQuestion in English"), 1);
  EXPECT_EQ(english.Count("text", "30\t30\t9\t0\t0\t1\tTask 1"), 1);
  EXPECT_EQ(english.Count("text", "30\t80\t14\t0\t0\t1\tTask in English"), 1);
  // Two results pages, one for the variant and one for the task, each with a single right answer.
  EXPECT_EQ(english.Count("text", "200\t180\t11\t0\t0\t1\tnumber of right answers - 1"), 2);
  EXPECT_EQ(english.Count("text", "Вопрос"), 0);

  const auto russian = RunLab("muxlab", keys("ру", "ру"), {}, faq.dir.string());
  EXPECT_EQ(russian.status, 0) << russian.output;
  EXPECT_EQ(russian.Count("text", "30\t30\t9\t0\t0\t1\tВариант 2"), 1);
  EXPECT_EQ(russian.Count("text", "in English"), 0);
}

// The English question file in a folder of its own.
struct EnglishFileDir : FileDir {
  // The base makes the folder without FAQ.RES, so a program that fell back to the Russian file
  // would find none. The text is written unconverted, which suits the pure ASCII used here.
  explicit EnglishFileDir(const std::string& file) : FileDir("", kNoFile) {
    std::ofstream(dir / "FAQ-EN.RES", std::ios::binary) << file;
  }
};

std::string EnglishBlock(const std::string& key, const std::string& answer = "1:a") {
  return "#" + key + "\r\n$Test\r\nQuestion\r\n$End\r\n" + answer + "\r\n\r\n";
}

// The English texts made of a number or a label read as English: the variants the file has,
// the refusals naming FAQ-EN.RES and the English label, the results with English plurals.
TEST(Questions, TheEnglishEditionSaysTheVariantsRefusalsAndResultsInEnglish) {
  // Variant 3 is left out on purpose. The number 3 and the letter "x" are refused for different
  // reasons, then 1 is accepted, so the prompt is drawn three times.
  const EnglishFileDir some(EnglishBlock("Variant 1") + EnglishBlock("Variant 2") +
                            EnglishBlock("Variant 4"));
  const auto run =
      RunLab("muxlab", "{Enter}{Enter}3{Enter}x{Enter}1{Enter}a{Enter}{Enter}{Enter}{Esc}",
             {"LABSCREEN_LANG=en"}, some.dir.string());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Count("text", "70\t100\t11\t0\t0\t1\tEnter the variant number (1, 2 or 4)"), 3);
  // The number is typed one blank after the English prompt.
  EXPECT_EQ(run.Count("console", "47\t7\t11\t3"), 1);
  EXPECT_EQ(
      run.Count("text", "70\t130\t13\t0\t0\t1\tFAQ-EN.RES has no questions for \"Variant 3\""), 1);
  EXPECT_EQ(
      run.Count("text", "70\t130\t13\t0\t0\t1\tNo such variant: type its number and press Enter"),
      1);
  EXPECT_EQ(run.Count("text", "200\t130\t11\t0\t0\t1\t1 question was asked,"), 1);
  EXPECT_EQ(run.Count("text", "200\t180\t11\t0\t0\t1\tnumber of right answers - 1"), 1);

  // Each way of wording the list: a run without gaps becomes a range, two numbers are joined by
  // "or", a single one gets "only", and the full set of eight has a prompt of its own.
  const struct {
    std::vector<int> variants;
    std::string prompt;
  } prompts[] = {{{2, 3, 4, 5}, "Enter the variant number (2 to 5)"},
                 {{1, 3}, "Enter the variant number (1 or 3)"},
                 {{6}, "Enter the variant number (only 6)"},
                 {{1, 2, 3, 4, 5, 6, 7, 8}, "Enter your variant number (1 to 8)"}};
  for (const auto& p : prompts) {
    std::string file;
    for (const int v : p.variants) file += EnglishBlock("Variant " + std::to_string(v));
    const EnglishFileDir dir(file);
    // 9 belongs to none of the sets, so it is refused and the prompt appears a second time. The
    // keys stop there, without a way back to the contents, and the exit status is not checked.
    const auto shown =
        RunLab("muxlab", "{Enter}{Enter}9{Enter}", {"LABSCREEN_LANG=en"}, dir.dir.string());
    EXPECT_EQ(shown.Count("text", "70\t100\t11\t0\t0\t1\t" + p.prompt), 2) << p.prompt;
  }

  // English plurals: 21 questions (Russian says "Был предложен 21 вопрос,").
  std::string tasks;
  // The same label 21 times is 21 questions of one variant, so the prompt still says "only 1".
  for (int k = 0; k < 21; ++k) tasks += EnglishBlock("Task 1", "1:42");
  const EnglishFileDir many(tasks);
  std::string keys = "{Enter}01{Enter}";
  // Each question takes two Enters, one to give the answer and one to leave the verdict; the extra
  // Enter after the loop leaves the results.
  for (int k = 0; k < 21; ++k) keys += "42{Enter}{Enter}";
  const auto asked =
      RunLab("muxlab", keys + "{Enter}{Esc}", {"LABSCREEN_LANG=en"}, many.dir.string());
  EXPECT_EQ(asked.status, 0) << asked.output;
  EXPECT_EQ(asked.Count("text", "70\t100\t11\t0\t0\t1\tEnter the variant number (only 1)"), 1);
  EXPECT_EQ(asked.Count("text", "200\t130\t11\t0\t0\t1\t21 questions were asked,"), 1);
  EXPECT_EQ(asked.Count("text", "200\t180\t11\t0\t0\t1\tnumber of right answers - 21"), 1);
}

// The messages about the English question file name FAQ-EN.RES and its English labels.
TEST(Questions, TheEnglishEditionNamesItsFileInItsMessages) {
  // The keys choose the kind: Enter opens the variants, "0" the tasks. In the cases with a file,
  // its only label is of the other kind or its line ends are wrong, so no block is found.
  const struct {
    std::string name, file, keys;
    std::vector<std::string> lines;  // console lines 2, 3 ...
  } cases[] = {
      {"no file", "", "{Enter}", {"Cannot open FAQ-EN.RES", "in "}},
      {"no variant",
       EnglishBlock("Task 1"),
       "{Enter}",
       {"FAQ-EN.RES has no questions for any variant (\"Variant 1\" - \"Variant 8\")"}},
      {"no task",
       EnglishBlock("Variant 1"),
       "0",
       {"FAQ-EN.RES has no questions for any variant (\"Task 1\", \"Task 2\")"}},
      {"lines in LF",
       "#Variant 1\n$c\n$End\n1:a\n\n",
       "0",
       {"FAQ-EN.RES has no questions for any variant (\"Task 1\", \"Task 2\")",
        "Lines end in LF, need CR LF (DOS): faqtool convert FAQ-EN.RES FAQ-EN.RES"}},
  };
  for (const auto& c : cases) {
    const EnglishFileDir dir(c.file);
    // The constructor always creates the file, even from an empty string, so the case without a
    // file has to remove it again.
    if (c.file.empty()) std::filesystem::remove(dir.dir / "FAQ-EN.RES");
    const auto run = RunLab("muxlab", "{Enter}" + c.keys + "x{Enter}{Esc}", {"LABSCREEN_LANG=en"},
                            dir.dir.string());
    EXPECT_EQ(run.status, 0) << c.name << run.output;
    for (std::size_t k = 0; k < c.lines.size(); ++k) {
      // The folder's name is known only once the object exists, so the table holds just "in " and
      // the path is added here.
      const std::string line = c.lines[k] == "in " ? "in " + dir.dir.string() : c.lines[k];
      // The message begins in console row 2: entry 0 is expected in row 2, entry 1 in row 3.
      EXPECT_EQ(run.Count("console", "1\t" + std::to_string(k + 2) + "\t7\t" + line), 1)
          << c.name << run.output;
    }
    // "FAQ-EN.RES" does not contain "FAQ.RES", so this search finds only a mention of the Russian
    // file.
    for (const auto& t : run.Fields("console")) EXPECT_EQ(t.find("FAQ.RES"), std::string::npos);
  }
  // The label is good, so the variant is offered and chosen first. The error shows up only when
  // the block is read, which is why it stands in row 8, below the number typed in row 7.
  const EnglishFileDir broken("#Variant 1\r\nx\r\n");
  const auto run = RunLab("muxlab", "{Enter}{Enter}1{Enter}x{Enter}{Esc}", {"LABSCREEN_LANG=en"},
                          broken.dir.string());
  EXPECT_EQ(run.Count("console", "1\t8\t7\tError #2 in FAQ-EN.RES"), 1) << run.output;
}

// The choice of a variant, each question and the results are named pages; a key wait
// belongs to the page named last before it.
TEST(Questions, EachPageIsNamedBeforeItsKeys) {
  const FileDir faq(Block("Вариант 3", "") + Block("Вариант 3", "") + Block("Задача 1", "1:a"));
  const auto run = RunLab("muxlab",
                          "{Enter}{Enter}3{Enter}{Enter}{Enter}x{Enter}x{Enter}{Enter}{Enter}"
                          "01{Enter}a{Enter}{Enter}{Enter}{Esc}",
                          {}, faq.dir.string());
  EXPECT_EQ(run.status, 0) << run.output;
  std::vector<std::string> pages_and_keys;
  // Pages and keys go into one list in the order of the trace, so a page named too late would come
  // after its own keys. The last field is the page's name or the key's code.
  for (const auto& line : run.trace) {
    if (line.rfind("page\t", 0) == 0) pages_and_keys.push_back(line.substr(line.rfind('\t') + 1));
    if (line.rfind("key\t", 0) == 0) pages_and_keys.push_back(line.substr(line.rfind('\t') + 1));
  }
  // Key codes are ASCII: 13 is Enter, 27 Esc, 48 "0", 51 "3", 97 "a" and 120 "x". The first
  // question takes two Enters, as its empty answer is right; the second takes "x" twice.
  const std::vector<std::string> expected = {"ShowTitlePage",
                                             "13",
                                             "ShowContentsMenu",
                                             "13",
                                             "StartControlQuestions",
                                             "51",
                                             "13",
                                             "AskQuestion",
                                             "13",
                                             "13",
                                             "AskQuestion",
                                             "120",
                                             "13",
                                             "120",
                                             "13",
                                             "13",
                                             "ShowResults",
                                             "13",
                                             "ShowContentsMenu",
                                             "48",
                                             "StartTasks",
                                             "49",
                                             "13",
                                             "AskQuestion",
                                             "97",
                                             "13",
                                             "13",
                                             "ShowResults",
                                             "13",
                                             "ShowContentsMenu",
                                             "27"};
  EXPECT_EQ(pages_and_keys, expected);
}

// Windows-1251 bytes of a UTF-8 text of Russian letters and ASCII, as a Russian editor saves it.
std::string ToWindows1251(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // The decoder moves i past the character it reads; the loop has no step of its own and relies
    // on this.
    const char32_t cp = labscreen::detail::DecodeUtf8(utf8, i);
    // The letters from "А" to "я" are in the same order in both sets, so an offset is enough: "В",
    // U+0412, becomes 0xC2. "Ё" and "ё" lie outside that run and need their own cases; anything
    // else becomes "?".
    if (cp < 0x80)
      out += static_cast<char>(cp);
    else if (cp >= 0x410 && cp <= 0x44F)
      out += static_cast<char>(0xC0 + (cp - 0x410));
    else if (cp == 0x401)
      out += '\xA8';
    else if (cp == 0x451)
      out += '\xB8';
    else
      out += '?';
  }
  return out;
}

// Erases the CR of each pair and searches again from the start. Every pass shortens the string by
// one byte, so the loop ends.
std::string WithLf(std::string s) {
  for (std::size_t k; (k = s.find("\r\n")) != std::string::npos;) s.erase(k, 1);
  return s;
}

// A file with no question of the kind chosen says so at once, and how to mend a file saved in
// another encoding.
TEST(Questions, NoBlockForTheKindTellsSoAndHowToMendTheFile) {
  const std::string kNoVariant =
      "В файле FAQ.RES нет вопросов ни для одного варианта (\"Вариант 1\" - \"Вариант 8\")";
  const std::string kNoTask =
      "В файле FAQ.RES нет вопросов ни для одного варианта (\"Задача 1\", \"Задача 2\")";
  // A sound file with a question for variant 1 only. Saved in another encoding its label no longer
  // matches, so the variants are missing too; as plain CP866 it lacks only tasks and gets no hint.
  const std::string text = "Вопросы к лабораторной работе\r\n" + Block("Вариант 1", "1:a");
  const std::string hint_utf8 =
      "Файл сохранён в UTF-8, а нужна CP866 (DOS): faqtool convert FAQ.RES FAQ.RES";
  const std::string hint_1251 =
      "Файл сохранён в Windows-1251, а нужна CP866: faqtool convert FAQ.RES FAQ.RES";
  const std::string hint_utf16 =
      "Файл сохранён в UTF-16 (Юникод), а нужна CP866: faqtool convert FAQ.RES FAQ.RES";
  const std::string hint_lf =
      "Строки кончаются LF, а нужны CR LF (DOS): faqtool convert FAQ.RES FAQ.RES";
  // An empty hint means that the message has to stand alone. The file with both UTF-8 and LF
  // expects the encoding hint in the row below the message.
  struct Case {
    std::string name, bytes, keys, message, hint;
  } cases[] = {
      {"CP866, no task at all", Utf8ToCp866(text), "0", kNoTask, ""},
      {"UTF-8", text, "{Enter}1", kNoVariant, hint_utf8},
      {"UTF-8 with BOM and LF", "\xEF\xBB\xBF" + WithLf(text), "{Enter}1", kNoVariant, hint_utf8},
      {"Windows-1251", ToWindows1251(text), "{Enter}1", kNoVariant, hint_1251},
      {"CP866 with LF", Utf8ToCp866(WithLf(text)), "{Enter}1", kNoVariant, hint_lf},
      {"UTF-16LE (Notepad's Unicode)", labtest::Utf16("Контрольные вопросы\r\n" + text, false),
       "{Enter}1", kNoVariant, hint_utf16},
      {"UTF-16BE", labtest::Utf16(text, true), "{Enter}1", kNoVariant, hint_utf16},
      {"empty file", "", "{Enter}8", kNoVariant, ""},
  };
  for (const auto& c : cases) {
    const FileDir faq(c.bytes, FileDir::kRaw);
    // The message waits for Enter and ignores other keys. If "x" closed it, the following Enter
    // would choose from the contents again and the message could appear twice.
    const auto run = RunLab("muxlab", "{Enter}" + c.keys + "x{Enter}{Esc}", {}, faq.dir.string());
    EXPECT_EQ(run.status, 0) << c.name << run.output;
    // Said at once, before a variant is asked for.
    EXPECT_EQ(run.Count("console", "1\t2\t7\t" + c.message), 1) << c.name << run.output;
    EXPECT_EQ(run.Count("text", "70\t100\t11\t0\t0\t1\tВведите номер варианта (от 1 до 8)"), 0);
    const auto console = run.Fields("console");
    if (c.hint.empty()) {
      EXPECT_EQ(console.size(), 2u) << c.name;  // the title page's input and the message
    } else {
      EXPECT_EQ(run.Count("console", "1\t3\t7\t" + c.hint), 1) << c.name;
    }
    // No question page, no results: after the key, the contents page once more.
    EXPECT_EQ(run.Count("text", "200\t70\t14\t0\t0\t2\tСодержание"), 2) << c.name;
    for (const auto& t : run.Fields("text")) {
      EXPECT_EQ(t.find("Результаты"), std::string::npos) << c.name;
      EXPECT_EQ(t.find("Ответ"), std::string::npos) << c.name;
    }
  }
}

// FAQ.RES that is no regular file, or far too large: a message at once, then the contents.
TEST(Questions, FilesThatAreNoQuestionFilesAreRefusedAtOnce) {
  struct Case {
    std::string name;
    // Puts something other than a usable file at the path it is given. An ASSERT inside leaves
    // only this function, not the test around it.
    std::function<void(const std::filesystem::path&)> make;
    std::string message;
  } cases[] = {
      {"folder", [](const auto& p) { std::filesystem::create_directory(p); },
       "Не могу открыть файл FAQ.RES"},
      {"FIFO without a writer", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "Не могу открыть файл FAQ.RES"},
      {"link to /dev/zero", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "Не могу открыть файл FAQ.RES"},
      {"dangling link", [](const auto& p) { std::filesystem::create_symlink("nowhere", p); },
       "Не могу открыть файл FAQ.RES"},
      {"3 MB",
       [](const auto& p) { std::ofstream(p, std::ios::binary) << std::string(3 << 20, 'x'); },
       "Файл FAQ.RES слишком велик (больше 1 МБ)"},
  };
  for (const auto& c : cases) {
    // The folder has to start empty, since making a folder, a FIFO or a link needs the name
    // FAQ.RES to be free.
    const FileDir dir("", FileDir::kNoFile);
    c.make(dir.dir / "FAQ.RES");
    // The program has to refuse without reading: opening a FIFO that has no writer normally
    // blocks, and /dev/zero never ends. The 3 MB file has 3 << 20 = 3145728 bytes, well over the
    // limit.
    const auto run = RunLab("muxlab", "{Enter}{Enter}1x{Enter}{Esc}", {}, dir.dir.string());
    EXPECT_EQ(run.status, 0) << c.name << run.output;
    EXPECT_EQ(run.Count("console", "1\t2\t7\t" + c.message), 1) << c.name;
    EXPECT_EQ(run.Count("console", "1\t3\t7\tв папке " + dir.dir.string()), 1) << c.name;
    EXPECT_EQ(run.Count("text", "200\t70\t14\t0\t0\t2\tСодержание"), 2) << c.name;
  }
}

// Every file starts with a good label, so the variant is offered and the fault is met only on
// reading the block. The files in turn: nothing after the label, no "$" line, no "$End", a fourth
// answer line, an answer line of one character, and one without the colon.
TEST(Questions, BadFilesGiveTheirMessageAndReturnToTheContents) {
  struct Case {
    std::string file;
    std::string message;
  } cases[] = {
      {"#Вариант 1\r\n\r\n", "Ошибка в файле #1 FAQ.RES"},
      {"#Вариант 1\r\nx\r\n", "Ошибка в файле #2 FAQ.RES"},
      {"#Вариант 1\r\n$c\r\nq\r\n", "Ошибка в файле #3 FAQ.RES"},
      {"#Вариант 1\r\n$c\r\n$End\r\n1:a\r\n2:b\r\n3:c\r\n4\r\n", "Ошибка в файле #4 FAQ.RES"},
      {"#Вариант 1\r\n$c\r\n$End\r\n1\r\n", "Ошибка в файле #5 FAQ.RES"},
      {"#Вариант 1\r\n$c\r\n$End\r\n12\r\n", "Ошибка в файле #6 FAQ.RES"},
  };
  for (const auto& c : cases) {
    const FileDir faq(c.file);
    const auto run = RunLab("muxlab", "{Enter}{Enter}1{Enter}x{Enter}{Esc}", {}, faq.dir.string());
    EXPECT_EQ(run.status, 0) << c.message;
    // Written where the console cursor stands: the line after the variant's number.
    EXPECT_EQ(run.Count("console", "1\t8\t7\t" + c.message), 1) << c.message;
    EXPECT_EQ(run.Count("text", "200\t70\t14\t0\t0\t2\tСодержание"), 2) << c.message;
    // The last text drawn must not be a request to press Enter, so the run ended on the contents
    // and not on a verdict.
    EXPECT_EQ(run.Fields("text").back().find("Нажмите ENTER"), std::string::npos) << c.message;
  }
  // The root folder stands in for one without a question file, so the test relies on there being
  // no FAQ.RES in it.
  const auto missing = RunLab("muxlab", "{Enter}{Enter}1x{Enter}{Esc}", {}, "/");
  EXPECT_EQ(missing.Count("console", "1\t2\t7\tНе могу открыть файл FAQ.RES"), 1);
  EXPECT_EQ(missing.Count("console", "1\t3\t7\tв папке /"), 1);
  EXPECT_EQ(missing.status, 0);
}

}  // namespace
