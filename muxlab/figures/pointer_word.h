#pragma once
// The two-byte pointer word of the TU-12 (V1, V2) and the AU-4 (H1, H2): 16 bit cells
// from x = 110 to 430, NDF (bits 1-4) light red, S (bits 5-6) light magenta, the
// pointer (bits 7-16) light green.
#include <string_view>

namespace muxlab {

// The letter of each bit 1..16: N (new data flag), S (size), then I and D in turn.
inline constexpr std::string_view kPointerWordLetters = "NNNNSSIDIDIDIDID";

// x of the character written into bit n (1..16).
constexpr int PointerBitX(int n) { return 117 + 20 * (n - 1); }

// One row of the 16 cells at top..top+15, lines in the current colour.
void DrawPointerCells(int top);
// Writes one character per bit, the first into bit first_bit, at height y, in the
// current colour; characters past bit 16 are left out.
void WritePointerBits(int first_bit, int y, std::string_view bits);
// The dimension lines of a word at y = 160: over the NDF and pointer fields above it,
// over the two bytes below it. Current colour.
void DrawPointerWordDimensions();
// In black into the cells of the word at y = 160: the N letters, and the I and the D
// letters where `letters` holds an I or a D; then colour 15.
void DrawNidLetters(std::string_view letters = "NID");

}  // namespace muxlab
