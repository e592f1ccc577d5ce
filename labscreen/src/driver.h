#pragma once
// The seam between the library and a display: show a frame, deliver key codes,
// tell time and wait. Only driver files include SDL or Emscripten headers. A driver only
// reports (keys through key_input.h, the end of the run through ReportEnd); the core decides.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "labscreen/text_layer.h"

namespace labscreen::detail {

// Why a display can go on no longer. The driver only reports it; the core ends the run.
enum class DriverEnd {
  kNone,
  kQuit,       // the window was closed, or the program told to stop (SIGTERM): status 0
  kLost,       // the display went away: status 1
  kFailed,     // a file the display needs cannot be read or written: status 2
  kExhausted,  // the key script is used up: status 3
};

class Driver {
 public:
  virtual ~Driver() = default;
  // Opens the display; false with a readable reason when it cannot (GraphResult tells it),
  // or with ending() set when the run cannot go on at all.
  virtual bool Open(std::string& error) = 0;
  virtual void Close() {}
  // Shows the screen (called only when it changed).
  virtual void Present(const std::uint8_t* pixels) = 0;
  // Waits for input and returns the next key code; -1 when there is none yet (the core looks
  // at what was reported, then asks again) or the run must end (ending()).
  virtual int NextKey() = 0;
  virtual bool KeyWaiting() = 0;
  // Microseconds since the driver opened.
  virtual long long NowUs() = 0;
  // Waits until the clock reaches deadline_us, keeping the display alive; returns sooner
  // once a key was reported or the run must end.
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
  // Called once when the program ends, the screen as it is left.
  virtual void Finish() {}
  // A message for the host of the display (see labscreen/host.h).
  virtual void Notify(const std::string& utf8_message) { (void)utf8_message; }

  // Why the run must end, as the display saw it; kNone while it goes on.
  DriverEnd ending() const { return ending_; }
  // The line for stderr that says why (may be empty).
  const std::string& ending_message() const { return ending_message_; }

 protected:
  // Reports the end of the run: the first report counts, but a failure always does.
  void ReportEnd(DriverEnd why, std::string message = {}) {
    if (ending_ != DriverEnd::kNone && why != DriverEnd::kFailed) return;
    ending_ = why;
    ending_message_ = std::move(message);
  }

 private:
  DriverEnd ending_ = DriverEnd::kNone;
  std::string ending_message_;
};

// The headless display of a run: keys from LABSCREEN_KEYS and LABSCREEN_KEYS_FILE, dumps into
// LABSCREEN_DUMP_DIR, the virtual clock unless LABSCREEN_REALTIME=1.
std::unique_ptr<Driver> MakeHeadlessDriver();
// A headless display for in-process tests: these key codes, no dumps, the virtual clock. When
// they are used up it asks more_keys for further codes (empty: none; it may throw instead).
std::unique_ptr<Driver> MakeHeadlessDriver(std::vector<int> keys,
                                           std::function<std::vector<int>()> more_keys);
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
// Every trace line also goes here, without its newline (in-process tests keep them); nullptr:
// nowhere.
void SetTraceSink(std::function<void(const std::string& line)> sink);

// Opens graphics on this display (InitGraph chooses one from the environment); false when it
// does not open.
bool StartGraphicsOn(std::unique_ptr<Driver> driver);

// A process that ends outside the core (Xlib ends it when the X server goes) still writes
// the trace's exit line.
void TraceExitsOutsideTheCore();

}  // namespace labscreen::detail
