// Section 8: the AU-4 pages and the AU pointer, walked through the shell.
#include <gtest/gtest.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <string>
#include <vector>

#include "lab_run.h"
#include "pages.h"
#include "shell.h"

namespace {

using labscreen::GetPixel;
using labscreen::testing::CapturedTexts;
using labscreen::testing::TextCall;

// Walks section 8 up to `page` (1, 2, ...) and stops at the prompt after it.
void ShowSection8UpTo(int page) {
  std::string keys;
  for (int i = 1; i < page; ++i) keys += "{Enter}";
  labscreen::testing::StartHeadless(keys);
  try {
    muxlab::RunSection(8);
    FAIL() << "the section ended before page " << page;
  } catch (const labscreen::testing::ScriptExhausted&) {
  }
}

std::vector<int> Screen() {
  std::vector<int> pixels;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) pixels.push_back(GetPixel(x, y));
  return pixels;
}

// Reads `count` one-character cells at x0, x0 + 20, ... on line y, the last text drawn
// at each place winning; '?' where nothing was written.
std::string CellsAt(const std::vector<TextCall>& texts, int x0, int y, int count) {
  std::string cells(static_cast<size_t>(count), '?');
  for (const TextCall& t : texts) {
    const int n = (t.x - x0) / 20;
    if (t.y == y && (t.x - x0) % 20 == 0 && n >= 0 && n < count && t.text.size() == 1)
      cells[static_cast<size_t>(n)] = t.text[0];
  }
  return cells;
}

// The texts of the page on screen: those drawn after the prompt before it.
std::vector<TextCall> PageTexts() {
  const std::vector<TextCall> all = CapturedTexts();
  size_t first = 0;
  for (size_t i = 0; i + 1 < all.size(); ++i)
    if (all[i].x == 20 && all[i].y == 470) first = i + 1;
  return {all.begin() + static_cast<long>(first), all.end()};
}

int Binary(const std::string& bits) { return std::stoi(bits, nullptr, 2); }

constexpr int kIBits = 0b1010101010;  // bits 7, 9, ..., 15 of the pointer word
constexpr int kDBits = 0b0101010101;  // bits 8, 10, ..., 16

const int kPages = muxlab::kSections[7].count;

TEST(Au4Section, WalksItsPagesWithoutWaiting) {
  std::string keys = "{Enter}8";
  for (int i = 0; i < kPages; ++i) keys += "{Enter}";
  const auto walk = labtest::RunLab("muxlab", keys + "{Esc}");
  EXPECT_EQ(walk.status, 0) << walk.output;
  EXPECT_EQ(walk.Count("text",
                       "20\t470\t10\t0\t0\t1\tНажмите ENTER для продолжения, или 0 для выхода "
                       "в главное меню"),
            kPages);
  EXPECT_EQ(walk.Count("text", "200\t70\t14\t0\t0\t2\tСодержание"), 2);

  // The section has no animation: its virtual duration is 0.
  ShowSection8UpTo(kPages);
  EXPECT_EQ(labscreen::testing::VirtualMs(), 0);
}

