// The library's key rules that every display shares: the bounded queue, held-key repeats
// and the skip key; and the skip as the headless driver plays it from a script.
#include "key_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "labscreen/crt.h"
#include "labscreen/graph.h"
#include "labscreen/testing.h"
#include "labscreen/text_layer.h"

namespace {

using namespace labscreen;
using namespace labscreen::detail;
using labscreen::testing::StartHeadless;

std::vector<int> Drain() {
  std::vector<int> out;
  while (KeyQueued()) out.push_back(TakeKey());
  return out;
}

class KeyRules : public ::testing::Test {
 protected:
  void SetUp() override { ResetKeyInput(); }
  void TearDown() override { ResetKeyInput(); }
};

TEST_F(KeyRules, RepeatsOfAHeldKeyAreQueuedOnlyWhileTheProgramWaitsWithNothingQueued) {
  // During an animation: each real press in order, no repeats.
  ReportKey({13}, false);
  ReportKey({13}, true);
  ReportKey({13}, true);
  ReportKey({'a'}, false);
  ReportKey({0, 72}, true);
  EXPECT_EQ(Drain(), (std::vector<int>{13, 'a'}));
  // Waiting for a key: a held key repeats, one code at a time as the program takes them.
  SetWaitingForKey(true);
  ReportKey({8}, false);
  ReportKey({8}, true);  // the first press is still queued
  EXPECT_EQ(TakeKey(), 8);
  ReportKey({8}, true);
  EXPECT_EQ(TakeKey(), 8);
  ReportKey({0, 80}, true);
  EXPECT_EQ(Drain(), (std::vector<int>{0, 80}));
  SetWaitingForKey(false);
  ReportKey({8}, true);
  EXPECT_FALSE(KeyQueued());
  EXPECT_EQ(TakeKey(), -1);
}

TEST_F(KeyRules, TheQueueIsBoundedKeepsPairsWholeAndSaysSoOnce) {
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < kKeyQueueCodes - 1; ++i) ReportKey({'0' + i % 10}, false);
  ReportKey({0, 72}, false);  // one place left: the pair is dropped whole
  ReportKey({'x'}, false);    // the last place
  for (int i = 0; i < 100; ++i) ReportKey({'y'}, false);
  const std::string said = ::testing::internal::GetCapturedStderr();
  const auto codes = Drain();
  ASSERT_EQ(codes.size(), static_cast<std::size_t>(kKeyQueueCodes));
  EXPECT_EQ(codes.back(), 'x');
  EXPECT_EQ(said, "labscreen: key queue full (256 codes), further keys dropped\n");
  // Drained, the queue takes keys again.
  ReportKey({'z'}, false);
  EXPECT_EQ(Drain(), std::vector<int>{'z'});
}

TEST_F(KeyRules, TheSkipKeyIsKeptAndLastsUntilTheNextKeyWait) {
  ReportKey({'a'}, false);
  ReportKey({0, kSkipScanCode}, false);
  EXPECT_TRUE(SkippingAnimation());
  EXPECT_EQ(Drain(), std::vector<int>{'a'});  // never handed over; keys before it stay
  SetWaitingForKey(true);
  EXPECT_FALSE(SkippingAnimation());
  ReportKey({0, kSkipScanCode}, false);  // pressed while the program waits: nothing
  EXPECT_FALSE(SkippingAnimation());
  EXPECT_FALSE(KeyQueued());
}

std::vector<int> Screen() {
  std::vector<int> pixels;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pixels.push_back(GetPixel(x, y));
  return pixels;
}

// An animation of 200 steps; returns the virtual time it took.
long long Animate() {
  const long long start = labscreen::testing::VirtualMs();
  for (int i = 0; i < 200; ++i) {
    SetColor(i % 16);
    Line(i, 0, i, 100);
    Delay(50);
  }
  return labscreen::testing::VirtualMs() - start;
}

TEST(SkipKey, HeadlessTheAnimationEndsInTheSameStateAndTheKeysAfterItAct) {
  StartHeadless("{Enter}{Enter}");
  ASSERT_EQ(ReadKey(), 13);
  EXPECT_EQ(Animate(), 10000);
  ASSERT_EQ(ReadKey(), 13);
  const std::vector<int> played = Screen();

  StartHeadless("{Enter}{F10}{Enter}{F10}x");
  ASSERT_EQ(ReadKey(), 13);
  EXPECT_EQ(Animate(), 0);  // every Delay returned at once
  ASSERT_EQ(ReadKey(), 13);
  EXPECT_EQ(Screen(), played);
  // The skip ended at the key wait; a skip key met at a key wait does nothing.
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(Animate(), 10000);
  for (const auto& line : labscreen::testing::CapturedTrace())
    EXPECT_FALSE(line.starts_with("key\t") && line.ends_with("\t68")) << line;
}

