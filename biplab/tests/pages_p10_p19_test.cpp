// Pages P10-P19: the BIP-2 example, the animations on the virtual clock, page facts at
// their coordinates, and the replay of the BIP-2 stages in the built program.
#include <gtest/gtest.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <string>
#include <vector>

#include "lab_run.h"
#include "pages.h"
#include "pages/bip2_example.h"

namespace {

using labscreen::testing::CapturedTexts;
using labscreen::testing::TextCall;

struct Page {
  const char* name;
  void (*show)();
};

const Page kPages[] = {
    {"P10", biplab::ShowVc4PohFirst},       {"P11", biplab::ShowVc4PohSecond},
    {"P12", biplab::ShowB3Procedure},       {"P13", biplab::ShowVc3Poh},
    {"P14", biplab::ShowVc12Structure},     {"P15", biplab::ShowV5Byte},
    {"P16", biplab::ShowBip2TransmitStage}, {"P17", biplab::ShowBip2ReceiveStage},
    {"P18", biplab::ShowFarEndSignals},     {"P19", biplab::ShowAisSignal},
};

void ShowFresh(void (*show)()) {
  labscreen::testing::StartHeadless("");
  show();
}

const TextCall* FindText(const std::vector<TextCall>& texts, int x, int y,
                         const std::string& text) {
  for (const auto& t : texts)
    if (t.x == x && t.y == y && t.text == text) return &t;
  return nullptr;
}

TEST(Bip2Example, SumsOfTheSentAndTheReceivedBlock) {
  using biplab::kNoBit;
  std::string reading_order;
  int odd_bits = 0, even_bits = 0, differences = 0;
  for (int r = 0; r < biplab::kBlockRows; ++r)
    for (int c = 0; c < biplab::kBlockColumns; ++c) {
      const int bit = biplab::kSentBlock[r][c];
      if (bit == kNoBit) continue;
      reading_order += static_cast<char>('0' + bit);
      ++(biplab::IsOddColumn(c + 1) ? odd_bits : even_bits);
      differences += bit != biplab::kReceivedBlock[r][c];
    }
  EXPECT_EQ(reading_order,
            "101"
            "1101"
            "0110"
            "1001"
            "1011"
            "1011"
            "0001"
            "1110"
            "1100");
  EXPECT_EQ(odd_bits, 17);
  EXPECT_EQ(even_bits, 18);
  EXPECT_EQ(differences, 1);
  EXPECT_EQ(biplab::kSentBlock[0][0], kNoBit);
  EXPECT_EQ(biplab::kSentBlock[2][2], 1);
  EXPECT_EQ(biplab::kReceivedBlock[2][2], 0);

  // Sent: 10 odd ones, 11 even ones; received: 9 and 11.
  const auto sent = biplab::SumModulo2(biplab::kSentBlock);
  const auto received = biplab::SumModulo2(biplab::kReceivedBlock);
  EXPECT_EQ(sent.odd, 0);
  EXPECT_EQ(sent.even, 1);
  EXPECT_EQ(received.odd, 1);
  EXPECT_EQ(received.even, 1);
}

// The terms one generator shows, in the order they were written.
struct Terms {
  std::vector<int> bits;
  std::vector<int> colours;
  bool signs_right = true;  // bare first term, "+" before every later one
};

Terms TermsOnLines(const std::vector<TextCall>& texts, int line1_y, int line2_y) {
  Terms terms;
  for (const auto& t : texts) {
    if ((t.y != line1_y && t.y != line2_y) || t.x < 301 || t.x > 445) continue;
    const bool first = terms.bits.empty();
    terms.signs_right &= t.text.size() == (first ? 1u : 2u) && (first || t.text[0] == '+');
    terms.bits.push_back(t.text.back() - '0');
    terms.colours.push_back(t.colour);
  }
  return terms;
}

std::vector<int> BitsInReadingOrder(const biplab::BitBlock& block, bool odd) {
  std::vector<int> bits;
  for (const auto& row : block)
    for (int c = 0; c < biplab::kBlockColumns; ++c)
      if (row[c] != biplab::kNoBit && biplab::IsOddColumn(c + 1) == odd) bits.push_back(row[c]);
  return bits;
}

int Parity(const std::vector<int>& bits) {
  int sum = 0;
  for (int b : bits) sum ^= b;
  return sum;
}

struct Bip2StageCase {
  const char* name;
  void (*show)();
  const biplab::BitBlock* block;
  int odd_line1, odd_line2, even_line1, even_line2;
  int sums_y;             // row of the sums the generators hand on
  int odd_sum, even_sum;  // as the example states them
  int red_odd_term;       // index of the errored bit's term, -1 for none
};

TEST(Bip2Stages, TermsAreTheBitsInReadingOrderAndTheSumsTheirParity) {
  const Bip2StageCase cases[] = {
      {"P16", biplab::ShowBip2TransmitStage, &biplab::kSentBlock, 235, 250, 313, 328, 407, 0, 1,
       -1},
      // The errored bit (row 3, column 3) is the fifth odd bit.
      {"P17", biplab::ShowBip2ReceiveStage, &biplab::kReceivedBlock, 195, 210, 275, 290, 357, 1, 1,
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowFresh(c.show);
    const auto texts = CapturedTexts();
    const Terms odd = TermsOnLines(texts, c.odd_line1, c.odd_line2);
    const Terms even = TermsOnLines(texts, c.even_line1, c.even_line2);
    EXPECT_EQ(odd.bits, BitsInReadingOrder(*c.block, true));
    EXPECT_EQ(even.bits, BitsInReadingOrder(*c.block, false));
    EXPECT_TRUE(odd.signs_right);
    EXPECT_TRUE(even.signs_right);
    for (std::size_t i = 0; i < odd.colours.size(); ++i)
      EXPECT_EQ(odd.colours[i], static_cast<int>(i) == c.red_odd_term ? 12 : 15) << i;
    for (int colour : even.colours) EXPECT_EQ(colour, 15);

    EXPECT_EQ(Parity(odd.bits), c.odd_sum);
    EXPECT_EQ(Parity(even.bits), c.even_sum);
    EXPECT_NE(FindText(texts, 78, c.sums_y, std::to_string(Parity(odd.bits))), nullptr);
    EXPECT_NE(FindText(texts, 118, c.sums_y, std::to_string(Parity(even.bits))), nullptr);
  }
}

TEST(Bip2Stages, ReceiverComparesWithTheSentSumsAndRaisesFebe) {
  ShowFresh(biplab::ShowBip2ReceiveStage);
  const auto texts = CapturedTexts();
  // B1 and B2 as received in V5 are the values the transmit stage inserted.
  EXPECT_NE(FindText(texts, 78, 427, "0"), nullptr);
  EXPECT_NE(FindText(texts, 118, 427, "1"), nullptr);
  const TextCall* febe = FindText(texts, 203, 395, "FEBE");
  const TextCall* error = FindText(texts, 240, 395, "(ОШИБКА)");
  ASSERT_NE(febe, nullptr);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->colour, 12);
  EXPECT_EQ(febe->ms, labscreen::testing::VirtualMs());  // the last thing the page does
  EXPECT_EQ(labscreen::GetPixel(201, 391), 12);          // the FEBE bar filled down
  EXPECT_EQ(labscreen::GetPixel(237, 405), 12);
}

TEST(Bip2Stages, BlockEmptiesAndOnlyTheResultsRemain) {
  struct {
    void (*show)();
    int block_top;
    int v5_x;  // inside the magenta V5 cell of the POH column
  } cases[] = {{biplab::ShowBip2TransmitStage, 210, 485}, {biplab::ShowBip2ReceiveStage, 170, 505}};
  for (const auto& c : cases) {
    ShowFresh(c.show);
    int lit = 0;
    for (int y = c.block_top; y <= c.block_top + 135; ++y)
      for (int x = 60; x <= 140; ++x) lit += labscreen::GetPixel(x, y) != 0;
    EXPECT_EQ(lit, 0);
    for (int x = 240; x <= 300; ++x) EXPECT_EQ(labscreen::GetPixel(x, c.block_top + 40), 0) << x;
    EXPECT_EQ(labscreen::GetPixel(c.v5_x, 382), 13);
  }
}

// Virtual durations: the sums of the pauses of every step.
// P12: 2000 + 70*50 + 28*5 + 165*5 + 95*5 + 2000 + 70*50 + 28*5 + 65*5 + 95*5 + 10*5.
// P16, P17: 1000, then 2446 cell steps of 15 ms (per bit: lift 3r+1, track (240-x)/5+1,
// drop 10 or 25, entry 5), then the lines: P16 2245 steps of 5 ms; P17 1530 of 5 ms,
// 40 of 20, 30 of 10, 70 of 10, 50 of 20 and the FEBE bar 16 of 50.
TEST(PageDurations, EachPageLastsTheSumOfItsPauses) {
  const long long expected[] = {0, 0, 13430, 0, 0, 0, 48915, 48940, 0, 0};
  for (std::size_t i = 0; i < std::size(kPages); ++i) {
    ShowFresh(kPages[i].show);
    EXPECT_EQ(labscreen::testing::VirtualMs(), expected[i]) << kPages[i].name;
  }
}

TEST(B3Procedure, ReceiveSideStartsAfterThePauseThatFollowsTheRedB3) {
  ShowFresh(biplab::ShowB3Procedure);
  const auto texts = CapturedTexts();
  std::vector<long long> bip8_redrawn;  // transmit and receive result boxes
  for (const auto& t : texts)
    if (t.text == "BIP-8" && t.ms > 0) bip8_redrawn.push_back(t.ms);
  // 2000 + 3500 + 140; then + 825 + 475 + 2000 (red B3, pause) + 3500 + 140.
  EXPECT_EQ(bip8_redrawn, (std::vector<long long>{5640, 12580}));
  const struct {
    int x, y, colour;
  } facts[] = {
      {260, 200, 12}, {57, 192, 12},  {317, 282, 12},  // transmit: VC 4(#1), B3, BIP-8
      {260, 340, 10}, {317, 422, 10},                  // receive: VC 4(#1), BIP-8
      {57, 332, 12},                                   // the received B3 stays red
      {100, 380, 12},                                  // the received B3 on its way down
      {205, 420, 10},                                  // comparison box
      {57, 200, 0},                                    // the POH cell under B3 untouched
  };
  for (const auto& f : facts)
    EXPECT_EQ(labscreen::GetPixel(f.x, f.y), f.colour) << f.x << "," << f.y;
}

TEST(Vc4Poh, FirstAndSecondPageShareTheFigureAboveY300) {
  ShowFresh(biplab::ShowVc4PohFirst);
  std::vector<int> first;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) first.push_back(labscreen::GetPixel(x, y));
  ShowFresh(biplab::ShowVc4PohSecond);
  int differ_above = 0, differ_below = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      (y < 300 ? differ_above : differ_below) += first[y * 640 + x] != labscreen::GetPixel(x, y);
  EXPECT_EQ(differ_above, 0);
  EXPECT_GT(differ_below, 0);
}