TEST(Au4Section, IntroShowsVerticalCaptionAndMarksAuoh) {
  ShowSection8UpTo(1);
  bool caption = false;
  for (const TextCall& t : CapturedTexts()) {
    if (t.text == "9 строк ") {
      caption = true;
      EXPECT_EQ(t.x, 525);
      EXPECT_EQ(t.y, 330);
      EXPECT_EQ(t.dir, labscreen::VertDir);
      EXPECT_EQ(t.font, labscreen::DefaultFont);  // the stroked font falls back to font 0
      EXPECT_EQ(t.mag, 1);
    }
    // The word AUOH of the line at y = 225 lies on its cyan bar (228..270).
    if (t.y == 225 && t.x == 10) {
      const size_t at = t.text.find("AUOH");
      ASSERT_NE(at, std::string::npos);
      size_t column = 0;
      for (size_t i = 0; i < at; ++i) column += (t.text[i] & 0xC0) != 0x80;
      EXPECT_GE(10 + 8 * static_cast<int>(column), 228);
      EXPECT_LE(10 + 8 * static_cast<int>(column) + 32, 270);
    }
  }
  EXPECT_TRUE(caption);

  // The caption reads upwards in x = 525..532, y = 330..393, and nothing runs across.
  int caption_pixels = 0;
  for (int y = 330; y < 394; ++y)
    for (int x = 525; x < 533; ++x) caption_pixels += GetPixel(x, y) == labscreen::White;
  EXPECT_GT(caption_pixels, 40);
  for (int x = 533; x < 600; ++x) EXPECT_EQ(GetPixel(x, 334), labscreen::Black) << x;

  // The page leaves the 8x8 font, horizontal (the prompt then sets magnification 1).
  const auto& state = labscreen::CurrentSurface().state();
  EXPECT_EQ(state.font, labscreen::DefaultFont);
  EXPECT_EQ(state.text_dir, labscreen::HorizDir);
}

TEST(Au4Section, AuohPageReplacesOnlyTheTextBand) {
  ShowSection8UpTo(1);
  const std::vector<int> before = Screen();
  ShowSection8UpTo(2);
  const std::vector<int> after = Screen();
  int band_changes = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const size_t i = static_cast<size_t>(y * 640 + x);
      if (y >= 70 && y <= 270)
        band_changes += before[i] != after[i];
      else
        ASSERT_EQ(before[i], after[i]) << x << ", " << y;
    }
  }
  EXPECT_GT(band_changes, 1000);
}

TEST(Au4Section, PointerWordsOfTheNewDataExample) {
  struct Row {
    int page, y;
    const char* ndf;
    int pointer;
  };
  const Row rows[] = {
      {6, 165, "0110", 123},  // page 6: into the bits of H1 and H2
      {7, 162, "0110", 123},  // step 1
      {8, 277, "1001", 170},  // step 2: the new data flag with the new value
      {9, 391, "0110", 170},  // step 3: normal flag, the value kept
  };
  for (const Row& row : rows) {
    ShowSection8UpTo(row.page);
    const std::vector<TextCall> texts = PageTexts();
    const std::string word = CellsAt(texts, 117, row.y, 16);
    SCOPED_TRACE("page " + std::to_string(row.page) + ": " + word);
    EXPECT_EQ(word.substr(0, 4), row.ndf);
    EXPECT_EQ(word.substr(4, 2), row.page == 6 ? "10" : "SS");
    EXPECT_EQ(Binary(word.substr(6)), row.pointer);
    // Black bits; only the S bits of page 6 are the white ones of the figure.
    for (const TextCall& t : texts) {
      if (t.y != row.y || t.text.size() != 1) continue;
      const bool s_bit = t.x == 197 || t.x == 217;
      EXPECT_EQ(t.colour, row.page == 6 && s_bit ? 15 : 0) << t.x;
    }
  }

  // Pages 8 and 9 add to page 7: all four bit rows stand on page 9.
  for (int y : {100, 155, 270, 385}) EXPECT_EQ(GetPixel(112, y + 2), labscreen::LightRed) << y;
  EXPECT_EQ(CellsAt(CapturedTexts(), 117, 106, 16), "NNNNSSIDIDIDIDID");
}

