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

constexpr unsigned kLinePatterns[4] = {0xFFFF, 0xCCCC, 0xFFFF, 0xF8F8};

inline bool OnScreen(int x, int y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

int FillMaskIndex(int pattern) { return pattern >= 0 && pattern < 12 ? pattern : 1; }

// Angle of (dx, dy) in whole degrees 0..359, counter-clockwise from 3 o'clock.
double AngleOf(int dx, int dy) {
  double a =
      std::atan2(-static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
  return a < 0 ? a + 360.0 : a;
}

struct AngleRange {
  double from, to;
  bool Contains(double a) const {
    return (a >= from && a <= to) || (a + 360.0 >= from && a + 360.0 <= to);
  }
};

AngleRange MakeRange(int a1, int a2) {
  double from = ((a1 % 360) + 360) % 360;
  double to = a2 - (a1 - from);
  while (to < from) to += 360.0;
  if (to - from > 360.0) to = from + 360.0;
  return {from, to};
}

// Visits the points of a midpoint circle (each point once).
template <typename F>
void ForEachCirclePoint(int r, F&& visit) {
  if (r <= 0) {
    visit(0, 0);
    return;
  }
  std::vector<std::pair<int, int>> pts;
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    const int px[8] = {x, y, -y, -x, -x, -y, y, x};
    const int py[8] = {y, x, x, y, -y, -x, -x, -y};
    for (int k = 0; k < 8; ++k) pts.emplace_back(px[k], py[k]);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
  std::sort(pts.begin(), pts.end());
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  for (auto [dx, dy] : pts) visit(dx, dy);
}

}  // namespace

Surface::Surface() { Reset(); }

void Surface::Reset() {
  std::memset(pixels_, 0, sizeof pixels_);
  state_ = DrawState{};
  dirty_ = true;
}

int Surface::GetPixel(int x, int y) const {
  return OnScreen(x, y) ? pixels_[y * kScreenWidth + x] : 0;
}

void Surface::PutPixel(int x, int y, int colour) { Plot(x, y, colour & 15); }

inline void Surface::Plot(int x, int y, int colour) {
  if (OnScreen(x, y)) {
    pixels_[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour);
    dirty_ = true;
  }
}

void Surface::Clear() {
  std::memset(pixels_, 0, sizeof pixels_);
  dirty_ = true;
}

void Surface::FillSpan(int x1, int x2, int y) {
  if (y < 0 || y >= kScreenHeight) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  if (x1 > x2) return;
  std::uint8_t* row = pixels_ + y * kScreenWidth;
  const int pattern = FillMaskIndex(state_.fill_pattern);
  const auto colour = static_cast<std::uint8_t>(state_.fill_colour & 15);
  dirty_ = true;
  if (pattern == SolidFill) {
    std::memset(row + x1, colour, static_cast<std::size_t>(x2 - x1 + 1));
    return;
  }
  const std::uint8_t mask = kFillMasks[pattern][y & 7];
  for (int x = x1; x <= x2; ++x) row[x] = (mask >> (7 - (x & 7))) & 1 ? colour : 0;
}

void Surface::Bar(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  y1 = std::max(y1, 0);
  y2 = std::min(y2, kScreenHeight - 1);
  for (int y = y1; y <= y2; ++y) FillSpan(x1, x2, y);
}

void Surface::PlotLinePixel(int x, int y, unsigned& step, bool steep) {
  const unsigned pattern = state_.line_style == 4
                               ? state_.line_pattern
                               : kLinePatterns[std::clamp(state_.line_style, 0, 3)];
  const bool on = (pattern >> (15 - (step & 15))) & 1;
  ++step;
  if (!on) return;
  const int c = state_.colour & 15;
  Plot(x, y, c);
  if (state_.line_thickness == ThickWidth) {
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
  // Lines far outside are walked only where they may touch the screen.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const bool steep = -dy > dx;
  if ((x1 < -2 && x2 < -2) || (x1 > kScreenWidth + 1 && x2 > kScreenWidth + 1) ||
      (y1 < -2 && y2 < -2) || (y1 > kScreenHeight + 1 && y2 > kScreenHeight + 1))
    return;
  int err = dx + dy;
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
  for (int rr = r - thick; rr <= r + thick; ++rr) {
    if (rr < 0) continue;
    ForEachCirclePoint(rr, [&](int dx, int dy) {
      if (full || range.Contains(AngleOf(dx, dy))) Plot(x + dx, y + dy, c);
    });
  }
}

void Surface::PieSlice(int x, int y, int a1, int a2, int r) {
  const AngleRange range = MakeRange(a1, a2);
  const bool full = range.to - range.from >= 360.0;
  const long long r2 = static_cast<long long>(r) * r + r;  // matches the outline's reach
  for (int dy = -r; dy <= r; ++dy) {
    const int yy = y + dy;
    if (yy < 0 || yy >= kScreenHeight) continue;
    int run_start = 0;
    bool in_run = false;
    for (int dx = -r; dx <= r + 1; ++dx) {
      const bool inside = dx <= r &&
                          static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy <= r2 &&
                          (full || (dx == 0 && dy == 0) || range.Contains(AngleOf(dx, dy)));
      if (inside && !in_run) {
        run_start = dx;
        in_run = true;
      } else if (!inside && in_run) {
        FillSpan(x + run_start, x + dx - 1, yy);
        in_run = false;
      }
    }
  }
  Arc(x, y, a1, a2, r);
  if (!full) {
    const double s = range.from * std::numbers::pi / 180.0;
    const double e = range.to * std::numbers::pi / 180.0;
    Line(x, y, x + static_cast<int>(std::lround(r * std::cos(s))),
         y - static_cast<int>(std::lround(r * std::sin(s))));
    Line(x, y, x + static_cast<int>(std::lround(r * std::cos(e))),
         y - static_cast<int>(std::lround(r * std::sin(e))));
  }
}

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
    if (!open(sx, sy)) continue;
    int l = sx, r = sx;
    while (l > 0 && open(l - 1, sy)) --l;
    while (r < kScreenWidth - 1 && open(r + 1, sy)) ++r;
    for (int i = l; i <= r; ++i) seen[sy * kScreenWidth + i] = 1;
    spans.emplace_back(sy, l);
    spans.emplace_back(sy, r);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      bool prev = false;
      for (int i = l; i <= r; ++i) {
        const bool o = open(i, ny);
        if (o && !prev) stack.emplace_back(i, ny);
        prev = o;
      }
    }
  }
  for (std::size_t k = 0; k + 1 < spans.size(); k += 2)
    FillSpan(spans[k].second, spans[k + 1].second, spans[k].first);
}

