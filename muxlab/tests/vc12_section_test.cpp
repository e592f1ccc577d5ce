// Section 3 (virtual container VC-12), walked page by page as the shell runs it.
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

// Picks the section for the whole file; the page count below and the one-argument RunUpTo both
// hang on it.
constexpr int kSection = 3;
const int kPages = PageCount(kSection);

void RunUpTo(int pages) { section_checks::RunUpTo(kSection, pages); }

// Interior pixel of V5 bit b (1..8), away from its label.
int V5Bit(int bit) { return GetPixel(50 * bit + 2, 102); }

// Runs all the pages once, then compares each page's text positions with an expected set. The
// comparison is for equality, so a text that is missing fails just as an extra one does.
TEST(Vc12Section, EveryTextStandsWhereItsPageSaysAndNowhereElse) {
  RunUpTo(kPages);
  // Index 0 holds page 1, so page n is at n - 1 here and in the .at() calls of the later tests.
  const auto pages = TextsByPage();
  // Must be an ASSERT: the loop at the end indexes pages[p] up to kPages and would read past the
  // end of a shorter list.
  ASSERT_EQ(pages.size(), static_cast<size_t>(kPages));

  // The header needs a lambda because DrawRouteHeader takes an argument; the figures below that
  // take none are passed by name.
  const Positions intro_header = FigurePositions([] { DrawRouteHeader(kVc12Header); });
  const Positions route_header = FigurePositions([] { DrawRouteHeader(kVc12RouteHeader); });
  const Positions layout = FigurePositions(ShowC12SerialLayout);
  const Positions paint = FigurePositions(PaintC12BitTypes);
  const Positions numbers = FigurePositions(DrawC12SerialByteNumbers);
  const Positions labels = FigurePositions(DrawMultiframeDimensionLabels);
  const Positions frame_ends = FigurePositions(DrawMultiframeFrameEndNumbers);
  // One label for each V5 bit, inside the cell that starts at x = 50 * bit: bit 3 starts at 150
  // and its label stands at 160.
  const Positions v5_labels = {{68, 106},  {118, 106}, {160, 106}, {215, 106},
                               {268, 106}, {318, 106}, {368, 106}, {410, 106}};

  // What one page should show: positions taken from drawing functions, and positions written out
  // by hand for the page's own lines.
  struct PageCase {
    std::vector<Positions> figures;
    Positions lines;
  };
  // One entry per page, in page order. An empty first list, as on pages 4, 6 and 7, means that
  // every text of the page is listed by hand.
  const PageCase expected[] = {
      {{intro_header},
       {{20, 100},
        {10, 130},
        {10, 160},
        {20, 190},
        {30, 220},
        {30, 250},
        {30, 280},
        {30, 310},
        {10, 340},
        {10, 370}}},
      {{route_header, layout, paint}, {{435, 46}, {360, 130}, {360, 150}, {360, 170}, {360, 190}}},
      {{numbers},
       {{40, 80},
        {370, 130},
        {370, 160},
        {370, 190},
        {370, 220},
        {370, 250},
        {370, 280},
        {370, 310},
        {180, 106},
        {180, 196},
        {180, 286},
        {180, 376}}},
      {{},
       {{370, 140},
        {370, 160},
        {370, 180},
        {370, 200},
        {390, 220},
        {390, 240},
        {390, 260},
        {390, 280},
        {390, 300},
        {390, 320},
        {390, 340},
        {390, 360}}},
      {{v5_labels},
       {{10, 80},
        {68, 106},
        {118, 106},
        {10, 140},
        {30, 160},
        {10, 180},
        {35, 225},
        {110, 275},
        {110, 225},
        {35, 275},
        {10, 310},
        {100, 310},
        {250, 250},
        {10, 350},
        {10, 370},
        {10, 390},
        {10, 410},
        {10, 430},
        {62, 208}}},
      {{},
       {{250, 250}, {10, 350}, {10, 370}, {10, 390}, {10, 410}, {10, 430}, {65, 285}, {160, 106}}},
      {{},
       {{160, 106},
        {215, 106},
        {268, 106},
        {318, 106},
        {368, 106},
        {410, 106},
        {10, 140},
        {10, 155},
        {10, 170},
        {10, 190},
        {10, 220},
        {50, 250},
        {50, 270},
        {50, 290},
        {50, 310},
        {50, 330},
        {50, 350},
        {50, 370},
        {10, 400}}},
      {{labels, frame_ends}, {{10, 80}, {10, 100}, {10, 120}, {10, 140}, {10, 160}, {160, 185}}},
  };
  // Guards expected[p] in the loop, so a page added to the section needs its own entry here before
  // the positions are compared.
  ASSERT_EQ(std::size(expected), pages.size()) << "a case for each page";
  for (int p = 0; p < kPages; ++p) {
    // A copy, because the figures' positions are added to it before the comparison.
    Positions want = expected[p].lines;
    for (const auto& figure : expected[p].figures) want.insert(figure.begin(), figure.end());
    EXPECT_EQ(PositionsOf(pages[p]), want) << "page " << p + 1;
  }
}

