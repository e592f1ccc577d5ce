// Section 4 (TU-12 and the TU pointer): its figures and pages in-process, the
// whole section through the program.
#include <gtest/gtest.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "figures/tu12_figures.h"
#include "lab_run.h"
#include "pages.h"
#include "shell.h"

namespace {

using namespace labscreen;
using labscreen::testing::CapturedTexts;
using labscreen::testing::StartHeadless;
using labscreen::testing::TextCall;
using labscreen::testing::VirtualMs;
using muxlab::DrawTu12FrameSequence;
using muxlab::DrawTu12FrameSequenceFromByte11;

using Page = void (*)();

// The state the inter-page prompt leaves behind.
void AsAfterPrompt() {
  SetColor(LightGreen);
  SetTextStyle(DefaultFont, HorizDir, 1);
}

std::vector<TextCall> TextsIn(int x1, int y1, int x2, int y2, int colour) {
  std::vector<TextCall> out;
  for (const auto& t : CapturedTexts())
    if (t.x >= x1 && t.x <= x2 && t.y >= y1 && t.y <= y2 && t.colour == colour) out.push_back(t);
  return out;
}

// The numbers written in a block, row by row, left to right.
std::vector<std::string> NumbersInBlock(int block_left) {
  auto texts = TextsIn(block_left - 1, 255, block_left + 79, 390, White);
  std::stable_sort(texts.begin(), texts.end(), [](const TextCall& a, const TextCall& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  std::vector<std::string> out;
  for (const auto& t : texts) out.push_back(t.text);
  return out;
}

std::vector<std::string> Range(int first, int last) {
  std::vector<std::string> out;
  for (int n = first; n <= last; ++n) out.push_back(std::to_string(n));
  return out;
}

// Pointer rows as read on the screen: label y -> the 16 black labels, bits 1..16.
std::map<int, std::string> PointerRows() {
  std::map<int, std::map<int, char>> cells;
  for (const auto& t : CapturedTexts()) {
    if (t.colour != Black || t.text.empty() || t.x < 117 || t.x > 417 || (t.x - 117) % 20) continue;
    cells[t.y][t.x] = t.text[0];
  }
  std::map<int, std::string> rows;
  for (const auto& [y, row] : cells) {
    if (row.size() != 16) continue;
    for (const auto& [x, c] : row) rows[y] += c;
  }
  return rows;
}

std::vector<int> Snapshot(int y1, int y2) {
  std::vector<int> out;
  for (int y = y1; y <= y2; ++y)
    for (int x = 0; x < 640; ++x) out.push_back(GetPixel(x, y));
  return out;
}

int CountColour(int y1, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = 0; x < 640; ++x) n += GetPixel(x, y) == colour;
  return n;
}

TEST(Tu12FrameSequence, NumbersFollowThePointerAndTheGridTakesTheCurrentColour) {
  for (const int colour : {White, LightGreen}) {
    SCOPED_TRACE(colour);
    StartHeadless();
    SetColor(colour);
    DrawTu12FrameSequence();

    // Frame 1: V2, then bytes 0..34; the next TU-12 starts with V2 and byte 0 again.
    EXPECT_EQ(NumbersInBlock(120), Range(0, 34));
    EXPECT_EQ(NumbersInBlock(20), (std::vector<std::string>{"105", "139"}));
    EXPECT_EQ(NumbersInBlock(220), (std::vector<std::string>{"35", "69"}));
    EXPECT_EQ(NumbersInBlock(320), (std::vector<std::string>{"70", "104"}));
    EXPECT_EQ(NumbersInBlock(420), (std::vector<std::string>{"105", "139"}));
    EXPECT_EQ(NumbersInBlock(520), (std::vector<std::string>{"0", "34"}));
    std::vector<std::string> v_bytes;
    for (const auto& t : TextsIn(0, 261, 639, 261, Red))
      v_bytes.push_back(std::to_string(t.x) + " " + t.text);
    EXPECT_EQ(v_bytes, (std::vector<std::string>{"23 V1", "123 V2", "223 V3", "323 V4", "423 V1",
                                                 "523 V2"}));
    // Frame 1 at the Part's positions: 0, 1, 2 behind V2, 3 opening row 2, 34 last.
    std::vector<std::string> placed;
    for (const auto& t : CapturedTexts())
      if (t.colour == White &&
          (t.text == "0" || t.text == "1" || t.text == "2" || t.text == "3" || t.text == "34"))
        placed.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + " " + t.text);
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, (std::vector<std::string>{"127,276 3", "147,261 0", "167,261 1", "184,381 34",
                                                "187,261 2", "547,261 0", "583,381 34"}));

    EXPECT_EQ(GetPixel(30, 292), DarkGray);   // previous TU-12
    EXPECT_EQ(GetPixel(150, 292), Red);       // this one
    EXPECT_EQ(GetPixel(590, 292), DarkGray);  // next one
    EXPECT_EQ(GetPixel(110, 292), Black);     // gaps, with the blocks' edges kept
    for (const int x : {100, 120, 200, 220, 500, 520}) EXPECT_EQ(GetPixel(x, 292), colour) << x;
    EXPECT_EQ(GetPixel(512, 292), Black);
    EXPECT_EQ(GetPixel(525, 258), Yellow);  // V2 of the next TU-12
    EXPECT_EQ(GetPixel(40, 292), colour);   // grid
    EXPECT_EQ(GetPixel(300, 410), colour);  // dimension line
    EXPECT_EQ(GetPixel(105, 405), colour);  // arrowheads meeting at the tick
    EXPECT_EQ(GetPixel(115, 415), colour);
    for (const auto& t : TextsIn(0, 420, 639, 440, White)) EXPECT_NE(t.text, "");
    EXPECT_EQ(TextsIn(0, 420, 639, 440, White).size(), 6u);
    EXPECT_EQ(GetColor(), colour);  // the figure leaves the colour it found
  }
}

