// Sections 5 (TUG-2 interleaving) and 6 (TUG-3): the pages' facts at their places.
#include <gtest/gtest.h>
#include <labscreen/catalogue.h>
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cell_cursor.h"
#include "pages.h"
#include "shell.h"

namespace muxlab {
namespace {

using labscreen::GetPixel;
using labscreen::testing::CapturedTexts;
using labscreen::testing::StartHeadless;
using labscreen::testing::TextCall;
using labscreen::testing::VirtualMs;

using Screen = std::vector<std::uint8_t>;

// Virtual milliseconds, compared for exact equality, so a single wait added to or dropped from the
// interleaving page fails the tests that use it.
constexpr long long kInterleavingMs = 13174LL * 15;  // 197.61 s

// Copies the palette indices row by row, so the pixel (x, y) sits at y * kScreenWidth + x, and
// later drawing leaves the copy untouched.
Screen Snapshot() {
  const auto* p = labscreen::CurrentSurface().pixels();
  return Screen(p, p + labscreen::kScreenWidth * labscreen::kScreenHeight);
}

// Both corners are inclusive and the live surface is read, so call it before the next page draws:
// (0, 190) to (639, 229) covers 640 * 40 pixels.
int CountColour(int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += GetPixel(x, y) == colour;
  return n;
}

// Compares rows y1 to y2 inclusive, hence the y2 + 1 in the end iterator. Both screens must be
// full snapshots, as the length of b is not checked.
bool RowsEqual(const Screen& a, const Screen& b, int y1, int y2) {
  const int w = labscreen::kScreenWidth;
  return std::equal(a.begin() + y1 * w, a.begin() + (y2 + 1) * w, b.begin() + y1 * w);
}

// The last text drawn at (x, y), or nullptr.
const TextCall* TextAt(const std::vector<TextCall>& texts, int x, int y) {
  // Searches backwards because text positions are reused from page to page and the latest drawing
  // is the one wanted. The pointer refers into the caller's vector and lives only as long as that
  // does.
  for (auto it = texts.rbegin(); it != texts.rend(); ++it)
    if (it->x == x && it->y == y) return &*it;
  return nullptr;
}

void ExpectText(const std::vector<TextCall>& texts, int x, int y, int colour,
                const std::string& text) {
  const TextCall* t = TextAt(texts, x, y);
  // A fatal failure returns from this helper only, which protects the dereferences below; the
  // calling test carries on with its next check.
  ASSERT_NE(t, nullptr) << "no text at " << x << ", " << y;
  EXPECT_EQ(t->colour, colour) << text;
  EXPECT_EQ(t->text, text);
}

struct PixelFact {
  int x, y, colour;
  const char* what;
};

// Reads the live surface, so the facts describe whatever page was drawn last.
void ExpectPixels(std::initializer_list<PixelFact> facts) {
  for (const PixelFact& f : facts) EXPECT_EQ(GetPixel(f.x, f.y), f.colour) << f.what;
}

// The first `count` pages of a section as the shell shows them, with the prompt
// (and its colour) between them; the script must answer each prompt.
void ShowPagesOf(int section, int count) {
  // Sections are numbered from 1 but stored from 0: section 5 is kSections[4].
  const Section& s = kSections[section - 1];
  for (int i = 0; i < count; ++i) {
    // The prompt comes only between pages, so showing n pages takes n - 1 answers in the script;
    // four pages need three {Enter}.
    if (i > 0) AskContinue();
    s.pages[i].page.show();
  }
}

TEST(Tug2Section, IntroMovesTheHighlightAndWritesThirteenLines) {
  StartHeadless("{Enter}");
  ShowPagesOf(5, 2);
  ExpectPixels({{362, 42, labscreen::Black, "TU 12 box stays black"},
                {292, 42, labscreen::Red, "TUG 2 box red"},
                {290, 47, labscreen::White, "its outline stays"},
                {200, 62, labscreen::White, "multiplier labels stand"}});
  std::vector<TextCall> lines;
  // The captured texts include the header above y = 100 and the prompt near the bottom, so this
  // band keeps just the page's body.
  for (const auto& t : CapturedTexts())
    if (t.y >= 100 && t.y < 460) lines.push_back(t);
  // Sorting by y makes the check below independent of the order in which the page draws its lines.
  std::sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.y < b.y; });
  ASSERT_EQ(lines.size(), 13u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Thirteen lines at a pitch of 20 run from y = 100 to y = 340. A doubled or skipped row would
    // shift the ones after it and fail here.
    EXPECT_EQ(lines[i].y, 100 + 20 * static_cast<int>(i));
    EXPECT_EQ(lines[i].colour, labscreen::White);
    // The line at y = 240 (i = 7) is the formula, which stands away from the margins and is
    // checked by itself after the loop.
    if (lines[i].y != 240) {
      EXPECT_TRUE(lines[i].x == 10 || lines[i].x == 20) << lines[i].text;
    }
  }
  ExpectText(lines, 268, 240, labscreen::White, "144 x 3 = 432");
}

