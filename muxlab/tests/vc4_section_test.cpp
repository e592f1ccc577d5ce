// Section 7: the VC-4 pages and the marks on the POH column.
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
using labscreen::testing::StartHeadless;
using labscreen::testing::TextCall;
using labscreen::testing::VirtualMs;

// POH rows top to bottom; a cell's inside is (31..49, top+1..top+14), its label at
// (34, top+6), which leaves (32, top+2) free of ink.
enum Row { J1, B3, C2, G1, F2, H4, Z3, Z4, Z5 };
const char* const kLabels[] = {"J1", "B3", "C2", "G1", "F2", "H4", "Z3", "Z4", "Z5"};

int CellColour(Row row) { return GetPixel(32, 110 + 15 * row + 2); }

// The colour of the last drawing of a POH label on the column.
int LabelColour(const std::vector<TextCall>& texts, Row row) {
  int colour = -1;
  for (const TextCall& t : texts)
    if (t.x == 34 && t.y == 116 + 15 * row && t.text == kLabels[row]) colour = t.colour;
  return colour;
}

// The legend's "S" at (110, 110) stands black on its yellow swatch.
bool BlackSOnYellow() {
  int black = 0;
  for (int y = 110; y < 118; ++y)
    for (int x = 110; x < 118; ++x) {
      const int c = GetPixel(x, y);
      if (c != 0 && c != 14) return false;
      black += c == 0;
    }
  return black > 0 && GetPixel(106, 107) == 14;
}

std::vector<int> CellColours() {
  std::vector<int> colours;
  for (int row = J1; row <= Z5; ++row) colours.push_back(CellColour(static_cast<Row>(row)));
  return colours;
}

