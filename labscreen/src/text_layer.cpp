// The text layer: which drawn characters still stand on the screen.
#include "labscreen/text_layer.h"

#include <algorithm>

#include "font_tables.h"
#include "labscreen/cp866.h"
#include "labscreen/graph.h"

namespace labscreen {

namespace {

int CellWidth(int font, int mag) { return font == kConsoleFont ? 8 : 8 * std::max(mag, 1); }
int CellHeight(int font, int mag) { return font == kConsoleFont ? 16 : 8 * std::max(mag, 1); }

bool Blank(int font, unsigned char ch) {
  if (font == kConsoleFont) {
    for (const auto row : detail::kFont8x16[ch])
      if (row) return false;
    return true;
  }
  for (const auto row : detail::kFont8x8[ch])
    if (row) return false;
  return true;
}

struct Box {
  int left, top, right, bottom;
  bool Meets(const Box& o) const {
    return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
  Box Within(const Box& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
  bool Empty() const { return left > right || top > bottom; }
  bool operator==(const Box&) const = default;
};

// The cell of character i of a text of len characters drawn at (x, y).
Box CellOf(int x, int y, int font, int dir, int mag, int len, int i) {
  const int w = CellWidth(font, mag), h = CellHeight(font, mag);
  const int cx = dir == VertDir ? x : x + w * i;
  const int cy = dir == VertDir ? y + h * (len - 1 - i) : y;
  return {cx, cy, cx + w - 1, cy + h - 1};
}

// Whether the glyph of ch in a cell at (cx, cy) sets pixel (px, py) of that cell.
bool GlyphPixel(int font, int dir, int mag, unsigned char ch, int cx, int cy, int px, int py) {
  if (font == kConsoleFont) return (detail::kFont8x16[ch][py - cy] >> (7 - (px - cx))) & 1;
  const int n = std::max(mag, 1);
  int gx = (px - cx) / n, gy = (py - cy) / n;
  if (dir == VertDir) {  // a quarter turn counter-clockwise
    const int turned = gx;
    gx = 7 - gy;
    gy = turned;
  }
  return (detail::kFont8x8[ch][gy] >> (7 - gx)) & 1;
}

constexpr Box kScreen{0, 0, kScreenWidth - 1, kScreenHeight - 1};

// The tight box of a glyph's set pixels in its 8x8 or 8x16 grid (empty for a blank).
struct InkBoxes {
  Box font8[256], font16[256];
  InkBoxes() {
    for (int ch = 0; ch < 256; ++ch) {
      font8[ch] = Measure(detail::kFont8x8[ch], 8);
      font16[ch] = Measure(detail::kFont8x16[ch], 16);
    }
  }
  static Box Measure(const std::uint8_t* rows, int height) {
    Box b{8, height, -1, -1};
    for (int gy = 0; gy < height; ++gy)
      for (int gx = 0; gx < 8; ++gx)
        if ((rows[gy] >> (7 - gx)) & 1)
          b = {std::min(b.left, gx), std::min(b.top, gy), std::max(b.right, gx),
               std::max(b.bottom, gy)};
    return b;
  }
};

// Where the set pixels of ch lie on the screen in a cell at (cx, cy): every edge row and
// column of the box holds one of them.
Box InkOf(int font, int dir, int mag, unsigned char ch, int cx, int cy) {
  static const InkBoxes boxes;
  if (font == kConsoleFont) {
    const Box g = boxes.font16[ch];
    return {cx + g.left, cy + g.top, cx + g.right, cy + g.bottom};
  }
  const Box g = boxes.font8[ch];
  const int n = std::max(mag, 1);
  if (dir == VertDir)  // a quarter turn counter-clockwise: gx = 7 - ly / n, gy = lx / n
    return {cx + g.top * n, cy + (7 - g.right) * n, cx + (g.bottom + 1) * n - 1,
            cy + (8 - g.left) * n - 1};
  return {cx + g.left * n, cy + g.top * n, cx + (g.right + 1) * n - 1, cy + (g.bottom + 1) * n - 1};
}

bool Inside(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

}  // namespace

void TextLayer::Clear() {
  static_assert(kTilesX * kTile >= kScreenWidth && kTilesY * kTile >= kScreenHeight);
  if (entries_.empty()) return;
  entries_.clear();
  for (auto& tile : tiles_) tile.clear();
  live_ = oldest_ = 0;
  ++generation_;
}

void TextLayer::Index(std::size_t i) {
  const Entry& e = entries_[i];
  const Box on = Box{e.left, e.top, e.right, e.bottom}.Within(kScreen);
  if (on.Empty()) return;
  for (int ty = on.top / kTile; ty <= on.bottom / kTile; ++ty)
    for (int tx = on.left / kTile; tx <= on.right / kTile; ++tx) {
      auto& tile = tiles_[ty * kTilesX + tx];
      if (tile.empty() || tile.back() != i) tile.push_back(i);
    }
}

std::vector<std::size_t> TextLayer::Near(int x1, int y1, int x2, int y2) {
  std::vector<std::size_t> out;
  const Box area = Box{x1, y1, x2, y2}.Within(kScreen);
  if (area.Empty() || live_ == 0) return out;
  ++visit_;
  for (int ty = area.top / kTile; ty <= area.bottom / kTile; ++ty)
    for (int tx = area.left / kTile; tx <= area.right / kTile; ++tx)
      for (const std::size_t i : tiles_[ty * kTilesX + tx]) {
        if (i >= entries_.size()) continue;  // listed before a compaction shortened the list
        Entry& e = entries_[i];
        if (e.gone || e.visit == visit_ || !area.Meets({e.left, e.top, e.right, e.bottom}))
          continue;
        e.visit = visit_;
        out.push_back(i);
      }
  return out;
}

void TextLayer::Drop(std::size_t i) {
  entries_[i].gone = true;
  --live_;
}

void TextLayer::CompactIfSparse() {
  // Once more have left than stand, the list is made anew: the cost stays with the texts
  // that came and went.
  if (entries_.size() >= 64 && 2 * live_ < entries_.size()) Compact();
}

void TextLayer::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.gone; });
  for (auto& tile : tiles_) tile.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) Index(i);
  live_ = entries_.size();
  oldest_ = 0;
}

