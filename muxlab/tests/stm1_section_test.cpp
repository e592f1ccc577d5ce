// Section 9: the STM-1 pages, their SOH byte maps and what each page keeps.
#include <gtest/gtest.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <algorithm>
#include <ostream>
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

// Rows y1..y2 of the screen.
std::vector<int> Rows(int y1, int y2) {
  std::vector<int> pixels;
  for (int y = y1; y <= y2; ++y)
    for (int x = 0; x < 640; ++x) pixels.push_back(GetPixel(x, y));
  return pixels;
}

std::string Trimmed(const std::string& s) { return s.substr(0, s.find(' ')); }

// The labels drawn on line y over the SOH (x < 270), left to right, with their x.
std::vector<std::pair<int, std::string>> SohLabels(const std::vector<TextCall>& texts, int y) {
  std::vector<std::pair<int, std::string>> labels;
  for (const TextCall& t : texts)
    if (t.y == y && t.x < 270) labels.emplace_back(t.x, Trimmed(t.text));
  std::sort(labels.begin(), labels.end());
  return labels;
}

struct ByteMapCase {
  const char* name;
  void (*page)();
  int first_y;
  std::vector<std::vector<std::string>> rows;
  int single_x[9];  // x of one-character labels by column
};

void PrintTo(const ByteMapCase& c, std::ostream* os) { *os << c.name; }

class Stm1ByteMap : public ::testing::TestWithParam<ByteMapCase> {};

