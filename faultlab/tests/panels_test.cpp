// The sixteen overhead-byte panels: geometry at any origin, hatches, bit values.
#include "panels.h"

#include <gtest/gtest.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <string>
#include <vector>

namespace {

using namespace labscreen;
using namespace faultlab;
namespace lt = labscreen::testing;

struct Panel {
  const char* name;
  PanelProc draw;
  int explanation_lines;  // LightRed texts
};

const Panel kPanels[] = {
    {"M1", DrawM1Panel, 4},           {"K2Ais", DrawK2AisPanel, 9},
    {"K2Ferf", DrawK2FerfPanel, 8},   {"B1", DrawB1Panel, 6},
    {"B2", DrawB2Panel, 8},           {"Au4Ais", DrawAu4AisPanel, 9},
    {"MsAis", DrawMsAisPanel, 9},     {"B3", DrawB3Panel, 4},
    {"G1Febe", DrawG1FebePanel, 14},  {"G1Ferf", DrawG1FerfPanel, 7},
    {"VcAis", DrawVcAisPanel, 3},     {"V5Bip2", DrawV5Bip2Panel, 4},
    {"Vc12Ais", DrawVc12AisPanel, 3}, {"C12Ais", DrawC12AisPanel, 3},
    {"V5Ferf", DrawV5FerfPanel, 3},   {"V5Febe", DrawV5FebePanel, 4},
};

std::vector<int> Snapshot() {
  std::vector<int> px;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) px.push_back(GetPixel(x, y));
  return px;
}

TEST(Panels, EachIsTheSamePictureAtAnotherOriginAndLeavesTheStateItFound) {
  // The hatch patterns repeat every 8 pixels, so a shift by (8, 16) moves them along.
  constexpr int a = 20, b = 80, dx = 8, dy = 16;
  for (const auto& p : kPanels) {
    lt::StartHeadless();
    SetColor(LightGreen);
    SetFillStyle(CloseDotFill, Brown);
    p.draw(a, b);
    const auto& st = CurrentSurface().state();
    EXPECT_EQ(st.colour, LightGreen) << p.name;
    EXPECT_EQ(st.fill_pattern, CloseDotFill) << p.name;
    EXPECT_EQ(st.fill_colour, Brown) << p.name;
    int red = 0;
    for (const auto& t : lt::CapturedTexts()) red += t.colour == LightRed;
    EXPECT_EQ(red, p.explanation_lines) << p.name;
    const auto first = Snapshot();
    int drawn = 0;
    for (const int c : first) drawn += c != Black;
    EXPECT_GT(drawn, 1000) << p.name;

    lt::StartHeadless();
    p.draw(a + dx, b + dy);
    const auto second = Snapshot();
    int differ = 0;
    for (int y = 0; y + dy < 480; ++y)
      for (int x = 0; x + dx < 640; ++x)
        differ += first[y * 640 + x] != second[(y + dy) * 640 + x + dx];
    EXPECT_EQ(differ, 0) << p.name;
  }
}

// Checks that a region free of lines and texts holds the hatch: light slashes ('/', pattern
// 3) or light backslashes ('\', pattern 6) in the colour given, black between.
void ExpectHatch(const char* what, int x1, int y1, int x2, int y2, bool slashes, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      const bool on = slashes ? (x + y) % 8 == 7 : (x - y) % 8 == 0;
      ASSERT_EQ(GetPixel(x, y), on ? colour : Black) << what << " at " << x << "," << y;
    }
}

