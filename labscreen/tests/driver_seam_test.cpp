// The seam between the core and a display: a display only reports (keys, the copy key, the
// end of the run), and the core decides what follows, in one place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "driver.h"
#include "key_input.h"
#include "labscreen/crt.h"
#include "labscreen/graph.h"
#include "labscreen/testing.h"
#include "runtime.h"

namespace {

using namespace labscreen;
using namespace labscreen::detail;

// A display driven by the test: NextKey reports what `on_key_wait` says, SleepUntil what
// `on_sleep` says (each call once, in order), then behaves as a quiet display.
class FakeDriver;
struct Script {
  std::vector<std::function<int(FakeDriver&)>> on_key_wait = {};
  std::vector<std::function<void(FakeDriver&)>> on_sleep = {};
};

class FakeDriver final : public Driver {
 public:
  explicit FakeDriver(Script script) : script_(std::move(script)) {}
  bool Open(std::string& /*error*/) override { return true; }
  void Present(const std::uint8_t* /*pixels*/) override {}
  int NextKey() override {
    if (KeyQueued()) return TakeKey();
    if (key_waits_ >= script_.on_key_wait.size()) return 'z';
    return script_.on_key_wait[key_waits_++](*this);
  }
  bool KeyWaiting() override { return false; }
  long long NowUs() override { return now_us_; }
  void SleepUntil(long long deadline_us) override {
    ++sleeps_;
    if (sleeps_ <= script_.on_sleep.size()) {
      now_us_ += 1000;  // a key after one millisecond
      script_.on_sleep[sleeps_ - 1](*this);
      return;
    }
    now_us_ = std::max(now_us_, deadline_us);
  }
  std::uint64_t Seed() override { return 1; }
  void End(DriverEnd why, const std::string& message) { ReportEnd(why, message); }

  std::size_t sleeps_ = 0;

 private:
  Script script_;
  std::size_t key_waits_ = 0;
  long long now_us_ = 0;
};

void StartOn(Script script) {
  labscreen::testing::StartHeadless();  // the trace kept in memory, a fresh run
  CloseGraph();
  TheRuntime().driver.reset();
  ASSERT_TRUE(StartGraphicsOn(std::make_unique<FakeDriver>(std::move(script))));
}

TEST(DriverSeam, EachReportedEndEndsTheRunWithItsStatusAndMessage) {
  struct Case {
    DriverEnd why;
    int status;
    std::string message, said;
  } cases[] = {
      {DriverEnd::kQuit, 0, "", ""},
      {DriverEnd::kLost, 1, "labscreen: gone", "labscreen: gone"},
      {DriverEnd::kFailed, 2, "labscreen: disk full", "labscreen: disk full"},
      {DriverEnd::kExhausted, 3, "", "labscreen: key script exhausted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const auto at_key_wait = [&] {
      StartOn({.on_key_wait = {[&](FakeDriver& d) {
                 d.End(c.why, c.message);
                 return -1;
               }}});
      ReadKey();
    };
    EXPECT_EXIT(at_key_wait(), ::testing::ExitedWithCode(c.status), c.said);
    // During a Delay the same, at once.
    const auto during_delay = [&] {
      StartOn({.on_sleep = {[&](FakeDriver& d) { d.End(c.why, c.message); }}});
      Delay(100000);
    };
    EXPECT_EXIT(during_delay(), ::testing::ExitedWithCode(c.status), c.said);
  }
}

TEST(DriverSeam, AKeyDuringADelayWaitsOnTheSkipKeyEndsIt) {
  StartOn({.on_sleep = {[](FakeDriver&) { ReportKey({'a'}, false); }}});
  Delay(50);
  EXPECT_EQ(ElapsedMs(), 50);  // the display came back early; the core waited on
  EXPECT_EQ(ReadKey(), 'a');

  StartOn({.on_sleep = {[](FakeDriver&) { ReportKey({kExtendedKey, kSkipScanCode}, false); }}});
  Delay(50);
  EXPECT_EQ(ElapsedMs(), 1);
  Delay(50);  // and every Delay after it, until the next key wait
  EXPECT_EQ(ElapsedMs(), 1);
}

TEST(DriverSeam, TheCopyKeyIsCopiedByTheCoreOnceForEachPress) {
  StartOn({.on_key_wait = {[](FakeDriver&) {
                             ReportKey({kCopyCode}, false);
                             ReportKey({kCopyCode}, false);
                             return -1;  // nothing for the program yet
                           },
                           [](FakeDriver&) { return 'q'; }}});
  OutTextXY(0, 0, "Page");
  EXPECT_EQ(ReadKey(), 'q');
  int copies = 0;
  for (const auto& line : labscreen::testing::CapturedTrace())
    if (line.starts_with("copy\t")) {
      EXPECT_TRUE(line.ends_with("\tPage")) << line;
      ++copies;
    }
  EXPECT_EQ(copies, 2);
}

}  // namespace
