// The page runner: names a page, draws it from the default state, waits for one of its keys
// and dispatches.
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page.h>

#include <string>

#include "driver.h"
#include "key_input.h"

namespace labscreen {

namespace {

std::string& PageNameNow() {
  static std::string name;
  return name;
}

bool Matches(const PageKey& entry, int key) { return entry.key == kAnyKey || entry.key == key; }

const PageKey* EntryFor(const Page& page, int key) {
  for (const PageKey& entry : page.keys)
    if (Matches(entry, key)) return &entry;
  return nullptr;
}

// What a tap on the screen means on this page: Enter where Enter goes on, Space where any key
// goes on, nothing on a page that takes typed characters (an answer, a choice) or a line.
int TapKeyOf(const Page& page) {
  if (page.on_line) return 0;
  for (const PageKey& entry : page.keys)
    if (entry.key == kBackspace || (entry.key > kSpace && entry.key < 0x100)) return 0;
  const PageKey* enter = EntryFor(page, kEnter);
  if (enter && enter->key == kEnter && enter->go != Go::kStay) return kEnter;
  const PageKey* space = EntryFor(page, kSpace);
  if (space && space->go != Go::kStay) return kSpace;
  return enter && enter->go != Go::kStay ? kEnter : 0;
}

// The tap's key while the runner waits on a page; nothing once the wait is over.
class TapMeans {
 public:
  explicit TapMeans(int key) { detail::SetTapKey(key); }
  ~TapMeans() { detail::SetTapKey(0); }
  TapMeans(const TapMeans&) = delete;
  TapMeans& operator=(const TapMeans&) = delete;
};

}  // namespace

void NamePage(std::string_view procedure) {
  PageNameNow() = std::string(procedure);
  detail::TraceLine("page", detail::TraceEscape(procedure));
}

std::string_view CurrentPageName() { return PageNameNow(); }

void ResetDrawState() {
  SetColor(White);
  SetFillStyle(SolidFill, White);
  SetLineStyle(SolidLn, 0xFFFF, NormWidth);
  SetTextStyle(DefaultFont, HorizDir, 1);
}

int ReadPageKey() {
  const int code = ReadKey();
  if (code != 0) return code;
  return ExtendedKey(ReadKey());
}

Go RunPageStep(const Page& page) {
  for (;;) {
    ResetDrawState();
    if (page.draw) page.draw();
    if (page.on_line) {
      std::string line;
      ReadLn(line);
      const Go go = page.on_line(line);
      if (go != Go::kStay) return go;
      continue;
    }
    if (page.keys.empty()) return Go::kNext;
    const PageKey* chosen = nullptr;
    {
      const TapMeans tap(TapKeyOf(page));
      while (!chosen) {
        if (page.idle)
          while (!KeyPressed()) page.idle();
        chosen = EntryFor(page, ReadPageKey());
      }
    }
    if (chosen->action) chosen->action();
    if (chosen->go != Go::kStay) return chosen->go;
  }
}

Go RunPage(const Page& page) {
  NamePage(page.name);
  return RunPageStep(page);
}

Go RunPages(std::span<const Page> pages, int first) {
  int i = first;
  while (i >= 0 && i < static_cast<int>(pages.size())) {
    const Go go = RunPage(pages[i]);
    if (go == Go::kNext) {
      ++i;
    } else if (go == Go::kBack) {
      if (i > 0) --i;
    } else if (go != Go::kStay) {
      return go;
    }
  }
  return Go::kNext;
}

}  // namespace labscreen
