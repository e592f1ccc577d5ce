#pragma once
// The POH column of the VC-4 with the two stuffing columns beside it
// (x = 30..90, y = 110..245) and the marks on its bytes.
#include <labscreen/graph.h>

namespace muxlab {

// The POH bytes, top to bottom.
enum PohByte { kPohJ1, kPohB3, kPohC2, kPohG1, kPohF2, kPohH4, kPohZ3, kPohZ4, kPohZ5 };

inline constexpr const char* kPohLabels[] = {"J1", "B3", "C2", "G1", "F2", "H4", "Z3", "Z4", "Z5"};

inline constexpr int PohRowTop(PohByte byte) { return 110 + 15 * byte; }

// Grid, labels and the stuffing columns in the current colour, the yellow
// stuffing swatch at (105, 106)-(120, 119).
void DrawPohColumn();

// Fills the inside of the byte's cell and draws its label again in the current colour.
void MarkPohByte(PohByte byte, labscreen::Colour fill_colour);

}  // namespace muxlab