// The four overhead rows are 90 pixels apart and are sampled one pixel inside their borders, so
// the outlines do not count as ink.
TEST(Vc12Section, FormationShowsThePaintedLayoutWithEmptyOverheadRows) {
  RunUpTo(2);
  EXPECT_EQ(GetPixel(432, 42), Red);    // VC 12 box filled
  EXPECT_EQ(GetPixel(430, 47), White);  // its outline stays
  for (const int top : {100, 190, 280, 370})
    EXPECT_TRUE(AllPixels(71, top + 1, 309, top + 14, Black));
  EXPECT_EQ(GetPixel(80, 208), LightRed);
  EXPECT_TRUE(AllPixels(311, 80, 639, 129, Black));  // W counts and brackets gone
  // Together with the check above, this leaves y = 130 to 199 unchecked, which is where page 2
  // writes its lines at y = 130, 150, 170 and 190.
  EXPECT_TRUE(AllPixels(311, 200, 639, 460, Black));
  EXPECT_TRUE(AnyPixel(80, 80, 296, 87, White));  // the heading stays
}

TEST(Vc12Section, OverheadRowsTurnWhiteOneAfterAnotherThenGetTheirNames) {
  RunUpTo(3);
  for (const int top : {100, 190, 280, 370}) {
    // This and the next check take opposite corners of the row. Columns 70 to 309 are 240 pixels,
    // the same number as the steps per row in the timing below, so a sweep that stops early leaves
    // the last corner unpainted.
    EXPECT_EQ(GetPixel(70, top + 1), White);
    EXPECT_EQ(GetPixel(309, top + 14), White);
    EXPECT_EQ(GetPixel(150, top + 3), White);
  }
  // The other bit colours of page 2 are unchanged.
  EXPECT_EQ(GetPixel(80, 208), LightRed);
  EXPECT_EQ(GetPixel(260, 208), Red);
  EXPECT_EQ(GetPixel(72, 132), Yellow);
  EXPECT_EQ(GetPixel(72, 118), LightGray);
  EXPECT_EQ(GetPixel(290, 388), LightCyan);

  const auto page = TextsByPage().at(2);
  // Each name stands 6 pixels below the top of its row, so the row at 280 has its name at y = 286.
  const struct {
    int y;
    const char* name;
  } names[] = {{106, "V5"}, {196, "J2"}, {286, "Z6"}, {376, "Z7"}};
  for (const auto& n : names) {
    const auto* t = Find(page, 180, n.y);
    // Stops the test before the pointer is used if no text stands at that position.
    ASSERT_TRUE(t) << n.name;
    EXPECT_EQ(t->text, n.name);
    EXPECT_EQ(t->colour, Black);
    EXPECT_EQ(t->ms, 9600 + 2000);  // after 4 x 240 steps of 10 ms and the pause
  }
  // The first explanation line appears when the sweep ends, 2000 ms before the names.
  EXPECT_EQ(Find(page, 370, 130)->ms, 9600);
  // The heading and the byte numbers in the colour the prompt left.
  EXPECT_EQ(Find(page, 40, 80)->colour, LightGreen);
  EXPECT_EQ(Find(page, 24, 451)->colour, LightGreen);
  EXPECT_EQ(Find(page, 40, 80)->ms, 0);
  // The clock stops at the time of the names, so no wait follows them. Page 4 has no waits, and
  // page 5 counts on from this value.
  EXPECT_EQ(lt::VirtualMs(), 11600);
}

