// Delay's pacing on a display whose clock the test drives: an animation ends when its
// delays say, though its wake-ups come late and drawing takes time between its steps, as
// long as no step comes more than a quarter of a second after the previous deadline.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "driver.h"
#include "labscreen/crt.h"
#include "labscreen/graph.h"
#include "labscreen/testing.h"
#include "runtime.h"

namespace {

using namespace labscreen;
using namespace labscreen::detail;

// Each wait that has to sleep wakes `late_us` after its deadline; a passed deadline returns
// at once, as a real display does.
class ClockDriver final : public Driver {
 public:
  explicit ClockDriver(long long late_us) : late_us_(late_us) {}
  bool Open(std::string& /*error*/) override { return true; }
  void Present(const std::uint8_t* /*pixels*/) override {}
  int NextKey() override { return 'z'; }
  bool KeyWaiting() override { return false; }
  long long NowUs() override { return now_us_; }
  void SleepUntil(long long deadline_us) override {
    if (deadline_us > now_us_) now_us_ = deadline_us + late_us_;
  }
  std::uint64_t Seed() override { return 1; }
  void Work(long long us) { now_us_ += us; }

 private:
  long long late_us_;
  long long now_us_ = 0;
};

ClockDriver* StartOnClock(long long late_us) {
  labscreen::testing::StartHeadless();
  CloseGraph();
  TheRuntime().driver.reset();
  auto driver = std::make_unique<ClockDriver>(late_us);
  ClockDriver* clock = driver.get();
  EXPECT_TRUE(StartGraphicsOn(std::move(driver)));
  return clock;
}

TEST(Delay, AnAnimationEndsWhenItsDelaysSayThoughWakeUpsComeLate) {
  struct Case {
    const char* what;
    int step_ms, steps;
    long long late_us, work_us;  // each sleep's lateness, the drawing before each step
  } cases[] = {
      {"on time", 15, 100, 0, 0},
      {"drawing between the steps", 15, 100, 0, 3000},
      {"woken a little late", 15, 100, 5000, 0},
      // A slow display's frame outlasts several 5 ms steps: the steps after it catch up.
      {"woken later than a step", 5, 100, 12000, 0},
      {"woken later than a step, drawing", 5, 200, 14000, 1000},
      {"a 15 ms step woken 60 ms late", 15, 100, 60000, 500},
      // A slow page's frame that lays out its texts anew.
      {"a 5 ms step woken 200 ms late", 5, 400, 200000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClockDriver* clock = StartOnClock(c.late_us);
    for (int i = 0; i < c.steps; ++i) {
      clock->Work(c.work_us);
      Delay(c.step_ms);
    }
    // The sum of the delays, and at most one late wake-up and one step's drawing after it.
    const long long sum_us = 1000LL * c.step_ms * c.steps;
    EXPECT_GE(clock->NowUs(), sum_us);
    EXPECT_LE(clock->NowUs(), sum_us + std::max(c.late_us, c.work_us));
  }
  CloseGraph();
}

TEST(Delay, APauseLongerThanAQuarterOfASecondCountsTheNextDelayAfresh) {
  struct Case {
    long long pause_us;
    int ms;
    long long end_us;  // after ten steps of 15 ms (150 ms), the pause and one more Delay
  } cases[] = {
      {40000, 5, 190000},      // within the quarter: the 5 ms were already over
      {249000, 5, 399000},     // still within it
      {300000, 5, 455000},     // beyond it: 5 ms from the end of the pause
      {300000, 400, 550000},   // within the Delay's own length: from the last deadline
      {600000, 400, 1150000},  // beyond both
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pause_us);
    ClockDriver* clock = StartOnClock(0);
    for (int i = 0; i < 10; ++i) Delay(15);
    clock->Work(c.pause_us);
    Delay(c.ms);
    EXPECT_EQ(clock->NowUs(), c.end_us);
  }
  CloseGraph();
}

}  // namespace
