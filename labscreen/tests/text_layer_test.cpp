// The text layer: which drawn texts stand on the screen, in what order they read, and the
// `shown` lines of the trace at a key wait.
#include "labscreen/text_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "labscreen/cp866.h"
#include "labscreen/crt.h"
#include "labscreen/graph.h"
#include "labscreen/testing.h"

namespace {

using namespace labscreen;
using namespace labscreen::literals;

// "x,y:text" for each text of the layer, in drawing order.
std::vector<std::string> Layer(const Surface& s) {
  std::vector<std::string> out;
  // Texts hold CP866 bytes, so they are converted here and the expected values can be written as
  // plain UTF-8 literals.
  for (const auto& t : s.text_layer().Texts())
    out.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + ":" + Cp866ToUtf8(t.text));
  return out;
}

// Sets the state on the surface itself, so no current surface is needed. Colour, direction and
// magnification are set on every call and stay set, so a Line after it in the same case draws in
// this text's colour.
void Text(Surface& s, int x, int y, int colour, std::string_view cp866, int dir = HorizDir,
          int mag = 1) {
  s.state().colour = colour;
  s.state().text_dir = dir;
  s.state().text_mag = mag;
  s.OutTextXY(x, y, cp866);
}

// Both corners are inclusive: character cells 2 to 4 of a row are x 16 to 39.
void Fill(Surface& s, int x1, int y1, int x2, int y2, int colour) {
  s.state().fill_pattern = SolidFill;
  s.state().fill_colour = colour;
  s.Bar(x1, y1, x2, y2);
}

