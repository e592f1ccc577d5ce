#pragma once
// The walks of walks/ and one headless run of a walk with its dumps, shared by the tests
// that look at every walk's screens.
#include <algorithm>
#include <filesystem>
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

// Runs a walk headless, its dumps into `dumps` (which must exist).
inline labtest::LabRun RunWalk(const std::string& walk, const std::filesystem::path& dumps) {
  const std::string lab = LabOfWalk(walk);
  return labtest::RunLab(lab, labtest::ReadFile(labtest::SourceDir() + "/walks/" + walk + ".keys"),
                         {"LABSCREEN_DUMP_DIR=" + dumps.string()}, WalkFolder(lab));
}

}  // namespace gallery