TEST(Vc12Section, OverheadBytesReplaceTheTextOnTheRightOnly) {
  RunUpTo(4);
  EXPECT_TRUE(AllPixels(370, 120, 639, 139, Black));  // "Эти байты обозначаются" gone
  // Page 2 began its lines at x = 360 but page 4 begins at 370, so leftovers of the older text
  // would show in this strip.
  EXPECT_TRUE(AllPixels(360, 100, 369, 400, Black));
  EXPECT_EQ(GetPixel(150, 103), White);  // V5 row stays
}

// The page starts at 11600 ms, writes the BIP-2 text at 21600 and ends at 23600, which is the
// starting time the page 6 test uses.
TEST(Vc12Section, FirstStageWaitsThenMarksTheBip2Link) {
  RunUpTo(5);
  const auto page = TextsByPage().at(4);
  EXPECT_EQ(V5Bit(1), Red);
  EXPECT_EQ(V5Bit(2), Red);
  // Bit 3 is still unpainted here; it turns blue on page 6.
  EXPECT_EQ(V5Bit(3), Black);
  EXPECT_EQ(GetPixel(6, 137), Red);      // swatch under "B1 и B2"
  EXPECT_EQ(GetPixel(10, 250), White);   // station 1
  EXPECT_EQ(GetPixel(150, 250), White);  // station 2
  EXPECT_EQ(GetPixel(80, 225), White);   // upper link
  EXPECT_EQ(GetPixel(100, 227), Red);    // red disc at station 2
  EXPECT_EQ(GetPixel(60, 227), Black);   // hollow circle at station 1
  EXPECT_EQ(GetPixel(60, 229), White);
  EXPECT_EQ(GetPixel(60, 277), Red);
  EXPECT_EQ(Find(page, 250, 250)->colour, LightGreen);
  const auto* bip2 = Find(page, 62, 208);
  ASSERT_TRUE(bip2);
  EXPECT_EQ(bip2->text, "BIP-2 ");
  EXPECT_EQ(bip2->colour, LightGreen);
  EXPECT_EQ(bip2->ms, 11600 + 10000);
  EXPECT_EQ(lt::VirtualMs(), 11600 + 12000);
  // Bit 1 of V5 takes the parity of the odd bits (1, 3, 5, 7), bit 2 of the even ones; each
  // station sends on "Пд" (передача) and receives on "Пр".
  std::string said;
  // Joins the lines in captured order, with a blank between them, so that a sentence split over
  // several texts can be searched as one string.
  for (const auto& t : page) said += t.text + " ";
  const auto odd = said.find("нечетные и четные биты");
  ASSERT_NE(odd, std::string::npos) << said;
  // The search starts at the first phrase, so this one has to come after it.
  EXPECT_NE(said.find("соответственно в биты B1 и B2", odd), std::string::npos) << said;
  int send = 0, receive = 0;
  for (const auto& t : page) {
    // A comparison adds 0 or 1, which makes these sums counts of exact matches.
    send += t.text == "Пд";
    receive += t.text == "Пр";
  }
  EXPECT_EQ(send, 2);
  EXPECT_EQ(receive, 2);
}

// Page 6 writes its caption at (250, 250), where page 5 had its own. Find looks at page 6's texts
// alone, so the old caption cannot satisfy the check.
TEST(Vc12Section, SecondStageReplacesTheCaptionAndKeepsThePicture) {
  RunUpTo(6);
  const auto page = TextsByPage().at(5);
  const auto* caption = Find(page, 250, 250);
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->text, "Второй этап");
  EXPECT_EQ(caption->colour, LightGreen);
  EXPECT_EQ(GetPixel(10, 250), White);                   // stations stay
  // The box of the six characters written on page 5, at 8 pixels each: x = 62 to 109.
  EXPECT_TRUE(AnyPixel(62, 208, 109, 215, LightGreen));  // "BIP-2 " stays
  EXPECT_EQ(V5Bit(3), Blue);
  EXPECT_EQ(V5Bit(1), Red);
  EXPECT_EQ(GetPixel(216, 428), Blue);  // swatch under FEBE
  const auto* febe = Find(page, 65, 285);
  ASSERT_TRUE(febe);
  EXPECT_EQ(febe->colour, LightGreen);
  EXPECT_EQ(febe->ms, 23600 + 10000);
  // The label of bit 3 is written again, in white, now that its cell is blue.
  EXPECT_EQ(Find(page, 160, 106)->colour, White);
  EXPECT_EQ(lt::VirtualMs(), 23600 + 12000);
}

