#pragma once
// The console over the graphics screen: its cursor and colour, shared by the console's
// output and the line editor.
#include <string>
#include <string_view>

#include "labscreen/graph.h"

namespace labscreen::detail {

struct Console {
  int col = 1, row = 1;
  int colour = LightGray;
  std::string previous_line;  // for Ctrl+D / Ctrl+F
};

Console& TheConsole();

// Draws one character at the cursor and moves right, wrapping after column 80.
void PutConsoleChar(unsigned char ch);
// Moves the cursor one cell back and blanks that cell.
void StepBack();
void NewLine();
// The trace's `console` line of a text at (col, row).
void TraceConsole(int col, int row, std::string_view text);

}  // namespace labscreen::detail
