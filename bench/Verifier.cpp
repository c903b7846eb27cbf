// The leaderboards' verifier with the game's own replay: a run of S_001 EASY is raced once by
// the built game with its perfect driver (deadshift --race … --driver perfect, a save of its
// own), then the service's verifier replays it (deadshift --replay FILE --headless --fast, a
// process a run) with 1, 2 and 4 workers. runs_per_s is runs verified per second of wall time;
// runs_per_cpu_s is runs per second of the replays' processor time (user + system): what one
// core verifies, whatever the machine's other load.
#include "support/RunFixtures.h"
#include "support/TempDir.h"
#include "tools/web-service/RunVerifier.h"
#include "tools/web-service/SqliteWebStore.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

constexpr int RUNS = 48;

testing_support::TempDir& Folder() {
    static testing_support::TempDir dir("bench-verifier");
    return dir;
}

// The perfect driver's run, raced once by the built game.
const std::optional<runfile::Run>& RacedRun() {
    static const std::optional<runfile::Run> run = [] () -> std::optional<runfile::Run> {
        const auto save = Folder() / "save";
        const std::string command = "'" DEADSHIFT_GAME "' --headless --fast --save-dir '" + save.string() +
                                    "' --race S_001:EASY --driver perfect --seconds 45 > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return std::nullopt;
        auto loaded = runfile::Load(save / "runs" / "S_001_EASY.run");
        if (!loaded) return std::nullopt;
        return std::move(loaded).Value();
    }();
    return run;
}

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_VerifyRacedRuns(benchmark::State& state) {
    const auto& run = RacedRun();
    if (!run) {
        state.SkipWithError("the game could not race the run to verify");
        return;
    }
    webservice::SqliteWebStore store(Folder() / ("web-" + std::to_string(state.range(0)) + ".db"));
    webservice::VerifierSettings settings;
    settings.command = {DEADSHIFT_GAME, "--replay", "{run}", "--headless", "--fast"};
    settings.workers = static_cast<std::size_t>(state.range(0));
    settings.queueCapacity = RUNS;
    settings.spoolDir = Folder() / "spool";
    webservice::RunVerifier verifier(store, settings, [] { return static_cast<std::int64_t>(std::time(nullptr)); });
    webservice::RunSubmission submission;
    submission.stageId = run->stageID;
    submission.difficulty = run->difficulty;
    submission.vehicleId = run->vehicleID;
    submission.claimedMs = std::llround(run->claimedTimeSec * 1000.0);
    submission.runData = testing_support::RunText(*run);
    double wall = 0.0, cpu = 0.0;
    std::size_t verified = 0, done = 0;
    int player = 0;
    for (auto _ : state) {
        const double cpuBefore = ChildrenCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < RUNS; ++i) {
            submission.userId = std::to_string(100000 + player++);
            if (!verifier.Reserve()) break;
            submission.id = store.AddRunSubmission(submission);
            verifier.Enqueue(submission);
        }
        verifier.WaitIdle(std::chrono::minutes(10));
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += ChildrenCpuSeconds() - cpuBefore;
    }
    const auto counts = verifier.Done();
    verified = counts.verified;
    done = counts.verified + counts.refused;
    if (verified != done) state.SkipWithError("a run of the perfect driver was refused");
    state.counters["runs_per_s"] = done / wall;
    state.counters["runs_per_cpu_s"] = done / cpu;
    state.counters["ms_per_run_cpu"] = 1000.0 * cpu / static_cast<double>(done);
}
BENCHMARK(BM_VerifyRacedRuns)->Arg(1)->Arg(2)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
