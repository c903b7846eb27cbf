// A run replayed, measured: a race of S_001 EASY is played once by the built-in perfect driver
// (the game booted as at start, its own save in a temporary folder) and written down; then the
// run is replayed headless through the race scene in a world of its own, from the scene's
// build to the finish line, as `deadshift --replay` and the ghost do. x_real_time is the race's
// length (the sum of its frame steps) over the wall time a replay takes; the goal is ≥ 500.
// Prepare (catalogues read, scene built) is counted apart from the frames.
#include "BootedRace.h"
#include "app/AllComponents.h"
#include "app/RaceLaunch.h"
#include "core/TextManager.h"
#include "game/GameContext.h"
#include "OffscreenWorld.h"
#include "core/CO.h"
#include "race/RaceScene.h"
#include "race/RunRecording.h"
#include "race/RunReplay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <numeric>
#include <optional>
#include <string>

namespace {

// The perfect driver's run of S_001 EASY, recorded once.
std::optional<runfile::Run> RecordedRun() {
    OffscreenWorld stage("deadshift-bench-replay", false);
    if (!stage.Ready()) return std::nullopt;
    BootWithRaceSelected(stage, "S_001:EASY");
    stage.World().LoadSceneNow(CO::RACE_SCENE_NAME);
    auto* race = stage.World().FindObjectOfType<RaceSceneManager>();
    for (int i = 0; i < 3600 && race && !race->ResultRecorded(); ++i) stage.Frames(1);
    auto* recording = stage.World().FindObjectOfType<RunRecording>();
    if (!recording || !recording->RecordedRun()) return std::nullopt;
    return *recording->RecordedRun();
}

void BM_ReplayWholeRace(benchmark::State& state) {
    const std::optional<runfile::Run> run = RecordedRun();
    if (!run) {
        state.SkipWithError("the race was not recorded");
        return;
    }
    OffscreenWorld save("deadshift-bench-replay-save", false);  // the replays' own save
    const double raceSeconds = std::accumulate(run->steps.begin(), run->steps.end(), 0.0);
    double wallSeconds = 0.0, prepareSeconds = 0.0;
    bool same = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RunReplay replay(*run);
        std::string why;
        if (!replay.Prepare(why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        const auto prepared = std::chrono::steady_clock::now();
        replay.PlayToEnd();
        const auto end = std::chrono::steady_clock::now();
        same = same && replay.Same();
        prepareSeconds += std::chrono::duration<double>(prepared - start).count();
        wallSeconds += std::chrono::duration<double>(end - start).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["race_s"] = raceSeconds;
    state.counters["prepare_ms"] = prepareSeconds / n * 1000.0;
    state.counters["x_real_time"] = wallSeconds > 0 ? raceSeconds * n / wallSeconds : 0;
    state.counters["same"] = same ? 1 : 0;
}
BENCHMARK(BM_ReplayWholeRace)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
