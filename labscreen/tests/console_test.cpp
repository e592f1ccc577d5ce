// Console echo, ReadLn editing, key delivery, the virtual clock and page names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "labscreen/crt.h"
#include "labscreen/graph.h"
#include "labscreen/page.h"
#include "labscreen/testing.h"

namespace {

using namespace labscreen;
using labscreen::testing::StartHeadless;

// True when the 8x16 console cell at (col, row) has ink.
bool CellInked(int col, int row) {
  for (int y = 16 * (row - 1); y < 16 * row; ++y)
    for (int x = 8 * (col - 1); x < 8 * col; ++x)
      if (GetPixel(x, y)) return true;
  return false;
}

std::string ReadLine(std::string_view keys) {
  StartHeadless(keys);
  std::string line;
  EXPECT_TRUE(ReadLn(line));
  return line;
}

TEST(ReadLn, EditingKeys) {
  struct Case {
    const char* keys;
    const char* expected;
  } cases[] = {
      {"abc{Enter}", "abc"},
      {"{Bksp}{Bksp}x{Enter}", "x"},  // backspace on an empty line
                                      // does nothing
      {"abc{Bksp}d{Enter}", "abd"},
      {"abc{Ctrl+S}{Enter}", "ab"},
      {"abc{Esc}z{Enter}", "z"},
      {"abc{Ctrl+A}{Enter}", ""},
      {"a{Up}{F1}b{Enter}", "ab"},   // keys without a character are
                                     // dropped
      {"a{Tab}{#7}b{Enter}", "ab"},  // other control bytes are ignored
      {"Привет{Enter}", "Привет"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp866ToUtf8(ReadLine(c.keys)), c.expected) << c.keys;
}

TEST(ReadLn, CtrlDAndCtrlFRecallThePreviousLine) {
  StartHeadless("hello{Enter}he{Ctrl+D}{Enter}h{Ctrl+F}{Enter}{Ctrl+F}{Bksp}{Enter}");
  std::string line;
  ASSERT_TRUE(ReadLn(line));
  EXPECT_EQ(line, "hello");
  ASSERT_TRUE(ReadLn(line));
  EXPECT_EQ(line, "hel");
  ASSERT_TRUE(ReadLn(line));
  EXPECT_EQ(line, "hel");  // beyond "h", the previous line "hel" has "el"
  ASSERT_TRUE(ReadLn(line));
  EXPECT_EQ(line, "he");
}

TEST(ReadLn, KeepsAtMost126CharactersAndWrapsAfterColumn80) {
  std::string keys(130, 'x');
  StartHeadless(keys + "{Enter}");
  std::string line;
  ASSERT_TRUE(ReadLn(line));
  EXPECT_EQ(line.size(), 126u);
  EXPECT_TRUE(CellInked(80, 1));
  EXPECT_TRUE(CellInked(1, 2));
  EXPECT_TRUE(CellInked(46, 2));
  EXPECT_FALSE(CellInked(47, 2));  // the 127th key is neither stored nor drawn
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 3);
}

TEST(ReadLn, BackspaceBlanksTheCellAndStepsBackOverTheWrap) {
  std::string keys(81, 'x');
  StartHeadless(keys + "{Bksp}{Bksp}{Enter}");
  std::string line;
  ASSERT_TRUE(ReadLn(line));
  EXPECT_EQ(line.size(), 79u);
  EXPECT_TRUE(CellInked(79, 1));
  EXPECT_FALSE(CellInked(80, 1));
  EXPECT_FALSE(CellInked(1, 2));
}

TEST(Console, WriteLnDrawsAtTheCursorInTheTextColourOnBlack) {
  StartHeadless();
  SetFillStyle(SolidFill, Blue);
  Bar(0, 0, 639, 479);
  GotoXY(3, 2);
  TextColor(Yellow);
  WriteLn("\xDB ");
  EXPECT_EQ(GetPixel(16, 16), Yellow);  // full block at column 3, row 2
  EXPECT_EQ(GetPixel(23, 31), Yellow);
  EXPECT_EQ(GetPixel(24, 16), Black);  // the blank cell is black
  EXPECT_EQ(GetPixel(32, 16), Blue);   // beyond the text, untouched
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 3);
  GotoXY(81, 1);  // outside 80x25: ignored
  GotoXY(5, 26);
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 3);
  const auto& trace = labscreen::testing::CapturedTrace();
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back(), "console\t0\t3\t2\t14\t█ ");
}

TEST(Keyboard, DeliversCodesInOrderAndThrowsWhenExhausted) {
  StartHeadless("a{Up}{Enter}");
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 72);
  EXPECT_EQ(ReadKey(), 13);
  EXPECT_THROW(ReadKey(), labscreen::testing::ScriptExhausted);
  EXPECT_THROW(KeyPressed(), labscreen::testing::ScriptExhausted);
}

TEST(Clock, DelayAdvancesTheVirtualClockOnly) {
  StartHeadless();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 10000; ++i) Delay(15);
  EXPECT_EQ(labscreen::testing::VirtualMs(), 150000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(Random, StaysInRangeAndCoversIt) {
  StartHeadless();
  Randomize();
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    const int r = Random(5);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 5);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 5u);
}

void ShowSamplePage() {
  OutTextXY(8, 16, "x");
  ReadKey();
}

// The name comes before anything the page draws or waits for, as its own trace line.
TEST(Trace, APageIsNamedBeforeItDrawsAndWaits) {
  StartHeadless("{Enter}");
  Delay(5);
  LABSCREEN_PAGE(ShowSamplePage).Show();
  NamePage("Odd\tname");
  std::vector<std::string> lines;
  for (const auto& line : labscreen::testing::CapturedTrace())
    if (line.rfind("frame\t", 0) != 0) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "page\t5\tShowSamplePage", "text\t5\t8\t16\t15\t0\t0\t1\tx",
                       "shown\t5\t8\t16\t15\t0\t0\t1\tx", "key\t5\t13", "page\t5\tOdd\\tname"}));
}

std::vector<int> Draws(const char* seed_setting) {
  if (seed_setting) {
    setenv("LABSCREEN_SEED", seed_setting, 1);
  } else {
    unsetenv("LABSCREEN_SEED");
  }
  StartHeadless();
  Delay(1234);  // the headless seed is the virtual clock
  Randomize();
  unsetenv("LABSCREEN_SEED");
  std::vector<int> draws;
  for (int i = 0; i < 32; ++i) draws.push_back(Random(1000));
  return draws;
}

// LABSCREEN_SEED fixes the shuffle whatever the clock; anything but a plain number is ignored.
TEST(Random, SeedSetting) {
  const auto by_clock = Draws(nullptr);
  EXPECT_EQ(Draws("1234"), by_clock);
  EXPECT_EQ(Draws("18446744073709551615"), Draws("18446744073709551615"));
  EXPECT_NE(Draws("7"), by_clock);
  EXPECT_EQ(Draws("7"), Draws("7"));
  for (const char* bad : {"", "abc", "-1", "+5", " 7", "7x", "18446744073709551616"})
    EXPECT_EQ(Draws(bad), by_clock) << bad;
}

TEST(Graph, InitGraphRepeatsWithTheDefaults) {
  StartHeadless();
  SetColor(Red);
  SetFillStyle(LtSlashFill, Green);
  Bar(0, 0, 10, 10);
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grOk);
  EXPECT_EQ(GetColor(), White);
  EXPECT_EQ(GetPixel(0, 0), Black);
  EXPECT_EQ(CurrentSurface().state().fill_pattern, SolidFill);
}

}  // namespace
