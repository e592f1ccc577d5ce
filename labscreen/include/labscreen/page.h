#pragma once
// Pages and the page runner. A page is a value: its name, how it draws, which keys it accepts
// and where each one leads. The runner names the page in the trace (every key wait then belongs
// to the page named last before it; tests and the page gallery read it so), resets the drawing
// state, draws, waits for one of the page's keys and dispatches.
//
//   Go go = RunPage({.name = "ShowBip8Task",
//                    .draw = [&] { DrawTask(task); },
//                    .keys = {{'0', Go::kStay, [&] { task.Put(0); }},
//                             {ExtendedKey(scan::kLeft), Go::kStay, [&] { task.Left(); }},
//                             {kEnter, Go::kNext},
//                             {kEsc, Go::kMenu}}});
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "labscreen/graph.h"
#include "labscreen/keys.h"

namespace labscreen {

// Writes the trace line `page <ms> <procedure>` and makes it the page whose texts are drawn
// now (the catalogue's context).
void NamePage(std::string_view procedure);
// The page named last; empty before the first.
std::string_view CurrentPageName();

// The drawing state every page starts from, the state InitGraph gives: colour White, solid
// fill in White, solid one-pixel lines, font 0 horizontal at magnification 1. The console
// (cursor, TextColor) is not part of it.
void ResetDrawState();

// Keeps the drawing state of a scope: what it was when the scope began is restored when the
// scope ends. A figure that sets colours and styles of its own starts with one and so leaves
// the state as it found it: `const KeepDrawState keep;`.
class KeepDrawState {
 public:
  KeepDrawState() : saved_(CurrentSurface().state()) {}
  ~KeepDrawState() { CurrentSurface().state() = saved_; }
  KeepDrawState(const KeepDrawState&) = delete;
  KeepDrawState& operator=(const KeepDrawState&) = delete;

 private:
  DrawState saved_;
};

// A key press as pages see it: a character code 1-255, or for a key without a character
// (arrows, function keys) ExtendedKey(its scan code).
constexpr int ExtendedKey(int scan_code) { return 0x100 + scan_code; }
// In a page's key table: every key.
inline constexpr int kAnyKey = -1;

// Reads one key press under the library's key rules (ReadKey): a key without a character is
// read whole, 0 and its scan code, and comes back as ExtendedKey(scan code).
int ReadPageKey();

// Where the flow goes after a key.
enum class Go {
  kStay,  // the page stays: the runner draws it again (from the default state) and waits anew
  kNext,
  kBack,
  kMenu,
  kEnd,
};

// What one key does on a page: its action first (a change of the page's own state), then go.
struct PageKey {
  int key;  // a page key (ReadPageKey) or kAnyKey
  Go go;
  std::function<void()> action = {};
};

struct Page {
  std::string_view name = {};       // the procedure's name, as the trace gives it
  std::function<void()> draw = {};  // draws the page; nothing when empty
  std::vector<PageKey> keys = {};   // the first entry that matches wins; others: ignored
  // A page that reads a line of text (ReadLn at the console cursor) instead of a key: the line
  // goes here, and the result says where to go (kStay draws again and reads again).
  std::function<Go(const std::string& line)> on_line = {};
  // A page that moves while it waits: one pass (a Delay, then the next picture) each time the
  // runner finds no key waiting; draw gives the first picture.
  std::function<void()> idle = {};
  // A page with neither keys nor on_line draws and goes kNext at once.
};

// Names the page, then runs it as RunPageStep does.
Go RunPage(const Page& page);
// Resets the drawing state, draws, waits for one of the page's keys (or reads a line), runs
// the key's action and returns where it leads; kStay draws again and waits again. Without
// naming: a further step of the page named last (faultlab's scenario steps).
Go RunPageStep(const Page& page);

// Runs pages[first], then follows kNext to the next page and kBack to the one before (on the
// first page kBack draws it again). Returns kNext after the last page, or the first kMenu or
// kEnd.
Go RunPages(std::span<const Page> pages, int first = 0);

// A page procedure with its name, as the shells' tables hold it; write it LABSCREEN_PAGE(Proc).
struct NamedPage {
  void (*show)();
  std::string_view name;

  void Show() const {
    NamePage(name);
    show();
  }
};

}  // namespace labscreen

// The page procedure `procedure` with its name, from one token.
#define LABSCREEN_PAGE(procedure) (::labscreen::NamedPage{procedure, #procedure})
// The name of a page procedure that takes arguments; the procedure must exist.
#define LABSCREEN_PAGE_NAME(procedure) \
  (static_cast<void>(&procedure), ::std::string_view(#procedure))
