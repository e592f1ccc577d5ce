// The page runner: naming, the default drawing state, key tables, pages with state of their
// own, line pages and the flow between pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "key_input.h"
#include "labscreen/crt.h"
#include "labscreen/graph.h"
#include "labscreen/page.h"
#include "labscreen/testing.h"

namespace {

using namespace labscreen;
namespace lt = labscreen::testing;

// The trace lines of one kind, without their times.
std::vector<std::string> Lines(std::string_view kind) {
  // A trace line is read as the kind, a tab, a second field, a tab and the value. The prefix test
  // includes the tab, so a kind does not match a longer one that begins the same.
  std::vector<std::string> out;
  for (const auto& line : lt::CapturedTrace()) {
    if (line.rfind(std::string(kind) + '\t', 0) != 0) continue;
    // The search starts behind the first tab and so finds the one after the second field. If there
    // is none, npos + 1 wraps to 0 and the whole line is kept.
    const auto tab = line.find('\t', kind.size() + 1);
    out.push_back(line.substr(tab + 1));
  }
  return out;
}

TEST(PageRunner, NamesThePageOnceAndDrawsItFromTheDefaultStateEveryTime) {
  lt::StartHeadless("x{Enter}");
  // Colour, fill, line and text settings are moved off their defaults first, so a page that
  // inherited the caller's state would fail the checks below.
  SetColor(LightGreen);
  SetFillStyle(CloseDotFill, Red);
  SetLineStyle(DashedLn, 0x00FF, ThickWidth);
  SetTextStyle(DefaultFont, VertDir, 3);
  std::vector<DrawState> seen;
  const Page page{.name = "ShowSomething",
                  .draw =
                      [&] {
                        // Sampled before the page changes anything, so each entry is the state the
                        // runner handed over.
                        seen.push_back(CurrentSurface().state());
                        SetColor(Yellow);  // what a page leaves does not reach the next drawing
                        SetTextStyle(DefaultFont, HorizDir, 2);
                      },
                  .keys = {{'x', Go::kStay}, {kEnter, Go::kNext}}};
  EXPECT_EQ(RunPage(page), Go::kNext);
  EXPECT_EQ(Lines("page"), std::vector<std::string>{"ShowSomething"});
  EXPECT_EQ(CurrentPageName(), "ShowSomething");
  // One drawing on entry and one after x, whose kStay draws again; Enter leaves without another.
  ASSERT_EQ(seen.size(), 2u);
  for (const DrawState& s : seen) {
    EXPECT_EQ(s.colour, White);
    EXPECT_EQ(s.fill_pattern, SolidFill);
    EXPECT_EQ(s.fill_colour, White);
    EXPECT_EQ(s.line_style, SolidLn);
    EXPECT_EQ(s.line_pattern, 0xFFFFu);
    EXPECT_EQ(s.line_thickness, NormWidth);
    EXPECT_EQ(s.font, DefaultFont);
    EXPECT_EQ(s.text_dir, HorizDir);
    EXPECT_EQ(s.text_mag, 1);
  }
}

TEST(PageRunner, KeysOutsideTheTableAreReadAndIgnoredWithoutDrawingAgain) {
  // Up is 0 and scan code 72, the code of 'H': read whole, it is not 'H'.
  lt::StartHeadless("q{Up}{Esc}H");
  int draws = 0;
  const Page page{.name = "P", .draw = [&] { ++draws; }, .keys = {{'H', Go::kMenu}}};
  EXPECT_EQ(RunPage(page), Go::kMenu);
  EXPECT_EQ(draws, 1);
  // The trace holds single codes, so Up adds two lines, 0 and 72. The last 72 is the H that ends
  // the page.
  EXPECT_EQ(Lines("key"), (std::vector<std::string>{"113", "0", "72", "27", "72"}));
}

TEST(PageRunner, APageWithStateOfItsOwnRedrawsAfterEachKey) {
  // A cursor over eight bits: 0 and 1 set the bit under it and move right, Left and Right
  // move it, Space flips the bit; Enter takes the bits, Esc leaves without them.
  struct Bits {
    std::string bits = "00000000";
    int cursor = 0;
  } b;
  std::vector<std::string> drawn;
  // Writes first and moves after. The cursor stops at 7, so the index stays inside the eight
  // characters and further digits overwrite the last bit.
  const auto put = [&](char c) {
    b.bits[b.cursor] = c;
    if (b.cursor < 7) ++b.cursor;
  };
  // The actions and the drawing hold b by reference, so b has to outlive the page. Space can flip
  // a bit with ^= 1 because the codes of '0' and '1', 48 and 49, differ only in the lowest bit.
  const Page page{.name = "ShowBitCursor",
                  .draw = [&] { drawn.push_back(b.bits + ' ' + std::to_string(b.cursor)); },
                  .keys = {{'0', Go::kStay, [&] { put('0'); }},
                           {'1', Go::kStay, [&] { put('1'); }},
                           {ExtendedKey(scan::kLeft), Go::kStay,
                            [&] { b.cursor = b.cursor > 0 ? b.cursor - 1 : 0; }},
                           {ExtendedKey(scan::kRight), Go::kStay,
                            [&] { b.cursor = b.cursor < 7 ? b.cursor + 1 : 7; }},
                           {' ', Go::kStay, [&] { b.bits[b.cursor] ^= 1; }},
                           {kEnter, Go::kNext},
                           {kEsc, Go::kMenu}}};
  // Two digits bring the cursor to 2, and three Lefts take it to 1, 0 and 0: the last changes
  // nothing but still draws. Space clears bit 0, Right moves to 1, and 0 clears bit 1 and moves to
  // 2. x is not in the table and draws nothing, which leaves nine drawings with the one on entry.
  lt::StartHeadless("11{Left}{Left}{Left}{Space}{Right}0x{Enter}");
  EXPECT_EQ(RunPage(page), Go::kNext);
  EXPECT_EQ(drawn, (std::vector<std::string>{"00000000 0", "10000000 1", "11000000 2", "11000000 1",
                                             "11000000 0", "11000000 0", "01000000 0", "01000000 1",
                                             "00000000 2"}));
  EXPECT_EQ(Lines("page"), std::vector<std::string>{"ShowBitCursor"});
}

TEST(PageRunner, AnyKeyMatchesEveryKeyAndTheFirstMatchingEntryWins) {
  lt::StartHeadless("a{F1}");
  std::vector<int> order;
  // Both entries fit 'a', but only the first runs, or order would hold a 2 before F1 is read.
  const Page page{.name = "P",
                  .keys = {{'a', Go::kStay, [&] { order.push_back(1); }},
                           {kAnyKey, Go::kEnd, [&] { order.push_back(2); }}}};
  EXPECT_EQ(RunPage(page), Go::kEnd);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(PageRunner, ALinePageHandsItsLineOverAndMayAskAgain) {
  lt::StartHeadless("12{Enter}42{Enter}");
  std::vector<std::string> lines;
  const Page page{.name = "AskNumber", .on_line = [&](const std::string& line) {
                    lines.push_back(line);
                    // kStay from on_line asks for another line: "12" is refused this way and "42"
                    // ends the page.
                    return line == "42" ? Go::kNext : Go::kStay;
                  }};
  EXPECT_EQ(RunPage(page), Go::kNext);
  EXPECT_EQ(lines, (std::vector<std::string>{"12", "42"}));
}

TEST(PageRunner, APageWithoutKeysDrawsAndGoesOnWithoutWaiting) {
  // With an empty script a wait for a key would throw ScriptExhausted, so a plain return shows
  // that none was begun.
  lt::StartHeadless("");
  int draws = 0;
  EXPECT_EQ(RunPage({.name = "P", .draw = [&] { ++draws; }}), Go::kNext);
  EXPECT_EQ(draws, 1);
  EXPECT_TRUE(Lines("key").empty());
}

TEST(PageRunner, StepsOfAPageAreNotNamedAgain) {
  lt::StartHeadless("{Enter}{Enter}");
  const Page first{.name = "ShowScenario", .keys = {{kAnyKey, Go::kNext}}};
  const Page step{.name = "ShowScenario", .keys = {{kAnyKey, Go::kNext}}};
  RunPage(first);
  // RunPageStep runs the page without adding a page line to the trace; RunPage here would add a
  // second ShowScenario.
  RunPageStep(step);
  EXPECT_EQ(Lines("page"), std::vector<std::string>{"ShowScenario"});
}

TEST(PageFlow, NextAndBackWalkTheTableUntilItEndsOrAPageLeavesForTheMenu) {
  const auto chain = [] {
    std::vector<Page> pages;
    for (const char* name : {"P1", "P2", "P3"})
      pages.push_back(
          {.name = name, .keys = {{kEnter, Go::kNext}, {kEsc, Go::kBack}, {' ', Go::kMenu}}});
    return pages;
  }();
  struct Case {
    const char* keys;
    // Index in the chain of the page to start with.
    int first;
    Go result;
    std::vector<std::string> pages;
  };
  // In the second case Enter goes to P2, Esc back to P1, and Esc on P1 has no page before it, so
  // P1 is run and named again. Enter then gives P2, where Space leaves for the menu. Enter on the
  // last page ends the walk with kNext.
  const Case cases[] = {
      {"{Enter}{Enter}{Enter}", 0, Go::kNext, {"P1", "P2", "P3"}},
      {"{Enter}{Esc}{Esc}{Enter} ", 0, Go::kMenu, {"P1", "P2", "P1", "P1", "P2"}},
      {"{Esc}{Enter}{Enter}{Enter}", 1, Go::kNext, {"P2", "P1", "P2", "P3"}},
      {" ", 2, Go::kMenu, {"P3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    lt::StartHeadless(c.keys);
    EXPECT_EQ(RunPages(chain, c.first), c.result);
    EXPECT_EQ(Lines("page"), c.pages);
  }
}

TEST(PageFlow, AnExhaustedScriptEndsTheWaitOfAPage) {
  lt::StartHeadless("x");
  const Page page{.name = "P", .keys = {{kEnter, Go::kNext}}};
  // x is not in the table, so the runner reads on, finds the script empty and lets the exception
  // out through RunPage.
  EXPECT_THROW(RunPage(page), lt::ScriptExhausted);
}

// A tap on the screen means the key the page waits for to go on: Enter, Space where any key
// goes on, nothing where the page takes an answer or a line; nothing once the wait is over.
TEST(PageRunner, TellsTheDisplayWhatATapMeansOnEachWait) {
  const auto nothing = [] {};
  const struct {
    const char* name;
    Page page;
    // The key code a tap stands for, 0 for none. A kStay entry on Left leaves Enter as the tap's
    // key, while one on a digit or Backspace turns the tap off.
    int tap;
  } cases[] = {
      {"Enter goes on", Page{.keys = {{kEsc, Go::kMenu}, {kEnter, Go::kNext}}}, kEnter},
      {"any key goes on", Page{.keys = {{kAnyKey, Go::kNext}}}, kSpace},
      {"Esc leaves, any other key goes on", Page{.keys = {{kEsc, Go::kEnd}, {kAnyKey, Go::kNext}}},
       kSpace},
      {"arrows move, Enter goes on",
       Page{.keys = {{ExtendedKey(scan::kLeft), Go::kStay, nothing}, {kEnter, Go::kNext}}}, kEnter},
      {"an answer: digits typed, Enter gives it",
       Page{.keys = {{'0', Go::kStay, nothing}, {'1', Go::kStay, nothing}, {kEnter, Go::kNext}}},
       0},
      {"an answer mended with Backspace",
       Page{.keys = {{kBackspace, Go::kStay, nothing}, {kAnyKey, Go::kNext}}}, 0},
      {"Enter only steps on the page",
       Page{.keys = {{kEnter, Go::kStay, nothing}, {kEsc, Go::kEnd}}}, 0},
      {"a line read", Page{.on_line = [](const std::string&) { return Go::kNext; }}, 0},
  };
  for (const auto& c : cases) {
    lt::StartHeadless();
    std::vector<int> seen;
    // The provider is asked during a wait, so it can sample TapKey at that moment. It answers
    // Enter, then Esc for the page that stays on Enter, then an empty string, which makes the wait
    // throw.
    lt::SetKeyProvider([&]() -> std::string {
      seen.push_back(detail::TapKey());
      return seen.size() == 1 ? "{Enter}" : seen.size() == 2 ? "{Esc}" : "";
    });
    // The -1 marks the end of the page, and the next entry is the tap's key once no wait is on.
    // With these two added, seen is longer than 2 when ReadKey asks the provider, so the answer is
    // empty and each case ends in the same exception.
    EXPECT_THROW(
        {
          RunPage(c.page);
          seen.push_back(-1);  // after the page
          seen.push_back(detail::TapKey());
          ReadKey();
        },
        lt::ScriptExhausted)
        << c.name;
    ASSERT_GE(seen.size(), 1u) << c.name;
    EXPECT_EQ(seen.front(), c.tap) << c.name;
    const auto after = std::find(seen.begin(), seen.end(), -1);
    // The marker is missing if the page itself threw. Where it is present, the push right after it
    // makes after[1] valid.
    if (after != seen.end()) {
      EXPECT_EQ(after[1], 0) << c.name << ": the tap's key stays after the page";
    }
    // The provider holds seen by reference, so it is removed before seen goes out of scope.
    lt::SetKeyProvider(nullptr);
  }
}

}  // namespace
