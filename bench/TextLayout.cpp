// Breaking texts into lines: a present's message as the present dialog lays it out (640 units
// wide, 24 px), for an ordinary message and for one long word, which is split between its
// characters. The time must grow with the length of the text, not with its square.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

namespace {

constexpr float MESSAGE_WIDTH = 640.0f;
constexpr int MESSAGE_SIZE = 24;

void BM_LayoutOneLongWord(benchmark::State& state) {
    const std::string word(static_cast<std::size_t>(state.range(0)), 'W');
    const engine::FontLibrary& fonts = engine::FontLibrary::Shared();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine::LayoutText(fonts, word, MESSAGE_SIZE, engine::FontFace::Japanese, false, MESSAGE_WIDTH));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutOneLongWord)->Arg(1000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_LayoutWords(benchmark::State& state) {
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) text += "Thank you for racing with us! ";
    const engine::FontLibrary& fonts = engine::FontLibrary::Shared();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine::LayoutText(fonts, text, MESSAGE_SIZE, engine::FontFace::Japanese, false, MESSAGE_WIDTH));
    }
}
BENCHMARK(BM_LayoutWords)->Arg(100)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
