// A restore killed at random moments: every time, the store that is opened afterwards holds
// either the whole old save or the whole new one. Each trial forks a child that opens the
// save file, applies a backup and is killed by its own interval timer somewhere between its
// start and a little after the time a whole restore takes; the parent waits for it (no sleep)
// and inspects the file.

#include <gtest/gtest.h>

#include <optional>
#include <filesystem>
#include <random>

#include <chrono>

#include "core/ConfigManager.h"
#include "core/EncryptedPrefs.h"
#include "online/BackupData.h"
#include "progression/PlayerInfo.h"
#include "progression/StageInfoListManager.h"
#include "support/CatalogueFixtures.h"
#include "support/KilledChild.h"
#include "support/TempDir.h"
#include "vehicles/VehicleInfoListManager.h"

namespace {

const std::string VEHICLES = testing_support::VehicleRow("Vehicle_FamilyCar", 5) +
                             testing_support::VehicleRow("Vehicle_Shop", 6);
const std::string STAGES = testing_support::StageList(30);

struct Save {
    PlayerInfo wallet;
    VehicleInfoListManager vehicles{"vehicle_p", VEHICLES};
    StageInfoListManager stages{"stage_list", STAGES};
    ConfigManager config;

    void Load() {
        wallet.LoadPlayerInfo();
        vehicles.LoadVehicleInfo();
        stages.LoadStageInfo();
        config.LoadConfig();
    }
    void SaveAll() {
        config.SaveConfig();
        wallet.SavePlayerInfo();
        vehicles.SaveVehicleInfo();
        stages.SaveStageInfo();
    }
    // What a reader of the store sees: every backed-up value plus the user ID.
    std::string Fingerprint() const { return BackupData::MakePlainText(wallet, vehicles, stages) + config.UserID; }
};

std::string ReadFingerprint(const std::filesystem::path& file) {
    const EncryptedPrefs::StoreChoice choice(file);
    Save save;
    save.Load();
    return save.Fingerprint();
}

int RunChild(const std::filesystem::path& file, const std::string& backup, long killAfterUs) {
    return testing_support::RunKilledChild([] {}, [&] {
        const EncryptedPrefs::StoreChoice choice(file);
        Save save;
        save.Load();
        return BackupData::ApplyBackupText(backup, "USER-NEW", save.wallet, save.vehicles, save.stages, save.config);
    }, killAfterUs);
}

using testing_support::CopyStore;

TEST(BackupCrash, KilledRestoreLeavesTheOldSaveOrTheNewOne) {
    testing_support::TempDir dir("backup-crash");
    const std::filesystem::path pristine = dir / "old.sqlite";
    const std::filesystem::path trial = dir / "trial.sqlite";

    // The device's save and, from another device, the backup to restore.
    std::string backup, oldPrint, newPrint;
    {
        std::optional<EncryptedPrefs::StoreChoice> choice(std::in_place, dir / "other.sqlite");
        Save other;
        other.Load();
        other.wallet.Gold = 123456;
        other.vehicles.VehicleInfoList[1].PurchaseVehicle();
        for (StageInfo& stage : other.stages.StageInfoList) {
            stage.GetStageProgress(Difficulty::EASY).IsDoneStageClear = true;
            stage.GetStageProgress(Difficulty::EASY).BestGoalTime = 17.25f;
        }
        backup = BackupData::MakeBackupData(other.wallet, other.vehicles, other.stages);

        choice.reset();
        choice.emplace(pristine);
        Save mine;
        mine.Load();
        mine.wallet.Gold = 42;
        mine.config.UserID = "USER-OLD";
        mine.stages.StageInfoList[3].GetStageProgress(Difficulty::HARD).IsDoneGoalTime = true;
        mine.SaveAll();
    }
    oldPrint = ReadFingerprint(pristine);

    // One undisturbed run gives the new save and the time a restore takes.
    CopyStore(pristine, trial);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(RunChild(trial, backup, 0), 0);
    const long fullUs = static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
    newPrint = ReadFingerprint(trial);
    ASSERT_NE(oldPrint, newPrint);
    ASSERT_NE(newPrint.find("USER-NEW"), std::string::npos);

    std::mt19937 random(20240310);
    std::uniform_int_distribution<long> killAt(1, fullUs + fullUs / 5);
    int killed = 0, oldSeen = 0, newSeen = 0;
    for (int i = 0; i < 200; ++i) {
        CopyStore(pristine, trial);
        const int status = RunChild(trial, backup, killAt(random));
        if (WIFSIGNALED(status)) ++killed;
        const std::string print = ReadFingerprint(trial);
        if (print == oldPrint) {
            ++oldSeen;
        } else if (print == newPrint) {
            ++newSeen;
        } else {
            ADD_FAILURE() << "trial " << i << " left a mixture of the two saves";
        }
    }
    std::cout << "[ crash trials ] killed " << killed << ", old save " << oldSeen << ", new save " << newSeen
              << " (restore takes " << fullUs << " us)\n";
    EXPECT_GT(killed, 0);
}

}  // namespace
