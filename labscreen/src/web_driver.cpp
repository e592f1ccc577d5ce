// The browser display: the screen on the canvas #screen, shown at the display's refresh
// (requestAnimationFrame), keys from its keydown events, waits through Asyncify:
// emscripten_sleep to near each deadline, then short yields; a key wait sleeps until a
// keydown wakes it.
//
// The page sees Module.labscreen: { taken: key codes handed over, waiting: "key" while a
// key read blocks, "poll" while KeyPressed finds nothing, "" otherwise; tap: the key a tap on
// the screen means while waiting ("Enter", "Space", "" for none); firstFrameMs; takenMs and
// waitingMs: when taken and waiting last changed, on performance.now()'s clock }.
// Alt+Enter and F11 call Module.labscreenToggleFullscreen (the page's) or full-screen the
// canvas itself. NotifyHost messages reach the page as "labscreen-message" events on its
// document, the text in the event's detail.
#include "web_driver.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "key_input.h"
#include "labscreen/cp866.h"
#include "labscreen/graph.h"
#include "labscreen/host.h"
#include "labscreen/keys.h"

namespace labscreen::detail {

namespace {

constexpr const char* kCanvas = "#screen";
// KeyPressed lets the page run at least this often, so a polling loop still sees keys.
constexpr double kMaxBusyMs = 10.0;
// Frames take at most this share of the page's time (each frame's cost is measured), so a slow
// device keeps time for the program and shows fewer frames; while an animation runs behind
// its deadlines the frames wait for it. Either way a frame comes at least this often.
constexpr double kFrameShare = 0.5;
constexpr double kMaxFrameGapMs = 100.0;
// The texts laid over the canvas change at most this often while the program runs (laying
// them out may cost a slow device more than a frame); a key wait sends them at once.
constexpr double kTextsEveryMs = 1000.0;

// clang-format off
EM_JS(int, WebOpenCanvas, (), {
  var canvas = document.querySelector("#screen");
  if (!canvas || !canvas.getContext) return 0;
  canvas.width = 640;
  canvas.height = 480;
  var ctx = canvas.getContext("2d", {alpha: false});
  if (!ctx) return 0;
  var ls = Module.labscreen = {taken: 0, waiting: "", firstFrameMs: null};
  ls.ctx = ctx;
  ls.image = ctx.createImageData(640, 480);
  ls.wake = null;
  ls.resume = null;
  ls.channel = new MessageChannel();
  ls.channel.port1.onmessage = function() {
    var r = ls.resume;
    ls.resume = null;
    if (r) r();
  };
  // A frame's cost: from its animation frame callback to the next task, after the browser
  // has drawn it.
  ls.frameCostMs = 0;
  ls.frameStart = 0;
  ls.frameEnd = new MessageChannel();
  ls.frameEnd.port1.onmessage = function() {
    var cost = performance.now() - ls.frameStart;
    ls.frameCostMs = ls.frameCostMs ? 0.7 * ls.frameCostMs + 0.3 * cost : cost;
  };
  return 1;
});

// Marks the start of a frame shown; the frame's cost is measured when the next task runs.
EM_JS(void, WebFrameBegins, (), {
  var ls = Module.labscreen;
  ls.frameStart = performance.now();
  ls.frameEnd.port2.postMessage(0);
});

EM_JS(double, WebFrameCostMs, (), { return Module.labscreen.frameCostMs; });

// Rows first..last (inclusive) of the RGBA frame onto the canvas.
EM_JS(void, WebPutRows, (const void* rgba, int first, int last), {
  var ls = Module.labscreen;
  var from = first * 640 * 4, to = (last + 1) * 640 * 4;
  ls.image.data.set(HEAPU8.subarray(rgba + from, rgba + to), from);
  ls.ctx.putImageData(ls.image, 0, 0, 0, first, 640, last - first + 1);
  if (ls.firstFrameMs === null) ls.firstFrameMs = performance.now();
});

EM_JS(void, WebSetState, (int taken, int waiting, int tap), {
  var ls = Module.labscreen;
  ls.tap = tap == 13 ? "Enter" : tap == 32 ? "Space" : "";
  var now = performance.now();
  if (ls.taken !== taken) ls.takenMs = now;
  ls.taken = taken;
  var w = waiting == 1 ? "key" : waiting == 2 ? "poll" : "";
  if (ls.waiting !== w) ls.waitingMs = now;
  ls.waiting = w;
});

EM_ASYNC_JS(void, WebWaitForKey, (), {
  await new Promise(function(resolve) { Module.labscreen.wake = resolve; });
});

EM_JS(void, WebWake, (), {
  var w = Module.labscreen.wake;
  Module.labscreen.wake = null;
  if (w) w();
});

// One turn of the event loop without the timers' 4 ms clamp.
EM_ASYNC_JS(void, WebYield, (), {
  var ls = Module.labscreen;
  await new Promise(function(resolve) {
    ls.resume = resolve;
    ls.channel.port2.postMessage(0);
  });
});

// The texts on the screen for the page: Module.labscreen.texts (each {x, y, w, h: its box in
// screen pixels; dir 1 reads upwards; cell: its cells' height; colour; text}) in reading
// order, Module.labscreen.pageText; then, unless only colours changed, a "labscreen-texts"
// event on the document.
EM_JS(void, WebShowTexts, (const char* json, const char* page_text, int placed), {
  var ls = Module.labscreen;
  ls.texts = JSON.parse(UTF8ToString(json));
  ls.pageText = UTF8ToString(page_text);
  if (placed) document.dispatchEvent(new CustomEvent("labscreen-texts"));
});

EM_JS(void, WebToggleFullscreen, (), {
  if (Module.labscreenToggleFullscreen) {
    Module.labscreenToggleFullscreen();
  } else if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    var canvas = document.querySelector("#screen");
    if (canvas && canvas.requestFullscreen) canvas.requestFullscreen();
  }
});
// The program's message to the page: a "labscreen-message" event with the text as detail.
EM_JS(void, WebNotify, (const char* text), {
  document.dispatchEvent(new CustomEvent("labscreen-message", {detail: UTF8ToString(text)}));
});
// clang-format on

// Exactly one code point: a key that types a character.
bool IsOneCharacter(std::string_view key) {
  if (key.empty()) return false;
  std::size_t i = 0;
  detail::DecodeUtf8(key, i);
  return i == key.size();
}

double NowMs() { return emscripten_get_now(); }

// A JSON string of UTF-8 text.
class WebDriver final : public Driver {
 public:
  bool Open(std::string& error) override {
    if (!WebOpenCanvas()) {
      error = "no canvas #screen on the page";
      return false;
    }
    if (emscripten_set_keydown_callback(kCanvas, this, EM_TRUE, &WebDriver::OnKeyDown) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
      error = "cannot take keys from the canvas";
      return false;
    }
    start_ms_ = NowMs();
    last_yield_ms_ = start_ms_;
    return true;
  }

