// Delay: the pacing of animations on the display's clock, and the skip key's rule.
#include <algorithm>
#include <chrono>
#include <thread>

#include "key_input.h"
#include "labscreen/crt.h"
#include "runtime.h"

namespace labscreen {

using detail::TheRuntime;

namespace {

// How late a Delay may come after the previous deadline and still continue from it.
constexpr long long kCatchUpUs = 250'000;

}  // namespace

void Delay(int ms) {
  auto& rt = TheRuntime();
  if (ms <= 0) return;
  if (!rt.active) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  // The skip key ends the animation: every Delay returns at once, showing nothing,
  // until the program next waits for a key.
  if (detail::SkippingAnimation()) {
    rt.last_deadline = -1;
    return;
  }
  // A Delay that follows the previous one within its own length, or within a quarter of
  // a second, continues from the previous deadline, so neither the drawing between the steps
  // of an animation nor a late wake-up adds up (on a slow machine one frame of the display
  // may outlast several short steps; the steps after it make up for it).
  long long& last_deadline = rt.last_deadline;
  const long long now = rt.driver->NowUs();
  const long long slack = std::max(kCatchUpUs, 1000LL * ms);
  const long long from = last_deadline >= 0 && now >= last_deadline && now - last_deadline <= slack
                             ? last_deadline
                             : now;
  const long long deadline = from + 1000LL * ms;
  last_deadline = deadline;
  detail::PresentIfChanged();
  // The display returns early when a key comes: the skip key ends the wait, others wait on.
  for (;;) {
    rt.driver->SleepUntil(deadline);
    detail::ActOnReports();
    if (detail::SkippingAnimation()) {
      last_deadline = -1;
      return;
    }
    if (rt.driver->NowUs() >= deadline) return;
  }
}

long long ElapsedMs() {
  auto& rt = TheRuntime();
  return rt.driver ? rt.driver->NowUs() / 1000 : 0;
}

}  // namespace labscreen
