// The window: SDL2, its events turned into reports to the library (keys through its key
// rules, the end of the run through ReportEnd). The picture, full screen, key mapping and
// settings are in the other sdl_*.cpp files.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver.h"
#include "key_input.h"
#include "labscreen/catalogue.h"
#include "labscreen/cp866.h"
#include "labscreen/graph.h"
#include "runtime.h"
#include "sdl_parts.h"

extern char* program_invocation_short_name;  // glibc

namespace labscreen::detail {

using namespace labscreen::literals;

namespace {

constexpr const char* kSkipHint = " — F10: пропустить анимацию";

class SdlDriver final : public Driver {
 public:
  bool Open(std::string& error) override {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(asked && *asked) && !(x11 && *x11) && !(wayland && *wayland)) {
      error = std::string(
          TextPiece("нет дисплея для окна (не заданы DISPLAY и WAYLAND_DISPLAY)"_cp866));
      return false;
    }
    SkipWakeUpErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = std::string(TextPiece("не удалось открыть окно: "_cp866)) + SDL_GetError();
      return false;
    }
    const char* video = SDL_GetCurrentVideoDriver();
    const std::string vname = video ? video : "";
    if ((vname == "offscreen" || vname == "dummy") && !(asked && *asked)) {
      error = std::string(TextPiece("нет дисплея для окна"_cp866));
      SDL_Quit();
      return false;
    }
    const int scale = ChooseScale();
    // The window's own surface, scaled by us: cheap even where there is no GPU,
    // and only the rows that changed are sent.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Runtime& rt = TheRuntime();
    std::string title = !rt.window_title.empty() ? ChosenLanguageText("title", rt.window_title)
                        : program_invocation_short_name ? program_invocation_short_name
                                                        : "lab";
    title += ChosenLanguageText("title", kSkipHint);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
    if (!window_ || !picture_.Fit(window_)) {
      error = std::string(TextPiece("не удалось открыть окно: "_cp866)) + SDL_GetError();
      Close();
      return false;
    }
    NameWindowInUtf8(window_, title);
    // A window manager keeps the window at least this big; below it the picture shrinks.
    SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
    std::vector<std::uint8_t> rgba;
    if (SDL_Surface* icon = DecodeIcon(rt.icon_png, rt.icon_size, rgba)) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    }
    if (StartsFullScreen()) ToggleFullScreen();
    // A lost X server ends the program inside Xlib (exit 1).
    TraceExitsOutsideTheCore();
    SDL_StartTextInput();
    start_ = SDL_GetPerformanceCounter();
    frequency_ = SDL_GetPerformanceFrequency();
    return true;
  }

  void Close() override {
    picture_.Free();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
  }

  void CopyText(const std::string& utf8) override {
    if (SDL_SetClipboardText(utf8.c_str()) != 0)
      std::fprintf(stderr, "labscreen: cannot copy to the clipboard: %s\n", SDL_GetError());
  }

  void Present(const std::uint8_t* pixels) override { picture_.Show(window_, pixels); }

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

  void ToggleFullScreen() {
    full_screen_.Toggle(window_);
    // Without a window manager no size event may follow: look at the surface now.
    picture_.Redraw(window_);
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
          picture_.Redraw(window_);
        break;
      case SDL_TEXTINPUT:
        ReportTextInput(e.text.text, text_repeat_);
        text_repeat_ = false;
        reported_ = true;
        break;
      case SDL_KEYDOWN:
        text_repeat_ = e.key.repeat != 0;
        if (!IsFullScreenKey(e.key.keysym))
          ReportKeyDown(e.key.keysym, text_repeat_);
        else if (!text_repeat_)
          ToggleFullScreen();
        reported_ = true;
        break;
      case SDL_KEYUP:
        text_repeat_ = false;
        break;
      default:
        break;
    }
  }

  SDL_Window* window_ = nullptr;
  SdlPicture picture_;
  SdlFullScreen full_screen_;
  bool text_repeat_ = false;
  bool reported_ = false;  // a key or the end reported since SleepUntil began
  Uint64 start_ = 0;
  Uint64 frequency_ = 1;
};

}  // namespace

std::unique_ptr<Driver> MakeSdlDriver() { return std::make_unique<SdlDriver>(); }

}  // namespace labscreen::detail
