#pragma once
// The text layer: beside the raster, the texts that stand on the screen now, for reading,
// copying, searching and translating the page.
//
// The unit is the character cell. A character drawn by OutTextXY or the console enters the
// layer when it stands out: once drawn, at least half of the pixels its glyph leaves unset in
// the part of its cell on the screen are of another colour than the text (a text drawn in the
// colour it stands on, as pages erase texts, does not enter). Characters wholly past the
// screen's edge enter with the rest of their text, so that checks see a text run off the
// screen, and leave with the last of its characters on the screen. A text wholly past the
// edge does not enter.
// It leaves the layer when
// - a later fill (a bar, a clear of the screen, a pie slice, a flood fill, a console cell)
//   paints over one of its glyph pixels (a blank's: any pixel of its cell), or
// - a later text paints over all of its glyph pixels (the same text drawn anew, in another
//   colour or in the colour beneath to erase it; a "/" drawn over "=" leaves both).
// Lines, circles and single pixels leave texts alone.
// A partly covered text keeps the runs of characters that still stand, each run a text of
// its own without the blanks at its ends: a bar over the middle word of "один два три" leaves
// "один" and "три".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace labscreen {

// The font value of console characters (8x16 cells, opaque on black).
inline constexpr int kConsoleFont = 16;

// A text on the screen, given as the OutTextXY call that would draw it alone.
struct ShownText {
  int x = 0, y = 0;  // top-left corner of the first character's cell
  int colour = 0;
  int font = 0;      // 0: the 8x8 font; kConsoleFont: console cells
  int dir = 0;       // 0 horizontal; 1 vertical, reading upwards
  int mag = 1;       // cells of 8*mag x 8*mag pixels (console: 8 x 16)
  std::string text;  // CP866
  // The box the cells fill, both corners included (may reach past the screen's edges).
  int left = 0, top = 0, right = 0, bottom = 0;
};

class TextLayer {
 public:
  // The most texts the layer keeps (a full screen of 8x8 cells drawn one by one is 4800;
  // the labs' pages keep at most about a hundred).
  static constexpr std::size_t kMaxTexts = 4096;

  void Clear();
  // A fill painted every pixel of the rectangle (both corners included, clipped).
  void Cover(int x1, int y1, int x2, int y2);
  // A text was drawn; `pixels` is the screen after drawing it. Texts it drew over leave.
  void AddText(int x, int y, int colour, int font, int dir, int mag, std::string_view text,
               const std::uint8_t* pixels);
  // The screen's contents moved up by `rows` pixel rows.
  void ScrollUp(int rows);

  // The texts that stand, in drawing order; blank texts left out.
  std::vector<ShownText> Texts() const;
  // Changes with every change of the layer.
  std::uint64_t generation() const { return generation_; }

 private:
  struct Entry {
    int x, y, colour, font, dir, mag;
    std::string text;
    std::vector<bool> standing;
    int left, top, right, bottom;  // box of all cells
    bool gone = false;             // left the layer; dropped at the next compaction
    std::uint32_t visit = 0;       // the last look that met it (each entry once per look)
  };
  // Tiles of the screen, each listing the entries whose box meets it (and perhaps some that
  // no longer do): a text drawn, a fill, looks only at the texts near it, so adding a text
  // costs the same however many stand.
  static constexpr int kTile = 32;
  static constexpr int kTilesX = (640 + kTile - 1) / kTile, kTilesY = (480 + kTile - 1) / kTile;

  // Takes out every character one of whose glyph pixels (all: all of them, its cell wholly
  // on the screen) `paints` says is painted over.
  template <typename Paints>
  void TakeOut(int x1, int y1, int x2, int y2, bool all, Paints&& paints);
  // The entries that may meet a box on the screen, each once.
  std::vector<std::size_t> Near(int x1, int y1, int x2, int y2);
  void Index(std::size_t i);       // lists entry i in the tiles its box meets
  void DropIfGone(std::size_t i);  // none of its standing characters on the screen
  void Drop(std::size_t i);
  void Compact();          // the entries that left go, the tiles listed anew
  void CompactIfSparse();  // so when more have left than stand

  std::vector<Entry> entries_;  // in drawing order, those gone among them
  std::size_t live_ = 0, oldest_ = 0;
  std::uint32_t visit_ = 0;
  std::vector<std::size_t> tiles_[kTilesX * kTilesY];
  std::uint64_t generation_ = 0;
};

// The layer's texts in reading order: top to bottom, then left to right within a line (a
// vertical text stands in the line of its top end).
std::vector<ShownText> InReadingOrder(const TextLayer& layer);
// The same for the current surface.
std::vector<ShownText> TextsOnScreen();
// The page's text in reading order as UTF-8: the texts of a line joined by a blank, lines
// by a line feed, blanks at either end of a text dropped and a run of blanks inside one read
// as one (the text beneath it, if any, reads there); labels written a letter under a letter
// read as one word.
std::string PageText();
// The same for given texts (already in reading order).
std::string PageText(const std::vector<ShownText>& texts);

}  // namespace labscreen
