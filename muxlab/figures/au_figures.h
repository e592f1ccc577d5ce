#pragma once
// AU-4 figures shared by the pages of section 8: the AU-4 frame, the pointer word of
// H1 and H2, triad boxes and the short pointer strips of the justification examples.
// They draw in the current colour unless stated otherwise.
#include <string_view>

namespace muxlab {

// AU-4 frame, 9 rows of 15 pixels: payload (270, top)-(500, top+135) and the AUOH row
// (90, top+45)-(270, top+60) filled in colour 3 with its nine labels.
void DrawAuFrameLarge(int top);
// The same, 9 rows of 10 pixels: payload (270, top)-(530, top+90), AUOH row at top+40.
void DrawAuFrameSmall(int top);

// The rows dimension right of an AU-4 or STM-1 frame (y = 300..435, right edge 500) with
// its caption "9 строк" upwards in the triplex font.
void DrawNineRowsDimension();

// The 16 bits of H1 and H2 at (110, 160)-(430, 175) with their dimension lines, the
// captions NDF, AU PTR, H1, H2 and the S bits 1 0 (see pointer_word.h). Sets colour 15.
void DrawAuPointerBits();

// One row of 16 bit cells (110, y)-(430, y+15), lines in the current colour; then colour 0.
void DrawBitRow(int y);

// A triad of three bytes: (x, y)-(x+60, y+15), or y+10 for the small one.
void DrawTriadBox(int x, int y);
void DrawTriadBoxSmall(int x, int y);

// Ten pointer bits (x, y)-(x+200, y+10) on colour 2.
void DrawPointerStrip(int x, int y);
// Writes the ten bits into a strip drawn at (x, y), in the current colour.
void WriteStripBits(int x, int y, std::string_view bits);

}  // namespace muxlab