TEST(Panels, PayloadIsGreenSlashesAndOverheadWhiteBackslashes) {
  constexpr int a = 20, b = 80;
  lt::StartHeadless();
  DrawK2AisPanel(a, b);  // STM-N frame from (a+30, b)
  ExpectHatch("STM-N payload", a + 180, b + 60, a + 195, b + 75, true, Green);
  ExpectHatch("pointer row", a + 32, b + 32, a + 78, b + 48, true, Green);
  ExpectHatch("RSOH", a + 32, b + 2, a + 78, b + 28, false, White);

  lt::StartHeadless();
  DrawAu4AisPanel(a, b);
  ExpectHatch("AU-4 payload", a + 115, b + 62, a + 135, b + 85, true, Green);
  for (const int y : {b + 10, b + 60, b + 90}) EXPECT_EQ(GetPixel(a + 80, y), Black) << y;

  lt::StartHeadless();
  DrawB3Panel(a, b);  // VC from (a+50, b+90)
  ExpectHatch("VC payload", a + 110, b + 95, a + 190, b + 125, true, Green);
  ExpectHatch("POH above B3", a + 52, b + 92, a + 78, b + 128, false, White);
  ExpectHatch("POH below B3", a + 52, b + 165, a + 78, b + 238, false, White);

  lt::StartHeadless();
  DrawVcAisPanel(a, b);  // VC from (a+50, b+60), POH not hatched
  ExpectHatch("VC between rows", a + 85, b + 74, a + 195, b + 79, true, Green);
  EXPECT_EQ(GetPixel(a + 60, b + 73), Black);

  lt::StartHeadless();
  DrawV5Bip2Panel(a, b);  // box from (a+73, b+97), hatched below the V5 row
  ExpectHatch("VC-12 below V5", a + 75, b + 117, a + 148, b + 208, true, Green);
}

// Pixels of a rectangle's interior, by colour.
std::vector<int> ColoursInside(int x1, int y1, int x2, int y2) {
  std::vector<int> seen(16, 0);
  for (int y = y1 + 1; y < y2; ++y)
    for (int x = x1 + 1; x < x2; ++x) ++seen[GetPixel(x, y)];
  return seen;
}

TEST(Panels, TheByteOfInterestIsAnEmptyBoxOnTheHatch) {
  constexpr int a = 20, b = 80;
  struct Case {
    const char* name;
    PanelProc draw;
    int x1, y1, x2, y2;  // offsets of the byte's box
  } cases[] = {
      {"K2", DrawK2AisPanel, 36, 53, 54, 63},
      {"M1", DrawM1Panel, 65, 91, 85, 102},
      {"B1", DrawB1Panel, 60, 10, 78, 23},
      {"B3", DrawB3Panel, 50, 130, 80, 145},
      {"G1", DrawG1FerfPanel, 12, 130, 42, 145},
      {"V5 FERF", DrawV5FerfPanel, 73, 97, 150, 115},
      {"VC-12 pointer", DrawVc12AisPanel, 73, 97, 90, 115},
  };
  for (const auto& c : cases) {
    lt::StartHeadless();
    c.draw(a, b);
    const auto seen = ColoursInside(a + c.x1, b + c.y1, a + c.x2, b + c.y2);
    EXPECT_EQ(seen[Green], 0) << c.name;  // no hatch inside
    EXPECT_GT(seen[Black], 0) << c.name;
    EXPECT_EQ(seen[Black] + seen[White] + seen[LightGreen], (c.x2 - c.x1 - 1) * (c.y2 - c.y1 - 1))
        << c.name;
  }
}

