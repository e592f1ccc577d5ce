// Full screen and back: by the window manager, or by the window itself where there is none.
#include <algorithm>

#include "sdl_parts.h"

namespace labscreen::detail {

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
