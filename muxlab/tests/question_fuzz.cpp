// libFuzzer target: the question-file reader on any bytes, from memory and from a file
// (pieces, Ctrl-Z also in UTF-16, the size limit), the guess of the encoding, and faqtool's check,
// conversion and listing built on the same reader.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "faqtool.h"
#include "question_file.h"

namespace {

void ReadBlocks(std::string_view bytes, std::string_view label) {
  muxlab::QuestionFileLines lines(bytes);
  for (int guard = 0; guard <= static_cast<int>(bytes.size()) + 1; ++guard) {
    muxlab::QuestionBlock block;
    int error = 0;
    const muxlab::BlockRead r = muxlab::ReadNextBlock(lines, label, block, error);
    if (r == muxlab::BlockRead::kError && (error < 1 || error > 6)) __builtin_trap();
    if (lines.LineStart() + lines.LineLength() > bytes.size()) __builtin_trap();
    if (r != muxlab::BlockRead::kBlock) break;
    if (block.line_count > 5 || block.answer_count > 3) __builtin_trap();
    if (block.key_line < 1 || block.key_line >= lines.LineNumber()) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks the key label, so blocks are found often.
  const std::string_view labels[] = {"#1", "A", "\x82\xA0\xE0\xA8\xA0\xAD\xE2 1"};
  ReadBlocks(bytes, labels[size ? data[0] % 3 : 0]);

  // The same bytes as a file: what is read is the text up to the first Ctrl-Z.
  static const std::string path = "/tmp/question_fuzz_" + std::to_string(::getpid());
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::string text;
    bool ctrl_z = false;
    if (muxlab::LoadQuestionFile(path.c_str(), text, &ctrl_z) != muxlab::FileLoad::kRead)
      __builtin_trap();  // a small regular file is always read
    // Ctrl-Z: the byte 0x1A, or in UTF-16 (by its byte-order mark) the character U+001A.
    std::size_t z = bytes.find('\x1A');
    const bool le = bytes.substr(0, 2) == "\xFF\xFE", be = bytes.substr(0, 2) == "\xFE\xFF";
    if (le || be) {
      z = std::string_view::npos;
      for (std::size_t at = 0; at + 1 < size && z == std::string_view::npos; at += 2)
        if (data[at] == (le ? 0x1A : 0) && data[at + 1] == (le ? 0 : 0x1A)) z = at;
    }
    if (text != bytes.substr(0, z) || ctrl_z != (z != std::string_view::npos)) __builtin_trap();
    muxlab::GuessEncoding(text);
    muxlab::HasLoneLf(text);

    const faqtool::CheckReport report = faqtool::CheckQuestionFile(text, "FAQ.RES");
    for (const auto& finding : report.findings)
      if (finding.line < 0 || finding.text.empty()) __builtin_trap();
    faqtool::Conversion conversion;
    const faqtool::Source forced[] = {faqtool::Source::kUtf8, faqtool::Source::kWindows1251,
                                      faqtool::Source::kCp866, faqtool::Source::kUtf16Le,
                                      faqtool::Source::kUtf16Be};
    for (const auto from : {faqtool::Source::kGuess, forced[size ? data[size - 1] % 5 : 0]}) {
      const bool ok = faqtool::ConvertToCp866(text, from, conversion);
      // Refused exactly when a problem is an error (remarks: characters outside the questions).
      const bool errors = std::any_of(conversion.problems.begin(), conversion.problems.end(),
                                      [](const faqtool::Finding& f) { return f.error; });
      if (ok == errors || (!ok && !conversion.out.empty())) __builtin_trap();
      if (ok && conversion.out.find('\n') != std::string::npos && muxlab::HasLoneLf(conversion.out))
        __builtin_trap();
    }
    faqtool::ListQuestionFile(text);
    ::unlink(path.c_str());
  }
  return 0;
}
