#pragma once
// The multiplexing route header that opens the section pages (y = 16..67).
#include <string_view>

namespace muxlab {

inline constexpr int kNoRouteElement = 0;

// One box of the route, STM-1 (1) down to C 12 (8).
struct RouteElement {
  const char* label;
  int x1, y1, x2, y2;
  int label_x, label_y;
};

extern const RouteElement kRoute[9];  // index 1..8

// A section's header: title, title bar, current element, multiplier labels.
struct RouteHeader {
  std::string_view title;  // CP866
  int bar_left, bar_right, title_x;
  int current;  // 1..8 or kNoRouteElement
  bool multipliers;
};

// The headers of the sections, as their pages use them.
extern const RouteHeader kC12Header;        // section 2, pages 1 and 3
extern const RouteHeader kVc12Header;       // section 3, page 1
extern const RouteHeader kVc12RouteHeader;  // section 3, page 2
extern const RouteHeader kTu12Header;       // section 4, page 1
extern const RouteHeader kTug2Header;       // section 5, page 1
extern const RouteHeader kTug3Header;       // section 6, page 1
extern const RouteHeader kVc4Header;        // section 7, pages 1 and 6
extern const RouteHeader kAu4Header;        // section 8, page 1
extern const RouteHeader kStm1Header;       // section 9, page 1

// Clears the whole screen and draws the header; leaves the drawing state it found.
void DrawRouteHeader(std::string_view title, int bar_left, int bar_right, int title_x, int current,
                     bool multipliers);
void DrawRouteHeader(const RouteHeader& header);

// Clears the page below the header, (0, 70)-(639, 479). Leaves the fill style solid black.
void ClearBelowRouteHeader();

// Makes box `from` black and box `to` red, labels white; outlines stay.
void MoveRouteHighlight(int from, int to);

}  // namespace muxlab