  void Close() override {
    emscripten_set_keydown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    if (frame_request_) emscripten_cancel_animation_frame(frame_request_);
    frame_request_ = 0;
    WebSetState(taken_, 0, 0);
  }

  // The frame is shown at the browser's next display refresh, however many steps the
  // program draws before it; a key wait and the end show it at once.
  void Present(const std::uint8_t* pixels) override {
    pending_ = pixels;
    RequestFrame();
  }

  bool ShowsTexts() const override { return true; }

  void ShowTexts(const std::vector<ShownText>& texts, const std::string& page_text) override {
    texts_ = texts;
    page_text_ = page_text;
    texts_pending_ = true;
  }

  // After the last picture the program ends from a timer: the exit status the runtime throws
  // to unwind then reaches the page as an error event, which lab.js takes. Thrown while a key
  // wait's promise settles it would be a rejected promise, which Firefox reports as an error
  // whatever the page does.
  void Finish() override {
    ShowPending(true);
    emscripten_sleep(0);
  }

  int NextKey() override {
    behind_ = false;
    ShowPending(true);
    if (!KeyQueued()) {
      WebSetState(taken_, 1, TapKey());
      WebWaitForKey();
      last_yield_ms_ = NowMs();
    }
    const int code = TakeKey();
    if (code >= 0) WebSetState(++taken_, 0, 0);
    return code;
  }

