#pragma once
// The multiframe figures of the C-12, VC-12 and TU-12 sections: the multiframe
// matrix (4 frames of 4 columns x 9 rows, x = 20..340, y = 255..390) with its
// dimension lines, and the C-12 serial layout (the 140 bytes one per row, with
// the meaning of every bit). All draw at absolute positions.
#include <string_view>

namespace muxlab {

// Multiframe matrix: column c = 1..16 spans x = 20 + 20(c-1) .. 20 + 20c,
// row r = 1..9 spans y = 255 + 15(r-1) .. 255 + 15r.
inline constexpr int kMatrixLeft = 20;
inline constexpr int kMatrixTop = 255;
inline constexpr int kMatrixRight = 340;
inline constexpr int kMatrixBottom = 390;
inline constexpr int kCellWidth = 20;
inline constexpr int kCellHeight = 15;

constexpr int MatrixColumnLeft(int column) { return kMatrixLeft + kCellWidth * (column - 1); }
constexpr int MatrixRowTop(int row) { return kMatrixTop + kCellHeight * (row - 1); }

// Text in font 0, vertical (reading upwards), magnification 1, at (x, y);
// then font 0 horizontal, magnification 1 again. Current colour.
void DrawVerticalText(int x, int y, std::string_view cp866_text);

// Cell-label rule: x of a number of 1, 2 or 3 characters in a cell whose left
// edge is cell_left (cell_left + 7, + 3 or - 1).
int CellLabelX(int cell_left, std::string_view text);
// Writes text in the cell with left edge cell_left and top edge row_top, at
// (CellLabelX, row_top + 6), in the current colour; DrawCellNumber a number.
void DrawCellLabel(int cell_left, int row_top, std::string_view text);
void DrawCellNumber(int cell_left, int row_top, int number);
// The same in the multiframe matrix, column 1..16, row 1..9.
void DrawMatrixCellNumber(int column, int row, int number);

// White grid of the matrix over the caller's fill, then the four notches
// (row 1, first column of each frame) filled black.
void DrawMultiframeGrid();
// White dimension lines around the matrix: below (frames and whole), right
// (rows), above (frame columns and whole).
void DrawMultiframeDimensions();
// Only the outer dimension below the matrix: ticks x = 20 and 340 from
// y = 390 to 440 and the arrow 20<->340 at y = 425 (part of the above). Colour 15.
void DrawMultiframeOuterDimension();
// The labels of the dimension lines in White: "125 мкс" (32, 410),
// "4 байта" (32, 230), "16 байт" (160, 200), "500 мкс" (160, 435) and the
// vertical "СТРОКИ 9 байт" at (370, 280).
void DrawMultiframeDimensionLabels();
// In White the first and last byte number of each frame of the VC-12:
// 0, 35, 70, 105 in row 1 (columns 2, 6, 10, 14) and 34, 69, 104, 139 in
// row 9 (columns 4, 8, 12, 16).
void DrawMultiframeFrameEndNumbers();
// Over the caller's fill: the grid, the caption "столбцы" (160, 185), the dimension
// lines with their labels and the frames' end numbers, as the VC-12 and TU-12 pages
// show the multiframe.
void DrawNumberedMultiframe();

// C-12 serial layout (the page itself, ShowC12SerialLayout, is declared in
// pages.h): clears x = 10..639, y = 60..479 and draws the layout with its
// heading at (80, 80), the text on the right (x = 370, y = 110..190), the W
// counts and brackets.
//
// The byte numbers of the layout ("0" at (33, 106) ... "139" at (24, 451)) in
// the current colour.
void DrawC12SerialByteNumbers();
// The bit-type colours on a drawn serial layout, with the letters drawn again
// (black on light colours, white on red and light blue).
void PaintC12BitTypes();

}  // namespace muxlab
