// The raster's primitives, each beside its physical bound: writing the same
// number of bytes with memset.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "labscreen/graph.h"

namespace {

using namespace labscreen;

Surface& Fresh() {
  static Surface s;
  s.Reset();
  SetCurrentSurface(&s);
  return s;
}

// The bound: memset of `bytes` bytes into a screen-sized buffer.
void Bound(benchmark::State& state, std::size_t bytes) {
  static std::uint8_t buffer[kScreenWidth * kScreenHeight];
  int c = 0;
  for (auto _ : state) {
    std::memset(buffer, ++c & 15, bytes);
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
  }
}

void BM_MemsetScreen(benchmark::State& state) { Bound(state, kScreenWidth * kScreenHeight); }
void BM_BarFullScreen(benchmark::State& state) {
  Surface& s = Fresh();
  int c = 0;
  for (auto _ : state) {
    SetFillStyle(SolidFill, ++c & 15);
    Bar(0, 0, 639, 479);
    benchmark::DoNotOptimize(s.pixels());
  }
}
void BM_BarHatchFullScreen(benchmark::State& state) {
  Surface& s = Fresh();
  const int pattern = static_cast<int>(state.range(0));
  for (auto _ : state) {
    SetFillStyle(pattern, Yellow);
    Bar(0, 0, 639, 479);
    benchmark::DoNotOptimize(s.pixels());
  }
}

void BM_MemsetLine(benchmark::State& state) { Bound(state, 640); }
void BM_LineHorizontal(benchmark::State& state) {
  Fresh();
  for (auto _ : state) Line(0, 240, 639, 240);
}
void BM_LineDiagonal(benchmark::State& state) {
  Fresh();
  for (auto _ : state) Line(0, 0, 479, 479);
}
void BM_LineThickDashed(benchmark::State& state) {
  Fresh();
  SetLineStyle(DashedLn, 0, ThickWidth);
  for (auto _ : state) Line(0, 10, 639, 200);
  SetLineStyle(SolidLn, 0, NormWidth);
}
void BM_MemsetRectangle(benchmark::State& state) { Bound(state, 2 * 400 + 2 * 300); }
void BM_Rectangle(benchmark::State& state) {
  Fresh();
  for (auto _ : state) Rectangle(100, 100, 500, 400);
}
void BM_MemsetCircle(benchmark::State& state) { Bound(state, 630); }  // ~2*pi*100
void BM_Circle(benchmark::State& state) {
  Fresh();
  for (auto _ : state) Circle(320, 240, 100);
}
void BM_Arc(benchmark::State& state) {
  Fresh();
  for (auto _ : state) Arc(320, 240, 270, 450, 100);
}
void BM_MemsetPie(benchmark::State& state) { Bound(state, 15700); }  // half disc of r 100
void BM_PieSlice(benchmark::State& state) {
  Fresh();
  SetFillStyle(SolidFill, Blue);
  for (auto _ : state) PieSlice(320, 240, 270, 450, 100);
}
void BM_FloodFillFullScreen(benchmark::State& state) {
  Surface& s = Fresh();
  int c = 0;
  for (auto _ : state) {
    SetFillStyle(SolidFill, 1 + (++c % 14));
    FloodFill(320, 240, 15);
    benchmark::DoNotOptimize(s.pixels());
  }
}
void BM_MemsetText(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Bound(state, 80 * 64 * n * n);
}
void BM_OutText80(benchmark::State& state) {
  Fresh();
  const int mag = static_cast<int>(state.range(0));
  const int dir = static_cast<int>(state.range(1));
  const std::string text(80, '\xDB');  // full blocks: every pixel of every cell
  SetTextStyle(DefaultFont, dir, mag);
  for (auto _ : state) OutTextXY(0, 0, text);
  SetTextStyle(DefaultFont, HorizDir, 1);
}

// A page of N texts, each a short word at a place of its own over the whole screen (a
// generator's places, so texts overlap as on a crowded page): the text layer's cost per
// text, which must not grow with the texts standing before it.
void BM_TextLayerPage(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::uint32_t seed = 1;
  const auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  for (auto _ : state) {
    state.PauseTiming();
    Surface& s = Fresh();
    seed = 1;
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      SetColor(1 + next(15));
      OutTextXY(next(640 - 48), next(480 - 8), "T" + std::to_string(i % 100000));
    }
    benchmark::DoNotOptimize(s.pixels());
  }
  state.counters["per_text"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

// One text drawn and erased (drawn again in black) in a corner kept free, among N texts that
// stand over the rest of the screen: what adding a text costs with N standing.
void BM_TextLayerAmong(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Surface& s = Fresh();
  std::uint32_t seed = 1;
  for (int i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = static_cast<int>((seed >> 8) % (640 - 48));
    seed = seed * 1103515245u + 12345u;
    const int y = static_cast<int>((seed >> 8) % (400 - 8));
    SetColor(1 + i % 15);
    OutTextXY(x, y, "T" + std::to_string(i));
  }
  for (auto _ : state) {
    SetColor(White);
    OutTextXY(500, 440, "Pause");
    SetColor(Black);
    OutTextXY(500, 440, "Pause");
    benchmark::DoNotOptimize(s.pixels());
  }
}

}  // namespace

BENCHMARK(BM_TextLayerAmong)->Arg(100)->Arg(1000)->Arg(4000);
BENCHMARK(BM_TextLayerPage)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemsetScreen);
BENCHMARK(BM_BarFullScreen);
BENCHMARK(BM_BarHatchFullScreen)->Arg(LtSlashFill)->Arg(LtBkSlashFill)->Arg(CloseDotFill);
BENCHMARK(BM_MemsetLine);
BENCHMARK(BM_LineHorizontal);
BENCHMARK(BM_LineDiagonal);
BENCHMARK(BM_LineThickDashed);
BENCHMARK(BM_MemsetRectangle);
BENCHMARK(BM_Rectangle);
BENCHMARK(BM_MemsetCircle);
BENCHMARK(BM_Circle);
BENCHMARK(BM_Arc);
BENCHMARK(BM_MemsetPie);
BENCHMARK(BM_PieSlice);
BENCHMARK(BM_FloodFillFullScreen);
BENCHMARK(BM_MemsetText)->Arg(1)->Arg(3);
BENCHMARK(BM_OutText80)
    ->Args({1, HorizDir})
    ->Args({3, HorizDir})
    ->Args({1, VertDir})
    ->Args({3, VertDir});

BENCHMARK_MAIN();