// At magnification 1, character i of a horizontal text at x fills x+8i to x+8i+7 and eight rows
// from y. The coordinates in the cases are chosen against these cells. In the first case the two
// leading blanks move the reported x from 10 to 26.
TEST(TextLayer, KeepsWhatStandsAndDropsWhatIsCovered) {
  const struct {
    const char* name;
    std::function<void(Surface&)> draw;
    std::vector<std::string> layer;
  } cases[] = {
      {"a text as drawn, blanks at its ends dropped",
       [](Surface& s) { Text(s, 10, 20, White, "  один два  "_cp866); },
       {"26,20:один два"}},
      {"a bar over the middle word leaves the words beside it",
       [](Surface& s) {
         // The middle word has indexes 5 to 7, so x 40 to 63, exactly the bar. The last word
         // starts at index 9, which gives x 72.
         Text(s, 0, 0, White, "один два три"_cp866);
         Fill(s, 40, 0, 63, 7, Black);
       },
       {"0,0:один", "72,0:три"}},
      {"a bar over one glyph row takes the characters it cuts",
       [](Surface& s) {
         Text(s, 0, 100, White, "ABC"_cp866);
         // One pixel row within y 100 to 107 is enough to take a character. The bar starts at x 8,
         // the first column of B, so A keeps its whole cell.
         Fill(s, 8, 103, 200, 103, Blue);
       },
       {"0,100:A"}},
      {"a bar beside a text leaves it",
       [](Surface& s) {
         Text(s, 0, 100, White, "ABC"_cp866);
         // The text ends at x 23 and y 107. This bar and the next start on the first row and the
         // first column outside it, so an error of one pixel in the overlap test would show.
         Fill(s, 0, 108, 639, 120, Red);
         Fill(s, 24, 90, 639, 107, Red);
       },
       {"0,100:ABC"}},
      {"lines and pixels over a text leave it",
       [](Surface& s) {
         Text(s, 0, 100, White, "ABC"_cp866);
         s.Line(0, 103, 30, 103);
         s.PutPixel(9, 101, Red);
       },
       {"0,100:ABC"}},
      {"drawn again in another colour: once, in the new colour",
       [](Surface& s) {
         Text(s, 0, 0, White, "Пункт 1"_cp866);
         Text(s, 0, 0, Yellow, "Пункт 1"_cp866);
       },
       {"0,0:Пункт 1"}},
      {"drawn again in black on black: erased",
       [](Surface& s) {
         Text(s, 0, 0, White, "Пункт 1"_cp866);
         // Black alone does not mean erased: here the ground is black too, while in the next case
         // black letters on a cyan bar must stay.
         Text(s, 0, 0, Black, "Пункт 1"_cp866);
       },
       {}},
      {"black on a cyan bar stands",
       [](Surface& s) {
         Fill(s, 0, 0, 100, 20, Cyan);
         Text(s, 5, 5, Black, "B3"_cp866);
       },
       {"5,5:B3"}},
      {"a slash over an equals sign leaves both",
       [](Surface& s) {
         Text(s, 0, 0, White, "a = b"_cp866);
         // The slash lands on index 2, the equals sign, at x 16. Unlike a bar, a different
         // character drawn over another takes nothing away.
         Text(s, 16, 0, White, "/"_cp866);
       },
       {"0,0:a = b", "16,0:/"}},
      {"vertical: the covered cell splits it where it stands",
       [](Surface& s) {
         // From the top the cells start at y 100 (D), 108 (C), 116 (B) and 124 (A). The piece AB
         // is therefore reported at 116, the top of B, and it comes before D because pieces follow
         // the order of the string, not of the screen.
         Text(s, 100, 100, White, "ABCD"_cp866, VertDir);  // D at the top, A at the bottom
         Fill(s, 100, 108, 107, 115, Black);               // C
       },
       {"100,116:AB", "100,100:D"}},
      {"a magnified text: cells of 8n",
       [](Surface& s) {
         Text(s, 0, 0, White, "AB"_cp866, HorizDir, 2);
         // At magnification 2 a cell is 16 by 16 pixels, so B fills x 16 to 31.
         Fill(s, 16, 0, 31, 15, Black);
       },
       {"0,0:A"}},
      {"running past the edge it stands whole, and goes with its last character on screen",
       [](Surface& s) {
         // The screen ends at x 639: A and B fit, C fills 636 to 643 and is cut by the edge, and D
         // to F lie outside.
         Text(s, 620, 0, White, "ABCDEF"_cp866);
         Text(s, 0, 20, White, "XY"_cp866);
         Text(s, 700, 40, White, "ZZ"_cp866);  // wholly past the edge: nothing to read
       },
       {"620,0:ABCDEF", "0,20:XY"}},
      {"... drawn again there: once, the character across the edge too",
       [](Surface& s) {
         Text(s, 620, 0, White, "ABCDEF"_cp866);
         Text(s, 620, 0, Yellow, "ABCDEF"_cp866);
         Text(s, 630, 100, White, "XY"_cp866);
         Text(s, 630, 100, Black, "XY"_cp866);  // erased, though Y lies past the edge
       },
       {"620,0:ABCDEF"}},
      {"... gone with its last character on the screen",
       [](Surface& s) {
         Text(s, 620, 0, White, "ABCDEF"_cp866);
         // The bar reaches only A, B and the visible half of C, yet D to F must go as well, since
         // nothing of the text is left on the screen.
         Fill(s, 620, 0, 639, 7, Black);
       },
       {}},
      {"clearing the screen, or a bar over all of it, empties the layer",
       [](Surface& s) {
         Text(s, 620, 0, White, "ABCDEF"_cp866);
         Text(s, 0, 20, White, "XY"_cp866);
         s.Clear();
         Text(s, 0, 40, White, "Z"_cp866);
         Fill(s, 0, 0, 639, 479, Blue);
       },
       {}},
      {"a pie slice and a flood fill cover like bars",
       [](Surface& s) {
         Text(s, 0, 0, White, "AB"_cp866);
         Text(s, 300, 300, White, "CD"_cp866);
         s.state().fill_colour = Green;
         // Centre 4,4 with radius 2 stays within x and y 2 to 6, inside A's cell, so B is
         // untouched.
         s.PieSlice(4, 4, 0, 360, 2);  // inside A
         s.state().colour = Red;
         s.Rectangle(290, 290, 330, 320);
         // Only Red stops the fill, so the white glyph pixels are painted over instead of acting
         // as a border.
         s.FloodFill(295, 295, Red);  // the box's inside, glyphs included
       },
       {"8,0:B"}},
      {"console characters written one after another make one text; a cell over a text "
       "takes it",
       [](Surface& s) {
         Text(s, 0, 0, White, "под"_cp866);
         // The three cells cover x 0 to 23, the whole of the text beneath. The first two adjoin in
         // one colour and join; the third adjoins too, but its other colour starts a new text.
         s.DrawConsoleCell(0, 0, 'H', LightGray);
         s.DrawConsoleCell(8, 0, 'i', LightGray);
         s.DrawConsoleCell(16, 0, '!', Yellow);
       },
       {"0,0:Hi", "16,0:!"}},
  };
  for (const auto& c : cases) {
    // A fresh surface for each case, so neither texts nor drawing state carry over.
    Surface s;
    c.draw(s);
    EXPECT_EQ(Layer(s), c.layer) << c.name;
  }
}

