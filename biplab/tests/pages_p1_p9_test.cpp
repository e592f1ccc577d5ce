// Pages P1-P9 and the shared page helpers.
#include <gtest/gtest.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <algorithm>
#include <string>
#include <vector>

#include "page_common.h"
#include "pages.h"
#include "shell.h"

namespace {

using namespace labscreen;
using labscreen::testing::CapturedTexts;
using labscreen::testing::StartHeadless;
using labscreen::testing::TextCall;
using labscreen::testing::VirtualMs;

std::vector<TextCall> TextsAt(const std::vector<TextCall>& texts, int y) {
  std::vector<TextCall> out;
  for (const auto& t : texts)
    if (t.y == y) out.push_back(t);
  return out;
}

const TextCall* FindText(const std::vector<TextCall>& texts, const std::string& text) {
  for (const auto& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

// Pixels a line covers, found by drawing it alone on a surface of its own.
std::vector<std::pair<int, int>> LinePixels(int x1, int y1, int x2, int y2) {
  Surface scratch;
  scratch.state().colour = White;
  scratch.Line(x1, y1, x2, y2);
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (scratch.GetPixel(x, y) == White) out.emplace_back(x, y);
  return out;
}

TEST(GrowLine, DrawsEachStepAndWaitsAfterIt) {
  StartHeadless("");
  SetColor(Yellow);
  biplab::GrowLine(10, 20, 3, 2, 1, 7);
  EXPECT_EQ(VirtualMs(), 7);
  EXPECT_EQ(GetPixel(10, 20), Yellow);  // the first step is a single point
  EXPECT_EQ(GetPixel(11, 20), Black);
  EXPECT_EQ(GetPixel(10, 21), Black);

  StartHeadless("");
  SetColor(Yellow);
  biplab::GrowLine(10, 20, 3, 2, 5, 7);
  EXPECT_EQ(VirtualMs(), 35);
  const auto expected = LinePixels(10, 20, 22, 28);
  int yellow = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) yellow += GetPixel(x, y) == Yellow;
  EXPECT_EQ(yellow, static_cast<int>(expected.size()));
  for (const auto& [x, y] : expected) EXPECT_EQ(GetPixel(x, y), Yellow) << x << "," << y;

  StartHeadless("");
  biplab::GrowLine(10, 20, 3, 2, 0, 7);
  EXPECT_EQ(VirtualMs(), 0);
  EXPECT_EQ(GetPixel(10, 20), Black);
}

// P5: the fourteen grown lines, as (start, step, count, colour).
struct GrownLine {
  int x0, y0, dx, dy, count, colour;
};

constexpr GrownLine kP5Lines[] = {
    {7, 175, 1, 10, 19, White},      {23, 175, 2, 5, 38, LightGray},
    {37, 175, 2, 3, 64, LightRed},   {52, 175, 4, 4, 47, Yellow},
    {67, 175, 4, 3, 60, LightGreen}, {82, 175, 8, 5, 37, Cyan},
    {95, 175, 2, 1, 175, LightBlue}, {112, 175, 11, 5, 37, LightMagenta},
    {127, 175, -4, 7, 26, White},    {247, 175, -5, 4, 45, White},
    {397, 175, -17, 8, 22, White},   {517, 175, -14, 5, 35, White},
    {397, 300, -8, 1, 43, White},    {517, 300, -10, 1, 45, White},
};

TEST(Bip8Procedure, EveryLineEndsAtItsEndPointInItsBitColour) {
  StartHeadless("");
  biplab::ShowBip8Procedure();
  for (const GrownLine& g : kP5Lines) {
    const int x1 = g.x0 + (g.count - 1) * g.dx, y1 = g.y0 + (g.count - 1) * g.dy;
    SCOPED_TRACE(::testing::Message() << "line to " << x1 << "," << y1);
    EXPECT_EQ(GetPixel(x1, y1), g.colour);
    // Between the test block and the generators the whole line stands in its
    // colour, but where a later line crosses it.
    int total = 0, in_colour = 0;
    for (const auto& [x, y] : LinePixels(g.x0, g.y0, x1, y1)) {
      if (y <= 190 || y >= 350 || (y >= 285 && y <= 300)) continue;
      ++total;
      in_colour += GetPixel(x, y) == g.colour;
    }
    ASSERT_GT(total, 0);
    EXPECT_GE(in_colour * 10, total * 9) << in_colour << " of " << total;
  }
  // Closing lines into the top of generator 1.
  for (const auto& [x, y] : LinePixels(60, 343, 25, 350)) EXPECT_EQ(GetPixel(x, y), White);
}

TEST(Bip8Procedure, FooterAndOutputTextComeAfterThePauses) {
  StartHeadless("");
  biplab::ShowChainPage(5);
  // 600 ms, then the growing lines: the sum of count * pause of all fourteen.
  constexpr long long kPauses = 600 + 19 * 30 + 38 * 20 + 64 * 15 + 47 * 20 + 60 * 15 + 37 * 20 +
                                175 * 5 + 37 * 25 + 30 * (26 + 45 + 22 + 35 + 43 + 45);
  EXPECT_EQ(VirtualMs(), kPauses);
  const auto texts = CapturedTexts();
  const TextCall* output =
      FindText(texts, "Информация на выходе генератора паритета появляется в BIP-8");
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->ms, kPauses);
  for (const auto& t : TextsAt(texts, 472)) EXPECT_EQ(t.ms, kPauses) << t.text;
  EXPECT_EQ(TextsAt(texts, 472).size(), 3u);
  // Everything else was there before the first pause.
  for (const auto& t : texts)
    if (t.y != 472 && &t != output) {
      EXPECT_EQ(t.ms, 0) << t.text;
    }
}

TEST(Bip8Procedure, TestBlockShowsItsShortenedBytes) {
  StartHeadless("");
  biplab::ShowBip8Procedure();
  EXPECT_EQ(GetPixel(340, 162), LightBlue);  // bit 7 of the third byte of row A
  EXPECT_EQ(GetPixel(352, 162), Black);      // its bit 8 is cleared
  EXPECT_EQ(GetPixel(375, 162), Black);
  EXPECT_EQ(GetPixel(198, 177), Cyan);  // bit 6 of the second byte of row B
  EXPECT_EQ(GetPixel(215, 182), Black);
  EXPECT_EQ(GetPixel(512, 288), White);  // row C: bits 1 and 8 of its last byte
  EXPECT_EQ(GetPixel(617, 288), LightMagenta);
}

TEST(B1Regenerators, ErrorAppearsTogetherSixSecondsLater) {
  StartHeadless("");
  biplab::ShowChainPage(7);
  EXPECT_EQ(VirtualMs(), 6000);
  const auto texts = CapturedTexts();
  for (const char* late : {"ОШИБКА", "Помехи на линии могут быть обнаружены следующим образом:"}) {
    const TextCall* t = FindText(texts, late);
    ASSERT_NE(t, nullptr) << late;
    EXPECT_EQ(t->ms, 6000);
    EXPECT_EQ(t->colour, LightRed);
  }
  for (const auto& t : texts) {
    const bool late = t.text == "ОШИБКА" || t.y == 215 || t.y == 460;
    EXPECT_EQ(t.ms, late ? 6000 : 0) << t.text;
  }
  EXPECT_EQ(GetPixel(125, 292), LightRed);  // the lightning
}

TEST(StaticPages, DrawWithoutPauses) {
  for (int page : {1, 2, 3, 4, 6, 8, 9}) {
    StartHeadless("");
    biplab::ShowChainPage(page);
    EXPECT_EQ(VirtualMs(), 0) << "P" << page;
  }
}

// Texts of the whole page with their colour, except those of the given y.
std::vector<std::string> TextsExcept(int page, std::initializer_list<int> ys) {
  StartHeadless("");
  biplab::ShowChainPage(page);
  std::vector<std::string> out;
  for (const auto& t : CapturedTexts())
    if (std::find(ys.begin(), ys.end(), t.y) == ys.end())
      out.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + "," +
                    std::to_string(t.colour) + "," + std::to_string(t.mag) + " " + t.text);
  return out;
}

