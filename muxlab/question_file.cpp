#include "question_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace muxlab {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = 26;

bool IsUtf16Le(std::string_view bytes) { return bytes.substr(0, 2) == "\xFF\xFE"; }
bool IsUtf16Be(std::string_view bytes) { return bytes.substr(0, 2) == "\xFE\xFF"; }

// Where Ctrl-Z ends the bytes read so far, looking from `from` on; npos when nowhere.
std::size_t FindCtrlZ(std::string_view bytes, std::size_t from) {
  const bool le = IsUtf16Le(bytes);
  if (!le && !IsUtf16Be(bytes)) return bytes.find(kCtrlZ, from);
  const std::size_t low = le ? 0 : 1;  // the byte of a unit that holds 0x1A
  for (std::size_t at = from & ~std::size_t{1}; at + 1 < bytes.size(); at += 2)
    if (bytes[at + low] == kCtrlZ && bytes[at + 1 - low] == 0) return at;
  return std::string_view::npos;
}

}  // namespace

QuestionFileLines::QuestionFileLines(std::string_view bytes) : bytes_(bytes) {
  const std::size_t z = bytes.find(kCtrlZ);
  end_ = z == std::string_view::npos ? bytes.size() : z;
}

std::string QuestionFileLines::ReadLine() {
  std::string line;
  ++line_number_;
  line_start_ = pos_;
  while (pos_ < end_ && bytes_[pos_] != kCr) {
    if (line.size() < kMaxLineLength) line.push_back(bytes_[pos_]);
    ++pos_;
  }
  line_length_ = pos_ - line_start_;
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
  block.key_line = lines.LineNumber();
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

FileLoad LoadQuestionFile(const char* path, std::string& bytes, bool* ended_by_ctrl_z) {
  bytes.clear();
  if (ended_by_ctrl_z) *ended_by_ctrl_z = false;
  // Looked at before it is opened, so no device is ever opened; opened without
  // blocking and looked at again, so a FIFO put in its place cannot make us wait.
  struct stat st {};
  if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return FileLoad::kCannotOpen;
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FileLoad::kCannotOpen;
  FileLoad result = FileLoad::kRead;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    result = FileLoad::kCannotOpen;
  } else {
    // Never more than the limit and the two bytes of a UTF-16 Ctrl-Z that ends there.
    constexpr std::size_t kMostKept = kMaxFileBytes + 2;
    if (st.st_size > 0) {
      bytes.reserve(static_cast<std::size_t>(st.st_size) < kMostKept
                        ? static_cast<std::size_t>(st.st_size)
                        : kMostKept);
    }
    char piece[16384];
    for (;;) {
      const ssize_t n = ::read(fd, piece, sizeof piece);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result = FileLoad::kCannotOpen;
        break;
      }
      if (n == 0) break;
      const std::size_t from = bytes.size();
      bytes.append(piece, std::min(static_cast<std::size_t>(n), kMostKept - from));
      const std::size_t z = FindCtrlZ(bytes, from);
      if (z != std::string_view::npos) bytes.resize(z);
      if (bytes.size() > kMaxFileBytes) {
        result = FileLoad::kTooLarge;
        break;
      }
      if (z != std::string_view::npos) {
        if (ended_by_ctrl_z) *ended_by_ctrl_z = true;
        break;
      }
    }
  }
  ::close(fd);
  if (result != FileLoad::kRead) {
    bytes.clear();
    bytes.shrink_to_fit();
  }
  return result;
}

namespace {

// Length of the UTF-8 sequence at s[i], 0 when it is not a valid one.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return 1;
  std::size_t extra;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + extra >= s.size()) return 0;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (k == 1 ? (b < low || b > high) : (b & 0xC0) != 0x80) return 0;
  }
  return extra + 1;
}

}  // namespace

FileEncoding GuessEncoding(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return FileEncoding::kUtf8Bom;
  if (IsUtf16Le(bytes)) return FileEncoding::kUtf16Le;
  if (IsUtf16Be(bytes)) return FileEncoding::kUtf16Be;
  // Mostly valid UTF-8 with letters beyond ASCII: a stray byte or a cut letter is allowed.
  std::size_t letters = 0, stray = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = Utf8SequenceLength(bytes, i);
    if (n == 0) ++stray;
    if (n > 1) ++letters;
    i += n == 0 ? 1 : n;
  }
  if (letters > 0 && stray * 20 <= letters) return FileEncoding::kUtf8;
  // CP866 letters: 0x80-0xAF (А-Я, а-п); Windows-1251: 0xC0-0xDF (А-Я) and 0xF0-0xFF
  // (р-я). 0xE0-0xEF is а-п in one and р-я in the other, so it tells nothing.
  std::size_t cp866 = 0, cp1251 = 0;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x80 && b <= 0xAF) ++cp866;
    if ((b >= 0xC0 && b <= 0xDF) || b >= 0xF0) ++cp1251;
  }
  return cp1251 > cp866 ? FileEncoding::kWindows1251 : FileEncoding::kCp866;
}

bool HasLoneLf(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == kLf && (i == 0 || bytes[i - 1] != kCr)) return true;
  return false;
}

}  // namespace muxlab