// Each of the 4800 texts has a cell of its own, so none covers another and only the bound can
// remove any. The survivors are the last ones drawn: with a bound of 1000 the oldest would be
// number 3800, in column 40 of row 47.
TEST(TextLayer, KeepsAtMostItsBoundTheOldestGoingFirst) {
  Surface s;
  for (int cell = 0; cell < 80 * 60; ++cell) Text(s, 8 * (cell % 80), 8 * (cell / 80), White, "W");
  const auto texts = s.text_layer().Texts();
  ASSERT_EQ(texts.size(), TextLayer::kMaxTexts);
  const int first = 80 * 60 - static_cast<int>(TextLayer::kMaxTexts);
  EXPECT_EQ(texts.front().x, 8 * (first % 80));
  EXPECT_EQ(texts.front().y, 8 * (first / 80));
}

// A long random page against a model kept in character cells: words drawn into free cells,
// bars over whole cells, words erased by drawing them again in black, now and then a page
// cleared. The layer, which looks only at the texts near a drawing and lists its texts anew
// as they come and go, must give what the model says, in drawing order.
TEST(TextLayer, ALongRandomPageAgreesWithAModelOfCells) {
  // The model's record of one drawn word; standing has one flag for each character. Words that are
  // gone stay in the vector, because owner refers to words by index and the indexes must not
  // shift.
  struct Word {
    int col, row;
    std::string text;
    std::vector<bool> standing;
    bool gone = false;
  };
  Surface s;
  std::vector<Word> words;
  std::vector<int> owner(80 * 60, -1);  // the word in each cell, -1 for none
  // The fixed seed makes every run the same, so a failing step can be reached again.
  std::uint32_t seed = 7;
  // A linear congruential generator that relies on unsigned wrap-around. The low eight bits are
  // dropped because they repeat with short periods. The result is 0 to range-1, and range must be
  // above zero.
  const auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  const auto live = [&] {
    std::size_t n = 0;
    for (const auto& w : words) n += !w.gone;
    return n;
  };
  // Marks a word gone once no character stands. The index comes from the address, so w must be an
  // element of words and not a copy. Only cells the word still owns are released, as others may
  // belong to a later word.
  const auto drop_if_empty = [&](Word& w) {
    bool any = false;
    for (const bool b : w.standing) any = any || b;
    if (any) return;
    w.gone = true;
    for (std::size_t i = 0; i < w.text.size(); ++i)
      if (owner[w.row * 80 + w.col + static_cast<int>(i)] == &w - words.data())
        owner[w.row * 80 + w.col + static_cast<int>(i)] = -1;
  };
  for (int step = 0; step < 30000; ++step) {
    // Phases that fill the page and that empty it, so the layer's list is made anew often.
    const bool filling = step / 2000 % 2 == 0;
    const int roll = next(1000);
    // When filling, about 80% of the steps add words, 10% draw bars and 10% erase; when emptying,
    // the shares are about 10%, 45% and 45%. A roll of 999 clears the page in either phase.
    const int op = roll == 999 ? 999
                   : filling   ? (roll < 800   ? 0
                                  : roll < 900 ? 700
                                               : 900)
                               : (roll < 100   ? 0
                                  : roll < 550 ? 700
                                               : 900);
    if (op < 700) {  // a word of 1-6 letters into free cells
      // The column range shrinks with the length so that the word ends by column 79: six letters
      // can start at 0 to 74.
      const int len = 1 + next(6), col = next(80 - len + 1), row = next(60);
      bool free = true;
      for (int i = 0; i < len; ++i) free = free && owner[row * 80 + col + i] < 0;
      if (!free) continue;
      std::string text;
      for (int i = 0; i < len; ++i) text += static_cast<char>('A' + next(26));
      // Colours 1 to 15 leave out 0, black, which would erase instead of draw.
      Text(s, 8 * col, 8 * row, 1 + next(15), text);
      // At the bound the model drops its oldest live word, the first in drawing order that is not
      // gone, before it adds the new one. A word split by a bar still counts as one.
      if (live() == TextLayer::kMaxTexts) {
        for (auto& w : words)
          if (!w.gone) {
            w.standing.assign(w.standing.size(), false);
            drop_if_empty(w);
            break;
          }
      }
      words.push_back({col, row, text, std::vector<bool>(text.size(), true)});
      for (int i = 0; i < len; ++i) owner[row * 80 + col + i] = static_cast<int>(words.size() - 1);
    } else if (op < 900) {  // a bar over whole cells
      const int c1 = next(80), r1 = next(60), c2 = std::min(79, c1 + next(12)),
                r2 = std::min(59, r1 + next(4));
      Fill(s, 8 * c1, 8 * r1, 8 * c2 + 7, 8 * r2 + 7, Black);
      for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
          const int k = owner[r * 80 + c];
          if (k < 0) continue;
          // The cell's column less the word's first column is the character's index: cell 12 of a
          // word starting at 10 is character 2.
          words[static_cast<std::size_t>(k)]
              .standing[static_cast<std::size_t>(c - words[static_cast<std::size_t>(k)].col)] =
              false;
          owner[r * 80 + c] = -1;
          drop_if_empty(words[static_cast<std::size_t>(k)]);
        }
    } else if (op < 999) {  // a word erased: drawn again in black
      // Without words the range passed to next would be 0, and the remainder would divide by zero.
      if (words.empty()) continue;
      Word& w = words[static_cast<std::size_t>(next(static_cast<int>(words.size())))];
      if (w.gone) continue;
      Text(s, 8 * w.col, 8 * w.row, Black, w.text);
      for (std::size_t i = 0; i < w.text.size(); ++i) {
        // A cell the word lost to a bar may since have been given to another word. That word must
        // outlive the black redraw, so only cells still owned are released.
        int& cell = owner[w.row * 80 + w.col + static_cast<int>(i)];
        if (cell == &w - words.data()) cell = -1;
      }
      w.standing.assign(w.standing.size(), false);
      w.gone = true;
    } else {
      Fill(s, 0, 0, 639, 479, Black);
      for (auto& w : words) w.gone = true;
      std::fill(owner.begin(), owner.end(), -1);
    }
    // 997 shares no factor with the phase length of 2000, so the comparisons fall at varying
    // points of the phases.
    if (step % 997 != 0 && step != 29999) continue;
    std::vector<std::string> expected;
    for (const auto& w : words) {
      if (w.gone) continue;
      // Each unbroken run of standing characters is one expected text. "ABCD" from column 5 with C
      // covered gives AB at x 40 and D at x 64.
      for (std::size_t a = 0; a < w.text.size();) {
        if (!w.standing[a]) {
          ++a;
          continue;
        }
        std::size_t b = a;
        while (b < w.text.size() && w.standing[b]) ++b;
        expected.push_back(std::to_string(8 * (w.col + static_cast<int>(a))) + "," +
                           std::to_string(8 * w.row) + ":" + w.text.substr(a, b - a));
        a = b;
      }
    }
    ASSERT_EQ(Layer(s), expected) << "step " << step;
  }
}

