#pragma once
// The seam between the library and a display: show a frame, deliver key codes,
// tell time and wait. Only driver files include SDL or Emscripten headers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "labscreen/text_layer.h"

namespace labscreen::detail {

class Driver {
 public:
  virtual ~Driver() = default;
  // Opens the display; false with a readable reason when it cannot.
  virtual bool Open(std::string& error) = 0;
  virtual void Close() {}
  // Shows the screen (called only when it changed).
  virtual void Present(const std::uint8_t* pixels) = 0;
  // Blocks until a key code is there and returns it; may end the program.
  virtual int NextKey(const std::uint8_t* pixels) = 0;
  virtual bool KeyWaiting(const std::uint8_t* pixels) = 0;
  // Microseconds since the driver opened.
  virtual long long NowUs() = 0;
  // Waits until the clock reaches deadline_us, keeping the display alive.
  virtual void SleepUntil(long long deadline_us) = 0;
  // Seed for Randomize.
  virtual std::uint64_t Seed() = 0;
  // Whether the display shows the screen's texts (ShowTexts is called).
  virtual bool ShowsTexts() const { return false; }
  // The texts on the screen changed: in reading order, and as the page's text (UTF-8).
  virtual void ShowTexts(const std::vector<ShownText>& texts, const std::string& page_text) {
    (void)texts;
    (void)page_text;
  }
  // Puts UTF-8 text on the clipboard (where the display has one).
  virtual void CopyText(const std::string& utf8) { (void)utf8; }
  // Called once when the program ends.
  virtual void Finish(const std::uint8_t* pixels) { (void)pixels; }
  // A message for the host of the display (see labscreen/host.h).
  virtual void Notify(const std::string& utf8_message) { (void)utf8_message; }
};

std::unique_ptr<Driver> MakeHeadlessDriver();
std::unique_ptr<Driver> MakeSdlDriver();  // nullptr when built without SDL2

// Trace lines (no-ops unless LABSCREEN_TRACE is set).
void TraceLine(const std::string& kind, const std::string& fields);
// A text as the screen shows it (control bytes as their glyphs), UTF-8 with \t \n \\ escaped.
std::string TraceText(std::string_view cp866);
std::string TraceEscape(std::string_view utf8);  // \t \n \\ escaped, other controls as \xHH
long long TraceMs();
// Opens the trace file now, so that one that cannot be written is reported at start.
void OpenTrace();
// One `shown` line for each text on the screen, in reading order (a key wait, the end).
void TraceShownTexts();

// Ctrl+C, a key the library keeps: the page's text onto the display's clipboard, and a
// `copy` trace line.
void CopyPageText();

// Ends the run because the key script is used up (headless).
[[noreturn]] void EndExhausted();

}  // namespace labscreen::detail
