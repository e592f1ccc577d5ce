#pragma once
// The question file FAQ.RES: DOS text in CP866, read line by line. Bytes in,
// blocks of one key label (or an error number) out; no screen involved. faqtool
// checks files with this same reader.
#include <cstdint>
#include <string>
#include <string_view>

namespace muxlab {

inline constexpr std::size_t kMaxLineLength = 255;
inline constexpr int kMaxQuestionLines = 5;
inline constexpr int kMaxAnswers = 3;
// The shipped file has 13 KB; anything beyond this is not a question file.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;

struct QuestionBlock {
  std::string label;      // the key label of the run
  std::string caption;    // the caption line without its "$"
  std::string lines[11];  // 1..lineCount: question lines, then the options as shown
  std::int16_t line_count = 0;
  std::string answers[4];  // 1..answerCount, in file order; the first is right
  std::int16_t answer_count = 0;
  int key_line = 0;  // number of the key line in the file, from 1
};

// Reads the lines of a DOS text file: a line ends at CR (an LF right after it
// belongs to the line end; a lone LF is an ordinary byte), Ctrl-Z ends the file,
// lines are cut to 255 bytes, reading past the end gives empty lines.
class QuestionFileLines {
 public:
  explicit QuestionFileLines(std::string_view bytes);
  bool AtEnd() const { return pos_ >= end_; }
  std::string ReadLine();
  // The line last read: its number from 1 (lines past the end count on), the
  // offset of its first byte and its length before the cut.
  int LineNumber() const { return line_number_; }
  std::size_t LineStart() const { return line_start_; }
  std::size_t LineLength() const { return line_length_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::size_t end_;
  int line_number_ = 0;
  std::size_t line_start_ = 0;
  std::size_t line_length_ = 0;
};

enum class BlockRead { kBlock, kEndOfFile, kError };

// Finds the next block of `label` and reads it into block. On kError, error is
// the message number 1..6 and lines.LineNumber() the line at fault.
BlockRead ReadNextBlock(QuestionFileLines& lines, std::string_view label, QuestionBlock& block,
                        int& error);

enum class FileLoad { kRead, kCannotOpen, kTooLarge };

// Reads a question file in pieces up to its first Ctrl-Z (which is left out; in a file
// that starts with a UTF-16 byte-order mark it is the character U+001A, since a 0x1A
// byte is half of letters such as "К" there). Only a
// regular file is read: a folder, FIFO or device is kCannotOpen without waiting; more
// than kMaxFileBytes before the Ctrl-Z is kTooLarge. bytes holds what was read.
FileLoad LoadQuestionFile(const char* path, std::string& bytes, bool* ended_by_ctrl_z = nullptr);

enum class FileEncoding { kCp866, kUtf8, kUtf8Bom, kWindows1251, kUtf16Le, kUtf16Be };

// What an editor most likely saved: a byte-order mark (UTF-8, UTF-16LE FF FE, UTF-16BE
// FE FF) or valid UTF-8 with letters beyond ASCII, Windows-1251 where its Cyrillic letters
// outnumber those of CP866, else CP866.
FileEncoding GuessEncoding(std::string_view bytes);

// True when some line ends with an LF that has no CR before it (saved with Unix line ends).
bool HasLoneLf(std::string_view bytes);

}  // namespace muxlab
