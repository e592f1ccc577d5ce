// Text geometry and the CP866 conversions.
#include <gtest/gtest.h>

#include <cstring>

#include "font_tables.h"
#include "labscreen/cp866.h"
#include "labscreen/graph.h"

namespace {

using namespace labscreen;
using namespace labscreen::literals;

struct Box {
  int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
};

Box InkBox(const Surface& s) {
  Box b;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (s.GetPixel(x, y)) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
      }
  return b;
}

struct Text : ::testing::Test {
  Surface s;
  void SetUp() override { SetCurrentSurface(&s); }
  void TearDown() override { SetCurrentSurface(nullptr); }
};

TEST_F(Text, CellsAreEightTimesTheMagnification) {
  // A full-block glyph (0xDB) shows the cell exactly.
  for (int mag = 0; mag <= 4; ++mag) {
    s.Clear();
    SetTextStyle(DefaultFont, HorizDir, mag);
    SetColor(White);
    OutTextXY(100, 50, "\xDB\xDB\xDB");
    const int n = mag == 0 ? 1 : mag;
    const Box b = InkBox(s);
    EXPECT_EQ(b.x1, 100) << mag;
    EXPECT_EQ(b.y1, 50) << mag;
    EXPECT_EQ(b.x2, 100 + 3 * 8 * n - 1) << mag;
    EXPECT_EQ(b.y2, 50 + 8 * n - 1) << mag;
    EXPECT_EQ(TextWidth("abc"), 24 * n);
    EXPECT_EQ(TextHeight("abc"), 8 * n);
  }
}

TEST_F(Text, VerticalTextReadsUpwardsFirstCharacterAtTheBottom) {
  SetTextStyle(DefaultFont, VertDir, 2);
  SetColor(Yellow);
  // Full block then space: only the bottom cell is inked.
  OutTextXY(200, 100, "\xDB ");
  Box b = InkBox(s);
  EXPECT_EQ(b.x1, 200);
  EXPECT_EQ(b.x2, 215);
  EXPECT_EQ(b.y1, 116);
  EXPECT_EQ(b.y2, 131);
  // The string fills x..x+8n-1 and y..y+8n*len-1.
  s.Clear();
  OutTextXY(200, 100, "\xDB\xDB\xDB");
  b = InkBox(s);
  EXPECT_EQ(b.y1, 100);
  EXPECT_EQ(b.y2, 100 + 48 - 1);
  // A glyph turned counter-clockwise: the letter's left edge becomes its bottom.
  s.Clear();
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(0, 0, "\xDD");  // left half block
  SetTextStyle(DefaultFont, VertDir, 1);
  OutTextXY(20, 0, "\xDD");
  EXPECT_EQ(s.GetPixel(0, 4), Yellow);
  EXPECT_EQ(s.GetPixel(7, 4), Black);
  EXPECT_EQ(s.GetPixel(24, 7), Yellow);  // bottom half is inked
  EXPECT_EQ(s.GetPixel(24, 0), Black);
}

TEST_F(Text, StrokedFontsFallBackToFontZeroAtMagnificationOne) {
  SetTextStyle(TriplexFont, VertDir, 4);
  SetColor(White);
  OutTextXY(50, 50, "\xDB\xDB");
  const Box b = InkBox(s);
  EXPECT_EQ(b.x2 - b.x1 + 1, 8);
  EXPECT_EQ(b.y2 - b.y1 + 1, 16);
}

TEST_F(Text, CyrillicLettersHaveGlyphsOfTheirOwn) {
  // Each Cyrillic letter draws something, and no two capitals look the same.
  std::set<std::vector<int>> shapes;
  for (int b = 0x80; b <= 0x9F; ++b) {
    s.Clear();
    SetTextStyle(DefaultFont, HorizDir, 1);
    const char ch = static_cast<char>(b);
    OutTextXY(0, 0, std::string_view(&ch, 1));
    std::vector<int> px;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) px.push_back(s.GetPixel(x, y));
    EXPECT_TRUE(shapes.insert(px).second) << std::hex << b;
  }
}

TEST(Cp866, LiteralsAndRuntimeConversionsAgree) {
  constexpr std::string_view s = "Аа Яя Ёё №"_cp866;
  EXPECT_EQ(s, std::string_view("\x80\xA0 \x9F\xEF \xF0\xF1 \xFC"));
  EXPECT_EQ(Utf8ToCp866("Содержание С12 ТU"), std::string("Содержание С12 ТU"_cp866));
  EXPECT_EQ(Cp866ToUtf8("Выход ═"_cp866), "Выход ═");
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp866(Cp866ToUtf8(one)), one) << b;
  }
  EXPECT_EQ(Utf8ToCp866("€"), "?");
}

// The characters given for the control bytes are the glyphs the fonts draw: where a font
// lacks one it draws '?', and so the text says '?'; 0x00 draws nothing.
TEST(Cp866, ControlBytesAreShownAsTheFontDrawsThem) {
  using labscreen::detail::kFont8x16;
  using labscreen::detail::kFont8x8;
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const char32_t shown = Cp866GlyphToUnicode(static_cast<unsigned char>(b));
    const bool draws_question_mark = b != '?' && !std::memcmp(kFont8x8[b], kFont8x8['?'], 8) &&
                                     !std::memcmp(kFont8x16[b], kFont8x16['?'], 16);
    EXPECT_EQ(shown == U'?' && b != '?', draws_question_mark);
    EXPECT_GE(shown, U' ');
    if (b >= 0x20 && b != 0x7F) {
      EXPECT_EQ(shown, Cp866ToUnicode(static_cast<unsigned char>(b)));
    }
  }
  EXPECT_EQ(Cp866ToShownUtf8("\x1b[1m\x07\x08"), "←[1m•◘");
}

}  // namespace
