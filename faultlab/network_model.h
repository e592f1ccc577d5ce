#pragma once
// The equipment chain LOVC(1) ... LOVC(2) and the two pages that introduce it.
#include <labscreen/page.h>

namespace faultlab {

// Draws the chain of seven blocks, 90 pixels apart, from the origin (a, b): block k spans
// x = a + 90k ... a + 90k + 30 and y = b + 65 ... b + 220; the forward line runs at b + 100,
// the backward line at b + 185. Uses the text style in force (8x8 font, magnification 1)
// and solid one-pixel lines.
void DrawNetworkModel(int a, int b);

// The network-model page (chain at (10, 27), sections, abbreviations) and the legend page,
// each ended by one key of any value. Leaves the legend page on the screen.
void ShowNetworkModelPages();
// Those two pages in order, with their names.
extern const labscreen::NamedPage kNetworkModelPages[2];

}  // namespace faultlab
