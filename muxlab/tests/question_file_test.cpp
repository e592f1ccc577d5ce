// The question-file reader on small files, without a screen.
#include "question_file.h"

#include <gtest/gtest.h>
#include <labscreen/cp866.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "utf16.h"

namespace {

using namespace muxlab;

// What a whole file gave: the blocks read before the end or the first error, and the error code, 0
// if the end was reached.
struct Outcome {
  std::vector<QuestionBlock> blocks;
  int error = 0;
};

// Calls ReadNextBlock on one line reader until it returns something other than a block. After an
// error the blocks read so far are kept, so a test can check both.
Outcome ReadAll(std::string_view bytes, std::string_view label) {
  QuestionFileLines lines(bytes);
  Outcome out;
  for (;;) {
    // A new block each round, so nothing from the previous one can carry over into the results.
    QuestionBlock b;
    const BlockRead r = ReadNextBlock(lines, label, b, out.error);
    if (r != BlockRead::kBlock) {
      // Reaching the end of the file counts as success here, whatever the reader left in error.
      if (r == BlockRead::kEndOfFile) out.error = 0;
      return out;
    }
    out.blocks.push_back(b);
  }
}

// The reader compares bytes, so the label must be in CP866, the same encoding as the test files.
const std::string kLabel = labscreen::Utf8ToCp866("Задача 2");
// Built from kLabel, so it must stay below it: constants in one file are initialised in order of
// definition.
const std::string kKey = "#" + kLabel + "\r\n";

TEST(QuestionFile, ErrorsAtTheirCauses) {
  // The codes by cause: 1 no caption, 2 caption without $, 3 no $End after at most five question
  // lines, 4 a fourth answer, 5 an answer line of one character, 6 no colon as second character.
  // The count is checked before the form: "x" as fourth answer gives 4, not 5.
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
  // Index 10 is the last case, a good block before a broken one; adding or moving cases above it
  // means changing this number.
  EXPECT_EQ(ReadAll(cases[10].file, kLabel).blocks.size(), 1u);
}

TEST(QuestionFile, ReadsABlockWithItsParts) {
  // Text before the key line and after the blank line that closes the answers belongs to no block
  // and must be skipped without an error.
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
  // Question lines and answers are indexed from 1, up to and including line_count and
  // answer_count.
  EXPECT_EQ(b.lines[1], "Line one");
  // A blank line is kept as part of the question text, whereas among the answers it ends the
  // block.
  EXPECT_EQ(b.lines[2], "");
  EXPECT_EQ(b.lines[3], "Line three");
  EXPECT_EQ(b.answer_count, 3);
  EXPECT_EQ(b.answers[1], "right");
  EXPECT_EQ(b.answers[3], "other");
}

// A key line that differs in any byte is no error; its block is passed over and the search goes
// on, even when the text below it is malformed.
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

  // The text after Ctrl-Z would give error 2, a caption without $, if it were read; error 0 shows
  // that reading stopped.
  const Outcome z = ReadAll(kKey + "$c\r\nq\r\n$End\r\n1:a\r\n\r\n\x1A" + kKey + "garbage", kLabel);
  EXPECT_EQ(z.error, 0);
  EXPECT_EQ(z.blocks.size(), 1u);
  // Ctrl-Z inside the answers: the end of the file ends them.
  const Outcome z2 = ReadAll(kKey + "$c\r\nq\r\n$End\r\n1:a\x1A\r\n2:b\r\n", kLabel);
  ASSERT_EQ(z2.blocks.size(), 1u);
  // The answer cut off by Ctrl-Z still counts, and "2:b" behind it is not seen.
  EXPECT_EQ(z2.blocks[0].answer_count, 1);