TEST(TextLayer, ReadsTopToBottomThenLeftToRight) {
  Surface s;
  Text(s, 300, 99, White, "b"_cp866);
  // One pixel lower than "b", yet on the same line of reading, so the smaller x puts it first.
  Text(s, 10, 100, White, "a"_cp866);
  Text(s, 200, 44, White, "c"_cp866);  // its middle within the heading's cells
  Text(s, 0, 40, Yellow, "Заголовок"_cp866, HorizDir, 2);
  Text(s, 600, 60, White, "вверх"_cp866, VertDir);  // stands where its top end is: y 60
  Text(s, 10, 300, White, "  "_cp866);              // blanks only: nothing to read
  // TextsOnScreen and PageText read the current surface. It is reset at the end because s dies
  // with the test.
  SetCurrentSurface(&s);
  std::vector<std::string> order;
  for (const auto& t : TextsOnScreen()) order.push_back(Cp866ToUtf8(t.text));
  EXPECT_EQ(order, (std::vector<std::string>{"Заголовок", "c", "вверх", "a", "b"}));
  EXPECT_EQ(PageText(), "Заголовок c\nвверх\na b");
  SetCurrentSurface(nullptr);
}

// The page's text as Ctrl+C and the text panel give it: as the screen reads.
TEST(TextLayer, PageTextReadsAsTheScreenShows) {
  const struct {
    const char* name;
    std::function<void(Surface&)> draw;
    const char* page;
  } cases[] = {
      {"blanks inside a text collapse to one",
       [](Surface& s) { Text(s, 0, 0, White, "FERF    (RDI)   x"); }, "FERF (RDI) x"},
      {"a text drawn over another with blanks where the other shows reads around it",
       [](Surface& s) {
         const std::string line(" FERF (RDI)- Неисправность приемника (RDI) "_cp866);
         std::string marks = line;  // the abbreviations alone, blanks between
         // CP866 has one byte for each character, so offsets count characters. The first 13 and
         // the last 7 of the 43 are kept and the 23 between become blanks.
         marks.replace(13, line.size() - 13 - 7, line.size() - 13 - 7, ' ');
         Text(s, 20, 63, White, line);
         Text(s, 20, 63, LightMagenta, marks);
       },
       "FERF (RDI)- Неисправность приемника (RDI)"},
      {"labels written a letter under a letter read as words, a mark under the last after "
       "a blank",
       [](Surface& s) {
         for (int k = 0; k < 3; ++k) {
           const std::string letters[] = {"LOVC", "HOVC", "REG"};
           for (std::size_t i = 0; i < letters[k].size(); ++i)
             Text(s, 20 + 90 * k, 97 + 10 * static_cast<int>(i), LightRed, letters[k].substr(i, 1));
           // The mark starts 8 pixels left of the letters, which puts its digit right under their
           // column.
           if (k < 2)
             Text(s, 12 + 90 * k, 97 + 10 * static_cast<int>(letters[k].size()), LightRed, "(1)");
         }
       },
       "LOVC (1) HOVC (1) REG"},
      {"a table of letters reads by rows",
       [](Surface& s) {
         // Letters also stand under each other here, 10 pixels apart as in the labels above, but
         // each has neighbours in its row, so the columns must not be joined into "AAA".
         for (int row = 0; row < 3; ++row)
           for (int col = 0; col < 3; ++col)
             Text(s, 100 + 16 * col, 100 + 10 * row, White, std::string(1, "ABC"[col]));
       },
       "A B C\nA B C\nA B C"},
      {"a column of digits (bits) stays as it is",
       [](Surface& s) {
         // Joined like letters, these would read "111".
         for (int row = 0; row < 3; ++row) Text(s, 100, 100 + 10 * row, White, "1");
       },
       "1\n1\n1"},
  };
  for (const auto& c : cases) {
    Surface s;
    c.draw(s);
    EXPECT_EQ(PageText(InReadingOrder(s.text_layer())), c.page) << c.name;
  }
}