TEST(Vc4Section, PagesThreeToFiveMoveTheLightBlueMarkDownTheColumn) {
  StartHeadless();
  muxlab::ShowPohJ1();
  EXPECT_EQ(CellColours(), (std::vector<int>{9, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(GetPixel(106, 137), 9);  // swatch behind the explained name
  EXPECT_EQ(GetPixel(60, 115), 14);  // stuffing columns
  EXPECT_EQ(GetPixel(30, 200), 10);  // grid in colour 10
  EXPECT_TRUE(BlackSOnYellow());
  EXPECT_EQ(LabelColour(CapturedTexts(), J1), 10);

  muxlab::ShowPohB3();
  EXPECT_EQ(CellColours(), (std::vector<int>{0, 9, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(GetPixel(106, 137), 9);
  EXPECT_TRUE(BlackSOnYellow());  // above the cleared band
  EXPECT_EQ(GetPixel(60, 115), 14);
  EXPECT_EQ(LabelColour(CapturedTexts(), J1), 10);
  EXPECT_EQ(LabelColour(CapturedTexts(), B3), 10);

  muxlab::ShowPohG1();
  EXPECT_EQ(CellColours(), (std::vector<int>{0, 0, 0, 9, 0, 0, 0, 0, 0}));
  EXPECT_EQ(LabelColour(CapturedTexts(), G1), 10);
  // The G1 bit cells: four FEBE, one FERF, three unused.
  const int bit_colours[8] = {4, 4, 4, 4, 2, 3, 3, 3};
  for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(GetPixel(152 + 50 * bit, 262), bit_colours[bit]);
  EXPECT_EQ(GetPixel(200, 275), 15);  // cell border
  // Only the error count (REI, bits 1-4) comes from BIP-8; RDI (bit 5) reports a failure.
  std::string g1;
  for (const auto& t : CapturedTexts()) g1 += t.text + " ";
  EXPECT_NE(g1.find("по BIP-8 (REI)"), std::string::npos) << g1;
  EXPECT_NE(g1.find("отказа приема (RDI, бит 5)"), std::string::npos) << g1;
  EXPECT_EQ(g1.find("аварийных состояниях (по результатам проверки BIP-8)"), std::string::npos);
}

TEST(Vc4Section, PageSixMarksJ1AndC2LightBlueAndTheOtherBytesByGroup) {
  StartHeadless();
  muxlab::ShowPohOtherBytes();
  EXPECT_EQ(CellColours(), (std::vector<int>{9, 0, 9, 0, 3, 5, 3, 8, 8}));
  for (int row = J1; row <= Z5; ++row)
    EXPECT_EQ(LabelColour(CapturedTexts(), static_cast<Row>(row)), 15) << kLabels[row];

  struct Swatch {
    int x1, y1, x2, y2, colour;
    const char* line_start;  // the explanation line drawn over it, at (110, y1 + 4)
  };
  const Swatch swatches[] = {
      {105, 136, 127, 149, 9, "C2"},
      {105, 266, 167, 279, 3, "F2 и Z3"},
      {105, 326, 129, 339, 5, "H4"},
      {105, 386, 160, 399, 8, "Z4, Z5"},
  };
  const auto texts = CapturedTexts();
  for (const Swatch& s : swatches) {
    EXPECT_EQ(GetPixel(s.x1, s.y1), s.colour);
    EXPECT_EQ(GetPixel(s.x2, s.y2), s.colour);
    EXPECT_EQ(GetPixel(s.x2 + 1, s.y2), 0);
    bool found = false;
    for (const TextCall& t : texts)
      found = found || (t.x == 110 && t.y == s.y1 + 4 && t.text.rfind(s.line_start, 0) == 0);
    EXPECT_TRUE(found) << s.line_start;
  }
  EXPECT_TRUE(BlackSOnYellow());
}

TEST(Vc4Section, FormationPageShowsTheVc4ColumnsInTheirOrder) {
  StartHeadless();
  muxlab::ShowVc4Formation();
  // Column colours of the VC-4 in row 1 and row 5 (POH, 2S, first and second columns of
  // the three TUG-3, interleaved payload, omitted middle, column 86 of each TUG-3).
  struct Column {
    int x, row1, row5;
  };
  const Column columns[] = {
      {1, 0, 0},     {21, 14, 14},  {41, 14, 14},  {61, 13, 14}, {81, 13, 14}, {101, 13, 14},
      {121, 14, 14}, {141, 14, 14}, {161, 14, 14}, {181, 4, 4},  {201, 1, 1},  {221, 2, 2},
      {241, 4, 4},   {261, 1, 1},   {281, 2, 2},   {301, 0, 0},  {370, 0, 0},  {439, 0, 0},
      {441, 4, 4},   {461, 1, 1},   {481, 2, 2},   {501, 0, 0},
  };
  for (const Column& c : columns) {
    EXPECT_EQ(GetPixel(c.x, 301), c.row1) << c.x;
    EXPECT_EQ(GetPixel(c.x, 361), c.row5) << c.x;
  }
  // The omitted middle is closed by dotted edges.
  for (const int y : {300, 435}) {
    int white = 0;
    for (int x = 301; x < 440; ++x) white += GetPixel(x, y) == 15;
    EXPECT_GT(white, 20) << y;
    EXPECT_LT(white, 120) << y;
  }
  // TUG-3 k: first column magenta over yellow, second yellow, payload in its colour.
  const int payload[3] = {4, 1, 2};
  for (int k = 0; k < 3; ++k) {
    const int x0 = 170 * k;
    EXPECT_EQ(GetPixel(x0 + 1, 131), 13);
    EXPECT_EQ(GetPixel(x0 + 1, 176), 14);
    EXPECT_EQ(GetPixel(x0 + 18, 131), 14);
    EXPECT_EQ(GetPixel(x0 + 35, 131), payload[k]);
    EXPECT_EQ(GetPixel(x0 + 100, 200), 0);  // cut-out middle
    EXPECT_EQ(GetPixel(x0 + 116, 131), payload[k]);
  }
}

TEST(Vc4Section, WalksSixPagesWithoutWaits) {
  StartHeadless("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
  muxlab::RunSection(7);
  EXPECT_EQ(VirtualMs(), 0);
}

}  // namespace
