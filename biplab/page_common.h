#pragma once
// Drawing helpers shared by the pages of the chain.
//
// Page conventions: a page starts with ClearPage(), draws with the 8x8 font,
// sets magnification 1 and solid one-pixel lines back before it returns, and
// reads no key. The footer (key prompts) is not part of the page: the chain
// draws it from its table once the page procedure has returned.

#include <string_view>

namespace biplab {

// Solid black over the whole screen (0, 0)-(639, 479).
void ClearPage();

// Grows a line in the current colour: for k = 0 .. count-1 draws the line from
// (x0, y0) to (x0 + k*dx, y0 + k*dy), then waits pause_ms. Nothing is erased;
// the first step is a single point. count <= 0 draws nothing.
void GrowLine(int x0, int y0, int dx, int dy, int count, int pause_ms);

// One line of running text at its top-left corner (CP866).
struct TextLine {
  int x, y;
  std::string_view text;
};

// Draws the lines in the current colour and text style.
void DrawLines(const TextLine* lines, int count);
template <int N>
void DrawLines(const TextLine (&lines)[N]) {
  DrawLines(lines, N);
}

enum class ArrowDir { kLeft, kRight, kUp, kDown };

// A 5-px open arrowhead in the current colour with its tip at (x, y), pointing dir.
void DrawArrowHead(int x, int y, ArrowDir dir);

}  // namespace biplab
