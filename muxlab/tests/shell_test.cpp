// The muxlab shell through the built program and in-process.
#include "shell.h"

#include <gtest/gtest.h>
#include <labscreen/testing.h>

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
      "70\t130\t11\t0\t0\t1\t    2 - Формирование контейнера С12",
      "70\t150\t11\t0\t0\t1\t    3 - Формирование виртуального контейнера VC12",
      "70\t170\t11\t0\t0\t1\t    4 - Формирование транспортного блока ТU12",
      "70\t190\t11\t0\t0\t1\t    5 - Формирование группы транспортных блоков ТUG2",
      "70\t210\t11\t0\t0\t1\t    6 - Формирование группы транспортных блоков ТUG3",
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

TEST(MuxlabShell, TheVariantPageTakesOnlyItsDigits) {
  // {Up} is 0 and scan code 72, 'H'; Cyrillic letters are codes above '9'.
  labscreen::testing::StartHeadless("{Up}a5{F5}0я9{#52}3");
  EXPECT_EQ(muxlab::ChooseVariant("Задачи", 240, "1-4", 4), '4');
  EXPECT_EQ(muxlab::ChooseVariant("Задачи", 240, "1-4", 4), '3');
  labscreen::testing::StartHeadless("{#72}2");
  EXPECT_EQ(muxlab::ChooseVariant("Задачи", 240, "1-2", 2), '2');
}

}  // namespace