TEST(Tu12FrameSequence, PayloadFromByte11GraysBytes0To10AndCarriesThemIntoTheNextTu12) {
  StartHeadless();
  SetColor(White);
  DrawTu12FrameSequenceFromByte11();
  EXPECT_EQ(GetPixel(158, 258), DarkGray);  // rows 1-3 of frame 1
  EXPECT_EQ(GetPixel(198, 298), DarkGray);
  EXPECT_EQ(GetPixel(158, 302), Red);  // row 4: byte 11 on
  EXPECT_EQ(GetPixel(558, 258), Red);  // rows 1-3 of the next frame
  EXPECT_EQ(GetPixel(558, 302), DarkGray);
  EXPECT_EQ(GetPixel(125, 258), Yellow);  // V2 cells stay
  EXPECT_EQ(GetPixel(525, 258), Yellow);
  EXPECT_EQ(GetPixel(160, 280), White);  // grid over the gray
  EXPECT_EQ(NumbersInBlock(120), Range(0, 34));
  auto next = Range(0, 10);
  next.push_back("34");
  EXPECT_EQ(NumbersInBlock(520), next);
  EXPECT_EQ(TextsIn(583, 291, 583, 291, White).size(), 1u);  // "10"
}

TEST(Tu12Pages, FormationGrowsTheVBytesOneAfterAnotherV1First) {
  StartHeadless();
  AsAfterPrompt();
  muxlab::ShowTu12Formation();
  EXPECT_EQ(VirtualMs(), 5000 + 3000 + 4 * 19 * 30);

  // Each notch: 19 columns, a 30 ms step each, its label drawn after every step.
  const char* const labels[] = {"V1", "V2", "V3", "V4"};
  const auto red = TextsIn(0, 261, 639, 261, Red);
  ASSERT_EQ(red.size(), 4u * 19u);
  for (int i = 0; i < 4 * 19; ++i) {
    EXPECT_EQ(red[i].text, labels[i / 19]) << i;
    EXPECT_EQ(red[i].x, 23 + 80 * (i / 19)) << i;
    EXPECT_EQ(red[i].ms, 8000 + 30 * (i + 1)) << i;
  }
  for (const int left : {20, 100, 180, 260}) {
    SCOPED_TRACE(left);
    for (int x = left + 1; x <= left + 19; ++x) EXPECT_EQ(GetPixel(x, 257), Yellow) << x;
    EXPECT_EQ(GetPixel(left + 10, 255), White);  // top edge drawn again
    EXPECT_EQ(GetPixel(left + 10, 292), Red);
  }
  EXPECT_EQ(GetPixel(20, 262), White);  // left edge of the first notch
  EXPECT_EQ(GetPixel(45, 258), Red);    // the matrix outside the notches

  // In the end the positions are numbered as the pointer counts them, as on the next page:
  // 0 after V2, 35 after V3, 70 after V4, 105 after V1; each frame 35 positions.
  const struct {
    int column, row, number;
  } kPositions[] = {{2, 1, 105}, {4, 9, 139}, {6, 1, 0},   {8, 9, 34},
                    {10, 1, 35}, {12, 9, 69}, {14, 1, 70}, {16, 9, 104}};
  const auto texts = CapturedTexts();
  for (const auto& p : kPositions) {
    const int left = 20 + 20 * (p.column - 1), top = 255 + 15 * (p.row - 1);
    const TextCall* last = nullptr;
    for (const auto& t : texts)
      if (t.y == top + 6 && t.x >= left - 1 && t.x <= left + 7) last = &t;
    ASSERT_NE(last, nullptr) << p.number;
    EXPECT_EQ(last->text, std::to_string(p.number)) << p.column << "," << p.row;
    EXPECT_EQ(last->colour, White);
  }
  std::string summary;
  for (const auto& t : texts) summary += t.text + " ";
  EXPECT_NE(summary.find("0 - первый байт после V2"), std::string::npos) << summary;

  // The opening lines (y = 100, 120) were cleared away before the summary.
  EXPECT_EQ(CountColour(100, 107, Black), 640 * 8);
  EXPECT_EQ(CountColour(120, 127, Black), 640 * 8);
}

