#include "question_file.h"

namespace muxlab {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = 26;

}  // namespace

QuestionFileLines::QuestionFileLines(std::string_view bytes) : bytes_(bytes) {
  const std::size_t z = bytes.find(kCtrlZ);
  end_ = z == std::string_view::npos ? bytes.size() : z;
}

std::string QuestionFileLines::ReadLine() {
  std::string line;
  while (pos_ < end_ && bytes_[pos_] != kCr) {
    if (line.size() < kMaxLineLength) line.push_back(bytes_[pos_]);
    ++pos_;
  }
  if (pos_ < end_) {
    ++pos_;  // the CR
    if (pos_ < end_ && bytes_[pos_] == kLf) ++pos_;
  }
  return line;
}

BlockRead ReadNextBlock(QuestionFileLines& lines, std::string_view label, QuestionBlock& block,
                        int& error) {
  const std::string key_line = "#" + std::string(label);
  for (;;) {
    if (lines.AtEnd()) return BlockRead::kEndOfFile;
    if (lines.ReadLine() == key_line) break;
  }
  block = QuestionBlock{};
  block.label = std::string(label);
  const std::string caption = lines.ReadLine();
  if (caption.empty()) {
    error = 1;
    return BlockRead::kError;
  }
  if (caption[0] != '$') {
    error = 2;
    return BlockRead::kError;
  }
  block.caption = caption.substr(1);
  for (std::string line = lines.ReadLine(); line != "$End"; line = lines.ReadLine()) {
    if (++block.line_count > kMaxQuestionLines) {
      error = 3;
      return BlockRead::kError;
    }
    block.lines[block.line_count] = line;
  }
  for (std::string line = lines.ReadLine(); !line.empty(); line = lines.ReadLine()) {
    if (++block.answer_count > kMaxAnswers) {
      error = 4;
      return BlockRead::kError;
    }
    if (line.size() < 2) {
      error = 5;
      return BlockRead::kError;
    }
    if (line[1] != ':') {
      error = 6;
      return BlockRead::kError;
    }
    block.answers[block.answer_count] = line.substr(2);
  }
  return BlockRead::kBlock;
}

}  // namespace muxlab
