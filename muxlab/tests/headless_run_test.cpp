// The headless display as a newcomer meets it through a lab: dump folders, trace and dump
// files that cannot be written, key script files (a folder, an endless device), and the skip
// key on the longest animation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lab_run.h"
#include "source_dirs.h"

namespace {

namespace fs = std::filesystem;
using labtest::ReadFile;
using labtest::RunLab;

// The keys up to the start of the TUG-2 interleaving (197.6 s of animation).
const std::string kToInterleaving = "{Enter}5{Enter}{Enter}{Enter}{Enter}";

struct TempDir {
  fs::path path;
  TempDir() {
    char name[] = "/tmp/headlessXXXXXX";
    path = mkdtemp(name);
  }
  ~TempDir() { fs::remove_all(path); }
};

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(HeadlessRun, CreatesTheDumpFolder) {
  TempDir tmp;
  const fs::path dumps = tmp.path / "new" / "dumps";
  const auto run = RunLab("muxlab", "{Enter}{Esc}", {"LABSCREEN_DUMP_DIR=" + dumps.string()});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::is_regular_file(dumps / "00001.png"));
  EXPECT_TRUE(fs::is_regular_file(dumps / "00003.png"));  // before each key, and at the end
}

TEST(HeadlessRun, FilesThatCannotBeWrittenAreOneMessageAndAFailedRun) {
  TempDir tmp;
  std::ofstream(tmp.path / "file") << "x";
  const std::string keys = "{Enter}1{Enter}{Enter}{Enter}{Esc}";
  struct Case {
    std::string setting, message;
  } cases[] = {
      {"LABSCREEN_DUMP_DIR=" + (tmp.path / "file" / "dumps").string(),
       "labscreen: cannot create the dump folder"},
      {"LABSCREEN_DUMP_DIR=/proc/self", "labscreen: cannot write the dump /proc/self/00001.png"},
      {"LABSCREEN_TRACE=" + tmp.path.string(), "labscreen: cannot write the trace"},
      {"LABSCREEN_TRACE=/dev/full", "labscreen: cannot write the trace /dev/full"},
      {"LABSCREEN_KEYS_FILE=" + tmp.path.string(), "is a folder"},
      {"LABSCREEN_KEYS_FILE=/dev/zero", "is not a regular file"},
      {"LABSCREEN_KEYS_FILE=" + (tmp.path / "none").string(), "cannot read key script"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    const auto run = RunLab("muxlab", keys, {c.setting});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Count(run.output, c.message), 1) << run.output;
    EXPECT_EQ(Count(run.output, "\n"), 1) << run.output;
  }
}

