// The window: SDL2, integer scale, keys mapped to the DOS codes.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "driver.h"
#include "labscreen/cp866.h"
#include "labscreen/crt.h"
#include "labscreen/graph.h"

extern char* program_invocation_short_name;  // glibc

namespace labscreen::detail {

using namespace labscreen::literals;

namespace {

constexpr std::size_t kMaxQueuedKeys = 4096;

int ScanCodeOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_UP:
      return 72;
    case SDLK_DOWN:
      return 80;
    case SDLK_LEFT:
      return 75;
    case SDLK_RIGHT:
      return 77;
    case SDLK_HOME:
      return 71;
    case SDLK_END:
      return 79;
    case SDLK_PAGEUP:
      return 73;
    case SDLK_PAGEDOWN:
      return 81;
    case SDLK_INSERT:
      return 82;
    case SDLK_DELETE:
      return 83;
    case SDLK_F12:
      return 134;
    default:
      if (sym >= SDLK_F1 && sym <= SDLK_F10) return 59 + static_cast<int>(sym - SDLK_F1);
      return -1;
  }
}

class SdlDriver final : public Driver {
 public:
  bool Open(std::string& error) override {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(asked && *asked) && !(x11 && *x11) && !(wayland && *wayland)) {
      error = "нет дисплея для окна (не заданы DISPLAY и WAYLAND_DISPLAY)"_cp866;
      return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = std::string("не удалось открыть окно: "_cp866) + SDL_GetError();
      return false;
    }
    const char* video = SDL_GetCurrentVideoDriver();
    const std::string vname = video ? video : "";
    if ((vname == "offscreen" || vname == "dummy") && !(asked && *asked)) {
      error = "нет дисплея для окна"_cp866;
      SDL_Quit();
      return false;
    }
    int scale = 0;
    if (const char* s = std::getenv("LABSCREEN_SCALE")) scale = std::atoi(s);
    if (scale < 1) {
      SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
      SDL_GetDisplayUsableBounds(0, &usable);
      scale = 1;
      while (kScreenWidth * (scale + 1) <= usable.w && kScreenHeight * (scale + 1) <= usable.h - 40)
        ++scale;
    }
    // The window's own surface, scaled by us: cheap even where there is no GPU,
    // and only the rows that changed are sent.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const std::string title = program_invocation_short_name ? program_invocation_short_name : "lab";
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
    if (!window_ || !Layout()) {
      error = std::string("не удалось открыть окно: "_cp866) + SDL_GetError();
      Close();
      return false;
    }
    if (const char* fs = std::getenv("LABSCREEN_FULLSCREEN"); fs && std::string(fs) == "1")
      ToggleFullscreen();
    SDL_StartTextInput();
    start_ = SDL_GetPerformanceCounter();
    frequency_ = SDL_GetPerformanceFrequency();
    return true;
  }

  void Close() override {
    if (staging_) SDL_FreeSurface(staging_);
    if (window_) SDL_DestroyWindow(window_);
    staging_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
  }

  void Present(const std::uint8_t* pixels) override {
    // Rows that differ from the frame shown last, sent as runs.
    SDL_Rect runs[kScreenHeight];
    int count = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      const std::uint8_t* src = pixels + y * kScreenWidth;
      std::uint8_t* old = shown_ + y * kScreenWidth;
      if (!full_redraw_ && std::memcmp(src, old, kScreenWidth) == 0) continue;
      if (old != src) std::memcpy(old, src, kScreenWidth);
      DrawRow(y);
      if (count && runs[count - 1].y + runs[count - 1].h == oy_ + y * scale_)
        runs[count - 1].h += scale_;
      else
        runs[count++] = SDL_Rect{ox_, oy_ + y * scale_, kScreenWidth * scale_, scale_};
    }
    if (full_redraw_) {
      full_redraw_ = false;
      Send(nullptr, 0);
    } else if (count) {
      Send(runs, count);
    }
  }

  int NextKey(const std::uint8_t* /*pixels*/) override {
    while (keys_.empty()) {
      SDL_Event e;
      if (SDL_WaitEvent(&e)) Handle(e);
    }
    const int code = keys_.front();
    keys_.pop_front();
    return code;
  }

  bool KeyWaiting(const std::uint8_t* /*pixels*/) override {
    Pump(0);
    return !keys_.empty();
  }

  long long NowUs() override {
    const Uint64 ticks = SDL_GetPerformanceCounter() - start_;
    return static_cast<long long>(ticks / frequency_ * 1000000 +
                                  ticks % frequency_ * 1000000 / frequency_);
  }

  void SleepUntil(long long deadline_us) override {
    for (;;) {
      const long long left = deadline_us - NowUs();
      if (left <= 0) return;
      if (left >= 2000) {
        Pump(static_cast<int>((left - 1000) / 1000));
      } else {
        Pump(0);
        if (left > 200) SDL_Delay(0);
      }
    }
  }

  std::uint64_t Seed() override { return SDL_GetPerformanceCounter(); }

 private:
  // Fits the picture into the window at the largest whole scale, centred.
  bool Layout() {
    target_ = SDL_GetWindowSurface(window_);
    if (!target_) return false;
    scale_ = std::max(1, std::min(target_->w / kScreenWidth, target_->h / kScreenHeight));
    ox_ = std::max(0, (target_->w - kScreenWidth * scale_) / 2);
    oy_ = std::max(0, (target_->h - kScreenHeight * scale_) / 2);
    if (staging_) SDL_FreeSurface(staging_);
    staging_ = nullptr;
    canvas_ = target_;
    if (target_->format->BytesPerPixel != 4) {
      // Other pixel sizes go through a 32-bit surface that SDL converts.
      staging_ =
          SDL_CreateRGBSurfaceWithFormat(0, target_->w, target_->h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!staging_) return false;
      canvas_ = staging_;
    }
    for (int i = 0; i < 16; ++i)
      colours_[i] =
          SDL_MapRGB(canvas_->format, static_cast<Uint8>(kPalette[i] >> 16),
                     static_cast<Uint8>(kPalette[i] >> 8), static_cast<Uint8>(kPalette[i]));
    SDL_FillRect(canvas_, nullptr, SDL_MapRGB(canvas_->format, 0, 0, 0));
    full_redraw_ = true;
    return true;
  }

  // Writes row y of the shown frame, scaled, into the canvas.
  void DrawRow(int y) {
    const std::uint8_t* src = shown_ + y * kScreenWidth;
    auto* first = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(canvas_->pixels) +
                                                   (oy_ + y * scale_) * canvas_->pitch) +
                  ox_;
    std::uint32_t* out = first;
    for (int x = 0; x < kScreenWidth; ++x)
      for (int k = 0; k < scale_; ++k) *out++ = colours_[src[x] & 15];
    for (int k = 1; k < scale_; ++k)
      std::memcpy(reinterpret_cast<std::uint8_t*>(first) + k * canvas_->pitch, first,
                  static_cast<std::size_t>(kScreenWidth * scale_) * 4);
  }

  // Sends rectangles of the canvas to the window (all of it when count is 0).
  void Send(const SDL_Rect* rects, int count) {
    if (staging_) SDL_BlitSurface(staging_, nullptr, target_, nullptr);
    if (count)
      SDL_UpdateWindowSurfaceRects(window_, rects, count);
    else
      SDL_UpdateWindowSurface(window_);
  }

  void Redraw() {
    if (Layout()) {
      Present(shown_);  // full_redraw_ is set: every row again
    }
  }

  // Handles events for up to timeout_ms (0: only those already there).
  void Pump(int timeout_ms) {
    SDL_Event e;
    if (timeout_ms > 0 ? SDL_WaitEventTimeout(&e, timeout_ms) : SDL_PollEvent(&e)) {
      Handle(e);
      while (SDL_PollEvent(&e)) Handle(e);
    }
  }

  void ToggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  void Push(int code) {
    if (keys_.size() < kMaxQueuedKeys) keys_.push_back(code);
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        Halt(0);
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          Redraw();
        break;
      case SDL_TEXTINPUT: {
        // Printable characters come only from text input, in any layout.
        const std::string bytes = Utf8ToCp866(e.text.text);
        for (const char ch : bytes) Push(static_cast<unsigned char>(ch));
        break;
      }
      case SDL_KEYDOWN:
        HandleKeyDown(e.key.keysym);
        break;
      default:
        break;
    }
  }

  void HandleKeyDown(const SDL_Keysym& k) {
    const bool alt = k.mod & KMOD_ALT;
    const bool ctrl = k.mod & KMOD_CTRL;
    if ((k.sym == SDLK_RETURN && alt) || k.sym == SDLK_F11) {
      ToggleFullscreen();
      return;
    }
    if (ctrl && !alt && k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z) {
      Push(1 + static_cast<int>(k.scancode - SDL_SCANCODE_A));
      return;
    }
    switch (k.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        Push(13);
        return;
      case SDLK_ESCAPE:
        Push(27);
        return;
      case SDLK_BACKSPACE:
        Push(8);
        return;
      case SDLK_TAB:
        Push(9);
        return;
      default:
        break;
    }
    if (const int scan = ScanCodeOf(k.sym); scan >= 0) {
      Push(0);
      Push(scan);
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;   // the window's surface
  SDL_Surface* staging_ = nullptr;  // 32-bit copy when the window is not 32-bit
  SDL_Surface* canvas_ = nullptr;   // where rows are drawn: target_ or staging_
  Uint32 colours_[16] = {};
  int scale_ = 1, ox_ = 0, oy_ = 0;
  bool full_redraw_ = true;
  std::uint8_t shown_[kScreenWidth * kScreenHeight] = {};
  std::deque<int> keys_;
  Uint64 start_ = 0;
  Uint64 frequency_ = 1;
};

}  // namespace

std::unique_ptr<Driver> MakeSdlDriver() { return std::make_unique<SdlDriver>(); }

}  // namespace labscreen::detail