// A line typed and mended reads as the screen shows it: "2431", Backspace, "0" is "2430".
TEST(TextLayer, ALineTypedAndMendedReadsAsShown) {
  const struct {
    const char* keys;
    const char* line;
    const char* page;
  } cases[] = {
      {"2431{Bksp}0{Enter}", "2430", "Ответ: 2430"},
      {"1945{Bksp}{Bksp}40{Enter}", "1940", "Ответ: 1940"},
      {"19{Bksp}{Bksp}{Bksp}7{Enter}", "7", "Ответ: 7"},
      {"12{Bksp}{Enter}", "1", "Ответ: 1"},
  };
  // The third case presses Backspace once more than there are characters: the extra one must leave
  // the prompt whole.
  for (const auto& c : cases) {
    labscreen::testing::StartHeadless(c.keys);
    TextColor(White);
    GotoXY(1, 5);
    Write("Ответ: "_cp866);
    std::string line;
    ASSERT_TRUE(ReadLn(line)) << c.keys;
    EXPECT_EQ(line, c.line) << c.keys;
    EXPECT_EQ(PageText(), c.page) << c.keys;
    CloseGraph();
  }
}

// Console lines are texts of the layer; past the last row they move up with the screen.
TEST(TextLayer, ConsoleLinesScrollWithTheScreen) {
  labscreen::testing::StartHeadless();
  SetColor(White);
  OutTextXY(0, 0, "верх"_cp866);
  GotoXY(1, 24);
  WriteLn("первая"_cp866);
  WriteLn("вторая"_cp866);
  // Console rows are 16 pixels high, so row 24 starts at y 368 and moves to 352. The line break
  // after the second line has not yet scrolled; writing the third does. The text at y 0 leaves the
  // screen with that move.
  WriteLn("третья"_cp866);  // row 26: the screen moves up one row first
  std::vector<std::string> order;
  for (const auto& t : TextsOnScreen())
    order.push_back(std::to_string(t.y) + ":" + Cp866ToUtf8(t.text) + ":" + std::to_string(t.font));
  EXPECT_EQ(order, (std::vector<std::string>{"352:первая:16", "368:вторая:16", "384:третья:16"}));
  CloseGraph();
}