TEST(SohPages, RsohAndMsohShareTheMatrix) {
  // Figure 3 is all above y = 190; the legend heading and entries lie below.
  StartHeadless("");
  biplab::ShowRsohMatrix();
  std::vector<int> rsoh, msoh;
  for (int y = 0; y < 190; ++y)
    for (int x = 0; x < kScreenWidth; ++x) rsoh.push_back(GetPixel(x, y));
  StartHeadless("");
  biplab::ShowMsohMatrix();
  for (int y = 0; y < 190; ++y)
    for (int x = 0; x < kScreenWidth; ++x) msoh.push_back(GetPixel(x, y));
  ASSERT_EQ(rsoh.size(), msoh.size());
  int differ = 0;
  for (std::size_t i = 0; i < rsoh.size(); ++i) {
    if (rsoh[i] == msoh[i]) continue;
    ++differ;
    const int x = static_cast<int>(i % kScreenWidth), y = static_cast<int>(i / kScreenWidth);
    const bool b1 = x >= 10 && x <= 35 && y >= 35 && y <= 50;
    const bool b2 = x >= 10 && x <= 85 && y >= 80 && y <= 95;
    EXPECT_TRUE(b1 || b2) << "differs at " << x << "," << y;
  }
  EXPECT_GT(differ, 0);

  StartHeadless("");
  biplab::ShowRsohMatrix();
  EXPECT_EQ(GetPixel(12, 37), Green);  // B1 highlighted
  EXPECT_EQ(GetPixel(12, 82), LightMagenta);
  EXPECT_EQ(GetPixel(150, 72), Black);  // the pointer row: only "PTR"
  StartHeadless("");
  biplab::ShowMsohMatrix();
  EXPECT_EQ(GetPixel(12, 37), LightMagenta);
  EXPECT_EQ(GetPixel(80, 82), Green);  // B2 B2 B2
  EXPECT_EQ(GetPixel(150, 72), Black);

  // Both legends use the layout of the table: names at x = 0, same heading.
  const auto p3 = TextsExcept(3, {});
  const auto p4 = TextsExcept(4, {});
  EXPECT_NE(std::find(p3.begin(), p3.end(), "40,190,13,2 RSOH"), p3.end());
  EXPECT_NE(std::find(p4.begin(), p4.end(), "40,190,13,2 MSOH"), p4.end());
  EXPECT_NE(std::find(p3.begin(), p3.end(), "0,255,13,1 B1"), p3.end());
  EXPECT_NE(std::find(p4.begin(), p4.end(), "0,215,13,1 B2"), p4.end());
}