  const std::string long_line(300, 'x');
  const Outcome cut = ReadAll(kKey + "$c\r\n" + long_line + "\r\n$End\r\n\r\n", kLabel);
  ASSERT_EQ(cut.blocks.size(), 1u);
  // Of the 300 characters in the line the first 255 are kept.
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

TEST(QuestionFile, ErrorsKnowTheirLineAndBlocksTheirKeyLine) {
  // Lines count from 1: "intro" is 1, the key lines are 2 and 8, and the bad answer "2-b" is 13.
  const std::string file = "intro\r\n" + kKey + "$c\r\nq\r\n$End\r\n1:a\r\n\r\n" + kKey +
                           "$c\r\nq\r\n$End\r\n1:a\r\n2-b\r\n";
  QuestionFileLines lines(file);
  QuestionBlock b;
  int error = 0;
  ASSERT_EQ(ReadNextBlock(lines, kLabel, b, error), BlockRead::kBlock);
  EXPECT_EQ(b.key_line, 2);
  ASSERT_EQ(ReadNextBlock(lines, kLabel, b, error), BlockRead::kError);
  EXPECT_EQ(error, 6);
  // key_line is set even when the block fails, so a message can name the block as well as the
  // faulty line.
  EXPECT_EQ(b.key_line, 8);
  EXPECT_EQ(lines.LineNumber(), 13);
  // After an error the reader still stands on the offending line. LineStart and LineLength give
  // its place in the bytes of the file, without the line end.
  EXPECT_EQ(file.substr(lines.LineStart(), lines.LineLength()), "2-b");
}

// A scratch folder of one test, named by process.
struct Scratch {
  // The process number keeps test programs running side by side apart, and the counter separates
  // the folders within one process.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("qfile" + std::to_string(::getpid()) + "_" + std::to_string(n++));
  Scratch() { std::filesystem::create_directories(dir); }
  // Deletes the folder with its contents. Symbolic links are removed themselves and not followed,
  // so their targets are not touched.
  ~Scratch() { std::filesystem::remove_all(dir); }
  static inline int n = 0;
};

void Write(const std::filesystem::path& p, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are on file before the
  // loader opens it. Binary mode keeps CR and LF as given.
  std::ofstream(p, std::ios::binary) << bytes;
}

// The limit applies to the bytes before Ctrl-Z: exactly kMaxFileBytes passes, with or without a
// Ctrl-Z behind it, and one byte more is refused. Links are judged by their target: a regular file
// is read, a device is not.
TEST(QuestionFile, LoadReadsOnlyRegularFilesOfBoundedSize) {
  const std::string block = kKey + "$c\r\nq\r\n$End\r\n1:a\r\n\r\n";
  std::string big;  // many pieces of reading, a Ctrl-Z far in
  while (big.size() < 300000) big += block;
  const std::string utf16le = labtest::Utf16("Контрольные\r\n", false);
  // The length is given because the bytes contain zeros; without it the string would end at the
  // first one. After the byte order mark, 1A 00 is the single character U+1A00.
  const std::string utf16be_1a00 = std::string("\xFE\xFF\x1A\x00\x00\x41", 6);
  // Little-endian, the units are 00 1A and 00 04, that is U+1A00 and U+0400. The bytes 1A 00
  // appear in the middle but belong to two characters, so a search for Ctrl-Z must step by whole
  // units.
  const std::string utf16le_across = std::string("\xFF\xFE\x00\x1A\x00\x04", 6);
  struct Case {
    std::string name;
    // Creates whatever the case needs at the given path: a file, folder, FIFO, link or nothing.
    std::function<void(const std::filesystem::path&)> make;
    FileLoad load;
    std::string bytes;
    bool ctrl_z;
  } cases[] = {
      {"small file", [&](const auto& p) { Write(p, block); }, FileLoad::kRead, block, false},
      {"stops at Ctrl-Z",
       [&](const auto& p) { Write(p, block + "\x1A" + std::string(5000000, 'x')); },
       FileLoad::kRead, block, true},
      {"large file read whole", [&](const auto& p) { Write(p, big + "\x1A" + "rest"); },
       FileLoad::kRead, big, true},
      {"empty", [](const auto& p) { Write(p, ""); }, FileLoad::kRead, "", false},
      {"exactly the limit", [](const auto& p) { Write(p, std::string(kMaxFileBytes, 'x')); },
       FileLoad::kRead, std::string(kMaxFileBytes, 'x'), false},
      {"one byte over", [](const auto& p) { Write(p, std::string(kMaxFileBytes + 1, 'x')); },
       FileLoad::kTooLarge, "", false},
      {"limit, then Ctrl-Z",
       [](const auto& p) { Write(p, std::string(kMaxFileBytes, 'x') + "\x1A"); }, FileLoad::kRead,
       std::string(kMaxFileBytes, 'x'), true},
      // "К" is 1A 04 in UTF-16LE: there only the character U+001A ends the file.
      {"UTF-16LE: a letter with a 0x1A byte, then Ctrl-Z",
       [&](const auto& p) { Write(p, utf16le + std::string("\x1A\0rest", 6)); }, FileLoad::kRead,
       utf16le, true},
      {"UTF-16BE: U+1A00 is no Ctrl-Z", [&](const auto& p) { Write(p, utf16be_1a00); },
       FileLoad::kRead, utf16be_1a00, false},
      {"UTF-16LE: a 1A 00 pair across two characters is no Ctrl-Z",
       [&](const auto& p) { Write(p, utf16le_across); }, FileLoad::kRead, utf16le_across, false},
      {"missing", [](const auto&) {}, FileLoad::kCannotOpen, "", false},
      {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, FileLoad::kCannotOpen,
       "", false},
      {"FIFO without a writer", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       FileLoad::kCannotOpen, "", false},
      {"link to /dev/zero", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
       FileLoad::kCannotOpen, "", false},
      {"link to a file",
       [&](const auto& p) {
         // The link holds just a file name, which the system resolves against the folder of the
         // link, so the real file must lie beside it.
         Write(p.string() + ".real", block);
         std::filesystem::create_symlink(p.filename().string() + ".real", p);
       },
       FileLoad::kRead, block, false},
  };
  for (const auto& c : cases) {
    // Cases share the name FAQ.RES, so each needs its own empty folder; it is removed at the end
    // of the round.
    const Scratch s;
    const auto path = s.dir / "FAQ.RES";
    c.make(path);
    // Both outputs start with wrong values. The loader must set them in each case, and a refused
    // file must leave bytes empty.
    std::string bytes = "left over";
    bool ctrl_z = !c.ctrl_z;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(LoadQuestionFile(path.c_str(), bytes, &ctrl_z), c.load) << c.name;
    // Refusal must be prompt: an ordinary open of a FIFO for reading waits for a writer, and
    // /dev/zero has no end.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << c.name;
    EXPECT_EQ(bytes, c.bytes) << c.name;
    EXPECT_EQ(ctrl_z, c.ctrl_z) << c.name;
  }
  std::string bytes;
  // The Ctrl-Z argument may be omitted. The device is refused when named directly too, though
  // reading it would simply give an empty file.
  EXPECT_EQ(LoadQuestionFile("/dev/null", bytes), FileLoad::kCannotOpen);
}

TEST(QuestionFile, GuessesWhatTheEditorSaved) {
  const std::string russian = "Вариант 1. Сколько байтов в строке? Ёлка, щука, эхо, юла, яма.";
  std::string cp1251;
  // Has no step of its own, because DecodeUtf8 moves i past the character it decoded.
  for (std::size_t i = 0; i < russian.size();) {
    const char32_t cp = labscreen::detail::DecodeUtf8(russian, i);
    // Windows-1251 holds А to я in one run from 0xC0, in Unicode order from U+0410: В, U+0412,
    // becomes 0xC2. Ё and ё lie outside that run and need their own codes. Other characters beyond
    // ASCII are not handled, so keep them out of the sample.
    cp1251 += cp < 0x80     ? static_cast<char>(cp)
              : cp == 0x401 ? '\xA8'
              : cp == 0x451 ? '\xB8'
                            : static_cast<char>(0xC0 + (cp - 0x410));
  }
  // Bytes that fit several encodings, plain ASCII or nothing at all, count as CP866. A UTF-8 file
  // that breaks off inside its last letter must still be taken for UTF-8.
  struct Case {
    std::string name, bytes;
    FileEncoding encoding;
  } cases[] = {
      {"CP866", labscreen::Utf8ToCp866(russian), FileEncoding::kCp866},
      {"CP866, capitals only", labscreen::Utf8ToCp866("ВАРИАНТ ЗАДАЧА"), FileEncoding::kCp866},
      {"ASCII", "#1\r\n$c\r\n", FileEncoding::kCp866},
      {"empty", "", FileEncoding::kCp866},
      {"UTF-8", russian, FileEncoding::kUtf8},
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + russian, FileEncoding::kUtf8Bom},
      {"BOM alone", "\xEF\xBB\xBF", FileEncoding::kUtf8Bom},
      {"UTF-8 cut in a letter", russian + "\xD0", FileEncoding::kUtf8},
      {"Windows-1251", cp1251, FileEncoding::kWindows1251},
      {"Windows-1251, one word", cp1251.substr(0, 7), FileEncoding::kWindows1251},
      {"UTF-16LE (Notepad's Unicode)", labtest::Utf16(russian, false), FileEncoding::kUtf16Le},
      {"UTF-16BE", labtest::Utf16(russian, true), FileEncoding::kUtf16Be},
      {"UTF-16LE of ASCII alone", labtest::Utf16("#1\r\n", false), FileEncoding::kUtf16Le},
  };
  for (const auto& c : cases) EXPECT_EQ(GuessEncoding(c.bytes), c.encoding) << c.name;

  // Neither CR LF nor a CR on its own counts as a lone LF.
  EXPECT_FALSE(HasLoneLf("a\r\nb\rc\r\n"));
  EXPECT_TRUE(HasLoneLf("a\nb"));
  // An LF as the very first byte has nothing before it and still counts.
  EXPECT_TRUE(HasLoneLf("\na"));
  // A proper line end earlier in the text must not hide a lone LF later on.
  EXPECT_TRUE(HasLoneLf("a\r\nb\n"));
}

}  // namespace