// Settings naming what the program cannot use: a name component too long, a path past the
// system's limit, a loop of links, FIFOs nobody opens from the other end. Each is one line
// and status 2, never a wait or an exception.
TEST(HeadlessRun, PathsTheSystemRefusesAreOneMessageAndAFailedRun) {
  TempDir tmp;
  fs::create_symlink("loop_b", tmp.path / "loop_a");
  fs::create_symlink("loop_a", tmp.path / "loop_b");
  const std::string fifo = (tmp.path / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(tmp.path / "dumps");
  ASSERT_EQ(mkfifo((tmp.path / "dumps" / "00001.png").c_str(), 0600), 0);
  std::string deep = tmp.path.string();
  while (deep.size() <= 4200) deep += "/" + std::string(200, 'd');
  std::ofstream(tmp.path / "big") << std::string(17u << 20, 'a');
  struct Case {
    std::string setting, message;
  } cases[] = {
      {"LABSCREEN_DUMP_DIR=" + (tmp.path / std::string(300, 'n')).string(),
       "cannot create the dump folder"},
      {"LABSCREEN_DUMP_DIR=" + deep, "cannot create the dump folder"},
      {"LABSCREEN_DUMP_DIR=" + (tmp.path / "loop_a").string(), "cannot create the dump folder"},
      {"LABSCREEN_DUMP_DIR=" + (tmp.path / "loop_a" / "sub").string(),
       "cannot create the dump folder"},
      {"LABSCREEN_DUMP_DIR=" + (tmp.path / "dumps").string(), "cannot write the dump"},
      {"LABSCREEN_KEYS_FILE=" + fifo, "is not a regular file"},
      {"LABSCREEN_KEYS_FILE=" + (tmp.path / "loop_a").string(), "cannot read key script"},
      {"LABSCREEN_KEYS_FILE=" + (tmp.path / "big").string(), "is larger than 16 MB"},
      {"LABSCREEN_TRACE=" + fifo, "cannot write the trace " + fifo + ": not a regular file"},
      {"LABSCREEN_TRACE=" + (tmp.path / "loop_a").string(), "cannot write the trace"},
      {"LABSCREEN_TRACE=" + deep, "cannot write the trace"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting.substr(0, 200));
    // The trace setting replaces the one RunLab gives.
    const auto run = RunLab("muxlab", "{Enter}{Esc}", {c.setting});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_EQ(Count(run.output, c.message), 1) << run.output.substr(0, 300);
    EXPECT_EQ(Count(run.output, "\n"), 1) << run.output.substr(0, 300);
    EXPECT_EQ(Count(run.output, "filesystem_error"), 0);
  }
}

// A trace on a disk that fills: the file size limit makes the writes fail for real.
TEST(HeadlessRun, ATraceThatStopsGrowingIsOneMessageAndAFailedRun) {
  TempDir tmp;
  const std::string trace = (tmp.path / "trace").string(), out = (tmp.path / "out").string();
  const char* bin = std::getenv("LAB_BINARY_DIR");
#ifdef LAB_BINARY_DIR_DEFAULT
  if (!bin) bin = LAB_BINARY_DIR_DEFAULT;
#endif
  const std::string cmd =
      "trap '' XFSZ; ulimit -f 1; exec env LABSCREEN_DRIVER=headless "
      "LABSCREEN_KEYS='{Enter}1{Enter}{Enter}{Enter}{Esc}' LABSCREEN_TRACE=" +
      labtest::ShellQuote(trace) + " " +
      labtest::ShellQuote(std::string(bin ? bin : ".") + "/muxlab/muxlab") + " </dev/null >" +
      labtest::ShellQuote(out) + " 2>&1";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  const std::string output = ReadFile(out);
  EXPECT_EQ(Count(output, "labscreen: cannot write the trace"), 1) << output;
  EXPECT_EQ(Count(output, "\n"), 1) << output;
  EXPECT_LE(fs::file_size(trace), 1024u);
}

TEST(HeadlessRun, TheSkipKeyEndsTheInterleavingOnItsEndScreenAndTheNextKeysAct) {
  TempDir played, skipped;
  const auto full = RunLab("muxlab", kToInterleaving + "{Enter}{Esc}",
                           {"LABSCREEN_DUMP_DIR=" + played.path.string()});
  const auto skip = RunLab("muxlab", kToInterleaving + "{F10}{Enter}{Esc}",
                           {"LABSCREEN_DUMP_DIR=" + skipped.path.string()});
  ASSERT_EQ(full.status, 3) << full.output;  // at the contents page when the keys run out
  ASSERT_EQ(skip.status, 3) << skip.output;
  // Screen for screen the same, the skipped run without the 198 s.
  for (const char* dump : {"00007.png", "00008.png", "00009.png"}) {
    SCOPED_TRACE(dump);
    ASSERT_TRUE(fs::exists(played.path / dump));
    EXPECT_EQ(ReadFile(played.path / dump), ReadFile(skipped.path / dump));
  }
  EXPECT_FALSE(fs::exists(skipped.path / "00010.png"));
  EXPECT_EQ(full.Fields("key"), skip.Fields("key"));    // F10 is never handed over
  const auto end_ms = [](const labtest::LabRun& run) {  // exit <ms> <status>
    for (const auto& line : run.trace)
      if (line.starts_with("exit\t")) return std::stoll(line.substr(5));
    return -1LL;
  };
  EXPECT_GT(end_ms(full), 190000);
  EXPECT_LT(end_ms(skip), 1000);
}

}  // namespace