  bool KeyWaiting() override {
    if (!KeyQueued() && NowMs() - last_yield_ms_ >= kMaxBusyMs) Yield();
    WebSetState(taken_, KeyQueued() ? 0 : 2, KeyQueued() ? 0 : TapKey());
    return KeyQueued();
  }

  long long NowUs() override { return static_cast<long long>((NowMs() - start_ms_) * 1000.0); }

  // A timer to the deadline (Delay makes up a late wake-up in its next step); the last few
  // milliseconds, which timers would stretch to 4, in turns of the event loop.
  void SleepUntil(long long deadline_us) override {
    // A key ends the wait at once (within one slice of sleep).
    reported_ = false;
    for (bool first = true; !reported_; first = false) {
      const long long left = deadline_us - NowUs();
      if (first) behind_ = left <= 0;
      if (left <= 0) return;
      if (left >= 5000) {
        emscripten_sleep(static_cast<unsigned>(std::min(50LL, (left - 1000) / 1000)));
        last_yield_ms_ = NowMs();
      } else {
        Yield();
      }
    }
  }

  void Notify(const std::string& utf8_message) override { WebNotify(utf8_message.c_str()); }

  std::uint64_t Seed() override {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }

 private:
  static EM_BOOL OnAnimationFrame(double /*time*/, void* self) {
    auto* driver = static_cast<WebDriver*>(self);
    driver->frame_request_ = 0;
    const double gap =
        driver->behind_ ? kMaxFrameGapMs : std::min(kMaxFrameGapMs, WebFrameCostMs() / kFrameShare);
    if (NowMs() - driver->shown_ms_ < gap) {
      driver->RequestFrame();
    } else {
      WebFrameBegins();
      driver->ShowPending(false);
    }
    return EM_FALSE;
  }

  void RequestFrame() {
    if (!frame_request_)
      frame_request_ = emscripten_request_animation_frame(&WebDriver::OnAnimationFrame, this);
  }

  // The rows that changed since the last frame shown, in bands, and the texts if they changed
  // (at a key wait, or kTextsEveryMs after they were last sent).
  void ShowPending(bool key_wait) {
    if (pending_) {
      shown_ms_ = NowMs();
      int first = -1;
      for (int y = 0; y <= kScreenHeight; ++y) {
        const bool changed = y < kScreenHeight && RowChanged(pending_, y);
        if (changed && first < 0) first = y;
        if (!changed && first >= 0) {
          WebPutRows(rgba_, first, y - 1);
          first = -1;
        }
      }
      pending_ = nullptr;
    }
    if (!texts_pending_) return;
    if (key_wait || NowMs() - texts_sent_ms_ >= kTextsEveryMs) {
      texts_pending_ = false;
      texts_sent_ms_ = NowMs();
      SendTexts();
    } else {
      RequestFrame();  // for a later frame
    }
  }

  // The page lays its texts out anew only when one moved or changed: a caption that
  // blinks changes its colour alone.
  void SendTexts() {
    std::string json = "[", places = page_text_;
    for (const auto& t : texts_) {
      if (json.size() > 1) json += ',';
      std::string place = "{\"x\":" + std::to_string(t.left) + ",\"y\":" + std::to_string(t.top) +
                          ",\"w\":" + std::to_string(t.right - t.left + 1) +
                          ",\"h\":" + std::to_string(t.bottom - t.top + 1) +
                          ",\"dir\":" + std::to_string(t.dir) +
                          ",\"cell\":" + std::to_string(t.font == kConsoleFont ? 16 : 8 * t.mag);
      places += place;
      json += place + ",\"colour\":" + std::to_string(t.colour) + ",\"text\":";
      json += JsonString(Cp866ToShownUtf8(t.text));
      json += '}';
    }
    json += ']';
    if (json == sent_texts_ && places == sent_places_) return;
    const bool placed = places != sent_places_;
    WebShowTexts(json.c_str(), page_text_.c_str(), placed);
    sent_texts_ = std::move(json);
    sent_places_ = std::move(places);
  }

