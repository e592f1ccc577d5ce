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

}  // namespace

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
