// Every screen of every walk equals its stored screen in walks/screens/, pixel for pixel.
// On a difference the actual screen and a diff image go to BUILD/screen-diffs/WALK/.
// With LABS_BLESS_SCREENS=1 the walks write their screens into walks/screens/ instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gallery_png.h"
#include "gallery_walks.h"
#include "lab_run.h"
#include "source_dirs.h"
#include "walk_run.h"

namespace fs = std::filesystem;

namespace {

using labtest::BinaryDir;
using labtest::ReadFile;
using labtest::SourceDir;

// Only the exact value 1 turns blessing on. Unset, empty or "true" leaves the test comparing.
bool Blessing() {
  const char* bless = std::getenv("LABS_BLESS_SCREENS");
  return bless && std::string(bless) == "1";
}

// A missing directory gives an empty list, not an exception, so a walk with nothing stored yet
// still reaches the check of the counts. The names are sorted because directory_iterator promises
// no order and the test pairs actual and stored screens by position.
std::vector<std::string> PngsIn(const fs::path& dir) {
  std::vector<std::string> names;
  if (!fs::is_directory(dir)) return names;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The box takes in both its corners: one changed pixel at (5,7) gives (5,7)-(5,7). DiffImage sets
// x1 and y1 to the image's size, and x2 and y2 start at -1, so the first changed pixel sets all
// four.
struct Difference {
  int pixels = 0;
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};

// Changed pixels in magenta over the expected screen dimmed to a third.
gallery::RgbImage DiffImage(const gallery::RgbImage& expected, const gallery::RgbImage& actual,
                            Difference& diff) {
  // Both images must have the same size, since the loops run over expected's and read actual at
  // the same offsets. The test asserts this before the call.
  gallery::RgbImage out = expected;
  diff.x1 = expected.width;
  diff.y1 = expected.height;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      // Three bytes a pixel, row after row: in an image 640 wide, x = 2, y = 1 starts at (640 + 2)
      // * 3 = 1926.
      const std::size_t at = (static_cast<std::size_t>(y) * expected.width + x) * 3;
      const bool same = std::equal(&expected.rgb[at], &expected.rgb[at] + 3, &actual.rgb[at]);
      // Channel 1 is green, so a changed pixel becomes 255, 0, 255. An unchanged channel of 90
      // becomes 30.
      for (int c = 0; c < 3; ++c)
        out.rgb[at + c] = same ? static_cast<std::uint8_t>(expected.rgb[at + c] / 3)
                               : static_cast<std::uint8_t>(c == 1 ? 0 : 255);
      if (same) continue;
      ++diff.pixels;
      diff.x1 = std::min(diff.x1, x);
      diff.y1 = std::min(diff.y1, y);
      diff.x2 = std::max(diff.x2, x);
      diff.y2 = std::max(diff.y2, y);
    }
  }
  return out;
}

class StoredScreens : public testing::TestWithParam<std::string> {};

TEST_P(StoredScreens, EqualTheWalksScreens) {
  const std::string walk = GetParam();
  const std::string lab = gallery::LabOfWalk(walk);
  const std::string script = ReadFile(SourceDir() + "/walks/" + walk + ".keys");
  const auto keys = gallery::SplitKeyScript(script);
  const fs::path stored = fs::path(SourceDir()) / "walks" / "screens" / walk;
  const fs::path out = fs::path(BinaryDir()) / "screen-diffs" / walk;
  // Cleared first, so that images of an earlier run are not taken for this one's.
  fs::remove_all(out);
  fs::create_directories(out);

  const auto run = gallery::RunWalk(walk);
  const fs::path dumps = gallery::WalkDumps(walk);
  // These two assertions stand before the blessing, so a walk that fails or draws nothing never
  // replaces its stored screens.
  ASSERT_EQ(run.status, 0) << walk << " does not end its lab:\n" << run.output;
  const auto actual = PngsIn(dumps);
  ASSERT_FALSE(actual.empty()) << walk << " wrote no screens";

  if (Blessing()) {
    // The whole directory goes, or screens the walk no longer writes would stay and upset the
    // count at the next comparison.
    fs::remove_all(stored);
    fs::create_directories(stored);
    for (const auto& name : actual) fs::copy_file(dumps / name, stored / name);
    fs::remove_all(out);
    return;
  }

  const auto screens = gallery::ReadWalkRun(run).screens;

  const auto expected = PngsIn(stored);
  // Does not stop the test: with 5 screens against 4 stored, the first 4 pairs are still compared.
  // A screen added early shifts every later pair.
  EXPECT_EQ(actual.size(), expected.size())
      << walk << ": " << actual.size() << " screens, " << expected.size()
      << " stored (scripts/bless-screens writes them anew)";
  bool all_same = true;
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    // Equal bytes need no decoding. Files that differ may still hold equal pixels, so they are
    // decoded below.
    if (ReadFile(dumps / actual[i]) == ReadFile(stored / expected[i])) continue;
    gallery::RgbImage want, got;
    std::string error;
    ASSERT_TRUE(gallery::ReadRgbPng((stored / expected[i]).string(), want, error)) << error;
    ASSERT_TRUE(gallery::ReadRgbPng((dumps / actual[i]).string(), got, error)) << error;
    ASSERT_EQ(want.width, got.width);
    ASSERT_EQ(want.height, got.height);
    Difference diff;
    const auto image = DiffImage(want, got, diff);
    if (diff.pixels == 0) continue;  // the same pixels, encoded otherwise
    all_same = false;
    const std::string stem = fs::path(actual[i]).stem().string();
    fs::copy_file(dumps / actual[i], out / (stem + "-actual.png"),
                  fs::copy_options::overwrite_existing);
    EXPECT_TRUE(gallery::WriteRgbPng((out / (stem + "-diff.png")).string(), image));

    // The run's screens are matched to the PNG files by index. Where the run lists fewer, the page
    // stays "?" and the key shows as "(end)".
    std::string page = "?", before, next;
    if (i < screens.size()) {
      if (!screens[i].page.empty()) page = screens[i].page;
      before = gallery::KeysBetween(keys, 0, screens[i].keys_before);
      next = gallery::KeysBetween(keys, screens[i].keys_before, screens[i].keys_before + 1);
    }
    ADD_FAILURE() << walk << ", screen " << stem << " (page " << page << ", before the key "
                  << (next.empty() ? "(end)" : next) << ", after " << before << "): " << diff.pixels
                  << " pixels differ in (" << diff.x1 << "," << diff.y1 << ")-(" << diff.x2 << ","
                  << diff.y2 << ")\n  stored: " << (stored / expected[i]).string()
                  << "\n  actual: " << (out / (stem + "-actual.png")).string()
                  << "\n  diff:   " << (out / (stem + "-diff.png")).string();
  }
  // Kept when only the counts differ too, even if it is empty.
  if (all_same && actual.size() == expected.size()) fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(Walks, StoredScreens, testing::ValuesIn(gallery::AllWalks()),
                         gallery::WalkTestName);

}  // namespace