  // Compares row y with the frame shown and converts it when it differs.
  bool RowChanged(const std::uint8_t* pixels, int y) {
    const std::uint8_t* src = pixels + y * kScreenWidth;
    std::uint8_t* shown = shown_ + y * kScreenWidth;
    if (shown_valid_ && SameRow(src, shown)) return false;
    std::memcpy(shown, src, kScreenWidth);
    std::uint32_t* row = rgba_ + y * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::uint32_t rgb = kPalette[src[x] & 15];
      // RGBA bytes in memory: little-endian A B G R.
      row[x] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }
    if (y == kScreenHeight - 1) shown_valid_ = true;
    return true;
  }

  void Yield() {
    WebYield();
    last_yield_ms_ = NowMs();
  }

  // Called by the browser while the program waits; true keeps the key from the page.
  static EM_BOOL OnKeyDown(int /*type*/, const EmscriptenKeyboardEvent* e, void* self) {
    auto* driver = static_cast<WebDriver*>(self);
    const bool taken = driver->HandleKeyDown(*e);
    if (taken) {
      driver->reported_ = true;
      WebWake();
    }
    return taken ? EM_TRUE : EM_FALSE;
  }

  bool HandleKeyDown(const EmscriptenKeyboardEvent& e) {
    const std::string_view key(e.key, strnlen(e.key, sizeof e.key));
    const std::string_view code(e.code, strnlen(e.code, sizeof e.code));
    if (e.metaKey) return false;
    const bool repeat = e.repeat;
    if ((key == "Enter" && e.altKey) || key == "F11") {
      if (!repeat) WebToggleFullscreen();
      return true;
    }
    // Ctrl+letter by the key's place, whatever the layout. Ctrl+C is left to the page: it
    // copies the selected text, or the page's text.
    if (e.ctrlKey && !e.altKey && code.size() == 4 && code.substr(0, 3) == "Key" &&
        code[3] >= 'A' && code[3] <= 'Z') {
      if (Ctrl(code[3]) == kCopyCode) return false;
      ReportKey({Ctrl(code[3])}, repeat);
      return true;
    }
    if (const NamedKey* named = FindNamedKey(KeyNaming::kWeb, key)) {
      ReportKey(*named, repeat);  // F10 is kept by the library: it skips an animation
    } else if (IsOneCharacter(key) && (!e.ctrlKey || e.altKey)) {
      // A typed character in any layout (Ctrl+Alt is AltGr); Cyrillic becomes its CP866 byte.
      for (const char ch : Utf8ToCp866(key)) ReportKey({static_cast<unsigned char>(ch)}, repeat);
    } else {
      return false;
    }
    return true;
  }

  // Eight pixels at a time (Emscripten's memcmp goes byte by byte).
  static bool SameRow(const std::uint8_t* a, const std::uint8_t* b) {
    for (int x = 0; x < kScreenWidth; x += 8) {
      std::uint64_t wa, wb;
      std::memcpy(&wa, a + x, 8);
      std::memcpy(&wb, b + x, 8);
      if (wa != wb) return false;
    }
    return true;
  }

  int taken_ = 0;
  bool reported_ = false;                  // a key reported since SleepUntil began
  const std::uint8_t* pending_ = nullptr;  // the screen, when it has changed since shown
  long frame_request_ = 0;
  double shown_ms_ = 0;  // when a frame was last shown
  // The last Delay found its deadline passed: frames wait while the animation catches up.
  bool behind_ = false;
  std::vector<ShownText> texts_;
  std::string page_text_;
  bool texts_pending_ = false;
  double texts_sent_ms_ = -kTextsEveryMs;
  std::string sent_texts_, sent_places_;  // as last sent: whole, and without the colours
  double start_ms_ = 0;
  double last_yield_ms_ = 0;
  std::uint8_t shown_[kScreenWidth * kScreenHeight] = {};
  bool shown_valid_ = false;  // after the first frame, which is sent whole
  std::uint32_t rgba_[kScreenWidth * kScreenHeight] = {};
};

}  // namespace

std::unique_ptr<Driver> MakeWebDriver() { return std::make_unique<WebDriver>(); }

}  // namespace labscreen::detail
