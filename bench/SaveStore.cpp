// The save store's costs: deriving the cipher key, one durable save, one load, and a whole
// catalogue's worth of entries (1,111, the size of a 30-stage save) in one write batch.

#include "core/EncryptedPrefs.h"
#include "core/MarroUtil.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <filesystem>
#include <random>

namespace {

// A save file of its own in the temporary folder, used by EncryptedPrefs while it lives.
class BenchStore {
public:
    // The random number in the folder's name keeps two runs from sharing a store. The folder is
    // created before the store is chosen, so the database path already has a parent.
    BenchStore() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("deadshift-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        choice.emplace(dir / "prefs.sqlite");
    }
    ~BenchStore() {
        // Ends the store choice while its folder still exists; left to member destruction, it
        // would end only after this body had removed the folder.
        choice.reset();
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor, which would terminate the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

private:
    std::filesystem::path dir;
    // Optional, so that it can begin after the folder is made and end before the folder is
    // removed.
    std::optional<EncryptedPrefs::StoreChoice> choice;
};

void BM_KeyDerivation(benchmark::State& state) {
    engine::Bytes key, iv;
    for (auto _ : state) {
        EncryptedPrefs::Enc::GenerateKeyFromPassword(256, 128, key, iv);
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond);

void BM_SaveInt(benchmark::State& state) {
    BenchStore store;
    int gold = 0;
    // The value rises each time, so no save repeats the one before it.
    for (auto _ : state) EncryptedPrefs::SaveInt("PREFS_KEY_PLAYER_GOLD", ++gold);
}
BENCHMARK(BM_SaveInt)->Unit(benchmark::kMicrosecond);

void BM_LoadInt(benchmark::State& state) {
    BenchStore store;
    // Stored before the timed loop, so the loads look up an existing key rather than one never
    // saved.
    EncryptedPrefs::SaveInt("PREFS_KEY_PLAYER_GOLD", 1200);
    for (auto _ : state) benchmark::DoNotOptimize(EncryptedPrefs::LoadInt("PREFS_KEY_PLAYER_GOLD", 100));
}
BENCHMARK(BM_LoadInt)->Unit(benchmark::kMicrosecond);

// 30 stages x 4 difficulties x (best time + 8 flags) = 1,080, plus 31 other entries.
void BM_SaveBatchOf1111(benchmark::State& state) {
    BenchStore store;
    static const char* FLAGS[] = {
        "PREFS_KEY_STAGE_PROGRESS_IS_DONE_STAGE_CLEAR",       "PREFS_KEY_STAGE_PROGRESS_IS_DONE_GOAL_TIME",
        "PREFS_KEY_STAGE_PROGRESS_IS_DONE_PERFECT_SHIFT",     "PREFS_KEY_STAGE_PROGRESS_IS_DONE_DEFEAT_ZOMBIE",
        "PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_STAGE_CLEAR", "PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_GOAL_TIME",
        "PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_PERFECT_SHIFT", "PREFS_KEY_STAGE_PROGRESS_IS_GET_REWARD_DEFEAT_ZOMBIE",
    };
    static const char* DIFFICULTIES[] = {"EASY", "NORMAL", "HARD", "EXPERT"};
    int round = 0;
    for (auto _ : state) {
        // Every round writes the same keys, so from the second on entries are replaced, not added.
        // The round number varies the values: stage 1's flags are true in round 1 and false in
        // round 2, and round 8 saves a best time of 31.5.
        ++round;
        int written = 0;
        auto batch = EncryptedPrefs::BeginBatch();
        for (int stage = 1; stage <= 30; ++stage) {
            const std::string stageId = "Stage" + std::to_string(stage);
            for (const char* difficulty : DIFFICULTIES) {
                const std::string sub = stageId + "_" + difficulty;
                EncryptedPrefs::SaveFloat(MarroUtil::GetPrefsKey("PREFS_KEY_STAGE_PROGRESS_BEST_TIME", sub),
                                          30.5f + static_cast<float>(round % 7));
                ++written;
                for (const char* flag : FLAGS) {
                    EncryptedPrefs::SaveBool(MarroUtil::GetPrefsKey(flag, sub), (round + stage) % 2 == 0);
                    ++written;
                }
            }
        }
        // Bounded by the running total, not by i: 30 x 4 x 9 leaves written at 1,080, so i runs
        // from 0 to 30.
        for (int i = 0; written < 1111; ++i, ++written)
            EncryptedPrefs::SaveInt(MarroUtil::GetPrefsKey("PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY_", i), round % 4);
        if (!batch.Commit()) state.SkipWithError("batch commit failed");
    }
    // Reports entries per second rather than batches; the factor must match the total at which the
    // filling loop stops.
    state.SetItemsProcessed(state.iterations() * 1111);
}
BENCHMARK(BM_SaveBatchOf1111)->Unit(benchmark::kMillisecond);

}  // namespace