template <typename Paints>
void TextLayer::TakeOut(int x1, int y1, int x2, int y2, bool all, Paints&& paints) {
  const Box area{x1, y1, x2, y2};
  bool changed = false;
  std::vector<std::size_t> emptied;
  for (const std::size_t k : Near(x1, y1, x2, y2)) {
    Entry& e = entries_[k];
    const int len = static_cast<int>(e.text.size());
    bool took = false;
    for (int i = 0; i < len; ++i) {
      if (!e.standing[static_cast<std::size_t>(i)]) continue;
      const Box cell = CellOf(e.x, e.y, e.font, e.dir, e.mag, len, i);
      const Box part = area.Within(cell);
      if (part.Empty()) continue;
      const auto ch = static_cast<unsigned char>(e.text[static_cast<std::size_t>(i)]);
      const bool blank = Blank(e.font, ch);  // a blank's mark is its whole cell
      // Some marked pixel painted over, or (all) every one of them on the screen.
      const Box look = all ? cell.Within(kScreen) : part;
      // Most cells near a drawing are decided by where their ink lies: none of it in the
      // area, or (all) some of it outside.
      const Box ink = blank ? cell : InkOf(e.font, e.dir, e.mag, ch, cell.left, cell.top);
      if (!ink.Meets(area)) continue;
      if (all && !Inside(blank ? look : ink, area) && (blank || Inside(ink, kScreen))) continue;
      bool some = false, every = true;
      for (int py = look.top; py <= look.bottom && every && !(some && !all); ++py)
        for (int px = look.left; px <= look.right && every && !(some && !all); ++px) {
          if (!blank && !GlyphPixel(e.font, e.dir, e.mag, ch, cell.left, cell.top, px, py))
            continue;
          const bool painted = px >= area.left && px <= area.right && py >= area.top &&
                               py <= area.bottom && paints(px, py);
          some = some || painted;
          every = every && painted;
        }
      if (some && (every || !all)) {
        e.standing[static_cast<std::size_t>(i)] = false;
        took = true;
      }
    }
    if (took) emptied.push_back(k);
    changed = changed || took;
  }
  if (!changed) return;
  ++generation_;
  for (const std::size_t k : emptied) DropIfGone(k);
}

