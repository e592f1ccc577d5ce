#pragma once
// The parts of the SDL window driver, each in its own file: settings, the icon, the picture
// in the window, full screen, key mapping. Only SDL driver files include this.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "labscreen/graph.h"

namespace labscreen::detail {

// LABSCREEN_SCALE: a whole number from 1 to what fits the display; otherwise a message and
// the largest scale that fits.
int ChooseScale();
// LABSCREEN_FULLSCREEN=1: the window starts full screen.
bool StartsFullScreen();

// The program's icon from its PNG bytes (rgba keeps its pixels); nullptr when there is none
// or it cannot be read.
SDL_Surface* DecodeIcon(const unsigned char* png, std::size_t size,
                        std::vector<std::uint8_t>& rgba);

// The screen in the window, centred: the largest whole scale when it fills at least 3/4 of
// the window, else the largest size that fits (nearest neighbour, aspect kept). Only rows
// that changed are sent.
class SdlPicture {
 public:
  // Fits the picture into the window's surface as it is now; false when there is none.
  bool Fit(SDL_Window* window);
  // Shows the screen, the rows that differ from the frame shown last.
  void Show(SDL_Window* window, const std::uint8_t* pixels);
  // Shows the last frame again, whole (the window was exposed or resized).
  void Redraw(SDL_Window* window);
  void Free();

 private:
  int SourceRow(int dy) const;
  void DrawLine(int dy, int y);
  void DrawAll();
  void Send(SDL_Window* window, const SDL_Rect* rects, int count);

  SDL_Surface* target_ = nullptr;   // the window's surface
  SDL_Surface* staging_ = nullptr;  // 32-bit copy when the window is not 32-bit
  SDL_Surface* canvas_ = nullptr;   // where lines are drawn: target_ or staging_
  int target_w_ = 0, target_h_ = 0;
  Uint32 colours_[16] = {};
  // The picture in the window: out_w_ x out_h_ at (ox_, oy_); scale_ 0 when not a whole scale.
  int scale_ = 1, out_w_ = 0, out_h_ = 0, ox_ = 0, oy_ = 0;
  std::vector<int> column_;  // source column of each column of the picture
  bool full_redraw_ = true;
  bool changed_[kScreenHeight] = {};
  std::uint8_t shown_[kScreenWidth * kScreenHeight] = {};
};

// Full screen and back (F11, Alt+Enter): by the window manager, or where there is none (a
// kiosk session) the window itself covers the display.
class SdlFullScreen {
 public:
  void Toggle(SDL_Window* window);

 private:
  bool kiosk_full_ = false;  // full screen made by hand (no window manager)
  SDL_Rect saved_{};         // the window before that
};

// True unless this is an X server without a window manager (a kiosk session).
bool HasWindowManager(SDL_Window* window);
// The window's title as UTF-8 for the window manager (_NET_WM_NAME and WM_NAME).
void NameWindowInUtf8(SDL_Window* window, const std::string& utf8);
// Call before SDL_Init: a wake-up SDL sends its window a moment before the window is closed
// must not end the program with an X error.
void SkipWakeUpErrors();

// Key mapping: a key-down as the library's key codes (the non-text keys: Enter, Esc,
// Backspace, Tab, Ctrl+letters, extended keys), and text input as typed characters.
// True for the full-screen keys, which are the window's and are not reported.
bool IsFullScreenKey(const SDL_Keysym& key);
void ReportKeyDown(const SDL_Keysym& key, bool repeat);
void ReportTextInput(const char* utf8, bool repeat);

}  // namespace labscreen::detail