TEST(Panels, BitValuesAndByteNamesStandAtTheirPlaces) {
  constexpr int a = 10, b = 50;
  struct Expected {
    PanelProc draw;
    int dx, dy, colour;
    const char* text;
  } expected[] = {
      {DrawK2AisPanel, 86, 120, LightGreen, "111"},
      {DrawK2AisPanel, 46, 120, White, "X"},
      {DrawK2AisPanel, 78, 120, White, "X"},
      {DrawK2AisPanel, 30, 55, LightGreen, " K2 "},
      {DrawK2FerfPanel, 86, 120, LightGreen, "110"},
      {DrawM1Panel, 61, 93, LightGreen, " M1     "},
      {DrawB1Panel, 62, 14, LightGreen, "B1 "},
      {DrawB2Panel, 62, -36, LightGreen, "B2 "},
      {DrawAu4AisPanel, 46, 36, White, "11111111"},
      {DrawAu4AisPanel, 345, 70, Green, "AU-4"},
      {DrawMsAisPanel, 46, 36, White, "11111111"},  // AU pointers
      {DrawMsAisPanel, 46, 72, White, "11111111"},  // MSOH, K2 included
      {DrawMsAisPanel, 62, 11, White, "RSOH"},      // left as it is
      {DrawB3Panel, 214, 195, LightGreen, "********"},
      {DrawB3Panel, 58, 134, LightGreen, "B3"},
      {DrawG1FebePanel, 215, 195, White, "    XXXX"},
      {DrawG1FebePanel, 215, 195, LightGreen, "****"},
      {DrawG1FerfPanel, 177, 195, White, "XXXX XXX"},
      {DrawG1FerfPanel, 178, 195, LightGreen, "    1 "},
      {DrawG1FerfPanel, 20, 134, LightGreen, "G1"},
      {DrawVcAisPanel, 60, 215, White, "11111111"},
      {DrawVcAisPanel, 55, 110, White, "G1"},
      {DrawV5Bip2Panel, 80, 103, White, "  XXXXXX"},
      {DrawV5Bip2Panel, 79, 103, LightGreen, "** "},
      {DrawV5FerfPanel, 80, 103, White, "XXXXXXX "},
      {DrawV5FerfPanel, 137, 103, LightGreen, "1"},
      {DrawV5FebePanel, 60, 103, White, "XX XXXXX"},
      {DrawV5FebePanel, 61, 103, LightGreen, "  1 "},
      {DrawVc12AisPanel, 80, 195, White, "1 1 1 1 1"},
      {DrawC12AisPanel, 80, 105, White, "  1 1 1 1"},
      {DrawC12AisPanel, 80, 195, White, "1 1 1 1 1"},
  };
  for (const auto& e : expected) {
    lt::StartHeadless();
    e.draw(a, b);
    int found = 0;
    for (const auto& t : lt::CapturedTexts())
      found += t.x == a + e.dx && t.y == b + e.dy && t.colour == e.colour && t.text == e.text;
    EXPECT_EQ(found, 1) << e.text << " at +" << e.dx << ",+" << e.dy;
  }
}

// The V5 panels set the bit the course teaches: FEBE (REI) is bit 3, FERF (RDI) bit 8; the
// bits of the V5 row are the eight character cells from x0 + 7, numbered from the left.
TEST(Panels, V5PanelsSetTheirBit) {
  constexpr int a = 20, b = 65;
  const struct {
    const char* name;
    void (*draw)(int, int);
    int x0, bit;
  } panels[] = {{"FERF", DrawV5FerfPanel, a + 73, 8}, {"FEBE", DrawV5FebePanel, a + 53, 3}};
  for (const auto& p : panels) {
    SCOPED_TRACE(p.name);
    lt::StartHeadless();
    p.draw(a, b);
    std::string others;
    std::vector<int> ones;
    for (const auto& t : lt::CapturedTexts()) {
      if (t.y != b + 103) continue;
      if (t.colour == White && t.x == p.x0 + 7) others = t.text;
      if (t.colour != LightGreen) continue;
      for (std::size_t i = 0; i < t.text.size(); ++i)
        if (t.text[i] == '1')
          ones.push_back((t.x + 8 * static_cast<int>(i) - p.x0 - 7 + 4) / 8 + 1);
    }
    EXPECT_EQ(ones, std::vector<int>{p.bit});
    ASSERT_EQ(others.size(), 8u);
    for (int bit = 1; bit <= 8; ++bit) EXPECT_EQ(others[bit - 1], bit == p.bit ? ' ' : 'X') << bit;
  }
}