TEST(Tu12Pages, PointerRowsReadAsTheTablesGive) {
  struct Step {
    std::vector<Page> pages;
    std::map<int, std::string> rows;
  };
  const std::vector<Step> steps = {
      {{muxlab::ShowTuPointerBits}, {{166, "NNNNSSIDIDIDIDID"}}},
      {{muxlab::ShowTuPointerIncrease},
       {{277, "NNNNSSIDIDIDIDID"}, {297, "NNNNSS0000001111"}, {317, "NNNNSS1010100101"}}},
      {{muxlab::ShowTuPointerIncrease, muxlab::ShowTuPointerDecrease},
       {{277, "NNNNSSIDIDIDIDID"}, {297, "NNNNSS0000001111"}, {317, "NNNNSS0101011010"}}},
      {{muxlab::ShowNdfExampleFrames}, {{106, "NNNNSSIDIDIDIDID"}, {162, "0110SS0000001011"}}},
      // New data: the flag 1001 comes with the new value 15 itself, never with
      // inverted I or D bits; then the flag is 0110 again and the value stays.
      {{muxlab::ShowNdfExampleFrames, muxlab::ShowNdfExampleShift},
       {{106, "NNNNSSIDIDIDIDID"}, {162, "0110SS0000001011"}, {277, "1001SS0000001111"}}},
      {{muxlab::ShowNdfExampleFrames, muxlab::ShowNdfExampleShift,
        muxlab::ShowNdfExampleNewPointer},
       {{106, "NNNNSSIDIDIDIDID"},
        {162, "0110SS0000001011"},
        {277, "1001SS0000001111"},
        {391, "0110SS0000001111"}}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    StartHeadless();
    for (const Page page : steps[i].pages) {
      AsAfterPrompt();
      page();
    }
    EXPECT_EQ(PointerRows(), steps[i].rows);
  }
  // After page 12 the four rows stand on the screen, NDF light red, S light
  // magenta, TU PTR light green; page 10 drew its first row's lines in the
  // prompt's colour.
  for (const int top : {100, 155, 270, 385}) {
    SCOPED_TRACE(top);
    EXPECT_EQ(GetPixel(113, top + 3), LightRed);
    EXPECT_EQ(GetPixel(193, top + 3), LightMagenta);
    EXPECT_EQ(GetPixel(233, top + 3), LightGreen);
    EXPECT_EQ(GetPixel(150, top + 3), top == 100 ? LightGreen : White);
  }
}

TEST(Tu12Pages, PagesThatBuildOnThePreviousOneKeepIt) {
  StartHeadless();
  muxlab::ShowTu12Intro();
  AsAfterPrompt();
  muxlab::ShowTuPointerIncrease();
  const auto first_paragraph = Snapshot(0, 199);
  const auto prompt_band = Snapshot(461, 479);
  AsAfterPrompt();
  muxlab::ShowTuPointerDecrease();
  EXPECT_EQ(Snapshot(0, 199), first_paragraph);
  EXPECT_EQ(Snapshot(461, 479), prompt_band);
  EXPECT_EQ(VirtualMs(), 500);
  const auto page7 = Snapshot(0, 344);
  AsAfterPrompt();
  muxlab::ShowTuPointerMajority();
  EXPECT_EQ(Snapshot(0, 344), page7);

  // Page 10 takes away the whole picture of page 9 and keeps the header.
  AsAfterPrompt();
  muxlab::ShowNdfExampleStart();
  const auto header = Snapshot(0, 69);
  ASSERT_GT(CountColour(255, 390, Red), 0);
  AsAfterPrompt();
  muxlab::ShowNdfExampleFrames();
  EXPECT_EQ(Snapshot(0, 69), header);
  for (const int colour : {Red, DarkGray, Yellow}) EXPECT_EQ(CountColour(90, 479, colour), 0);
}

TEST(Tu12Pages, PointerBitsPageShowsTheWordAndItsSwatches) {
  StartHeadless();
  AsAfterPrompt();
  muxlab::ShowTuPointerBits();
  // Dimension lines: NDF over bits 1-4, TU PTR over 7-16, one line across; V1, V2 below.
  EXPECT_EQ(GetPixel(200, 150), White);
  EXPECT_EQ(GetPixel(115, 145), White);  // head at bit 1, pointing left
  EXPECT_EQ(GetPixel(185, 155), White);  // head at bit 4, pointing right
  EXPECT_EQ(GetPixel(265, 180), White);  // heads meeting at 270
  EXPECT_EQ(GetPixel(275, 190), White);
  EXPECT_EQ(GetPixel(190, 145), White);  // tick
  // Swatches behind S, (I и D) and N.
  EXPECT_EQ(GetPixel(63, 222), LightMagenta);
  EXPECT_EQ(GetPixel(79, 302), LightGreen);
  EXPECT_EQ(GetPixel(139, 313), LightGreen);
  EXPECT_EQ(GetPixel(6, 372), LightRed);
  const auto on_swatch = TextsIn(82, 305, 82, 305, Black);
  ASSERT_EQ(on_swatch.size(), 1u);
  EXPECT_EQ(on_swatch[0].text, "(I и D) ");
  for (const auto& [x, text] :
       std::vector<std::pair<int, std::string>>{{140, "NDF "}, {305, "TU PTR "}}) {
    const auto label = TextsIn(x, 134, x, 134, White);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].text, text);
  }
}

