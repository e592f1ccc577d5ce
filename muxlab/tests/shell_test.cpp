// The muxlab shell through the built program and in-process.
#include "shell.h"

#include <gtest/gtest.h>
#include <labscreen/cp866.h>
#include <labscreen/testing.h>
#include <unistd.h>

#include <filesystem>

#include "lab_run.h"
#include "questions.h"
#include "section_checks.h"

namespace {

using labtest::RunLab;
using muxlab::section_checks::PageCount;

const char* const kPrompt =
    "20\t470\t10\t0\t0\t1\tНажмите ENTER для продолжения, или 0 для выхода в главное меню";

TEST(MuxlabShell, TitleThenContentsThenEscExitsZero) {
  const auto run = RunLab("muxlab", "{Enter}{Esc}");
  EXPECT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> expected = {
      "160\t120\t12\t0\t0\t2\tлабораторная работа",
      "240\t160\t12\t0\t0\t2\tпо курсу ",
      "110\t210\t11\t0\t0\t2\t Цифровые системы передачи ",
      "110\t250\t11\t0\t0\t2\tплезиохронной и синхронной ",
      "110\t290\t11\t0\t0\t2\t        иерархии ",
      "100\t450\t15\t0\t0\t2\tДля продолжения нажмите Enter",
      "200\t70\t14\t0\t0\t2\tСодержание",
      "70\t110\t11\t0\t0\t1\t    1 - Описание сети SDH.",
      "70\t130\t11\t0\t0\t1\t    2 - Формирование контейнера C12",
      "70\t150\t11\t0\t0\t1\t    3 - Формирование виртуального контейнера VC12",
      "70\t170\t11\t0\t0\t1\t    4 - Формирование транспортного блока TU12",
      "70\t190\t11\t0\t0\t1\t    5 - Формирование группы транспортных блоков TUG2",
      "70\t210\t11\t0\t0\t1\t    6 - Формирование группы транспортных блоков TUG3",
      "70\t230\t11\t0\t0\t1\t    7 - Формирование виртуального контейнера VC4",
      "70\t250\t11\t0\t0\t1\t    8 - Формирование административного блока AU4",
      "70\t270\t11\t0\t0\t1\t    9 - Формирование синхронного транспортного модуля STM-1",
      "70\t290\t11\t0\t0\t1\t    0 - Задачи",
      "70\t310\t11\t0\t0\t1\tEnter - Контрольные вопросы",
      "70\t330\t11\t0\t0\t1\t  Esc - Выход",
      "100\t380\t15\t0\t0\t1\tВведите номер пункта",
  };
  EXPECT_EQ(run.Fields("text"), expected);
  EXPECT_EQ(run.Fields("page"), (std::vector<std::string>{"ShowTitlePage", "ShowContentsMenu"}));
  EXPECT_EQ(run.Fields("exit"), std::vector<std::string>{"0"});
}

// Each page of a section is named before it draws, and its prompt waits under its name.
TEST(MuxlabShell, SectionsNameTheirPagesInTableOrder) {
  namespace lt = labscreen::testing;
  for (int n = 1; n <= 9; ++n) {
    std::string keys;
    for (int i = 0; i <= PageCount(n); ++i) keys += "{Enter}";  // and a title wait
    lt::StartHeadless(keys);
    muxlab::RunSection(n);
    const auto names = muxlab::section_checks::SectionPageNames(n);
    EXPECT_EQ(muxlab::section_checks::NamedPages(), names) << "section " << n;
    std::vector<std::string> named_at_prompts;
    std::string last;
    for (const auto& line : lt::CapturedTrace()) {
      if (line.rfind("page\t", 0) == 0) last = line.substr(line.find('\t', 5) + 1);
      if (line.rfind("text\t", 0) == 0 && line.find(kPrompt) != std::string::npos)
        named_at_prompts.push_back(last);
    }
    EXPECT_EQ(named_at_prompts, names) << "section " << n;
  }
}

TEST(MuxlabShell, TitleEchoesTypedCharactersAndDropsThem) {
  const auto run = RunLab("muxlab", "абв{Enter}{Esc}");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.Fields("console"), std::vector<std::string>{"1\t1\t7\tабв"});
}

