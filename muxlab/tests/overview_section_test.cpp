// Section 1: the SDH overview pages, alone and walked through the shell.
#include <gtest/gtest.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <string>
#include <vector>

#include "pages.h"
#include "shell.h"

namespace {

using labscreen::GetPixel;
using labscreen::testing::CapturedTexts;
using labscreen::testing::ScriptExhausted;
using labscreen::testing::StartHeadless;
using labscreen::testing::TextCall;
using labscreen::testing::VirtualMs;

bool Drawn(const std::vector<TextCall>& texts, const std::string& text) {
  for (const TextCall& t : texts)
    if (t.text == text) return true;
  return false;
}

constexpr const char* kLegendHeading = "ЭЛЕМЕНТЫ СТРУКТУРЫ МУЛЬТИПЛЕКСИРОВАНИЯ";

TEST(OverviewSection, WalksItsPagesAndWaitsOnlyForTheLegendPause) {
  // Title line, then the prompt after each page.
  std::string keys = "{Enter}";
  for (int i = 0; i < muxlab::kSections[0].count; ++i) keys += "{Enter}";
  StartHeadless(keys);
  muxlab::RunSection(1);
  EXPECT_EQ(VirtualMs(), 1000);
  const auto texts = CapturedTexts();
  // The title's prompt comes whole, so that it can be read.
  EXPECT_TRUE(Drawn(texts, "Для продолжения нажмите Enter"));
}

TEST(OverviewSection, LegendFollowsAOneSecondPauseOverTheDiagram) {
  StartHeadless();
  muxlab::ShowSdhMuxPrinciples();
  const auto before = CapturedTexts().size();
  const long long start = VirtualMs();
  muxlab::ShowMuxStructureElements();
  EXPECT_EQ(VirtualMs() - start, 1000);

  // Nothing is written before the pause ends: during it the diagram stands alone.
  const auto texts = CapturedTexts();
  ASSERT_EQ(texts.size(), before + 7);
  for (std::size_t i = before; i < texts.size(); ++i)
    EXPECT_EQ(texts[i].ms, start + 1000) << texts[i].text;
  EXPECT_EQ(texts[before].text, kLegendHeading);
  EXPECT_EQ(texts[before].colour, 11);
  EXPECT_EQ(texts[before + 5].text, "STM -  синхронный транспортный модуль");
  // TUG is the group of tributary units; TU has its own line.
  EXPECT_EQ(texts[before + 3].text, "TUG -  группа транспортных блоков");
  EXPECT_EQ(texts[before + 6].text, "TU  -  транспортный блок");
  EXPECT_EQ(texts[before + 6].y, 180);

  // The band below the legend is black: the page's paragraph is gone.
  for (int y = 188; y <= 210; ++y)
    for (int x = 10; x < 640; ++x) ASSERT_EQ(GetPixel(x, y), 0) << x << ", " << y;
  // The heading above the band, the diagram and the lines below it stay.
  EXPECT_EQ(GetPixel(10, 220), 15);   // STM-1 box corner
  EXPECT_EQ(GetPixel(195, 260), 15);  // arrow TUG 3 -> VC 4
  bool heading = false, closing = false;
  for (int x = 150; x < 500; ++x)
    for (int y = 30; y < 38; ++y) heading = heading || GetPixel(x, y) == 10;
  for (int x = 10; x < 400; ++x)
    for (int y = 400; y < 408; ++y) closing = closing || GetPixel(x, y) == 15;
  EXPECT_TRUE(heading);
  EXPECT_TRUE(closing);
}

// The levels page names G.707 as the one SDH recommendation and gives the rate of each level,
// N times 155.520 Mbit/s, up to STM-256.
TEST(OverviewSection, LevelsPageGivesEveryStmNRateOfG707) {
  StartHeadless();
  muxlab::ShowSdhLevels();
  const auto texts = CapturedTexts();
  std::string page;
  for (const TextCall& t : texts) page += t.text + "\n";
  EXPECT_NE(page.find("G.707 (прежде - G.707, G.708 и G.709)"), std::string::npos) << page;
  EXPECT_NE(page.find("пять уровней"), std::string::npos) << page;
  const struct {
    const char* level;
    const char* rate;
  } kLevels[] = {{"STM-1 ", "155.520"},
                 {"STM-4 ", "622.080"},
                 {"STM-16 ", "2488.320"},
                 {"STM-64 ", "9953.280"},
                 {"STM-256 ", "39813.120"}};
  int y = 150;
  for (const auto& level : kLevels) {
    const TextCall* row = nullptr;
    for (const TextCall& t : texts)
      if (t.text.find(level.level) != std::string::npos) row = &t;
    ASSERT_NE(row, nullptr) << level.level;
    EXPECT_EQ(row->y, y) << level.level;
    // The rates stand right-aligned: each ends at the same column before "Мбит/с".
    const auto at = row->text.find(std::string(level.rate) + " Мбит/с");
    ASSERT_NE(at, std::string::npos) << row->text;
    EXPECT_EQ(row->text.substr(0, at).size() + std::string(level.rate).size(), 43u) << row->text;
    y += 20;
  }
}

TEST(OverviewSection, DiagramArrowsPointTowardsStm1) {
  StartHeadless();
  muxlab::ShowSdhMuxPrinciples();
  struct Arrow {
    int tail_x, tail_y, tip_x, tip_y;
  };
  const Arrow arrows[] = {
      {90, 232, 60, 232},   {170, 232, 140, 232}, {410, 232, 220, 232}, {490, 232, 460, 232},
      {250, 287, 220, 287}, {330, 287, 300, 287}, {410, 287, 380, 287}, {490, 287, 460, 287},
      {250, 342, 220, 342}, {330, 342, 300, 342}, {410, 342, 380, 342}, {490, 342, 460, 342},
      {195, 275, 195, 245}, {195, 330, 195, 300},
  };
  for (const Arrow& a : arrows) {
    const int dx = a.tail_x > a.tip_x ? 1 : 0, dy = a.tail_y > a.tip_y ? 1 : 0;
    // Along the shaft, 3 pixels from the tip: both strokes of the head are there.
    const int ax = a.tip_x + 3 * dx, ay = a.tip_y + 3 * dy;
    EXPECT_EQ(GetPixel(ax - 3 * dy, ay - 3 * dx), 15) << a.tip_x << ", " << a.tip_y;
    EXPECT_EQ(GetPixel(ax + 3 * dy, ay + 3 * dx), 15) << a.tip_x << ", " << a.tip_y;
    EXPECT_EQ(GetPixel((a.tip_x + a.tail_x) / 2, (a.tip_y + a.tail_y) / 2), 15);
    // No head at the tail end.
    const int bx = a.tail_x - 3 * dx, by = a.tail_y - 3 * dy;
    EXPECT_EQ(GetPixel(bx - 3 * dy, by - 3 * dx), 0) << a.tail_x << ", " << a.tail_y;
    EXPECT_EQ(GetPixel(bx + 3 * dy, by + 3 * dx), 0) << a.tail_x << ", " << a.tail_y;
  }
}

TEST(OverviewSection, ZeroAfterPage3NeverShowsTheLegendAndTheNextVisitStartsAtTheTitle) {
  StartHeadless("{Enter}{Enter}{Enter}0{Enter}");
  muxlab::RunSection(1);
  auto texts = CapturedTexts();
  EXPECT_FALSE(Drawn(texts, kLegendHeading));
  EXPECT_EQ(VirtualMs(), 0);

  const auto first_visit = texts.size();
  EXPECT_THROW(muxlab::RunSection(1), ScriptExhausted);
  texts = CapturedTexts();
  ASSERT_GT(texts.size(), first_visit);
  const TextCall& title = texts[first_visit];
  EXPECT_EQ(title.text, "формирование");
  EXPECT_EQ(title.x, 170);
  EXPECT_EQ(title.y, 100);
  EXPECT_EQ(title.mag, 3);
  EXPECT_EQ(title.colour, 9);
}

}  // namespace
