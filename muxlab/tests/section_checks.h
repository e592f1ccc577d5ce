#pragma once
// Checks shared by the tests that walk a section page by page through the shell.
#include <gtest/gtest.h>
#include <labscreen/graph.h>
#include <labscreen/testing.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shell.h"

namespace muxlab::section_checks {

using namespace labscreen;
namespace lt = labscreen::testing;

// Runs section `section` until the prompt after page `pages`; the screen then shows
// that page. `first_keys` answers what page 1 waits for before it draws on.
inline void RunUpTo(int section, int pages, const std::string& first_keys = "") {
  std::string keys = first_keys;
  for (int i = 1; i < pages; ++i) keys += "{Enter}";
  lt::StartHeadless(keys);
  EXPECT_THROW(RunSection(section), lt::ScriptExhausted);
}

inline bool IsPrompt(const lt::TextCall& t) { return t.x == 20 && t.y == 470; }

// The number of pages in section `section`'s table.
inline int PageCount(int section) { return kSections[section - 1].count; }

// The names of section `section`'s pages, in table order.
inline std::vector<std::string> SectionPageNames(int section) {
  std::vector<std::string> names;
  for (int i = 0; i < PageCount(section); ++i)
    names.emplace_back(kSections[section - 1].pages[i].page.name);
  return names;
}

// The pages named in the captured trace, in order.
inline std::vector<std::string> NamedPages() {
  std::vector<std::string> names;
  for (const auto& line : lt::CapturedTrace())
    if (line.rfind("page\t", 0) == 0) names.push_back(line.substr(line.find('\t', 5) + 1));
  return names;
}

// The texts of each page, split at the prompts.
inline std::vector<std::vector<lt::TextCall>> TextsByPage() {
  std::vector<std::vector<lt::TextCall>> pages(1);
  for (const auto& t : lt::CapturedTexts()) {
    if (IsPrompt(t))
      pages.emplace_back();
    else
      pages.back().push_back(t);
  }
  pages.pop_back();
  return pages;
}

using Positions = std::multiset<std::pair<int, int>>;

inline Positions PositionsOf(const std::vector<lt::TextCall>& texts) {
  Positions out;
  for (const auto& t : texts) out.insert({t.x, t.y});
  return out;
}

// The text positions a figure procedure draws on its own.
inline Positions FigurePositions(const std::function<void()>& figure) {
  lt::StartHeadless();
  figure();
  return PositionsOf(lt::CapturedTexts());
}

inline const lt::TextCall* Find(const std::vector<lt::TextCall>& texts, int x, int y) {
  for (const auto& t : texts)
    if (t.x == x && t.y == y) return &t;
  return nullptr;
}

inline bool AllPixels(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (GetPixel(x, y) != colour) return false;
  return true;
}

struct PixelCheck {
  int x, y, colour;
  const char* what;
};

inline bool AnyPixel(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (GetPixel(x, y) == colour) return true;
  return false;
}

}  // namespace muxlab::section_checks
