// The question-file reader on small files, without a screen.
#include "question_file.h"

#include <gtest/gtest.h>
#include <labscreen/cp866.h>

#include <vector>

namespace {

using namespace muxlab;

struct Outcome {
  std::vector<QuestionBlock> blocks;
  int error = 0;
};

Outcome ReadAll(std::string_view bytes, std::string_view label) {
  QuestionFileLines lines(bytes);
  Outcome out;
  for (;;) {
    QuestionBlock b;
    const BlockRead r = ReadNextBlock(lines, label, b, out.error);
    if (r != BlockRead::kBlock) {
      if (r == BlockRead::kEndOfFile) out.error = 0;
      return out;
    }
    out.blocks.push_back(b);
  }
}

const std::string kLabel = labscreen::Utf8ToCp866("Задача 2");
const std::string kKey = "#" + kLabel + "\r\n";

TEST(QuestionFile, ErrorsAtTheirCauses) {
  struct Case {
    std::string name, file;
    int error;
  } cases[] = {
      {"caption empty", kKey + "\r\n", 1},
      {"key line last in file", kKey, 1},
      {"key line at the very end without CR", "#" + kLabel, 1},
      {"caption without $", kKey + "caption\r\n", 2},
      {"sixth question line", kKey + "$c\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n$End\r\n", 3},
      {"$End missing", kKey + "$c\r\nq\r\n", 3},
      {"fourth answer", kKey + "$c\r\nq\r\n$End\r\n1:a\r\n2:b\r\n3:c\r\n4:d\r\n\r\n", 4},
      {"fourth answer of any form", kKey + "$c\r\nq\r\n$End\r\n1:a\r\n2:b\r\n3:c\r\nx\r\n", 4},
      {"one-character answer", kKey + "$c\r\nq\r\n$End\r\n1\r\n", 5},
      {"no colon", kKey + "$c\r\nq\r\n$End\r\n1-a\r\n", 6},
      {"good block then a broken one",
       kKey + "$c\r\nq\r\n$End\r\n1:a\r\n\r\n" + kKey + "$c\r\nq\r\n$End\r\n1=a\r\n", 6},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.file, kLabel).error, c.error) << c.name;
  EXPECT_EQ(ReadAll(cases[10].file, kLabel).blocks.size(), 1u);
}

TEST(QuestionFile, ReadsABlockWithItsParts) {
  const std::string file = "comment\r\n" + kKey +
                           "$Cap\r\nLine one\r\n\r\nLine three\r\n$End\r\n1:right\r\n2:wrong\r\n"
                           "3:other\r\n\r\ntrailing text\r\n";
  const Outcome out = ReadAll(file, kLabel);
  ASSERT_EQ(out.error, 0);
  ASSERT_EQ(out.blocks.size(), 1u);
  const QuestionBlock& b = out.blocks[0];
  EXPECT_EQ(b.label, kLabel);
  EXPECT_EQ(b.caption, "Cap");
  EXPECT_EQ(b.line_count, 3);
  EXPECT_EQ(b.lines[1], "Line one");
  EXPECT_EQ(b.lines[2], "");
  EXPECT_EQ(b.lines[3], "Line three");
  EXPECT_EQ(b.answer_count, 3);
  EXPECT_EQ(b.answers[1], "right");
  EXPECT_EQ(b.answers[3], "other");
}

TEST(QuestionFile, KeyLinesMatchByteForByte) {
  const std::string block = "$c\r\nq\r\n$End\r\n1:a\r\n\r\n";
  const std::string other = "#" + labscreen::Utf8ToCp866("Вариант 5") + "\r\n";
  struct Case {
    std::string name, file;
    std::size_t blocks;
  } cases[] = {
      {"exact", kKey + block, 1},
      {"trailing blank", "#" + kLabel + " \r\n" + block, 0},
      {"leading blank", " #" + kLabel + "\r\n" + block, 0},
      {"other case", "#" + labscreen::Utf8ToCp866("задача 2") + "\r\n" + block, 0},
      {"other variant, broken, skipped", other + "garbage\r\n" + kKey + block, 1},
      {"blocks around another variant", kKey + block + other + block + kKey + block, 2},
      {"empty file", "", 0},
  };
  for (const auto& c : cases) {
    const Outcome out = ReadAll(c.file, kLabel);
    EXPECT_EQ(out.error, 0) << c.name;
    EXPECT_EQ(out.blocks.size(), c.blocks) << c.name;
  }
}

TEST(QuestionFile, LineEndsCtrlZAndLongLines) {
  // A lone LF is part of the line; CR alone ends a line; Ctrl-Z ends the file.
  const Outcome lf = ReadAll(kKey + "$c\r\na\nb\r$End\r1:x\r\n\r\n", kLabel);
  ASSERT_EQ(lf.blocks.size(), 1u);
  EXPECT_EQ(lf.blocks[0].lines[1], "a\nb");
  EXPECT_EQ(lf.blocks[0].answers[1], "x");

  const Outcome z = ReadAll(kKey + "$c\r\nq\r\n$End\r\n1:a\r\n\r\n\x1A" + kKey + "garbage", kLabel);
  EXPECT_EQ(z.error, 0);
  EXPECT_EQ(z.blocks.size(), 1u);
  // Ctrl-Z inside the answers: the end of the file ends them.
  const Outcome z2 = ReadAll(kKey + "$c\r\nq\r\n$End\r\n1:a\x1A\r\n2:b\r\n", kLabel);
  ASSERT_EQ(z2.blocks.size(), 1u);
  EXPECT_EQ(z2.blocks[0].answer_count, 1);

  const std::string long_line(300, 'x');
  const Outcome cut = ReadAll(kKey + "$c\r\n" + long_line + "\r\n$End\r\n\r\n", kLabel);
  ASSERT_EQ(cut.blocks.size(), 1u);
  EXPECT_EQ(cut.blocks[0].lines[1], std::string(255, 'x'));
  // A key line is compared after the cut too: a long line never matches by its start.
  const Outcome none = ReadAll("#" + kLabel + std::string(300, ' ') + "\r\n", kLabel);
  EXPECT_EQ(none.blocks.size(), 0u);
}

TEST(QuestionFile, ZeroOneAndManyAnswers) {
  const Outcome out =
      ReadAll(kKey + "$c\r\nq\r\n$End\r\n\r\n" + kKey + "$\r\n$End\r\n1:42\r\n", kLabel);
  ASSERT_EQ(out.error, 0);
  ASSERT_EQ(out.blocks.size(), 2u);
  EXPECT_EQ(out.blocks[0].answer_count, 0);
  EXPECT_EQ(out.blocks[1].caption, "");
  EXPECT_EQ(out.blocks[1].line_count, 0);
  EXPECT_EQ(out.blocks[1].answers[1], "42");
}

}  // namespace
