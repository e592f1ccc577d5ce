// Every page of the three labs drawn alone by name, on a fresh headless screen, gives the
// pixels of its first screen in the walk that shows it first (walks/screens/).
#include <gtest/gtest.h>
#include <labscreen/catalogue.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "biplab/shell.h"
#include "faultlab/shell.h"
#include "gallery_png.h"
#include "muxlab/shell.h"
#include "walk_run.h"

namespace {

namespace lt = labscreen::testing;

struct Lab {
  std::string name;
  std::vector<std::string_view> pages;
  std::function<bool(std::string_view)> run_alone;
};

const std::vector<Lab>& Labs() {
  static const std::vector<Lab> labs = {
      {"muxlab", muxlab::PageNames(), muxlab::RunPageAlone},
      {"biplab", biplab::PageNames(), biplab::RunPageAlone},
      {"faultlab", faultlab::PageNames(), faultlab::RunPageAlone},
  };
  return labs;
}

// Pages whose screens come from the question file the walk runs with: the question and the
// results pages show what the file and the drawn order hold, not what the page is alone.
const std::set<std::string> kNeedTheQuestionFile = {"AskQuestion", "ShowResults"};
// The variant pages read the question file before they draw: drawn where the walks find it.
const std::set<std::string> kInTheQuestionFolder = {"StartControlQuestions", "StartTasks"};

// Works in another folder for its lifetime.
struct InFolder {
  std::filesystem::path before = std::filesystem::current_path();
  explicit InFolder(const std::filesystem::path& dir) { std::filesystem::current_path(dir); }
  ~InFolder() { std::filesystem::current_path(before); }
};

struct FirstScreen {
  std::string walk;
  int index = -1;  // of the stored screen, 0 for 00001.png
};

// Where each page of a lab is first shown: the first walk (in name order) and its screen at
// the page's first key wait. Each walk runs once.
std::map<std::string, FirstScreen> FirstScreens(const std::string& lab) {
  std::map<std::string, FirstScreen> first;
  for (const auto& walk : gallery::AllWalks()) {
    if (gallery::LabOfWalk(walk) != lab) continue;
    const auto run = gallery::RunWalk(walk);
    EXPECT_EQ(run.status, 0) << walk << run.output;
    const auto screens = gallery::ReadWalkRun(run).screens;
    for (std::size_t i = 0; i < screens.size(); ++i)
      if (!screens[i].page.empty() && !first.count(screens[i].page))
        first[screens[i].page] = {walk, static_cast<int>(i)};
  }
  return first;
}

std::string StoredScreen(const FirstScreen& s) {
  char name[16];
  std::snprintf(name, sizeof name, "%05d.png", s.index + 1);
  return labtest::SourceDir() + "/walks/screens/" + s.walk + "/" + name;
}

// Pixels that differ between the screen and a stored RGB image.
int Differences(const labscreen::Surface& screen, const gallery::RgbImage& image) {
  int n = 0;
  for (int y = 0; y < labscreen::kScreenHeight; ++y)
    for (int x = 0; x < labscreen::kScreenWidth; ++x) {
      const std::uint32_t rgb = labscreen::kPalette[screen.GetPixel(x, y)];
      const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
      n += image.rgb[at] != (rgb >> 16 & 255) || image.rgb[at + 1] != (rgb >> 8 & 255) ||
           image.rgb[at + 2] != (rgb & 255);
    }
  return n;
}

class PageAlone : public testing::TestWithParam<int> {};

TEST_P(PageAlone, DrawsTheScreenOfItsWalk) {
  const Lab& lab = Labs()[static_cast<std::size_t>(GetParam())];
  const auto first = FirstScreens(lab.name);
  for (const std::string_view page : lab.pages) {
    const std::string name(page);
    SCOPED_TRACE(lab.name + " " + name);
    if (kNeedTheQuestionFile.count(name)) continue;
    const auto it = first.find(name);
    ASSERT_NE(it, first.end()) << "no walk shows it";
    lt::StartHeadless("");
    const InFolder folder(kInTheQuestionFolder.count(name)
                              ? labtest::SourceDir() + "/walks/questions"
                              : std::filesystem::current_path().string());
    bool known = false;
    try {
      known = lab.run_alone(name);
    } catch (const lt::ScriptExhausted&) {
      known = true;  // at the page's first key wait
    }
    ASSERT_TRUE(known) << "the lab does not know its own page";
    gallery::RgbImage stored;
    std::string error;
    ASSERT_TRUE(gallery::ReadRgbPng(StoredScreen(it->second), stored, error)) << error;
    ASSERT_EQ(stored.width, labscreen::kScreenWidth);
    ASSERT_EQ(stored.height, labscreen::kScreenHeight);
    EXPECT_EQ(Differences(labscreen::CurrentSurface(), stored), 0)
        << "against " << StoredScreen(it->second);
  }
}

// Every text a page draws passes through the catalogue under that page's name (the pages it
// comes over, under theirs): a catalogue that gives "#" for each text it is asked for leaves
// no Russian text on the page's screen.
TEST_P(PageAlone, DrawsEveryTextThroughTheCatalogueUnderItsName) {
  const Lab& lab = Labs()[static_cast<std::size_t>(GetParam())];
  std::vector<std::pair<std::string, std::string>> asked;  // page name, text
  labscreen::SetCatalogue([&asked](std::string_view page, std::string_view text) {
    asked.emplace_back(std::string(page), std::string(text));
    return std::optional<std::string_view>("#");
  });
  for (const std::string_view page : lab.pages) {
    const std::string name(page);
    SCOPED_TRACE(lab.name + " " + name);
    if (kNeedTheQuestionFile.count(name)) continue;
    asked.clear();
    lt::StartHeadless("");
    try {
      lab.run_alone(name);
    } catch (const lt::ScriptExhausted&) {
    }
    int own = 0;
    for (const auto& [context, text] : asked) {
      own += context == name;
      if (std::find(lab.pages.begin(), lab.pages.end(), context) == lab.pages.end())
        ADD_FAILURE() << "asked under " << context;
    }
    EXPECT_GT(own, 0);
    for (const auto& t : lt::CapturedTexts()) EXPECT_EQ(t.text, "#") << t.x << "," << t.y;
  }
  labscreen::SetCatalogue({});
}

INSTANTIATE_TEST_SUITE_P(Labs, PageAlone, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& lab) {
                           return Labs()[static_cast<std::size_t>(lab.param)].name;
                         });

}  // namespace