TEST(MuxlabShell, KeysWithoutMeaningDoNothingOnTheContentsPage) {
  const auto run = RunLab("muxlab", "{Enter}{Up}{F1}{Del}x {Tab}{Esc}");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.Count("text", "200\t70\t14\t0\t0\t2\tСодержание"), 1);
  EXPECT_EQ(run.Count("text", kPrompt), 0);
}

TEST(MuxlabShell, InterPromptTakesOnlyEnterAndZero) {
  // Section 1's first page waits for Enter on its title: Esc and other keys at a prompt
  // do nothing, 0 skips the rest of the section.
  auto run = RunLab("muxlab", "{Enter}1{Enter}{Esc}{Up}x{Enter}0{Esc}");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.Count("text", kPrompt), 2);
  EXPECT_EQ(run.Count("text", "200\t70\t14\t0\t0\t2\tСодержание"), 2);
  // After the last page both Enter and 0 bring back the contents page.
  std::string pages = "{Enter}1{Enter}";
  for (int i = 1; i < PageCount(1); ++i) pages += "{Enter}";
  for (const char* last : {"{Enter}", "0"}) {
    run = RunLab("muxlab", pages + last + "{Esc}");
    EXPECT_EQ(run.status, 0) << last;
    EXPECT_EQ(run.Count("text", kPrompt), PageCount(1)) << last;
    EXPECT_EQ(run.Count("text", "200\t70\t14\t0\t0\t2\tСодержание"), 2) << last;
  }
}

TEST(MuxlabShell, FailedGraphicsStartReportsAndExitsOne) {
  // With standard input closed the wait for Enter ends at once; with a line, after it.
  for (const char* input : {"", "\n"}) {
    const auto run = RunLab("muxlab", "", {"LABSCREEN_DRIVER=nosuchdriver"}, "", input);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Ошибка инициализации графики:"), std::string::npos) << run.output;
    EXPECT_EQ(run.Fields("text").size(), 0u);
  }
}

TEST(MuxlabShell, ExhaustedScriptEndsTheRunWithStatusThree) {
  const auto run = RunLab("muxlab", "{Enter}");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.output.find("labscreen: key script exhausted"), std::string::npos);
  EXPECT_EQ(run.Fields("exit"), std::vector<std::string>{"3"});
}

// The number is typed and confirmed with Enter; an Enter alone, a number the file has no
// questions for and anything else are refused on the page, and the next line is read.
TEST(MuxlabShell, TheVariantPageTakesATypedNumberOfTheFile) {
  using labscreen::testing::CapturedTexts;
  const std::vector<int> present = {1, 2, 4};
  labscreen::testing::StartHeadless(
      "{Enter}3{Enter}a5{Enter}{Up}я{Enter}12{Enter} 4 {Enter}2{Enter}");
  const std::string word = labscreen::Utf8ToCp866("Задача ");
  EXPECT_EQ(muxlab::ChooseVariant("Задачи", 240, "1-4", word, present), 4);
  EXPECT_EQ(muxlab::ChooseVariant("Задачи", 240, "1-4", word, present), 2);
  std::vector<std::string> complaints;
  for (const auto& t : CapturedTexts())
    if (t.y == 130) complaints.push_back(t.text);
  const std::string none = "Нет такого варианта: введите его номер и нажмите Enter";
  EXPECT_EQ(complaints, (std::vector<std::string>{"В файле FAQ.RES нет вопросов для \"Задача 3\"",
                                                  none, none, none}));
}

TEST(MuxlabShell, TheVariantPromptNamesTheVariantsOfTheFile) {
  using labscreen::Cp866ToUtf8;
  const struct {
    std::vector<int> present;
    std::string range;
  } cases[] = {{{1, 2, 3, 4, 5}, "(от 1 до 5)"},
               {{2, 3, 4, 5, 6, 7, 8}, "(от 2 до 8)"},
               {{1, 2}, "(1 или 2)"},
               {{1, 3}, "(1 или 3)"},
               {{1, 2, 4}, "(1, 2 или 4)"},
               {{6}, "(только 6)"}};
  for (const auto& c : cases) EXPECT_EQ(Cp866ToUtf8(muxlab::VariantRange(c.present)), c.range);
  const std::string file = labscreen::Utf8ToCp866(
      "#Вариант 2\r\n$c\r\n$End\r\n1:a\r\n\r\n#Вариант 7\r\nбез заголовка\r\n#Задача 3\r\n");
  // A broken block counts: choosing it shows the file's error.
  EXPECT_EQ(muxlab::VariantsIn(file, labscreen::Utf8ToCp866("Вариант "), 8),
            (std::vector<int>{2, 7}));
  EXPECT_EQ(muxlab::VariantsIn(file, labscreen::Utf8ToCp866("Задача "), 2), std::vector<int>{});
}