TEST(Tug2Section, FramesAndColumnNumbers) {
  StartHeadless("{Enter}{Enter}{Enter}");
  ShowPagesOf(5, 4);
  // The left borders are 120 pixels apart (150, 270), and a frame is four columns of 20 pixels
  // wide, so the first ends at 230 and the gap runs from 231 to 269.
  ExpectPixels({{160, 215, labscreen::Blue, "TU-12 1"},
                {280, 215, labscreen::Green, "TU-12 2"},
                {400, 215, labscreen::Cyan, "TU-12 3"},
                {150, 175, labscreen::White, "left border"},
                {230, 175, labscreen::White, "right border of frame 1"},
                {231, 175, labscreen::Black, "no grid between frames"},
                {269, 130, labscreen::Black, "no grid between frames"},
                {270, 175, labscreen::White, "left border of frame 2"},
                {160, 220, labscreen::White, "bottom line"}});
  const auto texts = CapturedTexts();
  ExpectText(texts, 160, 110, labscreen::White, "TU 12  ");
  ExpectText(texts, 450, 110, labscreen::LightCyan, "3 ");
  ExpectText(texts, 393, 132, labscreen::White, "V1");
  ExpectText(texts, 10, 80, labscreen::White,
             "Пронумеруем столбцы каждого TU 12 и пронаблюдаем процесс мультиплексирования");
  // The x values are 157 + 120 * frame + 20 * column, with frame 0 to 2 and column 0 to 3; the
  // last is 157 + 240 + 60 = 457. The fatal check also protects the dereference that follows the
  // loop.
  for (int x : {157, 177, 197, 217, 277, 297, 317, 337, 397, 417, 437, 457})
    ASSERT_NE(TextAt(texts, x, 182), nullptr) << x;
  EXPECT_EQ(TextAt(texts, 457, 182)->text, "4");
}

// Pages 1-5 as the shell shows them: page 5 starts in the prompt's colour 10.
class Tug2InterleavingTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite, so the long animation is played a single time. The tests then
  // read only the saved copies, which stay valid whatever is drawn later.
  static void SetUpTestSuite() {
    StartHeadless("{Enter}{Enter}{Enter}{Enter}");
    ShowPagesOf(5, 4);
    // Uses up the fourth {Enter} and leaves the drawing colour that page 5 inherits; the
    // LightGreen checks on row 1 and on the V1 labels depend on it.
    AskContinue();
    start_ms_ = VirtualMs();
    // Captured texts accumulate over the pages, so this size marks where page 5's own texts begin.
    // It must be taken before the page is shown.
    texts_before_ = CapturedTexts().size();
    kSections[4].pages[4].page.show();
    end_ms_ = VirtualMs();
    screen_ = Snapshot();
    texts_ = CapturedTexts();
  }
  // Reads the saved screen rather than the live surface, which another test may have redrawn by
  // now.
  static int Pixel(int x, int y) { return screen_[y * labscreen::kScreenWidth + x]; }
  static int CountColourIn(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Pixel(x, y) == colour;
    return n;
  }

  // Static because SetUpTestSuite is static and the results are shared by the tests, which only
  // read them.
  static inline long long start_ms_ = 0, end_ms_ = 0;
  static inline Screen screen_;
  static inline std::vector<TextCall> texts_;
  static inline std::size_t texts_before_ = 0;
};

TEST_F(Tug2InterleavingTest, TakesExactlyItsWaits) {
  // The four earlier pages and their prompts must consume no virtual time, so the clock still
  // stands at 0 here.
  EXPECT_EQ(start_ms_, 0);
  EXPECT_EQ(end_ms_ - start_ms_, kInterleavingMs);
}