TEST_P(Stm1ByteMap, LabelsReadTheTableInTheirCells) {
  const ByteMapCase& c = GetParam();
  StartHeadless();
  c.page();
  const auto texts = CapturedTexts();
  for (std::size_t r = 0; r < c.rows.size(); ++r) {
    const int y = c.first_y + 15 * static_cast<int>(r);
    const auto labels = SohLabels(texts, y);
    ASSERT_EQ(labels.size(), 9u) << "row at y = " << y;
    for (int i = 0; i < 9; ++i) {
      const std::string& expected = c.rows[r][static_cast<std::size_t>(i)];
      EXPECT_EQ(labels[static_cast<std::size_t>(i)].second, expected) << y << " col " << i + 1;
      const int x = expected.size() == 1   ? c.single_x[i]
                    : expected.size() == 3 ? 47 + 25 * i
                                           : 51 + 25 * i;
      EXPECT_EQ(labels[static_cast<std::size_t>(i)].first, x) << expected << " at y " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Stm1ByteMap,
    ::testing::Values(ByteMapCase{"Rsoh",
                                  muxlab::ShowRsohBytes,
                                  305,
                                  {{"A1", "A1", "A1", "A2", "A2", "A2", "J0", "X", "X"},
                                   {"B1", "M", "M", "E1", "M", "*", "F1", "X", "X"},
                                   {"D1", "M", "M", "D2", "M", "*", "D3", "*", "*"}},
                                  {0, 79, 104, 0, 154, 179, 0, 229, 254}},
                      ByteMapCase{"Msoh",
                                  muxlab::ShowMsohBytes,
                                  365,
                                  {{"B2", "B2", "B2", "K1", "*", "*", "K2", "*", "*"},
                                   {"D4", "*", "*", "D5", "*", "*", "D6", "*", "*"},
                                   {"D7", "*", "*", "D8", "*", "*", "D9", "*", "*"},
                                   {"D10", "*", "*", "D11", "*", "*", "D12", "*", "*"},
                                   {"S1", "Z1", "Z1", "Z2", "Z2", "M1", "E2", "X", "X"}},
                                  {0, 79, 104, 0, 155, 179, 0, 230, 255}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Stm1Section, LaterPagesRedrawOnlyTheirBand) {
  struct Step {
    void (*before)();
    void (*page)();
    int band_top, band_bottom;  // what the page may change
  };
  const Step steps[] = {
      {muxlab::ShowStm1Intro, muxlab::ShowSohContents, 70, 270},
      {muxlab::ShowRsohBytes, muxlab::ShowRsohBytesMore, 120, 290},
      {muxlab::ShowMsohBytes, muxlab::ShowMsohBytesMore, 120, 290},
  };
  for (const Step& s : steps) {
    StartHeadless();
    s.before();
    const auto above = Rows(0, s.band_top - 1), below = Rows(s.band_bottom + 1, 479);
    s.page();
    EXPECT_EQ(Rows(0, s.band_top - 1), above) << s.band_top;
    EXPECT_EQ(Rows(s.band_bottom + 1, 479), below) << s.band_bottom;
  }
  // What page 6 keeps above its text is the start of the D4...D12 sentence of page 5.
  const auto texts = CapturedTexts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const TextCall& t) {
    return t.x == 10 && t.y == 100 && t.text.rfind("D4", 0) == 0;
  }));
}

TEST(Stm1Section, IntroFrameHasItsDimensionsAndTheVerticalCaption) {
  StartHeadless();
  muxlab::ShowStm1Intro();
  // Two-stroke heads at both ends of both dimension lines.
  const int heads[][2] = {{507, 303}, {513, 303}, {507, 432}, {513, 432},
                          {93, 287},  {93, 293},  {497, 287}, {497, 293}};
  for (const auto& p : heads) EXPECT_EQ(GetPixel(p[0], p[1]), 15) << p[0] << ", " << p[1];
  // The frame: RSOH, pointer row, MSOH, payload.
  EXPECT_EQ(GetPixel(100, 310), 8);
  EXPECT_EQ(GetPixel(100, 350), 3);
  EXPECT_EQ(GetPixel(100, 400), 4);
  EXPECT_EQ(GetPixel(280, 310), 5);

  const auto texts = CapturedTexts();
  const auto caption = std::find_if(texts.begin(), texts.end(),
                                    [](const TextCall& t) { return t.text == "9 строк "; });
  ASSERT_NE(caption, texts.end());
  EXPECT_EQ(caption->x, 525);
  EXPECT_EQ(caption->y, 330);
  EXPECT_EQ(caption->dir, 1);
  EXPECT_EQ(caption->mag, 1);
  int ink = 0;
  for (int y = 300; y < 420; ++y)
    for (int x = 522; x < 540; ++x)
      if (GetPixel(x, y) == 15) {
        ++ink;
        EXPECT_TRUE(x >= 525 && x <= 532 && y >= 330 && y <= 393) << x << ", " << y;
      }
  EXPECT_GT(ink, 0);
  // The page ends in font 0, horizontal.
  const auto& state = labscreen::CurrentSurface().state();
  EXPECT_EQ(state.font, labscreen::DefaultFont);
  EXPECT_EQ(state.text_dir, labscreen::HorizDir);
}

// The digits of a number written with spaces between its groups ("19 440"); -1 when the
// text holds no digits or anything else.
long long GroupedNumber(std::string_view text) {
  long long value = -1;
  for (const char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return -1;
    value = (value < 0 ? 0 : value * 10) + (c - '0');
  }
  return value;
}

// Every equation of the rate page holds, whatever the page writes: "a x b = c" (a product)
// and "1 : (125 x 10^(-6)) = c" (frames a second), a result in кбит/с counting thousands;
// and they end in the rate worked by hand: 9 rows x 270 columns x 8 bits x 8000 frames a
// second = 155 520 000 bit/s.
TEST(Stm1Section, EveryEquationOfTheRatePageHoldsAndEndsInTheRateOfStm1) {
  StartHeadless();
  muxlab::ShowStm1Rate();
  const std::string kTimes = "x";  // Latin, the times sign
  std::vector<long long> results;
  for (const auto& t : CapturedTexts()) {
    const auto eq = t.text.find(" = ");
    if (eq == std::string::npos) continue;
    SCOPED_TRACE(t.text);
    std::string right = t.text.substr(eq + 3);
    const bool kilobits = right.find(" кбит/с") != std::string::npos;
    right = right.substr(0, std::min(right.find(" -"), right.find(" кбит")));
    const long long number = GroupedNumber(right);
    ASSERT_GE(number, 0);
    const long long result = kilobits ? number * 1000 : number;
    const std::string left = t.text.substr(0, eq);
    if (left.find(':') != std::string::npos) {
      ASSERT_NE(left.find("1 : (125 x 10^(-6))"), std::string::npos);
      EXPECT_EQ(result, 1000000 / 125);
    } else {
      const auto times = left.find(kTimes);
      ASSERT_NE(times, std::string::npos);
      const long long a = GroupedNumber(left.substr(0, times));
      const long long b = GroupedNumber(left.substr(times + kTimes.size()));
      ASSERT_GE(a, 0);
      ASSERT_GE(b, 0);
      EXPECT_EQ(a * b, result);
    }
    results.push_back(result);
  }
  EXPECT_EQ(results, (std::vector<long long>{8000, 8 * 270, 9 * 8 * 270, 155520000}));
}

TEST(Stm1Section, WalksItsPagesWithoutWaits) {
  std::string keys;
  for (int i = 0; i < muxlab::kSections[8].count; ++i) keys += "{Enter}";
  StartHeadless(keys);
  muxlab::RunSection(9);
  EXPECT_EQ(VirtualMs(), 0);
}

}  // namespace