// Checksum descriptions are green; P3's stands at y 255, P4's at 215 and 235.
TEST(SohPages, ChecksumDescriptionsInLightGreen) {
  for (const auto& [page, ys] :
       std::vector<std::pair<int, std::vector<int>>>{{3, {255}}, {4, {215, 235}}}) {
    StartHeadless("");
    biplab::ShowChainPage(page);
    for (const auto& t : CapturedTexts()) {
      if (t.x != 0 || t.y < 215 || t.y > 435 || t.text.rfind("  ", 0) != 0) continue;
      const bool checksum = std::find(ys.begin(), ys.end(), t.y) != ys.end();
      EXPECT_EQ(t.colour, checksum ? LightGreen : White) << "P" << page << " " << t.text;
    }
  }
}

std::u32string Cells(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) out.push_back(detail::DecodeUtf8(utf8, i));
  return out;
}

// Overprinting: a coloured string drawn over a white line at the same position
// either matches it cell for cell (its words over the same words; "/" over "=")
// or lies wholly on blank cells; indices and exponents drawn 5 px off fall into
// blank cells of their line.
void ExpectOverprintsMatch(int page) {
  StartHeadless("");
  biplab::ShowChainPage(page);
  const auto texts = CapturedTexts();
  int overprints = 0, marks = 0;
  for (const auto& over : texts) {
    if (over.colour == White || over.mag != 1) continue;
    const std::u32string a = Cells(over.text);
    for (const auto& line : texts) {
      if (line.colour != White || line.mag != 1 || line.x != over.x) continue;
      const int dy = over.y - line.y;
      if (dy != 0 && dy != 5 && dy != -5) continue;
      const std::u32string b = Cells(line.text);
      int same = 0, on_blank = 0, other = 0;
      for (std::size_t c = 0; c < a.size(); ++c) {
        if (a[c] == U' ') continue;
        const char32_t under = c < b.size() ? b[c] : U' ';
        if (under == U' ') {
          ++on_blank;
        } else if (under == a[c] || (a[c] == U'/' && under == U'=')) {
          ++same;
        } else {
          ++other;
        }
      }
      SCOPED_TRACE(::testing::Message() << "P" << page << " \"" << over.text << "\" at y " << over.y
                                        << " over \"" << line.text << "\"");
      if (dy == 0) {
        EXPECT_EQ(other, 0);
        EXPECT_TRUE(same == 0 || on_blank == 0);
        overprints += same > 0;
      } else {
        EXPECT_EQ(same + other, 0);
        ++marks;
      }
    }
  }
  EXPECT_GT(overprints, 0);
  EXPECT_GT(marks, 0);
}

