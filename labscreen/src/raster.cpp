// The raster: every primitive clips to the screen and writes palette indices.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "font_tables.h"
#include "labscreen/graph.h"

namespace labscreen {

namespace {

// 8x8 fill masks, most significant bit leftmost; bits that are off take colour 0.
constexpr std::uint8_t kFillMasks[12][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},                          // 0 empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // 1 solid
    {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0},              // 2 lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 3 light slashes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // 4 slashes
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // 5 backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // 6 light backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // 7 hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 8 cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // 9 interleave
    {0x55, 0x00, 0x55, 0x00, 0x55, 0x00, 0x55, 0x00},  // 10 close dots
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // 11 wide dots
};

// Read from the top bit, one bit per pixel: 0xCCCC is two on, two off; 0xF8F8 is five on, three
// off.
constexpr unsigned kLinePatterns[4] = {0xFFFF, 0xCCCC, 0xFFFF, 0xF8F8};

inline bool OnScreen(int x, int y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// 0xFF in byte k (memory order) for each bit k of b, the most significant bit first.
std::uint64_t ExpandBits(std::uint8_t b) {
  // The shift by 8 * k puts a byte at address k on a little-endian machine: 0x80 gives 0xFF, which
  // covers the leftmost pixel.
  std::uint64_t m = 0;
  for (int k = 0; k < 8; ++k)
    if ((b >> (7 - k)) & 1) m |= std::uint64_t{0xFF} << (8 * k);
  return m;
}

// A pattern number outside the table falls back to solid.
int FillMaskIndex(int pattern) { return pattern >= 0 && pattern < 12 ? pattern : 1; }

// Angle of (dx, dy) in whole degrees 0..359, counter-clockwise from 3 o'clock.
double AngleOf(int dx, int dy) {
  // dy is negated because screen y grows downwards: (0, 5) gives -90, returned as 270. The
  // fraction is kept.
  double a =
      std::atan2(-static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
  return a < 0 ? a + 360.0 : a;
}

struct AngleRange {
  double from, to;
  bool Contains(double a) const {
    // The end may lie past 360, so the angle is also tried one turn on: in 350..370, an angle of 5
    // matches as 365.
    return (a >= from && a <= to) || (a + 360.0 >= from && a + 360.0 <= to);
  }
};

// Membership of a point in the sector of a range: cross products decide, and
// only points on or next to a bounding ray take the exact angle.
struct Sector {
  AngleRange range;
  double sx, sy, ex, ey;
  bool wide;  // more than a half turn

  explicit Sector(AngleRange r) : range(r) {
    sx = std::cos(r.from * std::numbers::pi / 180.0);
    sy = std::sin(r.from * std::numbers::pi / 180.0);
    ex = std::cos(r.to * std::numbers::pi / 180.0);
    ey = std::sin(r.to * std::numbers::pi / 180.0);
    wide = r.to - r.from > 180.0;
  }
  bool Contains(int dx, int dy) const {
    const double px = dx, py = -dy;
    const double cs = sx * py - sy * px;  // > 0: p lies counter-clockwise of the start
    const double ce = px * ey - py * ex;  // > 0: the end lies counter-clockwise of p
    constexpr double kNear = 1e-6;
    // Near zero the sign of a cross product is rounding noise, and it also vanishes on the ray's
    // extension behind the centre, so the angle has to decide.
    if (std::abs(cs) < kNear || std::abs(ce) < kNear) return range.Contains(AngleOf(dx, dy));
    // A wide sector is tested by its complement, where both products are negative: for 0..270, the
    // point (1, 1), at 315 degrees, gives -1 and -1 and is left out.
    return wide ? !(cs < 0 && ce < 0) : cs > 0 && ce > 0;
  }
};

// Brings the start into 0..359 and moves the end by the same whole turns: -30..30 becomes
// 330..390. An end still below the start gains turns, so 90..0 becomes 90..360, and the span is
// capped at one turn.
AngleRange MakeRange(int a1, int a2) {
  double from = ((a1 % 360) + 360) % 360;
  double to = a2 - (a1 - from);
  while (to < from) to += 360.0;
  if (to - from > 360.0) to = from + 360.0;
  return {from, to};
}

// Visits the points of a midpoint circle with their angles (a point on an octant
// boundary may come twice).
template <typename F>
void ForEachCirclePoint(int r, F&& visit) {
  if (r <= 0) {
    visit(0, 0, 0.0);
    return;
  }
  // Integer steps through one octant, where err picks whether x shrinks as y grows. For r = 3 they
  // visit (3, 0), (3, 1) and (2, 2); the eight calls mirror each point.
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    // t: the angle of (x, -y) in the first octant; the others follow by symmetry.
    const double t = y == 0 ? 0.0 : x == y ? 45.0 : std::atan2(y, x) * 180.0 / std::numbers::pi;
    visit(x, y, t == 0.0 ? 0.0 : 360.0 - t);
    visit(y, x, 270.0 + t);
    visit(-y, x, 270.0 - t);
    visit(-x, y, 180.0 + t);
    visit(-x, -y, 180.0 - t);
    visit(-y, -x, 90.0 + t);
    visit(y, -x, 90.0 - t);
    visit(x, -y, t);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

}  // namespace

Surface::Surface() { Reset(); }

void Surface::Reset() {
  std::memset(pixels_, 0, sizeof pixels_);
  state_ = DrawState{};
  text_layer_.Clear();
  dirty_ = true;
}

int Surface::GetPixel(int x, int y) const {
  return OnScreen(x, y) ? pixels_[y * kScreenWidth + x] : 0;
}

// Plot stores a colour as it gets it, so the mask to 0..15 is applied before the call, here as in
// the other primitives.
void Surface::PutPixel(int x, int y, int colour) { Plot(x, y, colour & 15); }

inline void Surface::Plot(int x, int y, int colour) {
  if (OnScreen(x, y)) {
    pixels_[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour);
    dirty_ = true;
  }
}

// Unlike Reset, this keeps the drawing state: colour, fill, line and text settings survive.
void Surface::Clear() {
  std::memset(pixels_, 0, sizeof pixels_);
  text_layer_.Clear();
  dirty_ = true;
}

const std::uint8_t* Surface::PatternRow(int y) {
  // Rows of the current fill, one per pattern row, laid out at their screen x.
  const int pattern = FillMaskIndex(state_.fill_pattern);
  const int colour = state_.fill_colour & 15;
  // The eight rows are cached under pattern and colour, and rebuilt when either differs. A
  // returned row therefore holds its contents only until a call with another fill.
  if (pattern != pattern_rows_for_ || colour != pattern_colour_for_) {
    for (int r = 0; r < 8; ++r) {
      const std::uint8_t mask = kFillMasks[pattern][r];
      for (int x = 0; x < kScreenWidth; ++x)
        pattern_rows_[r][x] = (mask >> (7 - (x & 7))) & 1 ? static_cast<std::uint8_t>(colour) : 0;
    }
    pattern_rows_for_ = pattern;
    pattern_colour_for_ = colour;
  }
  // Rows are chosen by screen y, not by the shape's top, so neighbouring fills join without a
  // seam.
  return pattern_rows_[y & 7];
}

// Expects x1 <= x2: after clipping, a reversed or wholly hidden span draws nothing. The text layer
// is not told, which is left to the callers.
void Surface::FillSpan(int x1, int x2, int y) {
  if (y < 0 || y >= kScreenHeight) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  if (x1 > x2) return;
  std::uint8_t* row = pixels_ + y * kScreenWidth;
  const auto n = static_cast<std::size_t>(x2 - x1 + 1);
  dirty_ = true;
  if (FillMaskIndex(state_.fill_pattern) == SolidFill)
    std::memset(row + x1, state_.fill_colour & 15, n);
  else
    std::memcpy(row + x1, PatternRow(y) + x1, n);
}

// For shapes filled row by row; Bar instead covers its whole rectangle once and then uses the
// plain FillSpan.
void Surface::FillSpanOverTexts(int x1, int x2, int y) {
  FillSpan(x1, x2, y);
  text_layer_.Cover(x1, y, x2, y);
}

void Surface::Bar(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  text_layer_.Cover(x1, y1, x2, y2);
  y1 = std::max(y1, 0);
  y2 = std::min(y2, kScreenHeight - 1);
  if (y1 > y2) return;
  // Only a solid fill can take this path, since a pattern differs from row to row.
  if (x1 <= 0 && x2 >= kScreenWidth - 1 && FillMaskIndex(state_.fill_pattern) == SolidFill) {
    // Whole rows are one block of memory.
    std::memset(pixels_ + y1 * kScreenWidth, state_.fill_colour & 15,
                static_cast<std::size_t>(y2 - y1 + 1) * kScreenWidth);
    dirty_ = true;
    return;
  }
  for (int y = y1; y <= y2; ++y) FillSpan(x1, x2, y);
}

void Surface::PlotLinePixel(int x, int y, unsigned& step, bool steep) {
  // Style 4 takes the caller's own pattern; other values are clamped to the table, so 7 reads
  // entry 3 and -1 entry 0.
  const unsigned pattern = state_.line_style == 4
                               ? state_.line_pattern
                               : kLinePatterns[std::clamp(state_.line_style, 0, 3)];
  const bool on = (pattern >> (15 - (step & 15))) & 1;
  // The step advances for pixels that are off as well, otherwise the pattern would stick at its
  // first gap.
  ++step;
  if (!on) return;
  const int c = state_.colour & 15;
  Plot(x, y, c);
  if (state_.line_thickness == ThickWidth) {
    // The extra pixels go across the main direction: left and right of a steep line, above and
    // below a flat one.
    if (steep) {
      Plot(x - 1, y, c);
      Plot(x + 1, y, c);
    } else {
      Plot(x, y - 1, c);
      Plot(x, y + 1, c);
    }
  }
}

void Surface::Line(int x1, int y1, int x2, int y2) {
  // The margin leaves room for thick lines: one at x = -1 still paints column 0, so only lines
  // wholly beyond it are dropped.
  if ((x1 < -2 && x2 < -2) || (x1 > kScreenWidth + 1 && x2 > kScreenWidth + 1) ||
      (y1 < -2 && y2 < -2) || (y1 > kScreenHeight + 1 && y2 > kScreenHeight + 1))
    return;
  // Plain means that each pixel is on and one wide, which lets the faster paths below skip the
  // pattern and thickness work.
  const bool plain = state_.line_thickness != ThickWidth &&
                     (state_.line_style == SolidLn ||
                      (state_.line_style == 4 && (state_.line_pattern & 0xFFFF) == 0xFFFF));
  const auto c = static_cast<std::uint8_t>(state_.colour & 15);
  if (plain && y1 == y2) {  // solid horizontal: one clipped span
    if (y1 < 0 || y1 >= kScreenHeight) return;
    const int a = std::max(std::min(x1, x2), 0), b = std::min(std::max(x1, x2), kScreenWidth - 1);
    if (a <= b)
      std::memset(pixels_ + y1 * kScreenWidth + a, c, static_cast<std::size_t>(b - a + 1));
    dirty_ = true;
    return;
  }
  if (plain && x1 == x2) {  // solid vertical
    if (x1 < 0 || x1 >= kScreenWidth) return;
    const int a = std::max(std::min(y1, y2), 0), b = std::min(std::max(y1, y2), kScreenHeight - 1);
    for (int y = a; y <= b; ++y) pixels_[y * kScreenWidth + x1] = c;
    dirty_ = true;
    return;
  }
  // Bresenham with dy held negative, so one err serves every slope. From (0, 0) to (3, 1), err
  // starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const bool steep = -dy > dx;
  int err = dx + dy;
  // With both ends on the screen the pixels between are too, so they are written without a bounds
  // check.
  if (plain && OnScreen(x1, y1) && OnScreen(x2, y2)) {  // solid, wholly on screen
    for (;;) {
      pixels_[y1 * kScreenWidth + x1] = c;
      if (x1 == x2 && y1 == y2) break;
      // Saved before err changes, so both tests judge the same value; when both pass, the step is
      // diagonal.
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x1 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y1 += sy;
      }
    }
    dirty_ = true;
    return;
  }
  // Steps are counted from the first end even off the screen, so clipping does not shift the
  // dashes.
  unsigned step = 0;
  for (;;) {
    PlotLinePixel(x1, y1, step, steep);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

// The sides run round in one direction and each is a Line of its own, so a pattern starts afresh
// at every corner.
void Surface::Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

void Surface::Circle(int x, int y, int r) { Arc(x, y, 0, 360, r); }

void Surface::Arc(int x, int y, int a1, int a2, int r) {
  const AngleRange range = MakeRange(a1, a2);
  const bool full = range.to - range.from >= 360.0;
  const int c = state_.colour & 15;
  const int thick = state_.line_thickness == ThickWidth ? 1 : 0;
  // A thick arc is three circles, of radius r - 1, r and r + 1; a negative radius is skipped.
  for (int rr = r - thick; rr <= r + thick; ++rr) {
    if (rr < 0) continue;
    ForEachCirclePoint(rr, [&](int dx, int dy, double angle) {
      if (full || range.Contains(angle)) Plot(x + dx, y + dy, c);
    });
  }
}

// Fills row by row with the fill style, then draws the outline in the drawing colour. The order
// matters: filling last would paint over the outline.
void Surface::PieSlice(int x, int y, int a1, int a2, int r) {
  const AngleRange range = MakeRange(a1, a2);
  const bool full = range.to - range.from >= 360.0;
  const Sector sector(range);
  // The extra r widens the disc by about half a pixel: for r = 3 the limit is 12, giving half
  // widths 3, 3, 2, 1 for rows 0 to 3. The 64-bit type keeps the squares from overflowing.
  const long long r2 = static_cast<long long>(r) * r + r;  // matches the outline's reach
  for (int dy = -r; dy <= r; ++dy) {
    const int yy = y + dy;
    if (yy < 0 || yy >= kScreenHeight) continue;
    const long long rest = r2 - static_cast<long long>(dy) * dy;
    // The root is only a first guess; the two integer loops settle w as the largest value whose
    // square fits in rest.
    int w = static_cast<int>(std::sqrt(static_cast<double>(rest)));
    while (static_cast<long long>(w + 1) * (w + 1) <= rest) ++w;
    while (static_cast<long long>(w) * w > rest) --w;
    if (full) {
      FillSpanOverTexts(x - w, x + w, yy);
      continue;
    }
    // Along a row each bounding ray changes the answer once, where its cross product
    // is zero: pixels next to those places are tested one by one, every other run of
    // pixels by one of its members.
    int special[12];
    // At most nine entries are stored: four for each of two rays and one for the centre.
    int n = 0;
    const double py = -dy;
    for (const auto& [cx, cy] :
         {std::pair{sector.sx, sector.sy}, std::pair{sector.ex, sector.ey}}) {
      // A horizontal ray has no single crossing in a row; its own row, dy == 0, is split at the
      // centre instead.
      if (std::abs(cy) < 1e-12) continue;
      const double at = cx * py / cy;
      if (at < -w - 2 || at > w + 2) continue;
      // The four pixels around the crossing absorb its rounding: 4.3 gives 3, 4, 5 and 6.
      const int f = static_cast<int>(std::floor(at));
      for (int k = f - 1; k <= f + 2; ++k)
        if (k >= -w && k <= w) special[n++] = k;
    }
    if (dy == 0) special[n++] = 0;  // the centre belongs to every slice
    for (int i = 1; i < n; ++i)     // a handful of values: insertion sort
      for (int j = i; j > 0 && special[j - 1] > special[j]; --j)
        std::swap(special[j - 1], special[j]);
    // std::unique drops only adjacent duplicates, hence the sort before it; the two rays often
    // share pixels near the centre.
    n = static_cast<int>(std::unique(special, special + n) - special);
    auto inside = [&](int dx) { return (dx == 0 && dy == 0) || sector.Contains(dx, dy); };
    int run_start = 0;
    bool in_run = false;
    // Joins tested stretches into spans: the first inside one opens a run, and the next outside
    // one closes it at from - 1.
    auto paint = [&](int from, bool in) {
      if (in && !in_run) {
        run_start = from;
        in_run = true;
      } else if (!in && in_run) {
        FillSpanOverTexts(x + run_start, x + from - 1, yy);
        in_run = false;
      }
    };
    int next = 0;
    for (int dx = -w; dx <= w;) {
      while (next < n && special[next] < dx) ++next;
      if (next < n && special[next] == dx) {
        paint(dx, inside(dx));
        ++dx;
      } else {
        // No ray crosses before the next special pixel, so the answer for dx holds for the whole
        // stretch.
        const int end = next < n ? special[next] - 1 : w;
        paint(dx, inside(dx));
        dx = end + 1;
      }
    }
    // A run that reaches the right edge meets no outside pixel to close it.
    if (in_run) FillSpanOverTexts(x + run_start, x + w, yy);
  }
  Arc(x, y, a1, a2, r);
  // A full turn has no straight sides, so the two radii are left out.
  if (!full) {
    const double s = range.from * std::numbers::pi / 180.0;
    const double e = range.to * std::numbers::pi / 180.0;
    Line(x, y, x + static_cast<int>(std::lround(r * std::cos(s))),
         y - static_cast<int>(std::lround(r * std::sin(s))));
    Line(x, y, x + static_cast<int>(std::lround(r * std::cos(e))),
         y - static_cast<int>(std::lround(r * std::sin(e))));
  }
}

// Fills the area around (x, y) bounded by the border colour, sideways and up or down but not
// diagonally. The search finishes before painting starts, so a fill that contains the border
// colour cannot stop it halfway.
void Surface::FloodFill(int x, int y, int border) {
  if (!OnScreen(x, y)) return;
  border &= 15;
  if (pixels_[y * kScreenWidth + x] == border) return;
  std::vector<std::uint8_t> seen(kScreenWidth * kScreenHeight, 0);
  std::vector<std::pair<int, int>> spans;  // (row, x) seeds
  std::vector<std::pair<int, int>> stack{{x, y}};
  auto open = [&](int px, int py) {
    const int i = py * kScreenWidth + px;
    return !seen[i] && pixels_[i] != border;
  };
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    // The same stretch may be pushed from the rows above and below; by the second time it is
    // marked as seen.
    if (!open(sx, sy)) continue;
    int l = sx, r = sx;
    while (l > 0 && open(l - 1, sy)) --l;
    while (r < kScreenWidth - 1 && open(r + 1, sy)) ++r;
    for (int i = l; i <= r; ++i) seen[sy * kScreenWidth + i] = 1;
    // Each span is stored as two entries, left end then right end, and the painting loop reads
    // them in pairs.
    spans.emplace_back(sy, l);
    spans.emplace_back(sy, r);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      bool prev = false;
      for (int i = l; i <= r; ++i) {
        const bool o = open(i, ny);
        // One seed for each open stretch is enough, because it is widened both ways when popped.
        if (o && !prev) stack.emplace_back(i, ny);
        prev = o;
      }
    }
  }
  for (std::size_t k = 0; k + 1 < spans.size(); k += 2)
    FillSpanOverTexts(spans[k].second, spans[k + 1].second, spans[k].first);
}

// Draws with a transparent background and returns the magnification used.
int Surface::OutTextXY(int x, int y, std::string_view text) {
  // Stroked fonts are not available: they come in font 0 at magnification 1.
  const int n = state_.font == DefaultFont ? std::max(state_.text_mag, 1) : 1;
  const int c = state_.colour & 15;
  const int cell = 8 * n;
  const int len = static_cast<int>(text.size());
  for (int i = 0; i < len; ++i) {
    // Through unsigned char, codes from 128 up index the upper half of the font instead of going
    // negative.
    const auto* glyph = detail::kFont8x8[static_cast<unsigned char>(text[i])];
    const int cx = state_.text_dir == VertDir ? x : x + cell * i;
    // Vertical text reads upwards, so the first character is lowest: three characters at y = 100
    // and magnification 1 start at 116, 108 and 100.
    const int cy = state_.text_dir == VertDir ? y + cell * (len - 1 - i) : y;
    // A cell wholly off the screen is skipped; one that is partly visible goes on to the clipped
    // path.
    if (cx >= kScreenWidth || cy >= kScreenHeight || cx + cell <= 0 || cy + cell <= 0) continue;
    const bool inside =
        cx >= 0 && cy >= 0 && cx + cell <= kScreenWidth && cy + cell <= kScreenHeight;
    if (inside && n == 1 && state_.text_dir == HorizDir) {
      // Eight pixels of a glyph row at once: keep the background where the bit is off.
      const std::uint64_t ink = 0x0101010101010101ull * static_cast<std::uint64_t>(c);
      for (int gy = 0; gy < 8; ++gy) {
        const std::uint64_t mask = ExpandBits(glyph[gy]);
        std::uint8_t* dst = pixels_ + (cy + gy) * kScreenWidth + cx;
        std::uint64_t old;
        // Copied with memcpy because dst may start at any x and need not be aligned for a 64-bit
        // access.
        std::memcpy(&old, dst, 8);
        old = (old & ~mask) | (ink & mask);
        std::memcpy(dst, &old, 8);
      }
      continue;
    }
    for (int gy = 0; gy < 8; ++gy) {
      for (int gx = 0; gx < 8; ++gx) {
        if (!((glyph[gy] >> (7 - gx)) & 1)) continue;
        // Vertical text turns each glyph a quarter turn counter-clockwise.
        const int px = state_.text_dir == VertDir ? cx + gy * n : cx + gx * n;
        // Glyph columns run upwards and rows to the right, so the top left dot lands at the bottom
        // left of the cell.
        const int py = state_.text_dir == VertDir ? cy + (7 - gx) * n : cy + gy * n;
        if (inside && n == 1) {
          pixels_[py * kScreenWidth + px] = static_cast<std::uint8_t>(c);
        } else if (inside) {
          for (int by = 0; by < n; ++by)
            std::memset(pixels_ + (py + by) * kScreenWidth + px, c, static_cast<std::size_t>(n));
        } else {
          // Only a cell that crosses the screen's edge needs Plot's check on every pixel.
          for (int by = 0; by < n; ++by)
            for (int bx = 0; bx < n; ++bx) Plot(px + bx, py + by, c);
        }
      }
    }
  }
  dirty_ = true;
  // Comes after the drawing because it is handed the pixels, and with the font and magnification
  // really drawn, not the ones in the state.
  text_layer_.AddText(x, y, c, DefaultFont, state_.text_dir, n, text, pixels_);
  return n;
}

// Unlike OutTextXY, this paints the unset dots with colour 0, so whatever was in the 8 by 16 cell
// is replaced.
void Surface::DrawConsoleCell(int x, int y, unsigned char ch, int colour) {
  const auto* glyph = detail::kFont8x16[ch];
  for (int gy = 0; gy < 16; ++gy)
    for (int gx = 0; gx < 8; ++gx)
      Plot(x + gx, y + gy, (glyph[gy] >> (7 - gx)) & 1 ? colour & 15 : 0);
  // Cover goes first, so that it applies to texts already in the cell and not to the character
  // added next.
  text_layer_.Cover(x, y, x + 7, y + 15);
  // The view is given its length of 1, so character code 0 is passed on as a character too.
  const char text[1] = {static_cast<char>(ch)};
  text_layer_.AddText(x, y, colour & 15, kConsoleFont, HorizDir, 1, std::string_view(text, 1),
                      pixels_);
}

}  // namespace labscreen