TEST(Au4Section, PointerStripsOfTheJustificationExamples) {
  struct Example {
    int page;
    const char* caption;
    int announcing, after;
  };
  const Example examples[] = {{12, "Инвертированы биты D", 43 ^ kDBits, 42},
                              {14, "Инвертированы биты I", 43 ^ kIBits, 44}};
  for (const Example& e : examples) {
    ShowSection8UpTo(e.page);
    SCOPED_TRACE("page " + std::to_string(e.page));
    const auto texts = PageTexts();
    EXPECT_EQ(Binary(CellsAt(texts, 57, 152, 10)), 43);
    EXPECT_EQ(Binary(CellsAt(texts, 57, 247, 10)), e.announcing);
    EXPECT_EQ(Binary(CellsAt(texts, 57, 337, 10)), e.after);
    int captions = 0;
    for (const TextCall& t : texts) captions += t.x == 70 && t.y == 265 && t.text == e.caption;
    EXPECT_EQ(captions, 1);
    EXPECT_EQ(GetPixel(52, 155), labscreen::Green);  // the strips are green
  }
}

TEST(Au4Section, ColoursOfTheFigures) {
  struct Probe {
    int page, x, y, colour;
    const char* what;
  };
  const Probe probes[] = {
      {1, 92, 347, labscreen::Cyan, "AUOH row"},
      {1, 400, 420, labscreen::Red, "payload"},
      {4, 270, 400, labscreen::LightGreen, "frame in the colour the prompt leaves"},
      {4, 400, 320, labscreen::DarkGray, "rows 1-3"},
      {6, 300, 260, labscreen::DarkGray, "old payload"},
      {6, 450, 305, labscreen::Red, "new VC 4 from triad 123"},
      {7, 110, 108, labscreen::LightGreen, "first bit row, lines in the prompt's colour"},
      {7, 110, 163, labscreen::White, "second bit row"},
      {10, 255, 345, labscreen::White, "thick box around H3"},
      {10, 320, 345, labscreen::Green, "thick box around the bytes after H3"},
      {12, 530, 100, labscreen::LightGreen, "frame 1"},
      {12, 530, 440, labscreen::White, "frame 4"},
      // The justification in frame 2, whose pointer carries the inverted bits; frame 3 already
      // has the new value.
      {12, 212, 223, labscreen::Red, "H3 of frame 2 carries data of the first VC 4"},
      {12, 232, 223, labscreen::Red, "H3 of frame 2 carries data of the first VC 4"},
      {12, 252, 223, labscreen::Red, "H3 of frame 2 carries data of the first VC 4"},
      {12, 300, 220, labscreen::Red, "first VC 4 up to triad 41 of frame 2"},
      {12, 345, 222, labscreen::Blue, "second VC 4 from triad 42 of frame 2"},
      {12, 212, 318, labscreen::Cyan, "H3 of frame 3 stays AUOH"},
      {12, 400, 380, labscreen::Magenta, "third VC 4"},
      {14, 212, 223, labscreen::Cyan, "H3 of frame 2 stays AUOH"},
      {14, 272, 222, labscreen::Black, "stuffing after H3 in frame 2"},
      {14, 292, 222, labscreen::Black, "stuffing after H3 in frame 2"},
      {14, 312, 222, labscreen::Black, "stuffing after H3 in frame 2"},
      {14, 400, 220, labscreen::Red, "first VC 4 up to triad 43 of frame 2"},
      {14, 465, 222, labscreen::Blue, "second VC 4 from triad 44 of frame 2"},
      {14, 272, 318, labscreen::Blue, "triad 0 of frame 3 carries data again"},
      {14, 460, 380, labscreen::Magenta, "third VC 4"},
  };
  int shown = 0;
  for (const Probe& p : probes) {
    if (p.page != shown) ShowSection8UpTo(shown = p.page);
    EXPECT_EQ(GetPixel(p.x, p.y), p.colour)
        << "page " << p.page << " (" << p.x << ", " << p.y << "): " << p.what;
  }
  // White H3 labels over the data bytes in H3 on page 12 only.
  for (int page : {12, 14}) {
    ShowSection8UpTo(page);
    int white_h3 = 0;
    for (const TextCall& t : PageTexts())
      white_h3 += t.y == 217 && t.text == "H3 " && t.colour == labscreen::White;
    EXPECT_EQ(white_h3, page == 12 ? 3 : 0) << page;
  }
}

}  // namespace