TEST(ErrorNorms, EmphasisAndIndicesFallOnTheirCells) { ExpectOverprintsMatch(8); }

TEST(ErrorNorms, EmphasisedWords) {
  StartHeadless("");
  biplab::ShowErrorNorms();
  const auto texts = CapturedTexts();
  auto coloured = [&](int y, int colour) {
    std::string out;
    for (const auto& t : texts)
      if (t.y == y && t.colour == colour) out += t.text;
    return out;
  };
  auto has = [](const std::string& s, const std::string& word) {
    return s.find(word) != std::string::npos;
  };
  EXPECT_TRUE(has(coloured(40, LightMagenta), "B1 пр = B1 пер"));
  EXPECT_TRUE(has(coloured(40, LightMagenta), "ошибок"));
  EXPECT_TRUE(has(coloured(40, LightMagenta), "нет"));
  EXPECT_TRUE(has(coloured(60, LightMagenta), "ошибки есть"));
  EXPECT_TRUE(has(coloured(60, LightMagenta), "/"));
  EXPECT_TRUE(has(coloured(45, LightMagenta), "1"));
  EXPECT_TRUE(has(coloured(45, LightMagenta), "2"));
  EXPECT_TRUE(has(coloured(120, Yellow), "допускается"));
  EXPECT_TRUE(has(coloured(140, Yellow), "Кош <= 10    в течение 900 секунд измерений"));
  EXPECT_TRUE(has(coloured(135, Yellow), "-10"));
  EXPECT_TRUE(has(coloured(160, Yellow), "D1, D2, D3 (RSOH)"));
  for (const auto& [y, sub, exp] : std::vector<std::tuple<int, std::string, std::string>>{
           {200, "ном", "-11"}, {220, "пред", "-6"}, {240, "авар", "-3"}}) {
    EXPECT_TRUE(has(coloured(y, LightGreen), "Кош")) << y;
    EXPECT_TRUE(has(coloured(y + 5, LightGreen), sub)) << y;
    EXPECT_TRUE(has(coloured(y - 5, LightGreen), exp)) << y;
  }
  EXPECT_TRUE(has(coloured(260, LightCyan), "Кош > Кош"));
  EXPECT_TRUE(has(coloured(265, LightCyan), "авар"));
  EXPECT_TRUE(has(coloured(340, Green), "три байта B2"));
  EXPECT_TRUE(has(coloured(440, Yellow), "скремблирования"));

  // AIS and FERF: white on red bars, over the blank or hidden cells of their lines.
  const TextCall* ais = FindText(texts, "AIS");
  const TextCall* ferf = FindText(texts, "FERF");
  ASSERT_NE(ais, nullptr);
  ASSERT_NE(ferf, nullptr);
  EXPECT_EQ(ais->x, 452);
  EXPECT_EQ(ferf->x, 105);
  EXPECT_EQ(GetPixel(450, 257), LightRed);
  EXPECT_EQ(GetPixel(475, 268), LightRed);
  EXPECT_EQ(GetPixel(137, 288), LightRed);
  EXPECT_EQ(GetPixel(449, 262), Black);  // no glyph of the line sticks out of the bars
  EXPECT_EQ(GetPixel(476, 262), Black);
  EXPECT_EQ(GetPixel(101, 282), Black);
  EXPECT_EQ(GetPixel(138, 282), Black);
  // B1 errors over the alarm norm are only counted: they raise neither AIS nor FERF, and the
  // regenerator section has no signal back.
  std::string alarm;
  for (const auto& t : texts)
    if (t.colour == White && t.x <= 20 && t.y >= 260 && t.y <= 300) alarm += t.text + " ";
  EXPECT_NE(alarm.find("не вызывают"), std::string::npos) << alarm;
  EXPECT_NE(alarm.find("нет обратного сигнала"), std::string::npos) << alarm;
  EXPECT_EQ(alarm.find("загорается"), std::string::npos) << alarm;
}