TEST(Tu12Pages, JustificationPagesMarkByte35AndV3) {
  StartHeadless();
  AsAfterPrompt();
  muxlab::ShowPositiveJustification();
  // Byte 35 is a yellow stuff cell "R"; its number moves one cell right.
  for (int y = 256; y <= 269; ++y)
    for (int x = 241; x <= 259; ++x)
      ASSERT_TRUE(GetPixel(x, y) == Yellow || GetPixel(x, y) == Black);
  EXPECT_EQ(TextsIn(247, 261, 247, 261, Black).at(0).text, "R");
  EXPECT_EQ(TextsIn(223, 261, 223, 261, Black).at(0).text, "V3");
  EXPECT_EQ(TextsIn(263, 261, 263, 261, White).at(0).text, "35");

  StartHeadless();
  AsAfterPrompt();
  muxlab::ShowNegativeJustification();
  // V3 is payload (red, white label); byte 139 of frame 4 is grayed out.
  EXPECT_EQ(GetPixel(222, 257), Red);
  EXPECT_EQ(TextsIn(223, 261, 223, 261, White).at(0).text, "V3");
  EXPECT_EQ(GetPixel(482, 377), DarkGray);
  EXPECT_EQ(GetPixel(498, 388), DarkGray);
  EXPECT_EQ(TextsIn(479, 381, 479, 381, White).size(), 2u);
  // V3 carries byte 35, so the cell after it shows exactly a red "36" cell, and
  // the next cell holds no number.
  EXPECT_TRUE(TextsIn(263, 261, 263, 261, White).empty());
  std::vector<int> cell;
  for (int y = 256; y <= 269; ++y)
    for (int x = 241; x <= 259; ++x) cell.push_back(GetPixel(x, y));
  StartHeadless();
  SetFillStyle(SolidFill, Red);
  Bar(241, 256, 259, 269);
  SetColor(White);
  OutTextXY(243, 261, "36");
  std::vector<int> byte36;
  for (int y = 256; y <= 269; ++y)
    for (int x = 241; x <= 259; ++x) byte36.push_back(GetPixel(x, y));
  EXPECT_EQ(cell, byte36);
}