// The LightRed lines of a panel drawn at (a, b), joined by "|".
std::string ExplanationOf(PanelProc draw) {
  lt::StartHeadless();
  draw(10, 50);
  std::string joined;
  for (const auto& t : lt::CapturedTexts())
    if (t.colour == LightRed) joined += t.text + "|";
  return joined;
}

// The causes of a far-end receive failure (RDI) are failures of the received signal: a
// signal or pointer lost, AIS received, a wrong trace; errors go back as REI (FEBE) only.
TEST(Panels, FerfPanelsListReceiveFailuresAndNoErrorThreshold) {
  const std::string g1 = ExplanationOf(DrawG1FerfPanel);
  for (const char* cause : {"LOP", "AIS", "J1"})
    EXPECT_NE(g1.find(cause), std::string::npos) << cause << " in: " << g1;
  EXPECT_EQ(g1.find("BER"), std::string::npos) << g1;
  const std::string k2 = ExplanationOf(DrawK2FerfPanel);
  for (const char* cause : {"AIS", "цикловой", "потеря сигнала"})
    EXPECT_NE(k2.find(cause), std::string::npos) << cause << " in: " << k2;
  EXPECT_EQ(k2.find("BER"), std::string::npos) << k2;
}

// MS-AIS leaves a regenerator on each failure of the line signal: LOS and LOF, once each.
TEST(Panels, MsAisPanelNamesEachCauseOnce) {
  const std::string k2 = ExplanationOf(DrawK2AisPanel);
  for (const char* cause : {"(LOS)", "(LOF)", "AIS секции"}) {
    const auto at = k2.find(cause);
    EXPECT_NE(at, std::string::npos) << cause << " in: " << k2;
    EXPECT_EQ(k2.find(cause, at + 1), std::string::npos) << cause << " twice in: " << k2;
  }
}

// AIS is an alarm indication: all ones in the whole unit the receiver checks, so the AU-4
// and TU-12 panels set their pointers too.
TEST(Panels, AisPanelsNameTheUnitWithItsPointer) {
  const struct {
    PanelProc draw;
    const char* unit;
  } panels[] = {{DrawVcAisPanel, "AU-4"}, {DrawVc12AisPanel, "TU-12"}, {DrawC12AisPanel, "C-12"}};
  for (const auto& p : panels) {
    const std::string text = ExplanationOf(p.draw);
    EXPECT_EQ(text.rfind("Сигнал AIS передается", 0), 0u) << text;
    EXPECT_NE(text.find(p.unit), std::string::npos) << p.unit << " in: " << text;
    EXPECT_EQ(text.find("ошибк"), std::string::npos) << text;
  }
  EXPECT_NE(ExplanationOf(DrawVcAisPanel).find("указатель"), std::string::npos);
  EXPECT_NE(ExplanationOf(DrawVc12AisPanel).find("V1-V4"), std::string::npos);
}

TEST(Panels, C12BoxLeavesItsTopLeftCellOpen) {
  constexpr int a = 20, b = 65, x0 = a + 73, y0 = b + 97;
  lt::StartHeadless();
  DrawC12AisPanel(a, b);
  EXPECT_EQ(GetPixel(x0 + 8, y0), Black);       // no top edge over the cell
  EXPECT_EQ(GetPixel(x0, y0 + 9), Black);       // no left edge beside it
  EXPECT_EQ(GetPixel(x0 + 8, y0 + 18), White);  // the cell's lower edge
  EXPECT_EQ(GetPixel(x0 + 17, y0 + 9), White);  // and its right edge
  EXPECT_EQ(GetPixel(x0 + 50, y0), White);
  EXPECT_EQ(GetPixel(x0, y0 + 60), White);
  lt::StartHeadless();
  DrawVc12AisPanel(a, b);
  EXPECT_EQ(GetPixel(x0 + 8, y0), White);
  EXPECT_EQ(GetPixel(x0, y0 + 9), White);
}

}  // namespace
