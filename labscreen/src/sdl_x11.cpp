// What the window asks of an X server itself: whether a window manager runs, the title in
// UTF-8, and errors that SDL's shutdown may cause.
#include <SDL_syswm.h>

#include <string>
#ifdef LABSCREEN_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

#include "sdl_parts.h"

namespace labscreen::detail {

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

void NameWindowInUtf8(SDL_Window* window, const std::string& utf8) {
#ifdef LABSCREEN_X11
  // SDL puts the UTF-8 bytes into WM_NAME as Latin-1 outside a UTF-8 locale and then sets no
  // _NET_WM_NAME: a window manager would show mojibake. Both carry UTF-8, typed as such.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  const Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  const int size = static_cast<int>(utf8.size());
  for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME", "WM_NAME", "WM_ICON_NAME"})
    XChangeProperty(display, xwindow, XInternAtom(display, name, False), utf8_string, 8,
                    PropModeReplace, bytes, size);
  XFlush(display);
#else
  (void)window;
  (void)utf8;
#endif
}

#ifdef LABSCREEN_X11
namespace {

XErrorHandler previous_handler = nullptr;

// SDL wakes its own event wait with a message to the window, sent on a second connection: the
// server may see it only after the window is gone. That error ends nothing; others go on to the
// handler before (by default: a message and exit status 1).
int SkipWakeUpsOfAClosedWindow(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous_handler ? previous_handler(display, error) : 0;
}

}  // namespace
#endif

void SkipWakeUpErrors() {
#ifdef LABSCREEN_X11
  // Before SDL starts: it keeps the handler it finds and puts it back for its last
  // connection's close, where such an error is read.
  const XErrorHandler before = XSetErrorHandler(SkipWakeUpsOfAClosedWindow);
  if (before != SkipWakeUpsOfAClosedWindow) previous_handler = before;
#endif
}

}  // namespace labscreen::detail