// Every page leaves the drawing state the next one relies on.
TEST(PageConventions, TheStateIsLeftPlain) {
  for (const auto& page : kPages) {
    SCOPED_TRACE(page.name);
    ShowFresh(page.show);
    const auto& state = labscreen::CurrentSurface().state();
    EXPECT_EQ(state.text_mag, 1);
    EXPECT_EQ(state.text_dir, labscreen::HorizDir);
    EXPECT_EQ(state.line_style, labscreen::SolidLn);
    EXPECT_EQ(state.line_thickness, labscreen::NormWidth);
  }
}

struct TextFact {
  int x, y, colour, dir, mag;
  const char* text;
};

struct PixelFact {
  int x, y, colour;
};

TEST(PageFacts, TextsAndColoursAtTheirCoordinates) {
  struct {
    void (*show)();
    std::vector<TextFact> texts;
    std::vector<PixelFact> pixels;
  } pages[] = {
      {biplab::ShowVc4PohFirst,
       {{210, 35, 10, 0, 2, "2.VC 4 POH"},
        {0, 270, 15, 0, 1, "Рисунок 7.Размещение байтов в трактовом заголовке контейнера VC 4."},
        {435, 150, 0, 0, 1, "B3"},
        {410, 115, 13, 0, 1, "POH VC 4"},
        {0, 370, 13, 0, 1, "B3"},
        {292, 190, 0, 0, 1, "9"}},
       {{160, 160, 13}, {200, 200, 3}, {452, 152, 3}, {452, 140, 13}, {170, 200, 15}}},
      {biplab::ShowVc4PohSecond, {{0, 310, 11, 0, 1, "G1"}, {0, 450, 11, 0, 1, "Z5"}}, {}},
      {biplab::ShowVc3Poh,
       {{210, 35, 10, 0, 2, "3.VC 3 POH"},
        {155, 200, 15, 0, 1, "3*TU-3PTR"},
        {445, 180, 15, 0, 1, "VC 3 POH"},
        {465, 220, 15, 0, 1, "B3"}},
       // POH, fixed stuff, TU-3 pointers, the three VC 3 and their POH, the B3 entry.
       {{118, 250, 9},
        {130, 300, 3},
        {162, 230, 2},
        {162, 300, 7},
        {280, 250, 14},
        {320, 300, 11},
        {360, 390, 10},
        {227, 245, 9},
        {483, 218, 12},
        {483, 250, 9}}},
      {biplab::ShowVc12Structure,
       {{210, 35, 10, 0, 2, "4.VC 12 POH"},
        {0, 285, 15, 0, 1, "Рисунок 10.Структура контейнера VC 12."},
        {73, 324, 15, 0, 1, "V5"},
        {153, 324, 15, 0, 1, "J2"},
        {233, 324, 15, 0, 1, "Z6"},
        {313, 324, 15, 0, 1, "Z7"},
        {113, 428, 15, 0, 1, "34"},
        {193, 428, 15, 0, 1, "69"},
        {399, 360, 15, 1, 1, "9 строк"},
        {295, 300, 15, 0, 1, "4 столбца"}},
       // frame colours, the black first cell of each frame, grid lines
       {{52, 335, 1},
        {140, 340, 2},
        {220, 340, 7},
        {300, 340, 9},
        {55, 325, 0},
        {135, 325, 0},
        {215, 325, 0},
        {295, 325, 0},
        {60, 333, 15},
        {70, 400, 15}}},
      {biplab::ShowV5Byte,
       {{133, 213, 0, 0, 1, "B1"},
        {173, 213, 0, 0, 1, "B2"},
        {205, 213, 15, 0, 1, "FEBE"},
        {405, 213, 15, 0, 1, "FERF"},
        {0, 250, 15, 0, 1, "Рисунок 11.Структура байта V5."},
        {0, 290, 14, 0, 1, "B1,B2"},
        {0, 390, 12, 0, 1, "FERF"}},
       {{125, 205, 14}, {195, 225, 14}, {205, 205, 12}, {435, 225, 12}, {42, 62, 9}}},
      {biplab::ShowBip2TransmitStage,
       {{0, 150, 15, 0, 1,
         "Рисунок 12.Принцип формирования битов B1 и B2 байта V5 POH на стороне передачи."},
        {20, 170, 12, 0, 1, " ПЕРВЫЙ ЭТАП (передача рассматривается на примере 35 бит)"},
        {305, 210, 15, 0, 1, "Parity Gen (нечет)"},
        {305, 290, 15, 0, 1, "Parity Gen (чет)"},
        {510, 387, 15, 0, 1, "POH VC 12(#2)"}},
       {{70, 410, 9}, {110, 410, 2}, {440, 265, 9}, {440, 345, 2}}},
      {biplab::ShowBip2ReceiveStage,
       {{0, 129, 15, 0, 1,
         "Рисунок 13.Принцип формирования битов B1 и B2 байта V5 POH на стороне приема."},
        {70, 395, 11, 0, 1, "СРАВНЕНИЕ"},
        {0, 340, 15, 0, 1, "BIP-2"},  // the sums computed over VC 12(#1)
        {0, 360, 15, 0, 1, "расчет"},
        {0, 410, 15, 0, 1, "VC 12(#2)"},  // V5 as received in VC 12(#2)
        {305, 170, 15, 0, 1, "Parity Gen (нечет)"},
        {530, 380, 15, 0, 1, "POH VC 12(#2)"}},
       {{70, 360, 9}, {110, 360, 2}, {70, 430, 9}, {110, 430, 2}}},
      {biplab::ShowFarEndSignals,
       {{40, 40, 10, 0, 1, "Трансляция сигнала ошибки FEBE (REI) -\"ошибка на дальнем конце\""},
        {40, 180, 10, 0, 1,
         "Трансляция сигнала FERF (RDI) -\"неисправность приема на дальнем конце\""},
        {20, 90, 12, 0, 1, "СЕКЦИЯ FEBE"},
        {20, 330, 12, 0, 1, "ТРАКТ FERF"},
        {110, 410, 15, 0, 1, "* неправильный след тракта в VC POH"}},
       {{40, 50, 10}, {541, 50, 10}, {542, 50, 0}, {597, 190, 10}, {598, 190, 0}}},
      {biplab::ShowAisSignal,
       {{40, 40, 10, 0, 1, "Сигнал указания аварии AIS"},
        {20, 210, 12, 0, 1, "ТРАКТ AIS"},
        {110, 250, 15, 0, 1, "* коэффициент ошибок BER > 10"},
        {310, 250, 15, 0, 1, "_"},
        {342, 245, 15, 0, 1, "-4"}},
       {{248, 50, 10}, {249, 50, 0}}},
  };
  for (const auto& page : pages) {
    ShowFresh(page.show);
    const auto texts = CapturedTexts();
    for (const auto& f : page.texts) {
      const TextCall* t = FindText(texts, f.x, f.y, f.text);
      ASSERT_NE(t, nullptr) << f.text;
      EXPECT_EQ(t->colour, f.colour) << f.text;
      EXPECT_EQ(t->dir, f.dir) << f.text;
      EXPECT_EQ(t->mag, f.mag) << f.text;
    }
    for (const auto& p : page.pixels)
      EXPECT_EQ(labscreen::GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

// Facts a student copies into the report: the C2 signal labels of P10 (all ones is VC-AIS,
// never "equipped"; a VC-4 of TUG-3s is 00000010) and the order of the V5 bits on P15 (RDI, shown
// as FERF, is bit 8).
TEST(TeachingFacts, C2LabelsAndTheBitsOfV5) {
  ShowFresh(biplab::ShowVc4PohFirst);
  std::string c2;
  for (const auto& t : CapturedTexts())
    if (t.x == 0 && (t.y == 410 || t.y == 430)) c2 += t.text + "\n";
  EXPECT_NE(c2.find("00000000 - VC 4 не заполнен"), std::string::npos) << c2;
  // The VC 4 of this course carries three TUG 3: its label is the TUG structure, 00000010.
  EXPECT_NE(c2.find("00000010 - структура TUG"), std::string::npos) << c2;
  EXPECT_EQ(c2.find("00000001"), std::string::npos) << c2;
  EXPECT_EQ(c2.find("11111111"), std::string::npos) << c2;

  ShowFresh(biplab::ShowV5Byte);
  // The eight fields of figure 11 are 40 px wide from x = 120: bit n starts at 80 + 40 n.
  const char* const kBits[8] = {"B1", "B2", "FEBE", "RFI", "L1", "L2", "L3", "FERF"};
  for (int bit = 1; bit <= 8; ++bit) {
    int found = 0;
    for (const auto& t : CapturedTexts())
      found +=
          t.y == 213 && t.x > 80 + 40 * bit && t.x < 120 + 40 * bit && t.text == kBits[bit - 1];
    EXPECT_EQ(found, 1) << "bit " << bit << " " << kBits[bit - 1];
  }
}

// --- the built program ---

const std::string kTitles = "{Enter}{Enter}{Enter}";

long long TimeOf(const std::string& line) { return std::stoll(line.substr(line.find('\t') + 1)); }

TEST(Bip2Stages, EscFromP17OrP18ReplaysThePreviousStageInFull) {
  const struct {
    const char* keys;  // from menu item 4 (P14)
    const char* replayed_first_text;
    const char* footer;
    long long duration;
  } cases[] = {
      {"4{Enter}{Enter}{Enter}{Esc}",
       "110\t35\t10\t0\t0\t1\t Рассмотрим принцип контроля за ошибками ",
       "100\t472\t11\t0\t0\t1\tВперед-\"ENTER\"", 48915},
      {"4{Enter}{Enter}{Enter}{Enter}{Esc}",
       "20\t35\t12\t0\t0\t1\t ВТОРОЙ ЭТАП (прием рассматривается на примере 35 бит)",
       "100\t470\t11\t0\t0\t1\tВперед-\"ENTER\"", 48940},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto run = labtest::RunLab("biplab", kTitles + c.keys);
    EXPECT_EQ(run.Count("text", c.replayed_first_text), 2);
    // From the Esc to the footer of the replayed page: the whole animation again.
    long long esc_ms = -1, footer_ms = -1;
    for (const auto& line : run.trace) {
      if (line.rfind("key\t", 0) == 0 && line.substr(line.rfind('\t') + 1) == "27")
        esc_ms = TimeOf(line);
      if (esc_ms >= 0 && footer_ms < 0 && line.rfind("text\t", 0) == 0 &&
          line.substr(line.find('\t', 5) + 1) == c.footer)
        footer_ms = TimeOf(line);
    }
    EXPECT_EQ(footer_ms - esc_ms, c.duration);
  }
}

}  // namespace
