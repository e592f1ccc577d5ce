// Full screen and back, with a look for a window manager that would carry it out.
#include <SDL_syswm.h>
#ifdef LABSCREEN_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <algorithm>

#include "sdl_parts.h"

namespace labscreen::detail {

namespace {

// True unless this is an X server without a window manager (a kiosk session).
bool HasWindowManager(SDL_Window* window) {
#ifdef LABSCREEN_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool has =
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) == Success &&
      data && count == 1;
  if (data) XFree(data);
  return has;
#else
  return true;
#endif
}

}  // namespace

void SdlFullScreen::Toggle(SDL_Window* window) {
  if (kiosk_full_) {
    kiosk_full_ = false;
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowMinimumSize(window, kScreenWidth, kScreenHeight);
    SDL_SetWindowSize(window, saved_.w, saved_.h);
    SDL_SetWindowPosition(window, saved_.x, saved_.y);
  } else if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowMinimumSize(window, kScreenWidth, kScreenHeight);
  } else if (HasWindowManager(window)) {
    SDL_SetWindowMinimumSize(window, 1, 1);  // a display smaller than the picture
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    // Nobody would carry out a full-screen request: the window covers the display itself.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) != 0) return;
    SDL_GetWindowPosition(window, &saved_.x, &saved_.y);
    SDL_GetWindowSize(window, &saved_.w, &saved_.h);
    kiosk_full_ = true;
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowMinimumSize(window, 1, 1);  // a display smaller than the picture
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
  }
}

}  // namespace labscreen::detail
