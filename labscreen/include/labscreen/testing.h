#pragma once
// Helpers for tests that draw pages in-process on the headless display.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace labscreen::testing {

// Thrown instead of ending the process when the test's key script is used up.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script exhausted") {}
};

// Starts (or restarts) headless graphics with this key script (same syntax as
// LABSCREEN_KEYS) and a fresh black screen; clears the captured trace.
void StartHeadless(std::string_view key_script = "");

// When the key script is used up, the headless driver asks this for more keys
// (a key script; empty: none left). Lets a test answer what the page shows.
void SetKeyProvider(std::function<std::string()> provider);

// One OutTextXY call as drawn.
struct TextCall {
  int x, y, colour, font, dir, mag;
  std::string text;  // UTF-8
  long long ms;
};

// Trace lines captured since the last StartHeadless (same format as the trace
// file, without the trailing newline).
const std::vector<std::string>& CapturedTrace();
std::vector<TextCall> CapturedTexts();
// Virtual milliseconds since StartHeadless.
long long VirtualMs();

}  // namespace labscreen::testing
