// Numbers as the player reads them: the gold counter and race clock are reformatted every
// frame while they count, so these must stay far below a frame's budget.

#include "engine/app/DeviceCulture.h"
#include "core/MarroUtil.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WithCommma(benchmark::State& state) {
    engine::DeviceCulture::Override(std::string("en-US"));
    int value = 1000;
    for (auto _ : state) benchmark::DoNotOptimize(MarroUtil::WithCommma(value += 7));
    engine::DeviceCulture::Override(std::nullopt);
}
BENCHMARK(BM_WithCommma)->Unit(benchmark::kMicrosecond);

void BM_ConvertSecToRaceTimeFormat(benchmark::State& state) {
    engine::DeviceCulture::Override(std::string("en-US"));
    float seconds = 0.0f;
    for (auto _ : state) benchmark::DoNotOptimize(MarroUtil::ConvertSecToRaceTimeFormat(seconds += 0.016f));
    engine::DeviceCulture::Override(std::nullopt);
}
BENCHMARK(BM_ConvertSecToRaceTimeFormat)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// As the game calls it: the culture read from the device on every call, no override.
void BM_WithCommmaDeviceCulture(benchmark::State& state) {
    int value = 1000;
    for (auto _ : state) benchmark::DoNotOptimize(MarroUtil::WithCommma(value += 7));
}
BENCHMARK(BM_WithCommmaDeviceCulture)->Unit(benchmark::kMicrosecond);

}  // namespace
