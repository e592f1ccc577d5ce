#pragma once
// What the BIP exercises share: drawing a block with its errors, the errors themselves, the
// parity counts a solution shows, and the task line's fields.
#include <sdhframe/bits.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "frame_figure.h"
#include "task_random.h"

namespace practicelab {

using Block = std::vector<sdhframe::Byte>;

struct BitError {
  int byte;  // 0-based index in the block
  int bit;   // 1..8
};

Block RandomBlock(TaskRandom& random, int bytes);
// count errors at distinct places in a block of `bytes` bytes, each in a bit position of
// its own (none hides another).
std::vector<BitError> SeparateErrors(TaskRandom& random, int bytes, int count);
// Two errors in one bit position of two bytes (BIP cannot see them), and maybe one more in
// another position.
std::vector<BitError> ErrorsWithAHiddenPair(TaskRandom& random, int bytes);
Block WithErrors(const Block& block, const std::vector<BitError>& errors);
bool HasError(const std::vector<BitError>& errors, int byte, int bit);

// Task line fields: "block=00111100 10100101", "errors=2.5 4.5" (byte.bit, from 1).
std::string BlockField(std::string_view name, const Block& block);
std::string ErrorsField(const std::vector<BitError>& errors);
// "2 (бит 5), 4 (бит 5)" for practicekey (CP866).
std::string ErrorsInWords(const std::vector<BitError>& errors);
// "1, 4, 6" of the bit positions set in mask (bit 1 = 0x80).
std::string PositionList(sdhframe::Byte mask);

// The block's rows from (x, y), labelled "байт 1".. on the left; errored bits red.
void DrawBlockRows(int x, int y, const Block& block, const std::vector<BitError>& errors);
// Ones per bit position of the block in a row of cells at (x, y); odd counts stand out.
void DrawOnesCounts(int x, int y, const Block& block, std::string_view cp866_label);
// Short lines of a note at the figure's right (x from 410), from y.
void DrawNote(int y, std::initializer_list<std::string_view> cp866_lines, int colour);
// Lines of a solution step from y (the steps share the area from kSolutionTop down).
void DrawSolutionLines(int y, std::initializer_list<std::string> cp866_lines);
// The y of step `step`'s text in a solution of lines_per_step lines a step.
int SolutionStepY(int step, int lines_per_step);

}  // namespace practicelab
