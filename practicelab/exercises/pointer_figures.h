#pragma once
// Figures of the pointer exercises: the STM-1 frame where J1 is found, and pointer words as
// muxlab's pointer pages draw them (NDF light red, SS light magenta, the value light green).
#include <labscreen/graph.h>
#include <sdhframe/pointer.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "exercise.h"

namespace practicelab {

// The 9 x 270 STM-1 frame (y 70..178) and rows 1-3 of the next frame under it (y 194..230),
// with row and column numbers and a legend (to y 256): SOH columns 1-9 6 pixels wide,
// payload columns 2 pixels; the solution's legend goes to y 268.
inline constexpr int kStm1FigureTop = 70;
void DrawStm1Frame();
// Over it: the offsets from `value` on painted as the VC-4 that J1 at `value` starts (red),
// the bytes before it as the VC-4 before (blue).
void PaintVc4FromPointer(int value);
// J1 marked at its place, with its row and column written beside it.
void MarkJ1(sdhframe::J1Place place);
// The offset-0 triad (row 4, columns 10-12) marked and named.
void MarkOffsetZero();

// Pointer words in rows of 16 cells at x 110..430 (muxlab's cells), a caption left of them.
// The letters N N N N S S I D ... as muxlab writes them over a word.
void DrawPointerLetterRow(int top);
// Only the letters of the inverted bits (and the N letters), as muxlab's rule pages do.
void DrawInvertedLetterRow(int top, sdhframe::PointerWord before, sdhframe::PointerWord after);
void DrawPointerWordRow(int top, sdhframe::PointerWord word, std::string_view cp866_caption);
// An empty row for a word still to be found.
void DrawUnknownWordRow(int top, std::string_view cp866_caption);
// A white frame around each bit where the two words differ.
void FrameDifferingBits(int top, sdhframe::PointerWord a, sdhframe::PointerWord b,
                        labscreen::Colour colour);

// Fields the exercise places itself (their labels drawn with DrawFieldLabel).
AnswerField PlacedAnswer(FieldKind kind, int length, std::string right, int x, int y);
AnswerField ChoiceAnswer(int low, int high, std::string right, int x, int y);

// A line of a worked solution: line 0, 1, ... from kSolutionTop down, 13 pixels apart.
void DrawSolutionLine(int line, std::string_view cp866_text);
// The label of a field the exercise places itself, in the row of cells at y.
void DrawFieldLabel(int x, int y, std::string_view cp866_label);
std::string Str(int number);

// The parts one after another.
std::string Join(std::initializer_list<std::string_view> parts);

// The word as 16 binary digits, "0110101100001110"; as the trace writes it, two bytes:
// "01101011 00001110".
std::string WordBits(sdhframe::PointerWord word);
std::string WordBytes(sdhframe::PointerWord word);
// The ten value bits, "1100001110".
std::string ValueBits(int value);

}  // namespace practicelab
