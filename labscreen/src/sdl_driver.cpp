// The window: SDL2, a whole scale (or scaled down below 640x480), keys mapped to the DOS
// codes and handed to the library's key rules.
#include <SDL.h>
#include <SDL_syswm.h>
#include <png.h>
#ifdef LABSCREEN_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "driver.h"
#include "key_input.h"
#include "labscreen/cp866.h"
#include "labscreen/graph.h"
#include "labscreen/keys.h"
#include "runtime.h"

extern char* program_invocation_short_name;  // glibc

namespace labscreen::detail {

using namespace labscreen::literals;

namespace {

constexpr const char* kSkipHint = " — F10: пропустить анимацию";

// The largest whole scale at which the window fits the display's usable area.
int ScaleThatFits() {
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  int scale = 1;
  while (scale < 64 && kScreenWidth * (scale + 1) <= usable.w &&
         kScreenHeight * (scale + 1) <= usable.h - 40)
    ++scale;
  return scale;
}

// LABSCREEN_SCALE: a whole number from 1 to what fits; otherwise a message and the default.
int ChooseScale() {
  const int fits = ScaleThatFits();
  const char* env = std::getenv("LABSCREEN_SCALE");
  if (!env || !*env) return fits;
  const std::string_view text(env);
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range && end == text.data() + text.size() &&
      text.find_first_not_of("0123456789") == std::string_view::npos) {
    value = fits + 1LL;  // a huge whole number: too large
  } else if (ec != std::errc() || end != text.data() + text.size() || value < 1) {
    std::fprintf(stderr,
                 "labscreen: LABSCREEN_SCALE=%s: нужно целое число от 1 до %d; масштаб %d\n", env,
                 fits, fits);
    return fits;
  }
  if (value > fits) {
    std::fprintf(stderr, "labscreen: LABSCREEN_SCALE=%s не помещается на экран; масштаб %d\n", env,
                 fits);
    return fits;
  }
  return static_cast<int>(value);
}

// The program's icon from its PNG bytes; nullptr when there is none or it cannot be read.
SDL_Surface* DecodeIcon(const unsigned char* png, std::size_t size,
                        std::vector<std::uint8_t>& rgba) {
  if (!png || size == 0) return nullptr;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png, size)) return nullptr;
  image.format = PNG_FORMAT_RGBA;
  if (image.width == 0 || image.height == 0 || image.width > 1024 || image.height > 1024) {
    png_image_free(&image);
    return nullptr;
  }
  rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return nullptr;
  return SDL_CreateRGBSurfaceWithFormatFrom(
      rgba.data(), static_cast<int>(image.width), static_cast<int>(image.height), 32,
      static_cast<int>(image.width) * 4, SDL_PIXELFORMAT_RGBA32);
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
    const int scale = ChooseScale();
    // The window's own surface, scaled by us: cheap even where there is no GPU,
    // and only the rows that changed are sent.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Runtime& rt = TheRuntime();
    std::string title = !rt.window_title.empty()        ? rt.window_title
                        : program_invocation_short_name ? program_invocation_short_name
                                                        : "lab";
    title += kSkipHint;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
    if (!window_ || !Layout()) {
      error = std::string("не удалось открыть окно: "_cp866) + SDL_GetError();
      Close();
      return false;
    }
    // A window manager keeps the window at least this big; below it the picture shrinks.
    SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
    std::vector<std::uint8_t> rgba;
    if (SDL_Surface* icon = DecodeIcon(rt.icon_png, rt.icon_size, rgba)) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    }
    if (const char* fs = std::getenv("LABSCREEN_FULLSCREEN"); fs && std::string(fs) == "1")
      ToggleFullscreen();
    // A lost X server ends the program inside Xlib (exit 1).
    TraceExitsOutsideTheCore();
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

  void CopyText(const std::string& utf8) override {
    if (SDL_SetClipboardText(utf8.c_str()) != 0)
      std::fprintf(stderr, "labscreen: cannot copy to the clipboard: %s\n", SDL_GetError());
  }

  void Present(const std::uint8_t* pixels) override {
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
    SDL_Surface* now = SDL_GetWindowSurface(window_);
    if (!now || now != target_ || now->w != target_w_ || now->h != target_h_) {
      if (!Layout()) return;
    }
    if (full_redraw_) {
      DrawAll();
      full_redraw_ = false;
      Send(nullptr, 0);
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
    if (count) Send(runs, count);
  }

  int NextKey() override {
    if (!KeyQueued()) {
      SDL_Event e;
      if (!SDL_WaitEvent(&e)) {
        LostDisplay();
        return -1;
      }
      Handle(e);
      while (SDL_PollEvent(&e)) Handle(e);
    }
    return TakeKey();
  }

  bool KeyWaiting() override {
    Pump(0);
    return KeyQueued();
  }

  long long NowUs() override {
    const Uint64 ticks = SDL_GetPerformanceCounter() - start_;
    return static_cast<long long>(ticks / frequency_ * 1000000 +
                                  ticks % frequency_ * 1000000 / frequency_);
  }

  void SleepUntil(long long deadline_us) override {
    reported_ = false;
    while (!reported_ && ending() == DriverEnd::kNone) {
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
  // Fits the picture into the window: the largest whole scale, centred; in a window
  // smaller than 640x480 scaled down (nearest neighbour, aspect kept).
  bool Layout() {
    target_ = SDL_GetWindowSurface(window_);
    if (!target_) return false;
    target_w_ = target_->w;
    target_h_ = target_->h;
    scale_ = std::min(target_w_ / kScreenWidth, target_h_ / kScreenHeight);
    if (scale_ >= 1) {
      out_w_ = kScreenWidth * scale_;
      out_h_ = kScreenHeight * scale_;
    } else if (target_w_ * kScreenHeight <= target_h_ * kScreenWidth) {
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
      colours_[i] =
          SDL_MapRGB(canvas_->format, static_cast<Uint8>(kPalette[i] >> 16),
                     static_cast<Uint8>(kPalette[i] >> 8), static_cast<Uint8>(kPalette[i]));
    full_redraw_ = true;
    return true;
  }

  // The row of the screen shown on line dy of the picture: the one under its centre (the
  // upper one when the centre falls on a boundary; the columns alike).
  int SourceRow(int dy) const {
    return scale_ > 0 ? dy / scale_ : ((2 * dy + 1) * kScreenHeight - 1) / (2 * out_h_);
  }

  // Writes line dy of the picture in the window (source row y) into the canvas.
  void DrawLine(int dy, int y) {
    const std::uint8_t* src = shown_ + y * kScreenWidth;
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(canvas_->pixels) +
                                                 (oy_ + dy) * canvas_->pitch) +
                ox_;
    if (scale_ > 0 && dy % scale_ != 0) {
      // The lines of one source row are alike.
      std::memcpy(out, reinterpret_cast<std::uint8_t*>(out) - canvas_->pitch,
                  static_cast<std::size_t>(out_w_) * 4);
      return;
    }
    for (int dx = 0; dx < out_w_; ++dx) out[dx] = colours_[src[column_[dx]] & 15];
  }

  void DrawAll() {
    SDL_FillRect(canvas_, nullptr, SDL_MapRGB(canvas_->format, 0, 0, 0));
    for (int dy = 0; dy < out_h_; ++dy) DrawLine(dy, SourceRow(dy));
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
    if (Layout()) Present(shown_);  // full_redraw_ is set: every row again
  }

  // Handles events for up to timeout_ms (0: only those already there).
  void Pump(int timeout_ms) {
    SDL_Event e;
    if (timeout_ms > 0 ? SDL_WaitEventTimeout(&e, timeout_ms) : SDL_PollEvent(&e)) {
      Handle(e);
      while (SDL_PollEvent(&e)) Handle(e);
    }
  }

  void LostDisplay() {
    ReportEnd(DriverEnd::kLost, std::string("labscreen: окно потеряно: ") + SDL_GetError());
  }

  // True unless this is an X server without a window manager (a kiosk session).
  bool HasWindowManager() {
#ifdef LABSCREEN_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool has =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        data && count == 1;
    if (data) XFree(data);
    return has;
#else
    return true;
#endif
  }

  void ToggleFullscreen() {
    if (kiosk_full_) {
      kiosk_full_ = false;
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
      SDL_SetWindowSize(window_, saved_.w, saved_.h);
      SDL_SetWindowPosition(window_, saved_.x, saved_.y);
    } else if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
    } else if (HasWindowManager()) {
      SDL_SetWindowMinimumSize(window_, 1, 1);  // a display smaller than the picture
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      // Nobody would carry out a full-screen request: the window covers the display itself.
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0)
        return;
      SDL_GetWindowPosition(window_, &saved_.x, &saved_.y);
      SDL_GetWindowSize(window_, &saved_.w, &saved_.h);
      kiosk_full_ = true;
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowMinimumSize(window_, 1, 1);  // a display smaller than the picture
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    // Without a window manager no size event may follow: look at the surface now.
    Redraw();
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        ReportEnd(DriverEnd::kQuit);
        reported_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          Redraw();
        break;
      case SDL_TEXTINPUT: {
        // Printable characters come only from text input, in any layout; a repeat when
        // the key-down before it was one.
        const std::string bytes = Utf8ToCp866(e.text.text);
        for (const char ch : bytes) ReportKey({static_cast<unsigned char>(ch)}, text_repeat_);
        text_repeat_ = false;
        reported_ = true;
        break;
      }
      case SDL_KEYDOWN:
        text_repeat_ = e.key.repeat != 0;
        HandleKeyDown(e.key.keysym, e.key.repeat != 0);
        reported_ = true;
        break;
      case SDL_KEYUP:
        text_repeat_ = false;
        break;
      default:
        break;
    }
  }

  void HandleKeyDown(const SDL_Keysym& k, bool repeat) {
    const bool alt = k.mod & KMOD_ALT;
    const bool ctrl = k.mod & KMOD_CTRL;
    if ((k.sym == SDLK_RETURN && alt) || k.sym == SDLK_F11) {
      if (!repeat) ToggleFullscreen();
      return;
    }
    if (ctrl && !alt && k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z) {
      ReportKey({Ctrl(static_cast<char>('A' + (k.scancode - SDL_SCANCODE_A)))}, repeat);
      return;
    }
    // The keypad's Enter is Enter; printable keys come as text input (Handle).
    const char* name = k.sym == SDLK_KP_ENTER ? "Return" : SDL_GetKeyName(k.sym);
    if (const NamedKey* key = FindNamedKey(KeyNaming::kSdl, name)) ReportKey(*key, repeat);
  }

  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;   // the window's surface
  SDL_Surface* staging_ = nullptr;  // 32-bit copy when the window is not 32-bit
  SDL_Surface* canvas_ = nullptr;   // where lines are drawn: target_ or staging_
  int target_w_ = 0, target_h_ = 0;
  Uint32 colours_[16] = {};
  // The picture in the window: out_w_ x out_h_ at (ox_, oy_); scale_ 0 when scaled down.
  int scale_ = 1, out_w_ = 0, out_h_ = 0, ox_ = 0, oy_ = 0;
  std::vector<int> column_;  // source column of each column of the picture
  bool full_redraw_ = true;
  bool changed_[kScreenHeight] = {};
  bool text_repeat_ = false;
  bool reported_ = false;    // a key or the end reported since SleepUntil began
  bool kiosk_full_ = false;  // full screen made by hand (no window manager)
  SDL_Rect saved_{};         // the window before that
  std::uint8_t shown_[kScreenWidth * kScreenHeight] = {};
  Uint64 start_ = 0;
  Uint64 frequency_ = 1;
};

}  // namespace

std::unique_ptr<Driver> MakeSdlDriver() { return std::make_unique<SdlDriver>(); }

}  // namespace labscreen::detail
