#pragma once
// Figures of the TU-12 section: the multiframe between its neighbours and the
// rows of the TU pointer word (V1 and V2).
#include <labscreen/graph.h>

#include <string_view>

namespace muxlab {

// The top of row 1 of the pictures below, as the TU-12 pages draw them.
inline constexpr int kTu12SequenceTop = 255;

// A TU-12 multiframe (y = top..top+185) between the last frame of the previous and
// the first frame of the next TU-12, with the V bytes and the pointer's byte
// numbers. Grid, gap borders and dimension line come in the current colour.
void DrawTu12FrameSequence(int top = kTu12SequenceTop);

// The same picture with the VC-12 starting at byte 11: rows 1-3 of frame 1 gray,
// rows 1-3 of the next TU-12 red and numbered 0..10.
void DrawTu12FrameSequenceFromByte11();

// Cell (column 1..4, row 1..9) of block 0..5 of those pictures (the previous frame,
// frames 1-4 of the multiframe, the next frame): its inside filled in colour, or text
// written into it by the cell-label rule of multiframe.h in the current colour.
// top: that of the picture.
void FillTu12Cell(int block, int column, int row, labscreen::Colour colour,
                  int top = kTu12SequenceTop);
void LabelTu12Cell(int block, int column, int row, std::string_view text,
                   int top = kTu12SequenceTop);

// The 16 pointer bits at y = 160..175 with the NDF, TU PTR, V1 and V2 dimension
// lines.
void DrawTuPointerWord();

// One row of 16 pointer bits (NDF light red, S light magenta, TU PTR light green)
// at top..top+15. Lines in the current colour; `labels` holds one character per
// bit (or is empty), drawn in black at label_y.
void DrawPointerRow(int top, std::string_view labels, int label_y);

}  // namespace muxlab
