// The headless display as a newcomer meets it through a lab: dump folders, trace and dump
// files that cannot be written, key script files (a folder, an endless device), and the skip
// key on the longest animation.
#include <gtest/gtest.h>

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
      {"LABSCREEN_KEYS_FILE=/dev/zero", "is larger than 16 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    const auto run = RunLab("muxlab", keys, {c.setting});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Count(run.output, c.message), 1) << run.output;
    EXPECT_EQ(Count(run.output, "\n"), 1) << run.output;
  }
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
