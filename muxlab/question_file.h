#pragma once
// The question file FAQ.RES: DOS text in CP866, read line by line. Bytes in,
// blocks of one key label (or an error number) out; no screen involved.
#include <cstdint>
#include <string>
#include <string_view>

namespace muxlab {

inline constexpr std::size_t kMaxLineLength = 255;
inline constexpr int kMaxQuestionLines = 5;
inline constexpr int kMaxAnswers = 3;

struct QuestionBlock {
  std::string label;      // the key label of the run
  std::string caption;    // the caption line without its "$"
  std::string lines[11];  // 1..lineCount: question lines, then the options as shown
  std::int16_t line_count = 0;
  std::string answers[4];  // 1..answerCount, in file order; the first is right
  std::int16_t answer_count = 0;
};

// Reads the lines of a DOS text file: a line ends at CR (an LF right after it
// belongs to the line end; a lone LF is an ordinary byte), Ctrl-Z ends the file,
// lines are cut to 255 bytes, reading past the end gives empty lines.
class QuestionFileLines {
 public:
  explicit QuestionFileLines(std::string_view bytes);
  bool AtEnd() const { return pos_ >= end_; }
  std::string ReadLine();

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::size_t end_;
};

enum class BlockRead { kBlock, kEndOfFile, kError };

// Finds the next block of `label` and reads it into block. On kError, error is
// the message number 1..6.
BlockRead ReadNextBlock(QuestionFileLines& lines, std::string_view label, QuestionBlock& block,
                        int& error);

}  // namespace muxlab
