#pragma once
// The walks of walks/ and one headless run of a walk, with or without its dumps, shared by the
// tests of the walks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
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

// The walks' question file muxlab reads in the language: FAQ-EN.RES in English.
inline std::string QuestionFile(const std::string& language) {
  return language == "en" ? "FAQ-EN.RES" : "FAQ.RES";
}

// One run of each walk serves every test of the walks: the first test that asks for a walk
// runs it, dumps included, and records the run in BUILD/walk-runs/WALK; later tests (in this
// process or another) read that record. A record is made anew when the lab's binary, the key
// script or (for muxlab) the walks' question file of its language has changed since; a lock
// keeps two test processes from recording the same walk at once.
// language: "" for the Russian edition, "en" for the English one (LABSCREEN_LANG).
inline std::string WalkStamp(const std::string& walk, const std::string& language = "") {
  namespace fs = std::filesystem;
  const std::string lab = LabOfWalk(walk);
  const fs::path binary = fs::path(labtest::BinaryDir()) / lab / lab;
  std::error_code ec;
  const auto time = fs::last_write_time(binary, ec).time_since_epoch().count();
  const auto size = fs::file_size(binary, ec);
  std::string stamp = binary.string() + ' ' + std::to_string(time) + ' ' + std::to_string(size) +
                      '\n' + labtest::ReadFile(labtest::SourceDir() + "/walks/" + walk + ".keys");
  if (lab == "muxlab") stamp += labtest::ReadFile(WalkFolder(lab) + "/" + QuestionFile(language));
  return stamp + "\nlanguage " + language;
}

inline std::filesystem::path WalkRecord(const std::string& walk, const std::string& language = "") {
  return std::filesystem::path(labtest::BinaryDir()) / "walk-runs" /
         (language.empty() ? walk : walk + "." + language);
}

// The folder of the recorded dumps of a walk (00001.png ...), after RunWalk.
inline std::filesystem::path WalkDumps(const std::string& walk, const std::string& language = "") {
  return WalkRecord(walk, language) / "dumps";
}

// The walk's run, from its record (made first when there is none or it is out of date). With
// `dumps`, its dumps are copied there as well.
inline labtest::LabRun RunWalk(const std::string& walk, const std::filesystem::path& dumps = {},
                               const std::string& language = "") {
  namespace fs = std::filesystem;
  const fs::path record = WalkRecord(walk, language);
  fs::create_directories(record.parent_path());
  const std::string stamp = WalkStamp(walk, language);
  {
    const int lock = ::open((record.string() + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0) ::flock(lock, LOCK_EX);
    if (labtest::ReadFile(record / "stamp") != stamp) {
      const fs::path fresh = record.string() + ".new";
      fs::remove_all(fresh);
      fs::create_directories(fresh / "dumps");
      const std::string lab = LabOfWalk(walk);
      const auto run = labtest::RunLab(
          lab, labtest::ReadFile(labtest::SourceDir() + "/walks/" + walk + ".keys"),
          {"LABSCREEN_DUMP_DIR=" + (fresh / "dumps").string(), "LABSCREEN_LANG=" + language},
          WalkFolder(lab));
      std::ofstream(fresh / "status") << run.status;
      std::ofstream(fresh / "output", std::ios::binary) << run.output;
      std::ofstream trace(fresh / "trace", std::ios::binary);
      for (const auto& line : run.trace) trace << line << '\n';
      trace.close();
      std::ofstream(fresh / "stamp", std::ios::binary) << stamp;
      fs::remove_all(record);
      fs::rename(fresh, record);
    }
    if (lock >= 0) ::close(lock);
  }
  labtest::LabRun run;
  run.status = std::atoi(labtest::ReadFile(record / "status").c_str());
  run.output = labtest::ReadFile(record / "output");
  std::istringstream trace(labtest::ReadFile(record / "trace"));
  for (std::string line; std::getline(trace, line);) run.trace.push_back(line);
  if (!dumps.empty()) {
    fs::create_directories(dumps);
    for (const auto& entry : fs::directory_iterator(record / "dumps"))
      fs::copy_file(entry.path(), dumps / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
  }
  return run;
}

// The screens and pages of a run, read from its trace.
inline WalkRun ReadWalkRun(const labtest::LabRun& run) {
  std::stringstream trace;
  for (const auto& line : run.trace) trace << line << '\n';
  return ReadWalkRun(trace);
}

// The walks translated into English: they have English stored screens (walks/screens-en/) and
// the fit test. Kept one walk a line, a lab's walks apart from the next lab's.
inline std::vector<std::string> EnglishWalks() {
  return {
      "biplab-stm1",
      "biplab-vc12",
      "biplab-vc3",
      "biplab-vc4",
      // faultlab
      "faultlab-bip24",  // menu item 8
      "faultlab-bip8",   // menu item 7
      "faultlab-bipn",   // menu item 6
      "faultlab-hovc",   // menu item 4
      "faultlab-intro",  // title, introduction, network model, menu
      "faultlab-lovc",   // menu item 5
      "faultlab-lt",     // menu item 3
      "faultlab-reg",    // menu item 2

      // muxlab: the questions, the tasks, sections 1-2
      "muxlab-questions",  // with the title and contents pages
      "muxlab-tasks",
      "muxlab-section1",
      "muxlab-section2",

      // muxlab: sections 3-5
      "muxlab-section3",  // VC-12
      "muxlab-section4",  // TU-12 and its pointer
      "muxlab-section5",  // TUG-2

      // muxlab: sections 6-9
      "muxlab-section6",
      "muxlab-section7",
      "muxlab-section8",
      "muxlab-section9",
      // practicelab
      "practicelab-alarm",
      "practicelab-bip2",
      "practicelab-bip24",
      "practicelab-bip8",
      "practicelab-injection",
      "practicelab-j1",
      "practicelab-justification",
      "practicelab-receiver",
      "practicelab-v5",

  };
}

// A test parameter "WALK" (the Russian edition) or "WALK.en" (the English one): walk, language.
inline std::pair<std::string, std::string> SplitWalkParam(const std::string& param) {
  const auto dot = param.find('.');
  if (dot == std::string::npos) return {param, ""};
  return {param.substr(0, dot), param.substr(dot + 1)};
}

inline std::vector<std::string> EnglishWalkParams() {
  std::vector<std::string> params;
  for (const std::string& walk : EnglishWalks()) params.push_back(walk + ".en");
  return params;
}

// The name of a test of one walk: "muxlab-section2" as muxlab_section2.
inline std::string WalkTestName(const testing::TestParamInfo<std::string>& walk) {
  std::string name = walk.param;
  std::replace(name.begin(), name.end(), '-', '_');
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

}  // namespace gallery
