// Timing probe of the labscreen drivers:
//   labscreen_probe bar-delay      10 000 steps of Bar + Delay(15); prints the wall time
//   labscreen_probe delay N MS     N calls of Delay(MS); prints median and p99 overshoot
//   labscreen_probe blink S        a caption changing every 16 ms for S seconds
//   labscreen_probe wait-key       waits for one key (for CPU measurements)
#include <labscreen/crt.h>
#include <labscreen/graph.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace labscreen;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  int driver = Detect, gmode = 0;
  InitGraph(driver, gmode, "");
  if (GraphResult() != grOk) {
    std::fprintf(stderr, "labscreen_probe: no graphics\n");
    return 1;
  }
  if (mode == "bar-delay") {
    const auto start = Clock::now();
    for (int i = 0; i < 10000; ++i) {
      SetFillStyle(SolidFill, i % 16);
      Bar(i % 600, 100, i % 600 + 40, 140);
      Delay(15);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("bar-delay: 10000 steps, virtual %lld ms, wall %.3f s\n", ElapsedMs(), wall);
  } else if (mode == "delay") {
    const int n = argc > 2 ? std::atoi(argv[2]) : 500;
    const int ms = argc > 3 ? std::atoi(argv[3]) : 15;
    std::vector<double> over;
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
      SetFillStyle(SolidFill, i % 16);
      Bar(0, 0, 639, 479);  // every frame changes, so every Delay presents
      const auto t0 = Clock::now();
      Delay(ms);
      over.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count() - ms);
    }
    const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::sort(over.begin(), over.end());
    std::printf(
        "delay(%d) x %d: overshoot of each call median %.3f ms, p99 %.3f ms, max %.3f ms; "
        "wall / sum of delays %.5f\n",
        ms, n, over[over.size() / 2], over[over.size() * 99 / 100], over.back(),
        wall / (1.0 * n * ms));
  } else if (mode == "blink") {
    // A caption-sized area changing colour every 16 ms for N seconds.
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
    const long long end = ElapsedMs() + 1000LL * seconds;
    for (int i = 0; ElapsedMs() < end; ++i) {
      SetColor(i % 2 ? Yellow : Green);
      OutTextXY(200, 440, "AIS");
      if (!KeyPressed()) Delay(16);
    }
  } else if (mode == "wait-key") {
    OutTextXY(10, 10, "waiting for a key");
    ReadKey();
  } else {
    std::fprintf(stderr, "usage: labscreen_probe bar-delay | delay N MS | wait-key\n");
    return 2;
  }
  Halt(0);
}