TEST(SkipKey, KeyPressedEndsTheSkipOfAPollingWait) {
  StartHeadless("{F10}a");
  Delay(100);  // the skip key is taken by the first wait after the key before it
  EXPECT_EQ(labscreen::testing::VirtualMs(), 0);
  Delay(100);
  EXPECT_EQ(labscreen::testing::VirtualMs(), 0);
  EXPECT_TRUE(KeyPressed());
  Delay(100);
  EXPECT_EQ(labscreen::testing::VirtualMs(), 100);
  EXPECT_EQ(ReadKey(), 'a');
}

// Ctrl+C copies the page's text and never reaches the program: reported by a display, or
// met in a headless script at a key wait (but not as the scan code after a 0).
TEST(CopyKey, CopiesThePageTextAndIsNotHandedOver) {
  using namespace labscreen::literals;
  const auto copies = [] {
    std::vector<std::string> out;
    for (const auto& line : labscreen::testing::CapturedTrace())
      if (line.rfind("copy\t", 0) == 0) out.push_back(line.substr(line.find('\t', 5) + 1));
    return out;
  };
  StartHeadless("{Ctrl+C}a{#0}{#3}");
  OutTextXY(10, 10, "Кадр STM-1"_cp866);
  OutTextXY(10, 30, "и\tтаб"_cp866);
  ReportKey({kCopyCode}, false);
  ReportKey({kCopyCode}, true);  // a held Ctrl+C copies once
  EXPECT_FALSE(KeyQueued());
  EXPECT_EQ(ReadKey(), 'a');
  // The tab draws as its glyph, and so it is copied.
  EXPECT_EQ(copies(), (std::vector<std::string>{"Кадр STM-1\\nи○таб", "Кадр STM-1\\nи○таб"}));
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 3);  // a scan code, not a key of its own
  EXPECT_EQ(copies().size(), 2u);
  ResetKeyInput();
}

// Control bytes in a text (from a question file a teacher edits) leave the program as the
// glyphs the screen draws for them: in text, shown, console and copy lines and the page's text
// on the clipboard, so no escape sequence reaches a terminal that shows a trace.
TEST(CopyKey, ControlBytesLeaveAsTheGlyphsOnTheScreen) {
  StartHeadless("{Ctrl+C}a");
  const std::string raw = "\x1b[2J\x07\x08\x10\x0d\x0a\x09\x01\x1f\x7f!";
  const std::string glyphs = "←[2J•◘?♪◙○☺▼⌂!";
  OutTextXY(10, 10, raw);
  GotoXY(1, 10);
  WriteLn(raw);
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(PageText(), glyphs + "\n" + glyphs);
  int lines = 0;
  for (const auto& line : labscreen::testing::CapturedTrace()) {
    for (const char c : line)
      EXPECT_TRUE(c == '\t' || static_cast<unsigned char>(c) >= 0x20) << line;
    const std::string kind = line.substr(0, line.find('\t'));
    if (kind == "text" || kind == "console" || kind == "shown") {
      EXPECT_EQ(line.substr(line.rfind('\t') + 1), glyphs) << line;
      ++lines;
    } else if (kind == "copy") {
      EXPECT_EQ(line.substr(line.rfind('\t') + 1), glyphs + "\\n" + glyphs);
      ++lines;
    }
  }
  EXPECT_EQ(lines, 5);  // text, console, two shown, copy
  ResetKeyInput();
}

// Nothing typed or drawn in one in-process run reaches the next.
TEST(FreshRun, NothingCarriesOverFromTheRunBefore) {
  StartHeadless("secret{Enter}");
  std::string line;
  ASSERT_TRUE(ReadLn(line));
  GotoXY(10, 10);
  Randomize();
  StartHeadless("{Ctrl+F}{Ctrl+D}{Enter}");
  ASSERT_TRUE(ReadLn(line));
  EXPECT_EQ(line, "");  // no previous line to recall
  std::vector<int> first;
  for (int i = 0; i < 8; ++i) first.push_back(Random(1000));
  StartHeadless();
  std::vector<int> again;
  for (int i = 0; i < 8; ++i) again.push_back(Random(1000));
  EXPECT_EQ(first, again);  // the generator starts as in a new program
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
}

}  // namespace
