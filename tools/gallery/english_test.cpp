// The English edition of the labs translated (gallery::EnglishWalks): each walk run in English
// draws the same texts at the same places as in Russian, and every English text stays inside
// the room its Russian text had (no longer, so it reaches no figure, box or text the Russian one
// did not; walk_texts_tests checks that each stands clear and readable in its dump). Its screens
// equal the stored ones in walks/screens-en/WALK/ (LABS_BLESS_SCREENS=1 writes them anew).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gallery_png.h"
#include "labscreen/cp866.h"
#include "walk_run.h"

namespace fs = std::filesystem;

namespace {

// A text or console line of a trace: where it stands, how, and its text (UTF-8, escaped).
struct Drawn {
  std::string kind, place, text, page;
  int cells() const {  // characters up to the last that is not blank
    std::string t = text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return static_cast<int>(labscreen::Utf8ToCp866(t).size());
  }
};

std::vector<Drawn> DrawnTexts(const labtest::LabRun& run) {
  std::vector<Drawn> out;
  std::string page;
  for (const std::string& line : run.trace) {
    const auto f = gallery::SplitTabs(line);
    if (f.size() >= 3 && f[0] == "page") page = f[2];
    if (f.size() >= 9 && f[0] == "text")
      out.push_back({f[0], f[2] + ' ' + f[3] + ' ' + f[4] + ' ' + f[6] + ' ' + f[7], f[8], page});
    if (f.size() >= 6 && f[0] == "console")
      out.push_back({f[0], f[2] + ' ' + f[3] + ' ' + f[4], f[5], page});
  }
  return out;
}

class EnglishWalk : public testing::TestWithParam<std::string> {};

TEST_P(EnglishWalk, EveryTextKeepsToItsRussianRoom) {
  const std::string walk = GetParam();
  const auto russian = gallery::RunWalk(walk);
  const auto english = gallery::RunWalk(walk, {}, "en");
  ASSERT_EQ(english.status, 0) << english.output;
  const auto ru = DrawnTexts(russian), en = DrawnTexts(english);
  ASSERT_EQ(ru.size(), en.size()) << walk << ": the English run draws another number of texts";
  int translated = 0, failures = 0;
  for (std::size_t i = 0; i < ru.size(); ++i) {
    const Drawn &r = ru[i], &e = en[i];
    ASSERT_EQ(r.page, e.page) << walk << ", text " << i;
    ASSERT_EQ(r.kind + ' ' + r.place, e.kind + ' ' + e.place)
        << walk << ", page " << r.page << ": \"" << e.text << "\" is not where \"" << r.text
        << "\" stands";
    if (r.text == e.text) continue;
    ++translated;
    if (e.cells() <= std::max(r.cells(), static_cast<int>(labscreen::Utf8ToCp866(r.text).size())))
      continue;
    ADD_FAILURE() << walk << ", page " << r.page << ": \"" << e.text << "\" (" << e.cells()
                  << " characters) is longer than its Russian text \"" << r.text << "\" ("
                  << r.cells() << ")";
    ASSERT_LT(++failures, 20) << "and more";
  }
  EXPECT_GT(translated, 0) << walk << " shows no English text";
}

// Every text an English walk draws or writes is English: a Russian one is a text of the page
// the catalogue has no English for (a new text, or one left untranslated in po/en.po). What the
// walk typed (a student's name) stays as typed.
TEST_P(EnglishWalk, LeavesNoRussianText) {
  const std::string walk = GetParam();
  const auto english = gallery::RunWalk(walk, {}, "en");
  ASSERT_EQ(english.status, 0) << english.output;
  const std::string typed = labtest::ReadFile(labtest::SourceDir() + "/walks/" + walk + ".keys");
  int failures = 0;
  for (const Drawn& e : DrawnTexts(english)) {
    if (!gallery::HasRussian(e.text) || typed.find(e.text) != std::string::npos) continue;
    ADD_FAILURE() << walk << ", page " << (e.page.empty() ? "(before the first page)" : e.page)
                  << ": \"" << e.text
                  << "\" has no English in po/en.po (scripts/make-pot adds a new text to it)";
    ASSERT_LT(++failures, 20) << "and more";
  }
}

std::vector<std::string> PngsIn(const fs::path& dir) {
  std::vector<std::string> names;
  if (!fs::is_directory(dir)) return names;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_P(EnglishWalk, EqualsItsStoredScreens) {
  const std::string walk = GetParam();
  const auto run = gallery::RunWalk(walk, {}, "en");
  ASSERT_EQ(run.status, 0) << run.output;
  const fs::path dumps = gallery::WalkDumps(walk, "en");
  const fs::path stored = fs::path(labtest::SourceDir()) / "walks" / "screens-en" / walk;
  const auto actual = PngsIn(dumps);
  ASSERT_FALSE(actual.empty());
  const char* bless = std::getenv("LABS_BLESS_SCREENS");
  if (bless && std::string(bless) == "1") {
    fs::remove_all(stored);
    fs::create_directories(stored);
    for (const auto& name : actual) fs::copy_file(dumps / name, stored / name);
    return;
  }
  const auto screens = gallery::ReadWalkRun(run).screens;
  const auto expected = PngsIn(stored);
  EXPECT_EQ(actual.size(), expected.size())
      << walk << " in English: " << actual.size() << " screens, " << expected.size() << " stored";
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    if (labtest::ReadFile(dumps / actual[i]) == labtest::ReadFile(stored / expected[i])) continue;
    gallery::RgbImage want, got;
    std::string error;
    ASSERT_TRUE(gallery::ReadRgbPng((stored / expected[i]).string(), want, error)) << error;
    ASSERT_TRUE(gallery::ReadRgbPng((dumps / actual[i]).string(), got, error)) << error;
    if (want.width == got.width && want.height == got.height && want.rgb == got.rgb) continue;
    ADD_FAILURE() << walk << " in English, screen " << actual[i] << " (page "
                  << (i < screens.size() ? screens[i].page : "?") << ") differs from "
                  << (stored / expected[i]).string() << "; actual: " << (dumps / actual[i]).string()
                  << " (scripts/bless-screens " << walk << " writes both editions anew)";
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, EnglishWalk, testing::ValuesIn(gallery::EnglishWalks()),
                         gallery::WalkTestName);

}  // namespace