TEST_F(Tug2InterleavingTest, LeavesTheUpperFramesBlack) {
  // A fatal check stops at the first wrong pixel instead of reporting up to 341 * 116 failures.
  for (int y = 105; y <= 220; ++y)
    for (int x = 140; x <= 480; ++x) ASSERT_EQ(Pixel(x, y), labscreen::Black) << x << ", " << y;
}

TEST_F(Tug2InterleavingTest, BuildsTheTug2FrameColumnByColumn) {
  for (int j = 1; j <= 12; ++j) {
    for (int r = 1; r <= 9; ++r) {
      // Cells are 20 by 10 pixels from (200, 340), so the twelve columns end at x = 440 and the
      // nine rows at y = 430. The sample point lies just inside the left border, at half height.
      const int x = 200 + 20 * (j - 1), y = 340 + 10 * (r - 1);
      // Colours 1, 2, 3 repeat along the row, which shows the columns were taken from the three
      // TU-12 in turn. Column 5 gives 4 % 3 + 1 = 2, the second TU-12.
      ASSERT_EQ(Pixel(x + 1, y + 5), (j - 1) % 3 + 1) << "column " << j << ", row " << r;
    }
  }
  // Row 1 is outlined in the prompt's colour, the rest in 15; nothing outside.
  EXPECT_EQ(Pixel(310, 340), labscreen::LightGreen);
  EXPECT_EQ(Pixel(310, 351), labscreen::White);
  EXPECT_EQ(Pixel(440, 430), labscreen::White);
  EXPECT_EQ(Pixel(200, 340), labscreen::LightGreen);
  EXPECT_EQ(Pixel(199, 385), labscreen::Black);
  EXPECT_EQ(Pixel(441, 385), labscreen::Black);
  EXPECT_EQ(Pixel(320, 431), labscreen::Black);
  for (int y = 221; y <= 460; ++y)
    for (int x = 441; x <= 639; ++x) ASSERT_EQ(Pixel(x, y), labscreen::Black) << x << ", " << y;
}

TEST_F(Tug2InterleavingTest, LabelsNumbersAndCaption) {
  // The labels sit 3 pixels inside the first three cells of row 1, one for each TU-12.
  for (int x : {203, 223, 243}) {
    const TextCall* t = TextAt(texts_, x, 343);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "V1");
    EXPECT_EQ(t->colour, labscreen::LightGreen);
  }
  for (int j = 1; j <= 12; ++j)
    ExpectText(texts_, 200 + 20 * (j - 1) + 7, 372, labscreen::White, std::to_string((j + 2) / 3));
  ExpectText(texts_, 260, 300, labscreen::White, "Структура TUG 2");
  // Only the three V1 bytes carry their label, at each of their steps.
  const long long labels = std::count_if(texts_.begin() + static_cast<long>(texts_before_),
                                         texts_.end(), [](auto& t) { return t.text == "V1"; });
  EXPECT_EQ(labels, 64 + 52 + 72);
  for (int y = 105; y <= 120; ++y)
    for (int x = 0; x <= 639; ++x) ASSERT_EQ(Pixel(x, y), labscreen::Black);
  // Of the prompt only its first 17 characters stand.
  EXPECT_GT(CountColourIn(20, 470, 159, 477, labscreen::LightGreen), 0);
  // The area is 480 by 20 pixels, so equality with the product means that not one pixel is lit.
  EXPECT_EQ(CountColourIn(160, 460, 639, 479, labscreen::Black), 480 * 20);
}

