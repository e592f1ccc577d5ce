// The window's keys as the program reads them: every key of the table by its SDL key-down,
// and the keys the window keeps for itself or leaves to text input. Built where SDL2 is.
#include <gtest/gtest.h>

#include <vector>

#include "key_input.h"
#include "sdl_parts.h"

namespace {

using namespace labscreen::detail;

std::vector<int> Reported(SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                          SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  ResetKeyInput();
  SDL_Keysym key{};
  key.sym = sym;
  key.mod = mod;
  key.scancode = scancode;
  if (!IsFullScreenKey(key)) ReportKeyDown(key, false);
  std::vector<int> codes;
  while (KeyQueued()) codes.push_back(TakeKey());
  if (TakeCopyRequest()) codes.push_back(-3);  // the copy key, kept by the library
  return codes;
}

TEST(SdlKeys, EachKeyDownGivesItsCodes) {
  struct Case {
    SDL_Keycode sym;
    std::vector<int> codes;
  } cases[] = {
      {SDLK_RETURN, {13}},
      {SDLK_KP_ENTER, {13}},
      {SDLK_ESCAPE, {27}},
      {SDLK_BACKSPACE, {8}},
      {SDLK_TAB, {9}},
      {SDLK_UP, {0, 72}},
      {SDLK_DOWN, {0, 80}},
      {SDLK_LEFT, {0, 75}},
      {SDLK_RIGHT, {0, 77}},
      {SDLK_HOME, {0, 71}},
      {SDLK_END, {0, 79}},
      {SDLK_PAGEUP, {0, 73}},
      {SDLK_PAGEDOWN, {0, 81}},
      {SDLK_INSERT, {0, 82}},
      {SDLK_DELETE, {0, 83}},
      {SDLK_F1, {0, 59}},
      {SDLK_F2, {0, 60}},
      {SDLK_F3, {0, 61}},
      {SDLK_F4, {0, 62}},
      {SDLK_F5, {0, 63}},
      {SDLK_F6, {0, 64}},
      {SDLK_F7, {0, 65}},
      {SDLK_F8, {0, 66}},
      {SDLK_F9, {0, 67}},
      {SDLK_F12, {0, 134}},
      // Typed text comes from text input, not from the key-down.
      {SDLK_SPACE, {}},
      {SDLK_a, {}},
      {SDLK_1, {}},
      {SDLK_KP_8, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Reported(c.sym), c.codes) << SDL_GetKeyName(c.sym);
}

TEST(SdlKeys, KeysTheWindowAndTheLibraryKeep) {
  EXPECT_EQ(Reported(SDLK_F10), std::vector<int>{});  // the skip key: never handed over
  EXPECT_TRUE(SkippingAnimation());
  EXPECT_EQ(Reported(SDLK_F11), std::vector<int>{});  // full screen
  EXPECT_EQ(Reported(SDLK_RETURN, KMOD_LALT), std::vector<int>{});
  // Ctrl+letter by the key's place, whatever the layout gives as the symbol.
  EXPECT_EQ(Reported(SDLK_a, KMOD_LCTRL, SDL_SCANCODE_S), std::vector<int>{19});
  EXPECT_EQ(Reported(SDLK_q, KMOD_RCTRL, SDL_SCANCODE_A), std::vector<int>{1});
  EXPECT_EQ(Reported(SDLK_c, KMOD_LCTRL, SDL_SCANCODE_C), std::vector<int>{-3});
  ResetKeyInput();
}

}  // namespace
