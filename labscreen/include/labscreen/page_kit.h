#pragma once
// Small drawing helpers the pages of all labs share. Coordinates come first, in the
// order of the classic calls (x before y, start before end), then what the drawing
// looks like (head size, colour). Everything draws in the current colour and line
// style unless its comment names a colour.
#include <initializer_list>
#include <span>
#include <string_view>

namespace labscreen {

// One line of text at the top-left corner of its first cell (CP866).
struct TextLine {
  int x, y;
  std::string_view text;
};

// Draws the lines in order, in the current colour and text style.
void DrawLines(std::span<const TextLine> lines);
void DrawLines(std::initializer_list<TextLine> lines);

// Draws the lines one under the other from (x, y), pitch pixels apart; an empty line
// draws nothing but keeps its place.
void DrawTextColumn(int x, int y, int pitch, std::span<const std::string_view> lines);

// A solid bar (x1, y1)-(x2, y2) in colour: a cell, a legend swatch, a band. Leaves
// that fill style.
void FillRect(int x1, int y1, int x2, int y2, int colour);
// The same in black: clears the rectangle. Leaves the fill style solid black.
void ClearRect(int x1, int y1, int x2, int y2);
// Clears the whole screen (0, 0)-(639, 479). Leaves the fill style solid black.
void ClearScreen();

enum class ArrowDir { kLeft, kRight, kUp, kDown };

// An open arrowhead: two strokes from the tip back along the shaft by length and out
// to both sides by half_width.
struct ArrowHead {
  int length, half_width;
};
// The head most figures use: strokes at 45 degrees to the shaft.
inline constexpr ArrowHead kStandardHead = {5, 5};

// Arrowhead with its tip at (x, y), pointing dir; the strokes are drawn from the tip.
void DrawArrowHead(int x, int y, ArrowDir dir, ArrowHead head);
// A horizontal or vertical line from the tail (x1, y1) to the tip (x2, y2) with a head
// at the tip.
void DrawArrow(int x1, int y1, int x2, int y2, ArrowHead head);
// A horizontal or vertical dimension line from (x1, y1) to (x2, y2) with a head at each
// end, pointing outwards.
void DrawDimensionLine(int x1, int y1, int x2, int y2, ArrowHead head);
// The same with an extension line across each end, from `from` to `to`: y values for a
// horizontal dimension line, x values for a vertical one.
void DrawDimensionWithExtensions(int x1, int y1, int x2, int y2, int from, int to, ArrowHead head);

}  // namespace labscreen
