// Every text stays on the screen: at each key wait of every walk, the texts the library says
// stand on the screen (`shown` lines) can be read in the dump, and no text drawn on the way
// (`text` and `console` lines) can be read there unless the layer has it. One rule for
// horizontal, vertical and console texts (see Unreadable); blanks set no pixels, so trailing
// blanks may run past the edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "gallery_png.h"
#include "lab_run.h"
#include "labscreen/cp866.h"
#include "labscreen/graph.h"
#include "labscreen/text_layer.h"
#include "walk_run.h"

namespace fs = std::filesystem;

namespace {

// A text as the trace gives it; `text` in CP866.
struct Text {
  int x = 0, y = 0, colour = 0, font = 0, dir = 0, mag = 1;
  std::string text;
  std::string utf8;
};

int CellW(const Text& t) { return t.font == labscreen::kConsoleFont ? 8 : 8 * t.mag; }
int CellH(const Text& t) { return t.font == labscreen::kConsoleFont ? 16 : 8 * t.mag; }

void CellOf(const Text& t, int i, int& cx, int& cy) {
  const int len = static_cast<int>(t.text.size());
  cx = t.dir == labscreen::VertDir ? t.x : t.x + CellW(t) * i;
  cy = t.dir == labscreen::VertDir ? t.y + CellH(t) * (len - 1 - i) : t.y;
}

// The pixels a glyph sets, relative to its cell: drawn once by the library on a surface of
// its own, white on black, well inside the screen.
const std::vector<std::pair<int, int>>& Ink(const Text& t, unsigned char ch) {
  static std::map<std::tuple<int, int, int, int>, std::vector<std::pair<int, int>>> cache;
  const auto key = std::make_tuple(t.font, t.dir, t.mag, static_cast<int>(ch));
  const auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  static labscreen::Surface surface;
  surface.Clear();
  constexpr int kAt = 100;
  const char s[1] = {static_cast<char>(ch)};
  if (t.font == labscreen::kConsoleFont) {
    surface.DrawConsoleCell(kAt, kAt, ch, labscreen::White);
  } else {
    auto& st = surface.state();
    st.colour = labscreen::White;
    st.font = labscreen::DefaultFont;
    st.text_dir = t.dir;
    st.text_mag = t.mag;
    surface.OutTextXY(kAt, kAt, std::string_view(s, 1));
  }
  auto& ink = cache[key];
  for (int dy = 0; dy < CellH(t); ++dy)
    for (int dx = 0; dx < CellW(t); ++dx)
      if (surface.GetPixel(kAt + dx, kAt + dy) != labscreen::Black) ink.emplace_back(dx, dy);
  return ink;
}

bool ParseText(const std::vector<std::string>& f, Text& t) {
  if (f.size() < 9) return false;
  try {
    t.x = std::stoi(f[2]);
    t.y = std::stoi(f[3]);
    t.colour = std::stoi(f[4]);
    t.font = std::stoi(f[5]);
    t.dir = std::stoi(f[6]);
    t.mag = std::max(1, std::stoi(f[7]));
  } catch (const std::exception&) {
    return false;
  }
  t.utf8 = gallery::UnescapeTrace(f[8]);
  t.text = labscreen::Utf8ToCp866(t.utf8);
  return true;
}

// A console line of the trace (column, row, colour, text) as a text of console cells; only
// the part up to column 80 is sure to stand where the line began.
bool ParseConsole(const std::vector<std::string>& f, Text& t) {
  if (f.size() < 6) return false;
  int col = 0, row = 0;
  try {
    col = std::stoi(f[2]);
    row = std::stoi(f[3]);
    t.colour = std::stoi(f[4]);
  } catch (const std::exception&) {
    return false;
  }
  t.font = labscreen::kConsoleFont;
  t.x = 8 * (col - 1);
  t.y = 16 * (row - 1);
  t.utf8 = gallery::UnescapeTrace(f[5]);
  t.text = labscreen::Utf8ToCp866(t.utf8).substr(0, static_cast<std::size_t>(81 - col));
  return true;
}

struct Dump {
  std::vector<int> index;  // palette index of each pixel
  int At(int x, int y) const { return index[static_cast<std::size_t>(y * 640 + x)]; }
};

bool ReadDump(const std::string& path, Dump& dump, std::string& error) {
  gallery::RgbImage image;
  if (!gallery::ReadRgbPng(path, image, error)) return false;
  if (image.width != 640 || image.height != 480) {
    error = "not 640 x 480";
    return false;
  }
  dump.index.assign(640 * 480, -1);
  for (std::size_t i = 0; i < dump.index.size(); ++i) {
    const std::uint32_t rgb = static_cast<std::uint32_t>(
        image.rgb[i * 3] << 16 | image.rgb[i * 3 + 1] << 8 | image.rgb[i * 3 + 2]);
    for (int c = 0; c < 16; ++c)
      if (labscreen::kPalette[c] == rgb) dump.index[i] = c;
  }
  return true;
}

// How character i stands in the dump: "" when it is there — every pixel its glyph sets lies on
// the screen, fewer than half of them drawn over (figure lines cross labels). When `clear` is
// asked: none of them drawn over, and at least three quarters of the other pixels of its cell
// of another colour (a black text on a black screen with something beside it is not read).
// Else why not.
std::string Unreadable(const Text& t, int i, const Dump& dump, bool clear) {
  int cx, cy;
  CellOf(t, i, cx, cy);
  const auto& ink = Ink(t, static_cast<unsigned char>(t.text[static_cast<std::size_t>(i)]));
  int over = 0;
  std::string first_over;
  for (const auto& [dx, dy] : ink) {
    const int px = cx + dx, py = cy + dy;
    if (px < 0 || py < 0 || px >= 640 || py >= 480)
      return "runs off the screen at " + std::to_string(px) + ", " + std::to_string(py);
    if (dump.At(px, py) != t.colour && over++ == 0 && !clear)
      first_over = std::to_string(px) + ", " + std::to_string(py) + " (colour " +
                   std::to_string(dump.At(px, py)) + ")";
  }
  if (clear && over > 0) return "drawn over";
  if (over > 0 && 2 * over >= static_cast<int>(ink.size()))
    return "drawn over at " + std::to_string(over) + " of its " + std::to_string(ink.size()) +
           " pixels, first at " + first_over;
  if (!clear) return "";
  int unset = 0, other = 0;
  for (int py = cy; py < cy + CellH(t); ++py)
    for (int px = cx; px < cx + CellW(t); ++px) {
      if (std::find(ink.begin(), ink.end(), std::pair{px - cx, py - cy}) != ink.end()) continue;
      ++unset;
      other += dump.At(px, py) != t.colour;
    }
  if (4 * other < 3 * unset || other == 0) return "stands on its own colour";
  return "";
}

// Texts that the labs draw past the screen's edge on purpose: the longest item of faultlab's
// menu is clipped at the right edge (only its closing " ." is lost).
struct Clipped {
  const char* lab;
  int y;
  const char* text;
};
constexpr Clipped kClipped[] = {
    {"faultlab", 240, "6. Сигналы, формируемые при BIP-8/BIP-2 ."},
};

bool ClippedOnPurpose(const std::string& lab, const Text& t) {
  return std::any_of(std::begin(kClipped), std::end(kClipped), [&](const Clipped& c) {
    return c.lab == lab && c.y == t.y && std::string_view(c.text).find(t.utf8) != std::string::npos;
  });
}

class EveryWalk : public testing::TestWithParam<std::string> {};

TEST_P(EveryWalk, ShowsTheTextsOfItsLayerAndNoOthers) {
  const auto [walk, language] = gallery::SplitWalkParam(GetParam());
  const std::string lab = gallery::LabOfWalk(walk);
  const auto run = gallery::RunWalk(walk, {}, language);
  const std::string dumps = gallery::WalkDumps(walk, language).string();
  ASSERT_EQ(run.status, 0) << run.output;

  std::vector<Text> drawn;                 // texts drawn so far that may still be seen
  std::vector<std::vector<bool>> may_see;  // per character of `drawn`
  std::vector<Text> shown;                 // the layer at the coming wait
  int waits = 0, keys = 0, failures = 0;
  for (const auto& line : run.trace) {
    const auto f = gallery::SplitTabs(line);
    if (f.size() < 3) continue;
    Text t;
    if (f[0] == "text" && ParseText(f, t)) {
      drawn.push_back(t);
      may_see.emplace_back(t.text.size(), true);
    } else if (f[0] == "console" && ParseConsole(f, t)) {
      drawn.push_back(t);
      may_see.emplace_back(t.text.size(), true);
    } else if (f[0] == "shown" && ParseText(f, t)) {
      shown.push_back(t);
    } else if (f[0] == "key") {
      ++keys;
      shown.clear();
    } else if (f[0] == "dump") {
      ++waits;
      Dump dump;
      std::string error;
      ASSERT_TRUE(ReadDump(dumps + "/" + f[2], dump, error)) << f[2] << ": " << error;
      const std::string where = walk + ", " + f[2] + " (after " + std::to_string(keys) + " keys)";
      for (const Text& s : shown) {
        for (int i = 0; i < static_cast<int>(s.text.size()); ++i) {
          const std::string missing = Unreadable(s, i, dump, false);
          if (missing.empty() || (missing.starts_with("runs off") && ClippedOnPurpose(lab, s)))
            continue;
          ADD_FAILURE() << where << ": \"" << s.utf8 << "\" at " << s.x << ", " << s.y << " (dir "
                        << s.dir << ", mag " << s.mag << "), character " << i << " " << missing;
          ++failures;
          break;
        }
      }
      // The pixels the layer's glyphs set, each in its text's colour.
      std::vector<int> layer_ink(640 * 480, -1);
      for (const Text& s : shown)
        for (int i = 0; i < static_cast<int>(s.text.size()); ++i) {
          int cx, cy;
          CellOf(s, i, cx, cy);
          for (const auto& [dx, dy] :
               Ink(s, static_cast<unsigned char>(s.text[static_cast<std::size_t>(i)])))
            if (cx + dx >= 0 && cx + dx < 640 && cy + dy >= 0 && cy + dy < 480)
              layer_ink[static_cast<std::size_t>((cy + dy) * 640 + cx + dx)] = s.colour;
        }
      for (std::size_t k = 0; k < drawn.size(); ++k) {
        const Text& d = drawn[k];
        for (int i = 0; i < static_cast<int>(d.text.size()); ++i) {
          if (!may_see[k][static_cast<std::size_t>(i)]) continue;
          const auto& ink = Ink(d, static_cast<unsigned char>(d.text[static_cast<std::size_t>(i)]));
          if (ink.empty() || !Unreadable(d, i, dump, true).empty()) {
            may_see[k][static_cast<std::size_t>(i)] = false;  // only drawing it anew shows it
            continue;
          }
          // A character drawn anew, or one whose strokes a text of the layer covers, is read
          // in the layer.
          int cx, cy;
          CellOf(d, i, cx, cy);
          const auto covered =
              std::count_if(ink.begin(), ink.end(), [&](const std::pair<int, int>& p) {
                return layer_ink[static_cast<std::size_t>((cy + p.second) * 640 + cx + p.first)] ==
                       d.colour;
              });
          if (4 * covered >= 3 * static_cast<long>(ink.size())) continue;
          ADD_FAILURE() << where << ": \"" << d.utf8 << "\" at " << d.x << ", " << d.y
                        << " stands on the screen, character " << i << " not in the text layer";
          ++failures;
          break;
        }
      }
      ASSERT_LT(failures, 20) << "and more";
    }
  }
  EXPECT_GT(waits, 0);
}

// No text a walk shows leaves the screen: every shown text, at its magnification and in its
// direction, lies within 640 x 480 (a text cut at the edge reads as another word, and a stored
// screen blessed without a look would keep it).
TEST_P(EveryWalk, ShowsEveryTextWithinTheScreen) {
  const auto [walk, language] = gallery::SplitWalkParam(GetParam());
  const auto run = gallery::RunWalk(walk, {}, language);
  ASSERT_EQ(run.status, 0) << run.output;
  int checked = 0, outside = 0;
  for (const auto& line : run.trace) {
    const auto f = gallery::SplitTabs(line);
    if (f.size() < 9 || f[0] != "shown" || f[5] == "16") continue;  // 16: console cells
    const int x = std::stoi(f[2]), y = std::stoi(f[3]), dir = std::stoi(f[6]);
    const int mag = std::max(1, std::stoi(f[7]));
    int chars = 0;
    for (const char c : f[8]) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const int length = 8 * mag * chars, thickness = 8 * mag;
    const int right = dir == 0 ? x + length : x + thickness;
    const int bottom = dir == 0 ? y + thickness : y + length;
    ++checked;
    if (x >= 0 && y >= 0 && right <= 640 && bottom <= 480) continue;
    ADD_FAILURE() << GetParam() << ": \"" << f[8] << "\" at (" << x << ", " << y << ") reaches ("
                  << right << ", " << bottom << ")";
    ASSERT_LT(++outside, 20) << "and more";
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Walks, EveryWalk, testing::ValuesIn(gallery::AllWalks()),
                         gallery::WalkTestName);
// The same for the English edition of the labs translated.
INSTANTIATE_TEST_SUITE_P(EnglishWalks, EveryWalk, testing::ValuesIn(gallery::EnglishWalkParams()),
                         gallery::WalkTestName);

}  // namespace
