// The page runner: names a page, draws it from the default state, waits for one of its keys
// and dispatches.
#include <labscreen/crt.h>
#include <labscreen/graph.h>
#include <labscreen/page.h>

#include <string>

#include "driver.h"

namespace labscreen {

namespace {

std::string& PageNameNow() {
  static std::string name;
  return name;
}

bool Matches(const PageKey& entry, int key) { return entry.key == kAnyKey || entry.key == key; }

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
    while (!chosen) {
      if (page.idle)
        while (!KeyPressed()) page.idle();
      const int key = ReadPageKey();
      for (const PageKey& entry : page.keys) {
        if (Matches(entry, key)) {
          chosen = &entry;
          break;
        }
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