// FEBE is the remote error indication (REI), FERF the remote defect indication (RDI):
// wherever a page names one with its other name, the pair must be the right one.
TEST(FarEndSignals, EveryPageGivesFebeAsReiAndFerfAsRdi) {
  int pairs = 0;
  for (int page = 1; page <= biplab::kChainLength; ++page) {
    StartHeadless("");
    biplab::ShowChainPage(page);
    for (const auto& t : CapturedTexts())
      for (const char* name : {"FEBE", "FERF"})
        for (auto at = t.text.find(name); at != std::string::npos; at = t.text.find(name, at + 1)) {
          const auto open = t.text.find_first_not_of(' ', at + 4);
          const std::string other = open == std::string::npos ? "" : t.text.substr(open, 5);
          if (other != "(RDI)" && other != "(REI)") continue;
          ++pairs;
          EXPECT_EQ(other, name == std::string("FEBE") ? "(REI)" : "(RDI)")
              << "P" << page << ": " << t.text;
        }
  }
  EXPECT_EQ(pairs, 3);  // P8 once, the two headings of P18
}

TEST(StmNAndPoh, LargeWordsSitInTheBlanksOfTheirLines) {
  StartHeadless("");
  biplab::ShowStmNAndPoh();
  const auto texts = CapturedTexts();
  for (const auto& [word, y, line_y] :
       std::vector<std::tuple<std::string, int, int>>{{"RSOH", 135, 140}, {"MSOH", 175, 180}}) {
    const TextCall* big = FindText(texts, word);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->mag, 2);
    EXPECT_EQ(big->y, y);
    const auto line = TextsAt(texts, line_y);
    ASSERT_EQ(line.size(), 1u);
    // "В" then blanks up to the end of the large word (x 18 + 64).
    const std::u32string cells = Cells(line[0].text);
    ASSERT_EQ(cells.substr(0, 2), U"В ");
    EXPECT_GE(8 * cells.find_first_not_of(U' ', 1), 18u + 64u) << line[0].text;
  }
  for (const char* poh : {"- VC 4 POH", "- VC 3 POH", "- VC 12 POH"}) {
    const TextCall* t = FindText(texts, poh);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mag, 2);
    EXPECT_EQ(t->colour, LightGreen);
  }
}

}  // namespace