void TextLayer::DropIfGone(std::size_t i) {
  // Characters past the screen's edge leave with the last one on it.
  const Entry& e = entries_[i];
  if (e.gone) return;
  const int len = static_cast<int>(e.text.size());
  for (int k = 0; k < len; ++k)
    if (e.standing[static_cast<std::size_t>(k)] &&
        CellOf(e.x, e.y, e.font, e.dir, e.mag, len, k).Meets(kScreen))
      return;
  Drop(i);
}

void TextLayer::Cover(int x1, int y1, int x2, int y2) {
  if (entries_.empty()) return;
  const Box area =
      Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}.Within(kScreen);
  if (area.Empty()) return;
  if (area == kScreen) return Clear();
  TakeOut(area.left, area.top, area.right, area.bottom, false, [](int, int) { return true; });
  CompactIfSparse();
}

void TextLayer::AddText(int x, int y, int colour, int font, int dir, int mag, std::string_view text,
                        const std::uint8_t* pixels) {
  if (text.empty()) return;
  if (font == kConsoleFont) dir = HorizDir, mag = 1;
  const int len = static_cast<int>(text.size());
  const int w = CellWidth(font, mag), h = CellHeight(font, mag);
  Entry e{x,
          y,
          colour,
          font,
          dir,
          mag,
          std::string(text),
          std::vector<bool>(text.size()),
          x,
          y,
          dir == VertDir ? x + w - 1 : x + w * len - 1,
          dir == VertDir ? y + h * len - 1 : y + h - 1};

  // Characters whose every glyph pixel this text painted over leave (a text drawn anew, or
  // drawn again in the colour beneath to erase it); a console cell's fill took them out
  // already.
  const Box drawn = Box{e.left, e.top, e.right, e.bottom}.Within(kScreen);
  if (drawn.Empty()) return;  // wholly past the edge: nothing of it to read
  if (font != kConsoleFont && !entries_.empty()) {
    // The same text drawn anew at its place: each character covers its own glyph.
    bool changed = false;
    for (const std::size_t k : Near(drawn.left, drawn.top, drawn.right, drawn.bottom)) {
      Entry& old = entries_[k];
      if (old.x != x || old.y != y || old.font != font || old.dir != dir || old.mag != mag ||
          old.text.size() != e.text.size())
        continue;
      bool took = false;
      for (std::size_t i = 0; i < old.text.size(); ++i) {
        if (old.standing[i] && old.text[i] == e.text[i] && !Blank(font, old.text[i])) {
          old.standing[i] = false;
          took = true;
        }
      }
      if (took) DropIfGone(k);
      changed = changed || took;
    }
    if (changed) ++generation_;
    TakeOut(drawn.left, drawn.top, drawn.right, drawn.bottom, true, [&](int px, int py) {
      const int i = dir == VertDir ? len - 1 - (py - y) / h : (px - x) / w;
      const Box cell = CellOf(x, y, font, dir, mag, len, i);
      return GlyphPixel(font, dir, mag, static_cast<unsigned char>(text[i]), cell.left, cell.top,
                        px, py);
    });
  }

  // A character stands out when at least half of the pixels its glyph leaves unset in the
  // part of its cell on the screen are of another colour; else it was drawn in the colour
  // it stands on. Characters wholly past the edge go with the rest of their text.
  bool any = false;
  std::vector<bool> off(text.size());
  for (int i = 0; i < len; ++i) {
    const Box cell = CellOf(x, y, font, dir, mag, len, i);
    const Box part = cell.Within(kScreen);
    off[static_cast<std::size_t>(i)] = part.Empty();
    if (part.Empty()) continue;
    const auto ch = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    int unset = 0, other = 0;
    for (int py = part.top; py <= part.bottom; ++py)
      for (int px = part.left; px <= part.right; ++px) {
        if (GlyphPixel(font, dir, mag, ch, cell.left, cell.top, px, py)) continue;
        ++unset;
        other += pixels[py * kScreenWidth + px] != colour;
      }
    const bool seen = 2 * other >= unset && other > 0;
    e.standing[static_cast<std::size_t>(i)] = seen;
    any = any || seen;
  }
  for (int i = 0; i < len; ++i)
    if (off[static_cast<std::size_t>(i)]) e.standing[static_cast<std::size_t>(i)] = any;
  if (!any) {
    CompactIfSparse();
    return;
  }

  // Console characters written one after another make one text; written where the text's
  // end was taken back (Backspace leaves blanks), they take the place of what was there.
  while (!entries_.empty() && entries_.back().gone) entries_.pop_back();
  if (font == kConsoleFont && !entries_.empty()) {
    Entry& last = entries_.back();
    const int at = (x - last.x) / 8;
    const auto tail_gone = [&] {  // nothing but blanks stands from `at` on
      for (std::size_t i = static_cast<std::size_t>(at); i < last.text.size(); ++i)
        if (last.standing[i] && !Blank(font, static_cast<unsigned char>(last.text[i])))
          return false;
      return true;
    };
    if (last.font == kConsoleFont && last.colour == colour && last.y == y && x > last.x &&
        x <= last.right + 1 && (x - last.x) % 8 == 0 &&
        last.standing[static_cast<std::size_t>(at - 1)] && tail_gone()) {
      last.text.resize(static_cast<std::size_t>(at));
      last.standing.resize(static_cast<std::size_t>(at));
      last.text += e.text;
      last.standing.insert(last.standing.end(), e.standing.begin(), e.standing.end());
      last.right = e.right;
      Index(entries_.size() - 1);
      ++generation_;
      CompactIfSparse();
      return;
    }
  }
  // A bound on the layer whatever a program draws: the oldest text goes first.
  if (live_ >= kMaxTexts) {
    while (entries_[oldest_].gone) ++oldest_;
    Drop(oldest_);
  }
  entries_.push_back(std::move(e));
  ++live_;
  Index(entries_.size() - 1);
  ++generation_;
  CompactIfSparse();
}

