// The screen in the window's own surface, scaled by us: cheap even where there is no GPU.
#include <algorithm>
#include <cstring>

#include "sdl_parts.h"

namespace labscreen::detail {

bool SdlPicture::Fit(SDL_Window* window) {
  target_ = SDL_GetWindowSurface(window);
  if (!target_) return false;
  target_w_ = target_->w;
  target_h_ = target_->h;
  // The largest whole scale when it fills at least 3/4 of the room (as in the browser),
  // else the largest size that fits, nearest neighbour, aspect kept.
  const int whole = std::min(target_w_ / kScreenWidth, target_h_ / kScreenHeight);
  const bool width_limits = target_w_ * kScreenHeight <= target_h_ * kScreenWidth;
  // whole >= 3/4 of target/screen on the side that limits
  const bool whole_fills =
      whole >= 1 && (width_limits ? 4 * whole * kScreenWidth >= 3 * target_w_
                                  : 4 * whole * kScreenHeight >= 3 * target_h_);
  scale_ = whole_fills ? whole : 0;
  if (scale_ > 0) {
    out_w_ = kScreenWidth * scale_;
    out_h_ = kScreenHeight * scale_;
  } else if (width_limits) {
    out_w_ = target_w_;
    out_h_ = target_w_ * kScreenHeight / kScreenWidth;
  } else {
    out_h_ = target_h_;
    out_w_ = target_h_ * kScreenWidth / kScreenHeight;
  }
  out_w_ = std::clamp(out_w_, 0, target_w_);
  out_h_ = std::clamp(out_h_, 0, target_h_);
  ox_ = (target_w_ - out_w_) / 2;
  oy_ = (target_h_ - out_h_) / 2;
  column_.resize(static_cast<std::size_t>(out_w_));
  for (int dx = 0; dx < out_w_; ++dx)
    column_[dx] = scale_ > 0 ? dx / scale_ : ((2 * dx + 1) * kScreenWidth - 1) / (2 * out_w_);
  if (staging_) SDL_FreeSurface(staging_);
  staging_ = nullptr;
  canvas_ = target_;
  if (target_->format->BytesPerPixel != 4) {
    // Other pixel sizes go through a 32-bit surface that SDL converts.
    staging_ =
        SDL_CreateRGBSurfaceWithFormat(0, target_w_, target_h_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!staging_) return false;
    canvas_ = staging_;
  }
  for (int i = 0; i < 16; ++i)
    colours_[i] = SDL_MapRGB(canvas_->format, static_cast<Uint8>(kPalette[i] >> 16),
                             static_cast<Uint8>(kPalette[i] >> 8), static_cast<Uint8>(kPalette[i]));
  full_redraw_ = true;
  return true;
}

void SdlPicture::Show(SDL_Window* window, const std::uint8_t* pixels) {
  // Rows that differ from the frame shown last.
  bool any = false;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* src = pixels + y * kScreenWidth;
    std::uint8_t* old = shown_ + y * kScreenWidth;
    changed_[y] = full_redraw_ || std::memcmp(src, old, kScreenWidth) != 0;
    if (changed_[y] && old != src) std::memcpy(old, src, kScreenWidth);
    any = any || changed_[y];
  }
  if (!any) return;
  // The window may have changed size since the last look: never draw past its surface.
  SDL_Surface* now = SDL_GetWindowSurface(window);
  if (!now || now != target_ || now->w != target_w_ || now->h != target_h_) {
    if (!Fit(window)) return;
  }
  if (full_redraw_) {
    DrawAll();
    full_redraw_ = false;
    Send(window, nullptr, 0);
    return;
  }
  SDL_Rect runs[kScreenHeight];
  int count = 0;
  for (int dy = 0; dy < out_h_; ++dy) {
    const int y = SourceRow(dy);
    if (!changed_[y]) continue;
    DrawLine(dy, y);
    if (count && runs[count - 1].y + runs[count - 1].h == oy_ + dy)
      ++runs[count - 1].h;
    else if (count < kScreenHeight)
      runs[count++] = SDL_Rect{ox_, oy_ + dy, out_w_, 1};
    else
      runs[count - 1].h = oy_ + dy + 1 - runs[count - 1].y;
  }
  if (count) Send(window, runs, count);
}

void SdlPicture::Redraw(SDL_Window* window) {
  if (Fit(window)) Show(window, shown_);  // full_redraw_ is set: every row again
}

void SdlPicture::Free() {
  if (staging_) SDL_FreeSurface(staging_);
  staging_ = nullptr;
  target_ = canvas_ = nullptr;
}

// The row of the screen shown on line dy of the picture: the one under its centre (the
// upper one when the centre falls on a boundary; the columns alike).
int SdlPicture::SourceRow(int dy) const {
  return scale_ > 0 ? dy / scale_ : ((2 * dy + 1) * kScreenHeight - 1) / (2 * out_h_);
}

// Writes line dy of the picture in the window (source row y) into the canvas.
void SdlPicture::DrawLine(int dy, int y) {
  const std::uint8_t* src = shown_ + y * kScreenWidth;
  auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(canvas_->pixels) +
                                               (oy_ + dy) * canvas_->pitch) +
              ox_;
  if (dy > 0 && SourceRow(dy - 1) == y) {
    // The lines of one source row are alike.
    std::memcpy(out, reinterpret_cast<std::uint8_t*>(out) - canvas_->pitch,
                static_cast<std::size_t>(out_w_) * 4);
    return;
  }
  for (int dx = 0; dx < out_w_; ++dx) out[dx] = colours_[src[column_[dx]] & 15];
}

void SdlPicture::DrawAll() {
  SDL_FillRect(canvas_, nullptr, SDL_MapRGB(canvas_->format, 0, 0, 0));
  for (int dy = 0; dy < out_h_; ++dy) DrawLine(dy, SourceRow(dy));
}

// Sends rectangles of the canvas to the window (all of it when count is 0).
void SdlPicture::Send(SDL_Window* window, const SDL_Rect* rects, int count) {
  if (staging_) SDL_BlitSurface(staging_, nullptr, target_, nullptr);
  if (count)
    SDL_UpdateWindowSurfaceRects(window, rects, count);
  else
    SDL_UpdateWindowSurface(window);
}

}  // namespace labscreen::detail