int Surface::OutTextXY(int x, int y, std::string_view text) {
  // Stroked fonts are not available: they come in font 0 at magnification 1.
  const int n = state_.font == DefaultFont ? std::max(state_.text_mag, 1) : 1;
  const int c = state_.colour & 15;
  const int cell = 8 * n;
  const int len = static_cast<int>(text.size());
  for (int i = 0; i < len; ++i) {
    const auto* glyph = detail::kFont8x8[static_cast<unsigned char>(text[i])];
    const int cx = state_.text_dir == VertDir ? x : x + cell * i;
    const int cy = state_.text_dir == VertDir ? y + cell * (len - 1 - i) : y;
    if (cx >= kScreenWidth || cy >= kScreenHeight || cx + cell <= 0 || cy + cell <= 0) continue;
    for (int gy = 0; gy < 8; ++gy) {
      for (int gx = 0; gx < 8; ++gx) {
        if (!((glyph[gy] >> (7 - gx)) & 1)) continue;
        // Vertical text turns each glyph a quarter turn counter-clockwise.
        const int px = state_.text_dir == VertDir ? cx + gy * n : cx + gx * n;
        const int py = state_.text_dir == VertDir ? cy + (7 - gx) * n : cy + gy * n;
        if (n == 1) {
          Plot(px, py, c);
        } else {
          for (int by = 0; by < n; ++by)
            for (int bx = 0; bx < n; ++bx) Plot(px + bx, py + by, c);
        }
      }
    }
  }
  return n;
}

void Surface::DrawConsoleCell(int x, int y, unsigned char ch, int colour) {
  const auto* glyph = detail::kFont8x16[ch];
  for (int gy = 0; gy < 16; ++gy)
    for (int gx = 0; gx < 8; ++gx)
      Plot(x + gx, y + gy, (glyph[gy] >> (7 - gx)) & 1 ? colour & 15 : 0);
}

}  // namespace labscreen
