// The race's two changing texts, as a frame draws them: the timer (50 px bold) and the speed
// (42 px bold), each a new string every frame, measured for its layout and rendered. Drawn at
// one size (both at 50) the font keeps its glyphs from frame to frame; at their two sizes
// the one bold face switches size twice a frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/text/FontLibrary.h"

namespace {

void BM_RaceTextsFrame(benchmark::State& state) {
    const engine::FontLibrary& fonts = engine::FontLibrary::Shared();
    const int timerSize = 50;
    const int speedSize = state.range(0) ? 42 : 50;
    int frame = 0;
    char timer[16], speed[16];
    for (auto _ : state) {
        ++frame;
        std::snprintf(timer, sizeof timer, "%02d.%03d", frame / 1000 % 100, frame % 1000);
        std::snprintf(speed, sizeof speed, "%d", 40 + frame % 97);
        benchmark::DoNotOptimize(fonts.MeasureWidth(timer, timerSize, engine::FontFace::Japanese, true));
        benchmark::DoNotOptimize(fonts.RenderLine(timer, timerSize, engine::FontFace::Japanese, true));
        benchmark::DoNotOptimize(fonts.MeasureWidth(speed, speedSize, engine::FontFace::Japanese, true));
        benchmark::DoNotOptimize(fonts.RenderLine(speed, speedSize, engine::FontFace::Japanese, true));
    }
}
BENCHMARK(BM_RaceTextsFrame)->ArgName("two_sizes")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
