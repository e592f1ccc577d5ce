#pragma once
// Keyboard, console echo over the graphics screen, timing, random numbers, exit.
#include <string>
#include <string_view>

#include "labscreen/keys.h"

namespace labscreen {

// Waits for a key; a key without a character gives 0, then its scan code.
int ReadKey();
// True when a key is waiting; consumes nothing.
bool KeyPressed();
void Delay(int ms);

void Randomize();
int Random(int n);  // 0..n-1

// Ends the program: final dump and trace line, then exit with code.
[[noreturn]] void Halt(int code);

// Console over the graphics screen: 80x25 cells of 8x16 pixels.
void GotoXY(int col, int row);
int WhereX();
int WhereY();
void TextColor(int colour);
void Write(std::string_view cp866_text);
void WriteLn(std::string_view cp866_text);
// Why the program cannot go on: a line as WriteLn writes it and on standard error; once
// where, before the graphics are up, standard output and error are the same file.
void WriteErrorLn(std::string_view cp866_text);
// Line input with echo and the classic editing keys. Returns false when the
// input ended without Enter (closed standard input).
bool ReadLn(std::string& line);

// Milliseconds since start on the driver's clock (virtual when headless).
long long ElapsedMs();

}  // namespace labscreen
