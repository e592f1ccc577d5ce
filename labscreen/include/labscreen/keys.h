#pragma once
// Key codes as ReadKey gives them, and the one table of named keys: what a key script calls
// a key, what the window and the browser call it, and the code the program reads.
#include <string_view>

namespace labscreen {

// Keys with a character code.
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kSpace = 32;

// Ctrl+A .. Ctrl+Z give 1 .. 26; letter is 'A' .. 'Z'.
constexpr int Ctrl(char letter) { return letter - 'A' + 1; }

// A key without a character: ReadKey gives kExtendedKey, then the key's scan code; page keys
// (page.h) are ExtendedKey(scan::kLeft) and so on.
inline constexpr int kExtendedKey = 0;

namespace scan {
inline constexpr int kF1 = 59;
inline constexpr int kF2 = 60;
inline constexpr int kF3 = 61;
inline constexpr int kF4 = 62;
inline constexpr int kF5 = 63;
inline constexpr int kF6 = 64;
inline constexpr int kF7 = 65;
inline constexpr int kF8 = 66;
inline constexpr int kF9 = 67;
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kIns = 82;
inline constexpr int kDel = 83;
inline constexpr int kF11 = 133;
inline constexpr int kF12 = 134;
}  // namespace scan

struct NamedKey {
  std::string_view script;  // in a key script, in braces: {Enter}
  std::string_view sdl;     // the window's name of the key (SDL_GetKeyName); empty: typed text
  std::string_view web;     // the browser's KeyboardEvent.key; empty: typed text
  int code;                 // the character code, or the scan code when extended
  bool extended;
};

// Every named key. Ctrl+letters ({Ctrl+A} .. {Ctrl+Z}) follow Ctrl() instead. F11 (and
// Alt+Enter) switch full screen in the window and the browser; a key script can still type it.
inline constexpr NamedKey kNamedKeys[] = {
    {"Enter", "Return", "Enter", kEnter, false},
    {"Esc", "Escape", "Escape", kEsc, false},
    {"Bksp", "Backspace", "Backspace", kBackspace, false},
    {"Tab", "Tab", "Tab", kTab, false},
    {"Space", "", "", kSpace, false},
    {"Up", "Up", "ArrowUp", scan::kUp, true},
    {"Down", "Down", "ArrowDown", scan::kDown, true},
    {"Left", "Left", "ArrowLeft", scan::kLeft, true},
    {"Right", "Right", "ArrowRight", scan::kRight, true},
    {"Home", "Home", "Home", scan::kHome, true},
    {"End", "End", "End", scan::kEnd, true},
    {"PgUp", "PageUp", "PageUp", scan::kPgUp, true},
    {"PgDn", "PageDown", "PageDown", scan::kPgDn, true},
    {"Ins", "Insert", "Insert", scan::kIns, true},
    {"Del", "Delete", "Delete", scan::kDel, true},
    {"F1", "F1", "F1", scan::kF1, true},
    {"F2", "F2", "F2", scan::kF2, true},
    {"F3", "F3", "F3", scan::kF3, true},
    {"F4", "F4", "F4", scan::kF4, true},
    {"F5", "F5", "F5", scan::kF5, true},
    {"F6", "F6", "F6", scan::kF6, true},
    {"F7", "F7", "F7", scan::kF7, true},
    {"F8", "F8", "F8", scan::kF8, true},
    {"F9", "F9", "F9", scan::kF9, true},
    {"F10", "F10", "F10", scan::kF10, true},
    {"F11", "F11", "F11", scan::kF11, true},
    {"F12", "F12", "F12", scan::kF12, true},
};

// The row whose name in that column is `name`; nullptr when there is none (never for empty).
enum class KeyNaming { kScript, kSdl, kWeb };
constexpr const NamedKey* FindNamedKey(KeyNaming naming, std::string_view name) {
  if (name.empty()) return nullptr;
  for (const NamedKey& key : kNamedKeys) {
    const std::string_view own = naming == KeyNaming::kScript ? key.script
                                 : naming == KeyNaming::kSdl  ? key.sdl
                                                              : key.web;
    if (own == name) return &key;
  }
  return nullptr;
}

}  // namespace labscreen
