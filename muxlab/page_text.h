#pragma once
// Running text and plain fills of the section pages.
#include <labscreen/graph.h>

#include <initializer_list>
#include <span>
#include <string_view>

namespace muxlab {

struct TextLine {
  int x, y;
  std::string_view text;  // CP866
};

// Draws the lines in the current colour and text style.
inline void DrawLines(std::span<const TextLine> lines) {
  for (const TextLine& line : lines) labscreen::OutTextXY(line.x, line.y, line.text);
}
inline void DrawLines(std::initializer_list<TextLine> lines) {
  DrawLines(std::span<const TextLine>(lines.begin(), lines.size()));
}

// A solid bar in colour; leaves that fill style.
inline void FillArea(int colour, int x1, int y1, int x2, int y2) {
  labscreen::SetFillStyle(labscreen::SolidFill, colour);
  labscreen::Bar(x1, y1, x2, y2);
}

inline void ClearBand(int x1, int y1, int x2, int y2) {
  FillArea(labscreen::Black, x1, y1, x2, y2);
}

}  // namespace muxlab
