// The console over the graphics screen: 80x25 cells of 8x16 pixels, and its output.
#include "console.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>

#include "labscreen/catalogue.h"
#include "labscreen/cp866.h"
#include "labscreen/crt.h"
#include "runtime.h"

namespace labscreen {

namespace detail {

Console& TheConsole() {
  static Console console;
  return console;
}

void PutConsoleChar(unsigned char ch) {
  Console& con = TheConsole();
  // The row may stand at 26 after a wrap or NewLine. The screen moves only when another character
  // comes, so a filled row 25 stays in view until then.
  if (con.row > 25) {
    // Past the last row the screen moves up one text row, as a text screen does.
    auto* px = TheRuntime().screen.pixels();
    // The two ranges overlap, which memmove allows and memcpy does not.
    std::memmove(px, px + 16 * kScreenWidth, (kScreenHeight - 16) * kScreenWidth);
    std::memset(px + (kScreenHeight - 16) * kScreenWidth, 0, 16 * kScreenWidth);
    // The layer must move before the freed strip is covered: covering first would take out the
    // bottom texts that are about to move up.
    TheRuntime().screen.text_layer().ScrollUp(16);
    TheRuntime().screen.text_layer().Cover(0, kScreenHeight - 16, kScreenWidth - 1,
                                           kScreenHeight - 1);
    TheRuntime().screen.set_dirty(true);
    con.row = 25;
  }
  // Columns and rows count from 1: column 80, row 25 has its cell's corner at (632, 384).
  TheRuntime().screen.DrawConsoleCell(8 * (con.col - 1), 16 * (con.row - 1), ch, con.colour);
  if (++con.col > 80) {
    con.col = 1;
    ++con.row;
  }
}

void StepBack() {
  Console& con = TheConsole();
  // Undoes a wrap too: a character put at column 80 of row 25 leaves the cursor at column 1, row
  // 26, and this returns it to column 80, row 25.
  if (--con.col < 1) {
    con.col = 80;
    if (con.row > 1) --con.row;
  }
  TheRuntime().screen.DrawConsoleCell(8 * (con.col - 1), 16 * (con.row - 1), ' ', con.colour);
}

// Moves only the cursor; any scrolling is left to the next PutConsoleChar.
void NewLine() {
  Console& con = TheConsole();
  con.col = 1;
  ++con.row;
}

void TraceConsole(int col, int row, std::string_view text) {
  TraceLine("console", std::to_string(col) + '\t' + std::to_string(row) + '\t' +
                           std::to_string(TheConsole().colour) + '\t' + TraceText(text));
}

void ResetConsole() {
  TheConsole() = Console{};
  ResetRandom();
}

}  // namespace detail

using detail::TheConsole;
using detail::TheRuntime;

void GotoXY(int col, int row) {
  // A position off the 80x25 grid is ignored whole, not clamped, so the cursor stays where it was.
  if (col < 1 || col > 80 || row < 1 || row > 25) return;
  TheConsole().col = col;
  TheConsole().row = row;
}

int WhereX() { return TheConsole().col; }
int WhereY() { return TheConsole().row; }
// Keeps the low four bits: 17 becomes 1.
void TextColor(int colour) { TheConsole().colour = colour & 15; }

void Write(std::string_view text) {
  text = CatalogueText(text);
  if (!TheRuntime().active) {
    std::cout << Cp866ToUtf8(text) << std::flush;
    return;
  }
  for (const char ch : text) detail::PutConsoleChar(static_cast<unsigned char>(ch));
}

void WriteLn(std::string_view text) {
  text = CatalogueText(text);
  if (!TheRuntime().active) {
    std::cout << Cp866ToUtf8(text) << std::endl;
    return;
  }
  // Traced before drawing, because PutConsoleChar moves the cursor and the trace needs the
  // position where the text starts.
  detail::TraceConsole(TheConsole().col, TheConsole().row, text);
  for (const char ch : text) detail::PutConsoleChar(static_cast<unsigned char>(ch));
  detail::NewLine();
}

namespace {

bool SameFile(int a, int b) {
  struct stat sa {
  }, sb{};
  // Equal device and inode numbers mean both descriptors lead to one file; a failed fstat counts
  // as different.
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

void WriteErrorLn(std::string_view text) {
  WriteLn(text);
  // With both streams on one terminal or file, WriteLn has already shown the line, and a second
  // copy would double it.
  if (!TheRuntime().active && SameFile(STDOUT_FILENO, STDERR_FILENO)) return;
  const std::string line = Cp866ToUtf8(CatalogueText(text)) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace labscreen
