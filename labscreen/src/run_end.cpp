// The end of a run, in one place: Halt, and whatever the display reported that ends it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "key_input.h"
#include "labscreen/crt.h"
#include "runtime.h"

namespace labscreen {

using detail::TheRuntime;

namespace detail {

void EndRun(int code, const std::string& message) {
  auto& rt = TheRuntime();
  std::string why = message;
  if (rt.driver) {
    PresentIfChanged();
    if (!rt.texts_traced) TraceShownTexts();
    rt.driver->Finish();
    // A last dump that cannot be written fails the run.
    if (rt.driver->ending() == DriverEnd::kFailed) {
      code = 2;
      why = rt.driver->ending_message();
    }
  }
  TraceLine("exit", std::to_string(code));
  if (!why.empty()) std::fprintf(stderr, "%s\n", why.c_str());
  std::fflush(stdout);
  if (rt.driver) {
    rt.active = false;
    rt.driver->Close();
  }
  std::exit(code);
}

void EndRunAsReported(const Driver& driver) {
  switch (driver.ending()) {
    case DriverEnd::kQuit:
      EndRun(0, driver.ending_message());
    case DriverEnd::kLost:
      EndRun(1, driver.ending_message());
    case DriverEnd::kNone:  // not reported: a failure all the same
    case DriverEnd::kFailed:
      EndRun(2, driver.ending_message());
    case DriverEnd::kExhausted:
      EndRun(3, "labscreen: key script exhausted");
  }
  EndRun(2, driver.ending_message());
}

#ifdef __GLIBC__
namespace {

void TraceExitOnTheWayOut(int status, void* /*unused*/) {
  if (TheRuntime().active) TraceLine("exit", std::to_string(status));
}

}  // namespace

void TraceExitsOutsideTheCore() {
  static const bool hooked = on_exit(TraceExitOnTheWayOut, nullptr) == 0;
  (void)hooked;
}
#else
void TraceExitsOutsideTheCore() {}
#endif

void ActOnReports() {
  auto& rt = TheRuntime();
  while (TakeCopyRequest()) CopyPageText();
  if (rt.driver->ending() != DriverEnd::kNone) EndRunAsReported(*rt.driver);
}

}  // namespace detail

void Halt(int code) { detail::EndRun(code, {}); }

}  // namespace labscreen