TEST(MuxlabShell, TheResultsSayHowManyQuestionsWereAsked) {
  const std::pair<int, std::string> cases[] = {
      {1, "Был предложен 1 вопрос,"},        {2, "Было предложено 2 вопроса,"},
      {5, "Было предложено 5 вопросов,"},    {10, "Было предложено 10 вопросов,"},
      {11, "Было предложено 11 вопросов,"},  {12, "Было предложено 12 вопросов,"},
      {21, "Был предложен 21 вопрос,"},      {24, "Было предложено 24 вопроса,"},
      {111, "Было предложено 111 вопросов,"}};
  for (const auto& [asked, line] : cases)
    EXPECT_EQ(labscreen::Cp866ToUtf8(muxlab::AskedLine(asked)), line) << asked;
}

// Where results are recorded, the title page asks for the name and takes no empty one;
// elsewhere it goes on with any line, as always.
TEST(MuxlabShell, TheTitlePageAsksForTheNameWhereResultsAreRecorded) {
  const auto journal = std::filesystem::temp_directory_path() /
                       ("journal-name-" + std::to_string(::getpid()) + ".csv");
  std::filesystem::remove(journal);
  const auto asked = RunLab("muxlab", "{Enter}   {Enter}Петрова Анна{Enter}{Esc}",
                            {"MUXLAB_JOURNAL=" + journal.string()});
  EXPECT_EQ(asked.status, 0) << asked.output;
  EXPECT_EQ(asked.Count("text", "100\t384\t14\t0\t0\t2\tФамилия и имя:"), 3);
  EXPECT_EQ(asked.Count("text",
                        "100\t420\t13\t0\t0\t1\t"
                        "Без фамилии и имени результаты не записать: введите их"),
            2);
  EXPECT_EQ(asked.Count("console", "43\t25\t11\tПетрова Анна"), 1);
  EXPECT_EQ(asked.Count("text", "200\t70\t14\t0\t0\t2\tСодержание"), 1);
  std::filesystem::remove(journal);

  const auto never =
      RunLab("muxlab", "{Enter}{Esc}", {"MUXLAB_JOURNAL=" + journal.string(), "MUXLAB_ASK_NAME=0"});
  EXPECT_EQ(never.status, 0) << never.output;
  const auto plain = RunLab("muxlab", "{Enter}{Esc}");
  EXPECT_EQ(plain.status, 0) << plain.output;
  for (const auto* run : {&never, &plain})
    for (const auto& t : run->Fields("text")) EXPECT_EQ(t.find("Фамилия"), std::string::npos);
  const auto browser = RunLab("muxlab", "{Enter}Ким{Enter}{Esc}", {"MUXLAB_ASK_NAME=1"});
  EXPECT_EQ(browser.Count("text",
                          "100\t420\t13\t0\t0\t1\t"
                          "Без фамилии и имени результаты не записать: введите их"),
            1);
}

// In English the name is typed after the English prompt, as far on as after the Russian one.
TEST(MuxlabShell, TheEnglishNamePromptTakesTheNameAfterIt) {
  const auto run =
      RunLab("muxlab", "{Enter}Kim{Enter}{Esc}", {"MUXLAB_ASK_NAME=1", "LABSCREEN_LANG=en"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Count("text", "100\t384\t14\t0\t0\t2\tFull name:"), 2);
  EXPECT_EQ(run.Count("text",
                      "100\t420\t13\t0\t0\t1\tResults cannot be recorded without a name: type it"),
            1);
  // "Full name:" ends at 100 + 10 x 16 = 260; the name starts 12 pixels on, column 35.
  EXPECT_EQ(run.Count("console", "35\t25\t11\tKim"), 1);
}

}  // namespace
