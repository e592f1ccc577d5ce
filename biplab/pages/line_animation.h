#pragma once
// Growing bars and lines of the animated path-overhead and BIP-2 pages.
#include <initializer_list>

#include "page_common.h"

namespace biplab {

// For k = 0 .. count-1 fills (x1, top)-(x2, first_bottom + k) with the current fill and
// waits pause_ms: the bar grows downward one pixel per step.
void FillBarDown(int x1, int top, int x2, int first_bottom, int count, int pause_ms);

// For k = 0 .. count-1 draws the segment from (x0 + k*dx, y0 + k*dy) to
// (x0 + (k+1)*dx, y0 + (k+1)*dy) in the current colour and waits pause_ms; the line
// ends at (x0 + count*dx, y0 + count*dy).
void CrawlLine(int x0, int y0, int dx, int dy, int count, int pause_ms);

struct Corner {
  int x, y;
};

// Crawls from corner to corner. Each leg is horizontal, vertical, diagonal or of
// slope 1/2 (steps of 2 by 1), one step per pixel of its shorter side.
void CrawlPath(std::initializer_list<Corner> corners, int pause_ms);

}  // namespace biplab
