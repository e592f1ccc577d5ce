// Waiting for a key and polling for one, under the library's key rules.
#include <cstdio>

#include "key_input.h"
#include "labscreen/crt.h"
#include "runtime.h"

namespace labscreen {

using detail::TheRuntime;

int ReadKey() {
  auto& rt = TheRuntime();
  if (!rt.active) {
    const int c = std::getchar();
    return c == EOF ? kEnter : c;
  }
  detail::PresentIfChanged();
  detail::TraceShownTexts();
  rt.texts_traced = true;  // the end of the run, should it come now, shows the same screen
  detail::SetWaitingForKey(true);
  int code = -1;
  while (code < 0) {
    code = rt.driver->NextKey();
    detail::ActOnReports();
  }
  detail::SetWaitingForKey(false);
  rt.texts_traced = false;
  detail::TraceLine("key", std::to_string(code));
  return code;
}

bool KeyPressed() {
  auto& rt = TheRuntime();
  if (!rt.active) return false;
  detail::PresentIfChanged();
  // A program that polls is waiting for a key until it reads one: held keys repeat, and
  // an animation skip ends here.
  detail::SetWaitingForKey(true);
  const bool waiting = rt.driver->KeyWaiting();
  detail::ActOnReports();
  return waiting;
}

}  // namespace labscreen
