#pragma once
// The walks of walks/ and one headless run of a walk, with or without its dumps, shared by the
// tests of the walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gallery_walks.h"
#include "lab_run.h"
#include "source_dirs.h"

namespace gallery {

inline std::vector<std::string> AllWalks() {
  std::vector<std::string> walks;
  for (const auto& entry : std::filesystem::directory_iterator(labtest::SourceDir() + "/walks"))
    if (entry.path().extension() == ".keys") walks.push_back(entry.path().stem().string());
  std::sort(walks.begin(), walks.end());
  return walks;
}

// The walks run muxlab where the fixed question file of the walks lies, so that a change
// of the shipped questions does not change their screens.
inline std::string WalkFolder(const std::string& lab) {
  return lab == "muxlab" ? labtest::SourceDir() + "/walks/questions" : "";
}

// Runs a walk headless, its dumps into `dumps` (which must exist), or none when it is empty.
inline labtest::LabRun RunWalk(const std::string& walk, const std::filesystem::path& dumps = {}) {
  const std::string lab = LabOfWalk(walk);
  std::vector<std::string> env;
  if (!dumps.empty()) env.push_back("LABSCREEN_DUMP_DIR=" + dumps.string());
  return labtest::RunLab(lab, labtest::ReadFile(labtest::SourceDir() + "/walks/" + walk + ".keys"),
                         env, WalkFolder(lab));
}

// The screens and pages of a run, read from its trace.
inline WalkRun ReadWalkRun(const labtest::LabRun& run) {
  std::stringstream trace;
  for (const auto& line : run.trace) trace << line << '\n';
  return ReadWalkRun(trace);
}

// The name of a test of one walk: "muxlab-section2" as muxlab_section2.
inline std::string WalkTestName(const testing::TestParamInfo<std::string>& walk) {
  std::string name = walk.param;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

}  // namespace gallery