// Every page clears exactly its band: the screen is painted brown first (a colour
// no page uses); inside the band nothing brown is left, the ring around it stays.
TEST(Tu12Pages, EachPageClearsItsBand) {
  struct Case {
    Page page;
    int x1, y1, x2, y2;  // x1 > x2: clears nothing
  };
  const Case cases[] = {
      {muxlab::ShowTu12Intro, 0, 0, 639, 479},
      {muxlab::ShowTu12Formation, 5, 65, 639, 479},
      {muxlab::ShowTu12VcPosition, 10, 70, 639, 479},
      {muxlab::ShowTuPayloadShift, 0, 60, 639, 479},
      {muxlab::ShowTuPointerBits, 0, 65, 639, 479},
      {muxlab::ShowTuPointerIncrease, 0, 90, 639, 460},
      {muxlab::ShowTuPointerDecrease, 0, 200, 639, 460},
      {muxlab::ShowTuPointerMajority, 1, 0, 0, 0},
      {muxlab::ShowNdfExampleStart, 0, 70, 639, 479},
      {muxlab::ShowNdfExampleFrames, 0, 90, 639, 479},
      {muxlab::ShowNdfExampleShift, 1, 0, 0, 0},
      {muxlab::ShowNdfExampleNewPointer, 1, 0, 0, 0},
      {muxlab::ShowV3AndByte35, 0, 90, 639, 479},
      {muxlab::ShowPayloadAndTransferCycles, 0, 90, 639, 479},
      {muxlab::ShowNoJustification, 0, 90, 639, 460},
      {muxlab::ShowPositiveJustification, 0, 90, 639, 460},
      {muxlab::ShowNegativeJustification, 0, 90, 639, 479},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("page " + std::to_string(i + 1));
    StartHeadless();
    SetFillStyle(SolidFill, Brown);
    Bar(0, 0, 639, 479);
    AsAfterPrompt();
    c.page();
    int brown_inside = 0, other_on_ring = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const bool inside = x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
        const bool ring =
            !inside && x >= c.x1 - 1 && x <= c.x2 + 1 && y >= c.y1 - 1 && y <= c.y2 + 1;
        if (inside) brown_inside += GetPixel(x, y) == Brown;
        if (ring) other_on_ring += GetPixel(x, y) != Brown;
      }
    }
    EXPECT_EQ(brown_inside, 0);
    EXPECT_EQ(other_on_ring, 0);
    if (c.x1 > c.x2) {
      EXPECT_EQ(GetPixel(630, 100), Brown);
    }
  }
}

