#pragma once
// The byte cell that travels across the screen in the interleaving animation.
//
// Every move steps first and then compares the cursor with its stop, so each stop
// must lie a positive multiple of 5 pixels away in the direction of motion. Each
// step waits 15 ms; moves read no keys. Outlines and labels come in the drawing
// colour current when the move runs.
#include <labscreen/graph.h>

#include <cstdint>

namespace muxlab {

struct CellCursor {
  std::int16_t x = 0, y = 0;                    // top-left corner
  labscreen::Colour colour = labscreen::Black;  // fill colour
  std::int16_t left_stop = 0;                   // x where an exit ends
  std::int16_t target_x = 0;                    // x where a horizontal leg ends
  std::int16_t down_stop = 0;                   // y where CellDropToStop ends
  std::int16_t row_base = 0;                    // y of the source frame's first row
  std::int16_t row_y = 0;                       // y of the source row (for the caller)
  bool last_column = false;                     // the cell lies in its frame's last column
  bool labelled = false;                        // "V1" is drawn in the cell
};

// The one cursor of the program; callers set its fields before a move.
extern CellCursor cell_cursor;

inline constexpr int kCellStep = 5;        // pixels per step
inline constexpr int kCellStepDelay = 15;  // ms per step
inline constexpr int kCorridorY = 270;     // y of the horizontal corridor
inline constexpr int kLabelledDrop = 210;  // CellDropLabelled ends at row_base + this

// Out of the frame to the left, drawn and erased at every step (small cell).
void CellExitLeft();
// The same with the tall cell, which takes the frame's bottom line along; no label.
void CellExitLeftTall();
// Down to the corridor, then down to down_stop (travelling cell, no label).
void CellDropToCorridor();
void CellDropToStop();
// Right or left to target_x (travelling cell, labelled when `labelled`).
void CellMoveRight();
void CellMoveLeft();
// Left into a row of the new frame, keeping the row above intact (row cell), outlined
// in White; leaves the drawing state it found.
void CellSlideIntoRow();
// Sets `labelled`, exits left, then drops to row_base + 210 with the label.
void CellDropLabelled();
// Right to target_x, always with the label.
void CellMoveRightLabelled();

}  // namespace muxlab