// The interleaving page clears the prompt from x = 160 on and keeps its first words: whole
// words in any language. The Russian prompt has a blank there; an English one may not.
TEST(Tug2Section, ThePromptShrinksToWholeWords) {
  StartHeadless();
  labscreen::NamePage("ShowTug2Interleaving");
  // (160 - 20) / 8 = 17 is the index of the blank after the seventeen characters, so no word is
  // cut and x comes back unchanged.
  EXPECT_EQ(ContinuePromptWordStart(160), 160);  // "Нажмите ENTER для" and a blank

  // Static so that the lambda can return it without a capture.
  static constexpr std::string_view kEnglish = "Press ENTER to continue, or 0 for the main menu";
  // Answers each lookup with the same English prompt, whatever is asked for.
  labscreen::SetCatalogue(
      [](std::string_view, std::string_view) -> std::optional<std::string_view> {
        return kEnglish;
      });
  // Only an x strictly inside a word moves, back to that word's first letter. The prompt has 47
  // characters and ends before x = 20 + 8 * 47 = 396, so 600 lies beyond it.
  const struct {
    int x, start;
  } cases[] = {
      {160, 140},  // inside "continue,": from its "c" on (20 + 8 * 15)
      {140, 140},  // at the start of a word
      {139, 139},  // on the blank before it
      {20, 20},    // the first letter
      {10, 10},    // left of the prompt
      {600, 600},  // past its end
  };
  for (const auto& c : cases) EXPECT_EQ(ContinuePromptWordStart(c.x), c.start) << c.x;

  // Only draws the prompt. AskContinue would also wait for a key, and the script here is empty.
  DrawContinuePrompt();
  ShowTug2Interleaving();
  EXPECT_GT(CountColour(20, 470, 139, 477, labscreen::LightGreen), 0) << "Press ENTER to";
  EXPECT_EQ(CountColour(140, 460, 639, 479, labscreen::LightGreen), 0) << "no piece of a word";
  // Puts the normal catalogue back for the tests that follow. The checks above are non-fatal, so a
  // failure among them does not skip this line.
  labscreen::SetCatalogue(labscreen::CatalogueFromEnvironment());
}

TEST(Tug2Section, InterleavingReadsNoKeysAndKeysStayQueued) {
  StartHeadless();  // any key read or poll would end the script
  EXPECT_NO_THROW(ShowTug2Interleaving());
  // No start time is subtracted, which relies on StartHeadless setting the clock to 0.
  EXPECT_EQ(VirtualMs(), kInterleavingMs);

  StartHeadless("a{Enter}");
  ShowTug2Interleaving();
  // Both keys must come out in their original order, a plain character as well as Enter (13), so
  // the page neither drops nor swallows input.
  EXPECT_EQ(labscreen::ReadKey(), 'a');
  EXPECT_EQ(labscreen::ReadKey(), 13);
}

TEST(Tug2Section, FramePageFigureAndDimensions) {
  StartHeadless("{Enter}{Enter}{Enter}{Enter}{Enter}");
  ShowPagesOf(5, 6);
  // Here the columns are 17 pixels wide, so twelve of them span 12 * 17 = 204 pixels, from x = 200
  // to x = 404.
  ExpectPixels({{205, 335, labscreen::Red, "matrix"},
                {403, 419, labscreen::Red, "matrix corner"},
                {217, 375, labscreen::White, "column line"},
                {404, 375, labscreen::White, "last column line"},
                {300, 340, labscreen::White, "row line"},
                {300, 320, labscreen::White, "width line"},
                {205, 315, labscreen::White, "arrow head"},
                {399, 325, labscreen::White, "arrow head"},
                {200, 310, labscreen::White, "extension line"},
                {300, 430, labscreen::White, "duration line"},
                {404, 440, labscreen::White, "extension line"},
                {415, 375, labscreen::White, "rows line"},
                {425, 330, labscreen::White, "extension line"},
                {410, 335, labscreen::White, "arrow head"},
                {300, 345, labscreen::Red, "the animation's frame is gone"}});
  EXPECT_EQ(CountColour(0, 440, 639, 479, labscreen::LightGreen), 0) << "prompt cleared";
  const auto texts = CapturedTexts();
  for (int x : {202, 219, 236}) ExpectText(texts, x, 332, labscreen::White, "V1");
  ExpectText(texts, 250, 230, labscreen::White, "Структура TUG 2");
  ExpectText(texts, 265, 300, labscreen::White, "12 столбцов");
  ExpectText(texts, 280, 440, labscreen::White, "125 мкс");
  // Looked up directly because ExpectText does not compare the direction, and this label is
  // written vertically.
  const TextCall* rows = TextAt(texts, 430, 350);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->text, "9 строк");
  EXPECT_EQ(rows->dir, labscreen::VertDir);
  for (int y : {100, 130, 160}) ASSERT_NE(TextAt(texts, 10, y), nullptr);
  // The vertical label changes the text state, which outlives the page; left unrestored, it would
  // turn the next page's texts.
  EXPECT_EQ(labscreen::CurrentSurface().state().text_dir, labscreen::HorizDir);
  EXPECT_EQ(labscreen::CurrentSurface().state().text_mag, 0);
}