TEST(TextLayer, TraceShowsTheScreensTextsAtEachKeyWait) {
  labscreen::testing::StartHeadless("xy");
  SetColor(White);
  OutTextXY(0, 0, "один"_cp866);
  ReadKey();
  // Covers the first text, so the second wait must not list it again.
  Bar(0, 0, 639, 479);
  SetColor(Yellow);
  OutTextXY(8, 16, "два\tтри"_cp866);
  SetTextStyle(DefaultFont, VertDir, 2);
  OutTextXY(600, 100, "Z"_cp866);
  ReadKey();
  // The script holds two keys. The third wait still writes its shown lines before it throws, which
  // is why the expected trace ends with them and no key line.
  EXPECT_THROW(ReadKey(), labscreen::testing::ScriptExhausted);
  std::vector<std::string> lines;
  for (const auto& line : labscreen::testing::CapturedTrace())
    if (line.rfind("shown", 0) == 0 || line.rfind("key", 0) == 0) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "shown\t0\t0\t0\t15\t0\t0\t1\tодин",
                       "key\t0\t120",
                       "shown\t0\t8\t16\t14\t0\t0\t1\tдва○три",  // the tab as its glyph
                       "shown\t0\t600\t100\t14\t0\t1\t2\tZ",
                       "key\t0\t121",
                       "shown\t0\t8\t16\t14\t0\t0\t1\tдва○три",  // the tab as its glyph
                       "shown\t0\t600\t100\t14\t0\t1\t2\tZ",
                   }));
  SetTextStyle(DefaultFont, HorizDir, 1);
}

}  // namespace
