/*
 * Drives the title page and the menu loop without a screen: a script of keys is loaded first, then
 * the pages run in the order that script was written for, name before menu. Captured texts and the
 * stored name are checked afterwards; the random run only has to end.
 */
#include "shell.h"

#include <gtest/gtest.h>
#include <labscreen/cp866.h>
#include <labscreen/testing.h>

#include <string>

#include "exercise.h"

namespace practicelab {
namespace {

namespace lt = labscreen::testing;

bool Shown(const std::string& utf8_part) {
  for (const auto& t : lt::CapturedTexts())
    if (t.text.find(utf8_part) != std::string::npos) return true;
  return false;
}

TEST(TitlePage, AnEmptyNameIsAskedAgainAndTheNameIsKeptTrimmed) {
  lt::StartHeadless("{Enter}   {Enter}  Сидоров А.  {Enter}");
  ShowTitlePage();
  EXPECT_TRUE(Shown("Имя не введено"));
  // Counted in CP866, one byte a character: ten letters at mag 2 from x = 100 end at 260. UTF-8
  // would count Cyrillic letters twice.
  for (const auto& t : lt::CapturedTexts())  // every text within the screen's 640 pixels
    EXPECT_LE(t.x + 8 * t.mag * static_cast<int>(labscreen::Utf8ToCp866(t.text).size()), 640)
        << t.text;
  EXPECT_EQ(labscreen::Cp866ToUtf8(StudentName()), "Сидоров А.");
}

TEST(TitlePage, AnOverlongNameIsCutByTheLineEditor) {
  lt::StartHeadless(std::string(300, 'W') + "{Enter}");
  ShowTitlePage();
  EXPECT_EQ(StudentName(), std::string(126, 'W'));
}

TEST(Menu, ListsEveryExerciseOfTheTableAndEndsOnEsc) {
  lt::StartHeadless("Иванов{Enter}{F1}x0{Esc}");
  ShowTitlePage();
  RunMenuLoop();
  for (const Exercise& e : Exercises()) EXPECT_TRUE(Shown(labscreen::Cp866ToUtf8(e.menu_line)));
  EXPECT_TRUE(Shown("Esc - Выход"));
}

// Any keys at all, in any order: the lab never crashes or waits on an answer it cannot get.
TEST(BadInput, RandomKeysNeverCrashOrHang) {
  // {Enter} stands twice among the twenty, so it comes up about one time in ten.
  const char* const keys[] = {"0",       "1",       "2",       "9",      "a",
                              "ж",       "{Enter}", "{Enter}", "{Bksp}", "{Tab}",
                              "{Space}", "{Left}",  "{Right}", "{Up}",   "{Down}",
                              "{F1}",    "{Home}",  "{#255}",  "{#0}",   "{Ctrl+A}"};
  // Fixed seed, so a failure repeats; x runs on between exercises, giving each a different script.
  unsigned x = 2026;
  for (const Exercise& e : Exercises()) {
    std::string script = "Студент{Enter}" + std::to_string(e.number);
    for (int i = 0; i < 1500; ++i) {
      x = x * 1103515245u + 12345u;
      script += keys[(x >> 16) % (sizeof keys / sizeof keys[0])];
    }
    lt::StartHeadless(script);
    // Running out of keys is a normal end here; another exception still fails the test.
    try {
      ShowTitlePage();
      RunMenuLoop();
    } catch (const lt::ScriptExhausted&) {
    }
  }
  SUCCEED();
}

}  // namespace
}  // namespace practicelab