void TextLayer::ScrollUp(int rows) {
  if (entries_.empty() || rows <= 0) return;
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    Entry& e = entries_[k];
    if (e.gone) continue;
    e.y -= rows;
    e.top -= rows;
    e.bottom -= rows;
    const int len = static_cast<int>(e.text.size());
    for (int i = 0; i < len; ++i)
      if (CellOf(e.x, e.y, e.font, e.dir, e.mag, len, i).top < 0)
        e.standing[static_cast<std::size_t>(i)] = false;  // moved off the top
    DropIfGone(k);
  }
  Compact();  // every box moved: the tiles are listed anew
  ++generation_;
}

std::vector<ShownText> TextLayer::Texts() const {
  std::vector<ShownText> out;
  for (const auto& e : entries_) {
    if (e.gone) continue;
    const int len = static_cast<int>(e.text.size());
    const int w = CellWidth(e.font, e.mag), h = CellHeight(e.font, e.mag);
    for (int a = 0; a < len;) {
      if (!e.standing[static_cast<std::size_t>(a)]) {
        ++a;
        continue;
      }
      int b = a;
      while (b < len && e.standing[static_cast<std::size_t>(b)]) ++b;
      const int end = b;
      // Without the blanks at its ends: what can be read, where it stands.
      const auto blank_at = [&](int k) {
        return Blank(e.font, static_cast<unsigned char>(e.text[static_cast<std::size_t>(k)]));
      };
      while (a < b && blank_at(a)) ++a;
      while (b > a && blank_at(b - 1)) --b;
      if (a < b) {
        ShownText t;
        const int n = b - a;
        t.x = e.dir == VertDir ? e.x : e.x + w * a;
        t.y = e.dir == VertDir ? e.y + h * (len - b) : e.y;
        t.colour = e.colour;
        t.font = e.font;
        t.dir = e.dir;
        t.mag = e.mag;
        t.text = e.text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(n));
        t.left = t.x;
        t.top = t.y;
        t.right = e.dir == VertDir ? t.x + w - 1 : t.x + w * n - 1;
        t.bottom = e.dir == VertDir ? t.y + h * n - 1 : t.y + h - 1;
        out.push_back(std::move(t));
      }
      a = end;
    }
  }
  return out;
}

