// The game's boot: making the persistent managers and running GameManager's Init (both vehicle
// catalogues decoded and loaded with their saved state, the configuration, the stages with
// their progress, the language table, the boot count saved) on a save file of its own, and the
// message box the boot shows when something went wrong. Goal: the boot under 50 ms, so the
// first screen shows at once.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <optional>
#include <filesystem>
#include <string>

#include "app/AllComponents.h"
#include "core/EncryptedPrefs.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "game/GameManager.h"
#include "game/GameRoot.h"

namespace {

struct ScratchStore {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("deadshift-bench-boot-" + std::to_string(::getpid()) + ".sqlite");
    std::optional<EncryptedPrefs::StoreChoice> choice{std::in_place, file};
    ~ScratchStore() {
        choice.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    }
};

void BM_GameBoot(benchmark::State& state) {
    ScratchStore scratch;
    RegisterAllComponents();
    for (auto _ : state) {
        engine::ManualClock clock;
        engine::World world(clock);
        benchmark::DoNotOptimize(&CreateGameRoot(world));
    }
}
BENCHMARK(BM_GameBoot)->Unit(benchmark::kMillisecond);

void BM_ShowAndCloseMessageBox(benchmark::State& state) {
    ScratchStore scratch;
    RegisterAllComponents();
    engine::ManualClock clock;
    engine::World world(clock);
    GameManager& game = CreateGameRoot(world);
    for (auto _ : state) {
        game.ShowMessageBox("The video could not be loaded.", {});
        game.MessageBoxList().CloseAllNow();
        clock.Advance(1.0 / 60);
        world.RunFrame();
    }
}
BENCHMARK(BM_ShowAndCloseMessageBox)->Unit(benchmark::kMicrosecond);

}  // namespace
