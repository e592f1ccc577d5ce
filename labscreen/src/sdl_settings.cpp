// The window's settings from the environment: LABSCREEN_SCALE, LABSCREEN_FULLSCREEN.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sdl_parts.h"

namespace labscreen::detail {

namespace {

// The largest whole scale at which the window fits the display's usable area.
int ScaleThatFits() {
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  int scale = 1;
  // Scale 1 is not tested, so it is the answer even on a display too small for it; a larger scale
  // must leave 40 pixels of the usable height free.
  while (scale < 64 && kScreenWidth * (scale + 1) <= usable.w &&
         kScreenHeight * (scale + 1) <= usable.h - 40)
    ++scale;
  return scale;
}

}  // namespace

int ChooseScale() {
  const int fits = ScaleThatFits();
  const char* env = std::getenv("LABSCREEN_SCALE");
  if (!env || !*env) return fits;
  const std::string_view text(env);
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // On overflow from_chars leaves value at 0, so fits + 1 takes its place to reach the
  // does-not-fit message below. The digits test keeps out a huge negative number, which overflows
  // too but belongs with the malformed ones.
  if (ec == std::errc::result_out_of_range && end == text.data() + text.size() &&
      text.find_first_not_of("0123456789") == std::string_view::npos) {
    value = fits + 1LL;  // a huge whole number: too large
  } else if (ec != std::errc() || end != text.data() + text.size() || value < 1) {
    // Trailing characters end up here as well: for "3x" value is 3, but end stops at the x.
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

bool StartsFullScreen() {
  const char* fs = std::getenv("LABSCREEN_FULLSCREEN");
  return fs && std::string(fs) == "1";
}

}  // namespace labscreen::detail
