// The race, measured: one whole race frame offscreen at 1280×720 (the race logic, the chase
// view of the first stage with both cars and its zombies, the race canvas) while the
// built-in perfect driver races S_001 EASY; the same frame without drawing (the race logic
// alone: both cars' physics, judgement, guns, bullets, zombies, the canvas's state); and a
// whole race headless and fast, from the scene's start to its result, as a multiple of real
// time. The game is booted as at start, with its own save in a temporary folder.
#include "core/CO.h"
#include "BootedRace.h"
#include "app/AllComponents.h"
#include "app/RaceLaunch.h"
#include "core/TextManager.h"
#include "OffscreenWorld.h"
#include "game/GameContext.h"
#include "core/ConfigManager.h"
#include "race/RaceGhost.h"
#include "race/RaceScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr double FRAME = OffscreenWorld::FRAME;

// The booted game with a race of S_001 EASY selected, the driver at the wheel.
class RaceBench {
public:
    explicit RaceBench(bool draw) : stage("deadshift-bench-race", draw) {
        if (!stage.Ready()) return;
        BootWithRaceSelected(stage, "S_001:EASY");
    }
    bool Ready() const { return stage.Ready(); }
    void StartRace() {
        stage.World().LoadSceneNow(CO::RACE_SCENE_NAME);
        Frame();
        race = stage.World().FindObjectOfType<RaceSceneManager>();
    }
    void Frame() { stage.Frames(1); }
    // Frames until the race is in that mode (at most a minute of game time).
    void RunUntil(RaceMode mode) {
        for (int i = 0; i < 3600 && race && race->Mode() != mode; ++i) Frame();
    }
    RaceSceneManager* Race() const { return race; }
    GameContext& Context() { return GameContext::Of(stage.World()); }

private:
    OffscreenWorld stage;
    RaceSceneManager* race = nullptr;
};

// Arg 1: drawn offscreen (the whole frame); 0: not drawn (the race logic alone).
void BM_RaceFrame(benchmark::State& state) {
    RaceBench bench(state.range(0) == 1);
    if (!bench.Ready()) {
        state.SkipWithError("no display");
        return;
    }
    bench.StartRace();
    bench.RunUntil(RaceMode::RACING);
    for (int i = 0; i < 120; ++i) bench.Frame();  // under way, the gun firing
    for (auto _ : state) bench.Frame();
    state.counters["still_racing"] = bench.Race()->Mode() == RaceMode::RACING ? 1 : 0;
}
// 600 frames: ten seconds of the race, all of them before the finish line.
BENCHMARK(BM_RaceFrame)->Arg(1)->Arg(0)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The drawn frame on a second race of S_001 EASY, after a first one left the best run:
// arg 1 with that run's ghost beside the car (its replay done during the fly-in), 0 with the
// options' ghost switch off. The difference is the ghost's cost in a drawn race frame.
void BM_RaceFrameGhost(benchmark::State& state) {
    RaceBench bench(true);
    if (!bench.Ready()) {
        state.SkipWithError("no display");
        return;
    }
    bench.StartRace();
    bench.RunUntil(RaceMode::RACE_RESULT);  // the first finish saves the best run
    if (ConfigManager* config = bench.Context().Config()) config->IsShowGhost = state.range(0) == 1;
    bench.StartRace();
    bench.RunUntil(RaceMode::RACING);
    for (int i = 0; i < 120; ++i) bench.Frame();
    for (auto _ : state) bench.Frame();
    state.counters["ghost"] = bench.Race()->GetWorld().FindObjectOfType<RaceGhost>() ? 1 : 0;
}
BENCHMARK(BM_RaceFrameGhost)->Arg(1)->Arg(0)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_WholeRaceHeadlessFast(benchmark::State& state) {
    RaceBench bench(false);
    if (!bench.Ready()) {
        state.SkipWithError("no display");
        return;
    }
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.StartRace();
        int frames = 0;
        for (; frames < 3600 && bench.Race()->Mode() != RaceMode::RACE_RESULT; ++frames) bench.Frame();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += frames * FRAME;
    }
    state.counters["game_s_per_race"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_WholeRaceHeadlessFast)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