namespace {

// Lines: a text joins the line of the topmost text not yet placed when the middle of its
// first cell's height lies within that text's first cell; each line runs left to right.
std::vector<std::vector<ShownText>> ReadingLines(std::vector<ShownText> texts) {
  std::stable_sort(texts.begin(), texts.end(), [](const ShownText& a, const ShownText& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  std::vector<std::vector<ShownText>> lines;
  std::vector<bool> placed(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (placed[i]) continue;
    const int top = texts[i].top, bottom = top + CellHeight(texts[i].font, texts[i].mag) - 1;
    auto& line = lines.emplace_back();
    for (std::size_t j = i; j < texts.size(); ++j) {
      const int middle = texts[j].top + CellHeight(texts[j].font, texts[j].mag) / 2;
      if (placed[j] || middle < top || middle > bottom) continue;
      placed[j] = true;
      line.push_back(texts[j]);
    }
    std::stable_sort(line.begin(), line.end(),
                     [](const ShownText& a, const ShownText& b) { return a.left < b.left; });
  }
  return lines;
}

}  // namespace

std::vector<ShownText> InReadingOrder(const TextLayer& layer) {
  std::vector<ShownText> ordered;
  for (auto& line : ReadingLines(layer.Texts()))
    ordered.insert(ordered.end(), line.begin(), line.end());
  return ordered;
}

std::vector<ShownText> TextsOnScreen() { return InReadingOrder(CurrentSurface().text_layer()); }

namespace {

bool IsBlank(const ShownText& t, char ch) { return Blank(t.font, static_cast<unsigned char>(ch)); }

// A horizontal text in pieces between its runs of two blanks or more, each where it stands: a
// text drawn over another with blanks where the other shows reads around it.
void SplitAtBlankRuns(const ShownText& t, std::vector<ShownText>& out) {
  const int w = CellWidth(t.font, t.mag);
  const int len = static_cast<int>(t.text.size());
  int a = 0;
  while (a < len) {
    int b = a;
    while (b < len && !(b + 1 < len && IsBlank(t, t.text[static_cast<std::size_t>(b)]) &&
                        IsBlank(t, t.text[static_cast<std::size_t>(b + 1)])))
      ++b;
    ShownText piece = t;
    piece.text = t.text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
    piece.x = piece.left = t.x + w * a;
    piece.right = piece.left + w * (b - a) - 1;
    if (!piece.text.empty()) out.push_back(std::move(piece));
    while (b < len && IsBlank(t, t.text[static_cast<std::size_t>(b)])) ++b;
    a = b;
  }
}

bool IsLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 0x80 && u <= 0xAF) ||
         (u >= 0xE0 && u <= 0xF1);
}

// Labels written down a column a letter under a letter (with perhaps a mark under the last)
// join into one word where they stand: "L", "O", "H", "(1)" read "LOH (1)". A letter with a
// text beside it in its row (a table of letters) stays as it is.
std::vector<ShownText> JoinColumns(std::vector<ShownText> texts) {
  std::vector<std::size_t> order(texts.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto centre = [&](std::size_t i) { return texts[i].left + texts[i].right; };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return centre(a) != centre(b) ? centre(a) < centre(b) : texts[a].top < texts[b].top;
  });
  // Whether nothing else stands near a letter in its row: its box widened by two cells each
  // way. The texts by their tops, to look at those of the row only.
  std::vector<std::size_t> by_top(order);
  std::stable_sort(by_top.begin(), by_top.end(),
                   [&](std::size_t a, std::size_t b) { return texts[a].top < texts[b].top; });
  int tallest = 0;
  for (const auto& t : texts) tallest = std::max(tallest, t.bottom - t.top + 1);
  const auto alone = [&](std::size_t i) {
    const ShownText& t = texts[i];
    const int margin = 2 * CellWidth(t.font, t.mag);
    auto j = std::lower_bound(by_top.begin(), by_top.end(), t.top - tallest,
                              [&](std::size_t k, int top) { return texts[k].top < top; });
    for (; j != by_top.end() && texts[*j].top <= t.bottom; ++j) {
      const ShownText& o = texts[*j];
      if (*j != i && t.top <= o.bottom && o.left <= t.right + margin && t.left - margin <= o.right)
        return false;
    }
    return true;
  };
  const auto letter = [&](std::size_t i) {
    return texts[i].dir == HorizDir && texts[i].text.size() == 1 && IsLetter(texts[i].text[0]);
  };
  std::vector<bool> gone(texts.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t first = order[k];
    if (!letter(first) || !alone(first)) continue;
    std::size_t end = k + 1, letters = 1;
    const auto follows = [&](std::size_t prev, std::size_t next) {
      const ShownText &p = texts[prev], &n = texts[next];
      return centre(next) == centre(prev) && n.dir == HorizDir && n.font == p.font &&
             n.mag == p.mag && n.top > p.bottom && n.top <= p.bottom + CellHeight(p.font, p.mag);
    };
    while (end < order.size() && follows(order[end - 1], order[end]) && letter(order[end]) &&
           alone(order[end])) {
      ++end;
      ++letters;
    }
    if (letters < 2) continue;
    ShownText& word = texts[first];
    for (std::size_t m = k + 1; m < end; ++m) {
      word.text += texts[order[m]].text;
      gone[order[m]] = true;
    }
    // A mark under the last letter, as a number under a block's name.
    if (end < order.size() && follows(order[end - 1], order[end]) && alone(order[end])) {
      word.text += ' ' + texts[order[end]].text;
      gone[order[end]] = true;
      ++end;
    }
    word.bottom = texts[order[end - 1]].bottom;
    k = end - 1;
  }
  std::vector<ShownText> out;
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (!gone[i]) out.push_back(std::move(texts[i]));
  return out;
}

}  // namespace

std::string PageText(const std::vector<ShownText>& given) {
  std::vector<ShownText> texts;
  for (const auto& t : given) {
    if (t.dir == HorizDir)
      SplitAtBlankRuns(t, texts);
    else
      texts.push_back(t);
  }
  std::string out;
  for (const auto& line : ReadingLines(JoinColumns(std::move(texts)))) {
    std::string row;
    for (const auto& t : line) {
      if (t.text.empty()) continue;
      if (!row.empty()) row += ' ';
      row += t.text;
    }
    if (row.empty()) continue;
    if (!out.empty()) out += '\n';
    out += Cp866ToShownUtf8(row);
  }
  return out;
}

std::string PageText() { return PageText(TextsOnScreen()); }

}  // namespace labscreen