// The running text of each page: its lines at the given positions, the first line
// of pages 5, 9 and 13 in the colour the prompt left, the others in White.
TEST(Tu12Pages, RunningTextStandsAtItsPositions) {
  struct Line {
    int x, y, colour;
    std::string text;  // checked when given
  };
  auto para = [](std::initializer_list<int> ys, std::initializer_list<int> indented) {
    std::vector<Line> out;
    for (const int y : ys)
      out.push_back({std::find(indented.begin(), indented.end(), y) != indented.end() ? 20 : 10, y,
                     White, ""});
    return out;
  };
  struct Case {
    Page page;
    std::vector<Line> lines;
  };
  std::vector<Case> cases = {
      {muxlab::ShowTu12Intro,
       para({100, 130, 160, 190, 220, 250, 280, 310, 340, 370, 400}, {100, 190, 280, 370})},
      {muxlab::ShowTu12Formation, para({100, 120, 90, 110, 130, 150}, {})},
      {muxlab::ShowTu12VcPosition, para({120, 150, 180, 210}, {})},
      {muxlab::ShowTuPayloadShift,
       para({130, 150, 170, 190, 210, 230, 250, 270, 290, 310, 330, 350, 370},
            {130, 210, 310, 350})},
      {muxlab::ShowTuPointerBits,
       {{10, 100, LightGreen, "Байты V1 и V2 работают совместно, но между ними интервал в 125 мкс"},
        {10, 225, White, ""},
        {10, 245, White, ""},
        {10, 265, White, "          1 0  -  TU 12 (2.048 Мбит/с)  "},
        {10, 285, White, "          0 0  -  TU 2  (6.312 Мбит/с) "},
        {10, 305, White, ""},
        {10, 325, White, ""},
        {10, 355, White, "О новых данных (скачке начала нагрузки) сообщает инверсия битов"},
        {10, 375, White, "N флага новых данных (NDF = 1001) вместе с новым значением TU PTR,"},
        {10, 395, White, "а о сдвиге начала на один байт - инверсия битов I или D."}}},
      {muxlab::ShowTuPointerIncrease, para({100, 120, 140, 160, 200, 220, 240}, {100, 200})},
      {muxlab::ShowTuPointerDecrease, para({200, 220, 240}, {200})},
      {muxlab::ShowTuPointerMajority, para({345, 365, 385}, {345})},
      {muxlab::ShowNdfExampleStart,
       {{10, 120, LightGreen, "                          Рассмотрим пример"},
        {10, 150, White, ""},
        {10, 180, White, ""},
        {10, 210, White, ""}}},
      {muxlab::ShowNdfExampleFrames, para({135}, {})},
      {muxlab::ShowNdfExampleShift, para({190, 210, 230}, {})},
      {muxlab::ShowNdfExampleNewPointer, para({345, 365}, {})},
      {muxlab::ShowV3AndByte35,
       {{173, 120, LightGreen, "Рассмотрим значение байтов V3 и 35"},
        {10, 160, White, ""},
        {10, 180, White, ""},
        {10, 200, White, ""}}},
      {muxlab::ShowPayloadAndTransferCycles,
       para({100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320, 340, 360, 380, 400},
            {100, 200, 260})},
      {muxlab::ShowNoJustification, para({140, 160}, {140})},
      {muxlab::ShowPositiveJustification, para({130, 150}, {130})},
      {muxlab::ShowNegativeJustification, para({120, 140, 160}, {120})},
  };
  cases[13].lines[3].text = "     - цикл нагрузки (VC); ";
  cases[13].lines[4].text = "     - цикл передачи (TU); ";
  for (const int y : {340, 380}) cases[13].lines[(y - 100) / 20].text = "     - ";

  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    StartHeadless();
    AsAfterPrompt();
    cases[i].page();
    std::vector<TextCall> running;
    for (const auto& t : CapturedTexts())
      if ((t.x == 10 || t.x == 20 || t.x == 173) && t.text != "предыдущий") running.push_back(t);
    ASSERT_EQ(running.size(), cases[i].lines.size());
    for (size_t k = 0; k < running.size(); ++k) {
      const Line& want = cases[i].lines[k];
      const TextCall& got = running[k];
      EXPECT_EQ(got.x, want.x) << k;
      EXPECT_EQ(got.y, want.y) << k;
      EXPECT_EQ(got.colour, want.colour) << k;
      EXPECT_EQ(got.dir, HorizDir) << k;
      EXPECT_LE(got.mag, 1) << k;
      if (want.text == "     - ") {
        EXPECT_EQ(got.text.rfind(want.text, 0), 0u) << k;
      } else if (!want.text.empty()) {
        EXPECT_EQ(got.text, want.text) << k;
      }
    }
  }
}

// The whole section through the program: each page followed by the prompt; only page 2
// (5000 + 3000 + 76 x 30 ms) and page 7 (500 ms) take time.
TEST(Tu12Section, WalksItsPagesInTheTimeTheirWaitsAddUpTo) {
  const int pages = muxlab::kSections[3].count;
  std::string keys = "{Enter}4";
  for (int i = 0; i < pages; ++i) keys += "{Enter}";
  const auto run = labtest::RunLab("muxlab", keys + "{Esc}");
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<long long> key_times;
  for (const auto& line : run.trace)
    if (line.rfind("key\t", 0) == 0) key_times.push_back(std::stoll(line.substr(4)));
  ASSERT_EQ(key_times.size(), static_cast<size_t>(pages) + 3);  // and the title, 4, Esc
  std::vector<long long> page_ms;
  for (int k = 1; k <= pages; ++k) page_ms.push_back(key_times[k + 1] - key_times[k]);
  std::vector<long long> expected(static_cast<size_t>(pages), 0);
  expected[1] = 5000 + 3000 + 4 * 19 * 30;
  expected[6] = 500;
  EXPECT_EQ(page_ms, expected);
  EXPECT_EQ(run.Count("text",
                      "20\t470\t10\t0\t0\t1\tНажмите ENTER для продолжения, или 0 для выхода в "
                      "главное меню"),
            pages);
}

}  // namespace
