// The game's data at boot and in a cloud backup: decoding and parsing every shipped catalogue
// (the boot's share), building the backup text, and applying a backup onto a real save file,
// for the shipped content and for a 100-stage catalogue.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <optional>
#include <filesystem>
#include <string>

#include "core/ConfigManager.h"
#include "core/EncryptedPrefs.h"
#include "engine/resources/Resources.h"
#include "online/BackupData.h"
#include "core/CO.h"
#include "progression/PlayerInfo.h"
#include "progression/StageInfoListManager.h"
#include "vehicles/VehicleInfoListManager.h"

namespace {

// Builds a tab-separated catalogue of n rows that differ only in their id. Adding 1000 and
// dropping the first digit pads the number to three places: 7 gives 1007, then S_007, and 100
// gives S_100. Ids stay unique up to n = 999, since 1000 would give S_000 and 1001 would repeat
// S_001.
std::string StageList(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) {
        text += "S_" + std::to_string(1000 + i).substr(1) +
                "\tField_Suburb\tSUNSET\tEnemy_Hatchback\t1\t2\t100\t150\t220\t320"
                "\t20,100,150,120,120\t19.4,150,230,180,180\t18.8,220,330,260,260\t18.2,320,480,380,380\n";
    }
    return text;
}

// A save file of its own for the backup benchmarks.
struct ScratchStore {
    // The process id in the name keeps benchmark runs going on at the same time from sharing a
    // save file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("deadshift-bench-" + std::to_string(::getpid()) + ".sqlite");
    // Declared after file because members are initialised in order and this one is built from that
    // path.
    std::optional<EncryptedPrefs::StoreChoice> choice{std::in_place, file};
    ~ScratchStore() {
        // The choice is dropped before the files are deleted. SQLite may leave -wal and -shm files
        // beside the database, and removing one that does not exist is no error.
        choice.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    }
};

void BM_LoadShippedCatalogues(benchmark::State& state) {
    for (auto _ : state) {
        VehicleInfoListManager player{std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST)};
        VehicleInfoListManager enemy{std::string(CO::FILE_PATH_ENEMY_VEHICLE_LIST)};
        StageInfoListManager stages{std::string(CO::FILE_PATH_STAGE_LIST)};
        benchmark::DoNotOptimize(player.VehicleInfoList.data());
        benchmark::DoNotOptimize(enemy.VehicleInfoList.data());
        benchmark::DoNotOptimize(stages.StageInfoList.data());
    }
}
BENCHMARK(BM_LoadShippedCatalogues)->Unit(benchmark::kMillisecond);

// Shared body of the four backup benchmarks; a stageCount of 0 means the shipped stage list. The
// scratch store comes first, so it is in place before anything loads and is destroyed last.
// Everything above the loop is set-up and stays out of the timing.
void Backup(benchmark::State& state, int stageCount, bool apply) {
    ScratchStore scratch;
    PlayerInfo wallet;
    VehicleInfoListManager vehicles{std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST)};
    StageInfoListManager stages = stageCount == 0 ? StageInfoListManager{std::string(CO::FILE_PATH_STAGE_LIST)}
                                                  : StageInfoListManager("stage_list", StageList(stageCount));
    ConfigManager config;
    wallet.LoadPlayerInfo();
    vehicles.LoadVehicleInfo();
    stages.LoadStageInfo();
    // Made once, so each pass of the apply case restores the same text.
    const std::string backup = BackupData::MakeBackupData(wallet, vehicles, stages);
    for (auto _ : state) {
        if (apply) {
            if (!BackupData::ApplyBackupText(backup, "USER", wallet, vehicles, stages, config)) {
                // SkipWithError only marks the run as failed, so the break is needed to leave the
                // loop.
                state.SkipWithError("restore failed");
                break;
            }
        } else {
            benchmark::DoNotOptimize(BackupData::MakeBackupData(wallet, vehicles, stages));
        }
    }
}

void BM_MakeBackupDataShipped(benchmark::State& state) { Backup(state, 0, false); }
void BM_MakeBackupData100Stages(benchmark::State& state) { Backup(state, 100, false); }
void BM_ApplyBackupTextShipped(benchmark::State& state) { Backup(state, 0, true); }
void BM_ApplyBackupText100Stages(benchmark::State& state) { Backup(state, 100, true); }
BENCHMARK(BM_MakeBackupDataShipped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeBackupData100Stages)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyBackupTextShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyBackupText100Stages)->Unit(benchmark::kMillisecond);

}  // namespace
