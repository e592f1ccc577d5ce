#pragma once
// Drawing helpers shared by the pages of the chain.
//
// Page conventions: a page starts from the runner's default drawing state, clears the
// screen first, draws with the 8x8 font and reads no key. The footer (key prompts) is not
// part of the page: the chain draws it from its table once the page procedure has returned.

#include <labscreen/page_kit.h>

namespace biplab {

// Arrowheads of the frame figures (P1-P7); the later figures use kStandardHead.
inline constexpr labscreen::ArrowHead kFrameHead = {5, 3};

// Grows a line in the current colour: for k = 0 .. count-1 draws the line from
// (x0, y0) to (x0 + k*dx, y0 + k*dy), then waits pause_ms. Nothing is erased;
// the first step is a single point. count <= 0 draws nothing.
void GrowLine(int x0, int y0, int dx, int dy, int count, int pause_ms);

}  // namespace biplab
