// SDL's keys as the library's key codes, reported to its key rules.
#include <string>

#include "key_input.h"
#include "labscreen/cp866.h"
#include "labscreen/keys.h"
#include "sdl_parts.h"

namespace labscreen::detail {

bool IsFullScreenKey(const SDL_Keysym& k) {
  return (k.sym == SDLK_RETURN && (k.mod & KMOD_ALT)) || k.sym == SDLK_F11;
}

void ReportKeyDown(const SDL_Keysym& k, bool repeat) {
  const bool alt = k.mod & KMOD_ALT;
  const bool ctrl = k.mod & KMOD_CTRL;
  if (ctrl && !alt && k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z) {
    ReportKey({Ctrl(static_cast<char>('A' + (k.scancode - SDL_SCANCODE_A)))}, repeat);
    return;
  }
  // The keypad's Enter is Enter; printable keys come as text input (Handle).
  const char* name = k.sym == SDLK_KP_ENTER ? "Return" : SDL_GetKeyName(k.sym);
  if (const NamedKey* key = FindNamedKey(KeyNaming::kSdl, name)) ReportKey(*key, repeat);
}

// Printable characters come only from text input, in any layout (a Russian layout would
// otherwise give each letter twice); repeat when the key-down before it was one.
void ReportTextInput(const char* utf8, bool repeat) {
  for (const char ch : Utf8ToCp866(utf8)) ReportKey({static_cast<unsigned char>(ch)}, repeat);
}

}  // namespace labscreen::detail