TEST(Vc12Section, IndicationsDropTheStationsButKeepTheV5Diagram) {
  RunUpTo(7);
  EXPECT_TRUE(AllPixels(0, 200, 4, 479, Black));
  EXPECT_EQ(GetPixel(10, 250), Black);
  EXPECT_EQ(GetPixel(150, 250), Black);
  // Entry 0 is padding, so that bits 1 to 8 index the array directly.
  const int colours[9] = {0,         Red,       Red,       Blue,        LightRed,
                          LightGray, LightGray, LightGray, LightMagenta};
  for (int bit = 1; bit <= 8; ++bit) EXPECT_EQ(V5Bit(bit), colours[bit]) << "bit " << bit;
  EXPECT_EQ(GetPixel(50, 108), White);  // diagram lines stay
  EXPECT_EQ(GetPixel(300, 115), White);
  EXPECT_TRUE(AnyPixel(10, 80, 500, 87, White));  // the line at y = 80 stays
  const PixelCheck swatches[] = {{6, 137, Blue, "FEBE"},
                                 {44, 198, LightMagenta, "FERF"},
                                 {6, 397, LightRed, "RFI"},
                                 {74, 228, LightGray, "L1 L2 L3"}};
  for (const auto& s : swatches) EXPECT_EQ(GetPixel(s.x, s.y), s.colour) << s.what;
  const auto page = TextsByPage().at(6);
  // Bits 3 to 8 have their labels written again on this page, bit 3 changing from page 6's white.
  // Bits 1 and 2 are left out because page 7 does not redraw theirs.
  for (const int x : {160, 215, 268, 318, 368, 410})
    EXPECT_EQ(Find(page, x, 106)->colour, LightGreen) << x;
  EXPECT_EQ(Find(page, 10, 140)->colour, White);
}

TEST(Vc12Section, SummaryMatrixHasOneColourPerFrame) {
  RunUpTo(8);
  const int frame_colours[] = {Red, Blue, LightRed, LightMagenta};
  // Frames are 80 pixels apart and sampled at two distant points, so frame 3 is checked at x = 190
  // and x = 253.
  for (int f = 0; f < 4; ++f) {
    EXPECT_EQ(GetPixel(30 + 80 * f, 305), frame_colours[f]) << "frame " << f + 1;
    EXPECT_EQ(GetPixel(93 + 80 * f, 372), frame_colours[f]) << "frame " << f + 1;
  }
  EXPECT_EQ(GetPixel(30, 260), Black);              // first notch
  EXPECT_EQ(GetPixel(110, 260), Black);             // second notch
  EXPECT_EQ(GetPixel(350, 320), White);             // dimensions
  // The next text on the page stands at y = 185, just below this empty band.
  EXPECT_TRUE(AllPixels(0, 170, 639, 184, Black));  // the text lines end at y = 167
}

// Runs the program itself instead of calling the pages, and checks the virtual time at which each
// key was read.
TEST(Vc12Section, ThroughTheBinaryTheWaitsAddUp) {
  std::string keys = "{Enter}3";
  // One Enter for each page, after the opening Enter and the section's digit; with the final Esc
  // that makes 11 keys for 8 pages.
  for (int i = 0; i < kPages; ++i) keys += "{Enter}";
  keys += "{Esc}";
  const auto run = labtest::RunLab("muxlab", keys);
  EXPECT_EQ(run.status, 0) << run.output;
  // Page 3: 960 steps of 10 ms and 2000 ms; pages 5 and 6: 10000 ms and 2000 ms each.
  const std::vector<std::string> keys_at = {"0\t13",     "0\t51",     "0\t13",     "0\t13",
                                            "11600\t13", "11600\t13", "23600\t13", "35600\t13",
                                            "35600\t13", "35600\t13", "35600\t27"};
  std::vector<std::string> got;
  // Keeps the trace lines that begin with "key" and a tab, and cuts off those four characters to
  // leave the time and the key code.
  for (const auto& line : run.trace)
    if (line.rfind("key\t", 0) == 0) got.push_back(line.substr(4));
  EXPECT_EQ(got, keys_at);
  // back() on an empty trace would be undefined, so the test stops here first.
  ASSERT_FALSE(run.trace.empty());
  EXPECT_EQ(run.trace.back(), "exit\t35600\t0");
}

}  // namespace
}  // namespace muxlab
