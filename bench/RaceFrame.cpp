// The race, measured: one whole race frame offscreen at 1280×720 (the race logic, the chase
// view of the first stage with both cars and its zombies, the race canvas) while the
// built-in perfect driver races S_001 EASY; the same frame without drawing (the race logic
// alone: both cars' physics, judgement, guns, bullets, zombies, the canvas's state); and a
// whole race headless and fast, from the scene's start to its result, as a multiple of real
// time. The game is booted as at start, with its own save in a temporary folder.
#include "app/AllComponents.h"
#include "app/RaceLaunch.h"
#include "core/EncryptedPrefs.h"
#include "core/TextManager.h"
#include "engine/platform/Display.h"
#include "engine/frontend/Frontend.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "game/GameRoot.h"
#include "race/RaceScene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

namespace {

constexpr double FRAME = 1.0 / 60;  // s

// The booted game with a race of S_001 EASY selected, the driver at the wheel.
class RaceBench {
public:
    explicit RaceBench(bool draw) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        saveDir = std::filesystem::temp_directory_path() / ("deadshift-bench-race-" + std::to_string(std::random_device{}()));
        EncryptedPrefs::UseStoreFile(saveDir / "prefs.sqlite");
        engine::DisplaySettings settings;
        settings.headless = true;
        display = engine::Display::Open(settings);
        if (!display) return;
        world = std::make_unique<engine::World>(clock);
        frontend = std::make_unique<engine::Frontend>(display.get());
        frontend->SetDrawEveryFrame(draw);
        world->SetFramePhases(frontend.get());
        RegisterAllComponents();
        RegisterGameRaceScene(*world, *frontend, RaceDriver::Skill::PERFECT);
        CreateGameRoot(*world);
        TextManager::Init(TextManager::LANGUAGE::ENGLISH);
        RaceLaunch launch;
        std::string why;
        ParseRaceSelection("S_001:EASY", launch, why);
        SelectRace(launch, why);
    }
    ~RaceBench() {
        world.reset();
        frontend.reset();
        display.reset();
        EncryptedPrefs::UseStore(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
    }
    bool Ready() const { return display != nullptr; }
    void StartRace() {
        world->LoadSceneNow(RACE_SCENE_NAME);
        Frame();
        race = world->FindObjectOfType<RaceSceneManager>();
    }
    void Frame() {
        clock.Advance(FRAME);
        world->RunFrame();
    }
    // Frames until the race is in that mode (at most a minute of game time).
    void RunUntil(RaceMode mode) {
        for (int i = 0; i < 3600 && race && race->Mode() != mode; ++i) Frame();
    }
    RaceSceneManager* Race() const { return race; }

private:
    std::filesystem::path saveDir;
    std::unique_ptr<engine::Display> display;
    engine::ManualClock clock;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Frontend> frontend;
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