// Section 5 twice, then section 6 up to its second page: the same frame page
// under a different header.
TEST(TugSections, SecondShowingAndSection6ReuseTheTug2FramePage) {
  StartHeadless("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
  RunSection(5);
  // The whole section takes exactly as long as the interleaving page, so its other pages and
  // prompts add no waiting.
  EXPECT_EQ(VirtualMs(), kInterleavingMs);
  const Screen first = Snapshot();

  // Six {Enter} carry section 5 to its end, the seventh leads from page 1 to page 2 of section 6,
  // and 0 leaves there.
  StartHeadless("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}0");
  RunSection(5);
  const Screen again = Snapshot();
  RunSection(6);  // page 1, Enter, page 2, 0
  const Screen section6 = Snapshot();

  EXPECT_EQ(again, first);
  EXPECT_TRUE(RowsEqual(section6, first, 68, 479));
  // The headers must differ; otherwise the equality above could also hold if section 6 had drawn
  // nothing new.
  EXPECT_FALSE(RowsEqual(section6, first, 0, 67));
  EXPECT_EQ(section6[42 * 640 + 222], labscreen::Red) << "TUG 3 red";
  EXPECT_EQ(section6[42 * 640 + 292], labscreen::Black) << "TUG 2 black";
}

TEST(Tug3Section, IntroUnderTheTug3Header) {
  StartHeadless();
  ShowTug3Intro();
  ExpectPixels({{222, 42, labscreen::Red, "TUG 3 red"},
                {220, 47, labscreen::White, "outlined again"},
                {292, 42, labscreen::Black, "TUG 2 black"},
                {200, 62, labscreen::Black, "no multipliers"}});
  std::vector<int> ys;
  for (const auto& t : CapturedTexts()) {
    // Skips the header's labels, which are captured along with the page's text.
    if (t.y < 100) continue;
    EXPECT_EQ(t.colour, labscreen::White);
    EXPECT_TRUE(t.x == 10 || t.x == 20) << t.x;
    ys.push_back(t.y);
  }
  // The list is left unsorted, so this fixes the drawing order as well as the positions, 30 pixels
  // apart.
  EXPECT_EQ(ys, (std::vector<int>{120, 150, 180, 210, 240, 270, 300}));
}

class Tug3FiguresTest : public ::testing::Test {
 protected:
  // Runs before each test, because the NPI test draws over the figure that the formation test
  // inspects.
  void SetUp() override {
    StartHeadless("{Enter}{Enter}");
    ShowPagesOf(6, 3);
  }
};

TEST_F(Tug3FiguresTest, FormationPage) {
  // In the lower figure the columns are 17 pixels wide from about x = 10. After two stuffing
  // columns the seven TUG2 colours repeat: column c belongs to TUG2 (c - 3) % 7 + 1, so column 10
  // is Blue again and column 11 Green.
  ExpectPixels({
      {8, 145, labscreen::Blue, "TUG2 1"},
      {3, 180, labscreen::Blue, "no line in the number row"},
      {100, 170, labscreen::LightGreen, "grid"},
      {102, 150, labscreen::LightGreen, "grid"},
      {204, 150, labscreen::LightGreen, "grid"},
      {211, 175, labscreen::LightGreen, "narrow outline"},
      {230, 175, labscreen::Green, "TUG2 2"},
      {250, 175, labscreen::Black, "gap"},
      {270, 175, labscreen::Cyan, "TUG2 3"},
      {315, 175, labscreen::Red, "TUG2 4"},
      {358, 175, labscreen::Magenta, "TUG2 5"},
      {400, 175, labscreen::Brown, "TUG2 6"},
      {500, 145, labscreen::DarkGray, "TUG2 7"},
      {630, 200, labscreen::LightGreen, "TUG2 7 right edge"},
      {12, 335, labscreen::LightMagenta, "x byte"},
      {12, 365, labscreen::Yellow, "stuffing"},
      {40, 395, labscreen::Yellow, "stuffing column 2"},
      {12, 380, labscreen::Yellow, "double row"},
      {12, 370, labscreen::LightGreen, "grid"},
      {12, 390, labscreen::LightGreen, "grid"},
      {50, 395, labscreen::Blue, "column 3"},
      {155, 395, labscreen::DarkGray, "column 9"},
      {170, 395, labscreen::Blue, "column 10"},
      {190, 395, labscreen::Green, "column 11"},
      {214, 375, labscreen::LightGreen, "column edge"},
      {205, 375, labscreen::Black, "inside the edge"},
      {300, 375, labscreen::Black, "omitted middle"},
      {490, 395, labscreen::Blue, "twelfth column of TUG2 1"},
      {590, 395, labscreen::DarkGray, "twelfth column of TUG2 7"},
      {600, 395, labscreen::LightGreen, "right edge"},
  });
  // The stretch is 266 pixels long. The lower bound rules out a missing line, the upper one a
  // solid line.
  const int dashed = CountColour(215, 330, 480, 330, labscreen::LightGreen);
  EXPECT_GT(dashed, 50);
  EXPECT_LT(dashed, 266) << "dashed, not solid";
  // The line style persists like the colour does, so the dashes must be switched off before later
  // drawing.
  EXPECT_EQ(labscreen::CurrentSurface().state().line_style, labscreen::SolidLn);

  const auto texts = CapturedTexts();
  ExpectText(texts, 10, 80, labscreen::LightGreen,
             "        Группа транспортных блоков TUG 3 формируется аналогично TUG 2");
  ExpectText(texts, 250, 230, labscreen::White, "TUG2 3");
  ExpectText(texts, 189, 178, labscreen::White, "12");
  ExpectText(texts, 615, 178, labscreen::White, "12");
  ExpectText(texts, 568, 178, labscreen::White, "9");
  ExpectText(texts, 462, 132, labscreen::White, "V1");
  // The stuffing marks are black because they stand on yellow; the column numbers below are white
  // on dark colours.
  for (int x : {16, 33}) ExpectText(texts, x, 378, labscreen::Black, "S");
  ExpectText(texts, 16, 351, labscreen::Black, "z");
  // Numbers count columns within one TUG2, (c - 3) / 7 + 1: column 9 at x = 152 shows 1, and
  // column 11 at x = 186 shows 2.
  ExpectText(texts, 152, 378, labscreen::White, "1");
  ExpectText(texts, 186, 378, labscreen::White, "2");
  ExpectText(texts, 585, 378, labscreen::White, "12");
  ExpectText(texts, 182, 332, labscreen::White, "V1");
  ExpectText(texts, 270, 310, labscreen::White, " Структура TUG 3");
}

TEST_F(Tug3FiguresTest, NpiPageReplacesOnlyTheTextBand) {
  // Must be taken before the next page draws. That page is then called directly, so no prompt
  // comes between the two snapshots.
  const Screen formation = Snapshot();
  ShowTug3NpiBytes();
  const Screen npi = Snapshot();
  EXPECT_TRUE(RowsEqual(npi, formation, 0, 69)) << "header";
  // Together with the header check, this leaves only rows 70 to 279 free to change.
  EXPECT_TRUE(RowsEqual(npi, formation, 280, 479)) << "the TUG-3 figure";
  EXPECT_EQ(CountColour(0, 190, 639, 229, labscreen::Blue), 0) << "upper figure gone";

  // "x,y,z" on magenta; the S black on yellow, with nothing white left of it.
  EXPECT_EQ(GetPixel(456, 99), labscreen::LightMagenta);
  // Five characters of 8 pixels fill x = 458 to 497 exactly.
  EXPECT_GT(CountColour(458, 100, 497, 107, labscreen::White), 0);
  EXPECT_EQ(GetPixel(54, 267), labscreen::Yellow);
  EXPECT_GT(CountColour(58, 270, 65, 277, labscreen::Black), 0);
  // Covers the whole yellow cell, so a white S drawn first and not fully covered would show up
  // here.
  EXPECT_EQ(CountColour(53, 266, 68, 279, labscreen::White), 0);
  EXPECT_GT(CountColour(90, 270, 400, 277, labscreen::White), 0);
  // The S is drawn in black, so the colour has to be set back to White for whatever is drawn next.
  EXPECT_EQ(labscreen::GetColor(), labscreen::White);

  const auto texts = CapturedTexts();
  ExpectText(texts, 10, 140, labscreen::White,
             "                        x  =  1001nn11  -  функция  NPI      ");
  ExpectText(texts, 10, 250, labscreen::White,
             "            который показывает нагрузку TUG 3 (TUG 2 или TU 3). ");
}

}  // namespace
}  // namespace muxlab
