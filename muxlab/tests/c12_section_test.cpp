// Section 2 (container C-12), walked page by page as the shell runs it.
#include <gtest/gtest.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "figures/multiframe.h"
#include "lab_run.h"
#include "pages.h"
#include "route_header.h"
#include "section_checks.h"
#include "shell.h"

namespace muxlab {
namespace {

using namespace labscreen;
namespace lt = labscreen::testing;
using namespace section_checks;

constexpr int kSection = 2;
const int kPages = PageCount(kSection);

// Page 1 waits for a line first.
void RunUpTo(int pages) { section_checks::RunUpTo(kSection, pages, "{Enter}"); }

TEST(C12Section, EveryTextStandsWhereItsPageSaysAndNowhereElse) {
  RunUpTo(kPages);
  const auto pages = TextsByPage();
  ASSERT_EQ(pages.size(), static_cast<size_t>(kPages));

  const Positions header = FigurePositions([] { DrawRouteHeader(kC12Header); });
  const Positions labels = FigurePositions(DrawMultiframeDimensionLabels);
  const Positions layout = FigurePositions(ShowC12SerialLayout);
  const Positions paint = FigurePositions(PaintC12BitTypes);

  struct PageCase {
    std::vector<Positions> figures;
    Positions lines;
  };
  const PageCase expected[] = {
      {{header},
       {{130, 150},
        {175, 180},
        {160, 215},
        {220, 460},
        {20, 170},
        {10, 195},
        {10, 220},
        {20, 245},
        {10, 270},
        {10, 295}}},
      {{},
       {{10, 90},
        {10, 110},
        {160, 435},
        {10, 130},
        {10, 150},
        {10, 170},
        {47, 261},
        {123, 261},
        {203, 261},
        {279, 261}}},
      {{header, labels}, {{40, 100}, {110, 140}, {160, 170}}},
      {{}, {}},  // page 4: the byte numbers, checked below
      {{layout}, {}},
      {{paint},
       {{370, 100},
        {370, 140},
        {370, 170},
        {370, 200},
        {370, 220},
        {370, 250},
        {370, 250},
        {370, 270},
        {370, 290},
        {370, 320},
        {378, 320},
        {370, 350},
        {370, 370},
        {370, 400},
        {370, 400},
        {370, 420}}},
      {{},
       {{20, 120},
        {10, 140},
        {10, 160},
        {10, 180},
        {20, 200},
        {10, 220},
        {10, 240},
        {20, 260},
        {10, 280},
        {10, 300},
        {10, 320},
        {10, 340},
        {10, 360},
        {10, 380}}},
      {{layout, paint},
       {{330, 100},
        {330, 120},
        {330, 140},
        {330, 160},
        {330, 180},
        {330, 200},
        {330, 220},
        {330, 240},
        {330, 260},
        {330, 280},
        {330, 310},
        {330, 330}}},
      {{}, {{330, 360}, {330, 380}, {330, 400}, {330, 430}, {330, 445}}},
      {{}, {{330, 100}, {330, 120}, {330, 140}, {330, 160}, {330, 180}}},
      {{}, {{330, 220}, {330, 240}, {330, 260}, {180, 211}, {180, 301}, {180, 391}}},
      {{}, {{330, 220}, {330, 240}, {330, 260}, {330, 280}, {330, 300}, {330, 320},
            {142, 211}, {172, 211}, {202, 211}, {232, 211}, {262, 211}, {292, 211},
            {185, 226}, {185, 281}, {185, 336}, {79, 211},  {109, 211}, {162, 255},
            {160, 310}, {32, 196},  {32, 211},  {32, 226},  {29, 281},  {29, 336},
            {330, 340}, {330, 360}, {330, 380}, {330, 400}, {330, 400}}},
  };
  ASSERT_EQ(std::size(expected), pages.size()) << "a case for each page";
  for (int p = 0; p < kPages; ++p) {
    if (p == 3) continue;
    Positions want = expected[p].lines;
    for (const auto& figure : expected[p].figures) want.insert(figure.begin(), figure.end());
    EXPECT_EQ(PositionsOf(pages[p]), want) << "page " << p + 1;
  }

  // Page 4: the byte numbers by the cell-label rule; frame 1 whole, the others first and last.
  EXPECT_EQ(pages[3].size(), 1u + 34u + 6u);
  struct Number {
    int x, y;
    const char* text;
  };
  for (const Number& n : {Number{10, 100, nullptr},
                          {67, 261, "1"},
                          {87, 261, "2"},
                          {27, 276, "3"},
                          {83, 381, "34"},
                          {143, 261, "36"},
                          {163, 381, "69"},
                          {223, 261, "71"},
                          {239, 381, "104"},
                          {299, 261, "106"},
                          {319, 381, "139"}}) {
    const auto* t = Find(pages[3], n.x, n.y);
    ASSERT_TRUE(t) << n.x << "," << n.y;
    if (n.text) {
      EXPECT_EQ(t->text, n.text);
    }
    EXPECT_EQ(t->colour, White);
  }
}

TEST(C12Section, TitleWaitsForALineThenTheHeaderAndTwoParagraphs) {
  RunUpTo(1);
  const auto page = TextsByPage().at(0);
  const auto* title = Find(page, 130, 150);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text, "Рассмотрим ввод в сеть SDH ");
  EXPECT_EQ(title->mag, 2);
  EXPECT_EQ(title->colour, LightGreen);
  EXPECT_EQ(Find(page, 220, 460)->text, "Нажмите Enter");
  // The route header comes after the line input and clears the title.
  EXPECT_TRUE(AllPixels(130, 150, 400, 165, Black));
  EXPECT_EQ(GetPixel(520, 45), Red);  // C 12 is the current element
  EXPECT_EQ(Find(page, 20, 170)->colour, White);
}

TEST(C12Section, OverheadCellsYellowWithRedNumbersOnPage2BlackOnPage3) {
  RunUpTo(2);
  const int overhead_left[] = {41, 121, 201, 281};
  for (const int x : overhead_left) {
    EXPECT_EQ(GetPixel(x, 256), Yellow) << x;
    EXPECT_EQ(GetPixel(x + 18, 269), Yellow) << x;
  }
  const auto page2 = TextsByPage().at(1);
  for (const auto& [x, text] : {std::pair{47, "0"}, {123, "35"}, {203, "70"}, {279, "105"}}) {
    const auto* t = Find(page2, x, 261);
    ASSERT_TRUE(t) << text;
    EXPECT_EQ(t->text, text);
    EXPECT_EQ(t->colour, Red);
  }
  EXPECT_EQ(GetPixel(30, 305), Red);    // the matrix
  EXPECT_EQ(GetPixel(21, 305), Black);  // its fill starts at x = 22
  EXPECT_EQ(GetPixel(200, 425), White);
  EXPECT_EQ(GetPixel(350, 320), Black);  // only the outer dimension on this page
  EXPECT_EQ(GetPixel(200, 215), Black);

  // Four frames of 35 places, of which 0, 35, 70 and 105 are kept for the VC-12 POH: the
  // C-12 itself holds 4 x 35 - 4 = 136 bytes (the 140 are the VC-12).
  std::string said;
  for (const auto& t : page2) said += t.text + " ";
  EXPECT_NE(said.find("из 136 байтов (4 x 34)"), std::string::npos) << said;
  EXPECT_EQ(said.find("из 140"), std::string::npos) << said;

  RunUpTo(3);
  for (const int x : overhead_left) EXPECT_TRUE(AllPixels(x, 256, x + 18, 269, Black)) << x;
  EXPECT_EQ(GetPixel(350, 320), White);  // all dimension lines now
  EXPECT_EQ(GetPixel(200, 215), White);
}

TEST(C12Section, Page4ClearsOnlyTheLineAbove) {
  RunUpTo(4);
  // Only the new line at y = 100 is left in the band x = 10..639, y = 57..130.
  EXPECT_TRUE(AllPixels(10, 57, 639, 99, Black));
  EXPECT_TRUE(AllPixels(10, 108, 639, 130, Black));
  EXPECT_TRUE(AnyPixel(10, 100, 20, 107, White));
  EXPECT_TRUE(AnyPixel(110, 140, 290, 147, White));  // the caption of page 3 stays
  EXPECT_TRUE(AnyPixel(160, 170, 215, 177, White));
  EXPECT_EQ(GetPixel(520, 45), Red);  // the header stays
}

TEST(C12Section, BitPlacementPaintsTheLayoutAndItsLegend) {
  RunUpTo(6);
  const auto page = TextsByPage().at(5);
  EXPECT_EQ(Find(page, 370, 100)->colour, LightGreen);  // the colour the prompt left
  EXPECT_EQ(GetPixel(80, 208), LightRed);               // C1 of byte 36
  EXPECT_EQ(GetPixel(366, 137), Red);                   // swatches
  EXPECT_EQ(GetPixel(409, 359), LightRed);
  EXPECT_EQ(GetPixel(386, 409), LightCyan);
  EXPECT_EQ(GetPixel(394, 396), LightGreen);
  EXPECT_TRUE(AnyPixel(340, 132, 357, 168, White));  // W counts stay
  for (const auto& [x, y] : {std::pair{370, 250}, {370, 320}, {370, 400}}) {
    int black = 0;
    for (const auto& t : page) black += t.x == x && t.y == y && t.colour == Black;
    EXPECT_EQ(black, 1) << x << "," << y;
  }
}

// C1 tells whether S1 is a stuff bit (1) or data (0), C2 the same of S2. Nominally
// S1 is stuffed and S2 carries data; positive justification stuffs both, negative
// fills both with data. Each line of the code table has to follow that rule.
TEST(C12Section, JustificationCodesFollowTheControlBitRule) {
  RunUpTo(9);
  const auto page = TextsByPage().at(7);
  struct Code {
    const char* meaning;
    const char* c1c2;
  };
  const Code codes[] = {{"положительное", "11"}, {"отрицательное", "00"}, {"не ", "10"}};
  for (const Code& code : codes) {
    SCOPED_TRACE(code.meaning);
    int found = 0;
    for (const auto& t : page) {
      if (t.x != 330 || t.text.rfind("C1=", 0) != 0 ||
          t.text.find(code.meaning) == std::string::npos)
        continue;
      ++found;
      // "C1=x C2=y": the digits follow the first and the second "=".
      const size_t first = t.text.find('=');
      const size_t second = t.text.find('=', first + 1);
      ASSERT_NE(second, std::string::npos) << t.text;
      EXPECT_EQ(std::string({t.text[first + 1], t.text[second + 1]}), code.c1c2) << t.text;
    }
    EXPECT_EQ(found, 1);
  }
}

TEST(C12Section, Page10KeepsThePaintedLayoutAndReplacesTheRightSide) {
  RunUpTo(10);
  EXPECT_EQ(GetPixel(80, 208), LightRed);         // byte 36 bit 1
  EXPECT_EQ(GetPixel(290, 388), LightCyan);       // byte 106 bit 8
  EXPECT_EQ(GetPixel(75, 403), LightGreen);       // byte 107 bit 1
  EXPECT_EQ(GetPixel(72, 132), Yellow);           // W run
  EXPECT_TRUE(AnyPixel(80, 80, 296, 87, White));  // the heading stays
  // Pages 8 and 9 wrote down to y = 452 on the right; only page 10's lines remain.
  EXPECT_TRUE(AllPixels(311, 190, 639, 460, Black));
  EXPECT_TRUE(AnyPixel(330, 160, 560, 187, White));
}

TEST(C12Section, BitSynchronousTurnsTheControlBytesIntoStuffBytes) {
  RunUpTo(11);
  EXPECT_TRUE(AllPixels(71, 206, 100, 210, LightGray));  // byte 36
  EXPECT_TRUE(AllPixels(71, 296, 100, 300, LightGray));  // byte 71
  EXPECT_TRUE(AllPixels(71, 385, 100, 390, LightGray));  // byte 106, its top line too
  EXPECT_TRUE(AllPixels(71, 401, 309, 415, Yellow));     // byte 107 joins the W run
  EXPECT_EQ(GetPixel(200, 400), White);                  // the line above byte 107 stays
  const auto page = TextsByPage().at(10);
  for (const int y : {211, 301, 391}) EXPECT_EQ(Find(page, 180, y)->colour, White);
}

TEST(C12Section, ByteSynchronousDropsTheHeadingButKeepsTheModeLines) {
  RunUpTo(12);
  EXPECT_TRUE(AllPixels(0, 70, 311, 185, Black));    // heading and layout top gone
  EXPECT_TRUE(AnyPixel(330, 160, 560, 187, White));  // the two mapping-mode lines
  EXPECT_EQ(GetPixel(520, 45), Red);                 // the route header
  const PixelCheck checks[] = {
      {80, 210, Cyan, "P1 P2"},
      {150, 210, Brown, "bits 3-8 of byte 1"},
      {100, 228, Brown, "byte 2"},
      {100, 250, Yellow, "channels 1-15"},
      {100, 282, Magenta, "byte 18"},
      {100, 300, Yellow, "channels 16-30"},
      {100, 340, Brown, "byte 34"},
      {20, 300, White, "number column outline"},
      {310, 300, White, "frame outline"},
      {70, 250, White, "outline of the channel rows"},
      {100, 212, White, "bit separator"},
      {100, 228, Brown, "no separator in byte 2"},
      {60, 300, Black, "gap"},
      {326, 337, Cyan, "legend swatch"},
      {348, 408, Yellow, "legend swatch"},
      {200, 194, Black, "byte 0 empty"},
  };
  for (const auto& c : checks) EXPECT_EQ(GetPixel(c.x, c.y), c.colour) << c.what;
}

TEST(C12Section, ThroughTheBinaryOnlyPage9Pauses) {
  std::string keys = "{Enter}2{Enter}";
  for (int i = 0; i < kPages; ++i) keys += "{Enter}";
  keys += "{Esc}";
  const auto run = labtest::RunLab("muxlab", keys);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Fields("exit"), std::vector<std::string>{"0"});
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.trace.back(), "exit\t200\t0");
  // Texts of pages 1-8 come at 0 ms, those of page 9 on after the pause.
  int prompts = 0, texts = 0;
  for (const auto& line : run.trace) {
    if (line.rfind("text\t", 0) != 0) continue;
    if (line.find("\t20\t470\t") != std::string::npos) {
      ++prompts;
      continue;
    }
    ++texts;
    const bool after_pause = prompts >= 8;
    EXPECT_EQ(line.rfind(after_pause ? "text\t200\t" : "text\t0\t", 0), 0u) << line;
  }
  EXPECT_EQ(prompts, kPages);
  EXPECT_GT(texts, 300);
}

}  // namespace
}  // namespace muxlab
