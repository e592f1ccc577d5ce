// libFuzzer target: the question-file reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "question_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks the key label, so blocks are found often.
  const std::string_view labels[] = {"#1", "A", "\x82\xA0\xE0\xA8\xA0\xAD\xE2 1"};
  const std::string_view label = labels[size ? data[0] % 3 : 0];
  muxlab::QuestionFileLines lines(bytes);
  for (int guard = 0; guard <= static_cast<int>(size) + 1; ++guard) {
    muxlab::QuestionBlock block;
    int error = 0;
    if (muxlab::ReadNextBlock(lines, label, block, error) != muxlab::BlockRead::kBlock) break;
    if (block.line_count > 5 || block.answer_count > 3) __builtin_trap();
  }
  return 0;
}
