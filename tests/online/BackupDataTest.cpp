// The backup text: its exact form, and restores that succeed, fail and roll back.

#include <gtest/gtest.h>

#include <vector>

#include "core/ConfigManager.h"
#include "core/EncryptedPrefs.h"
#include "online/BackupData.h"
#include "online/PresentReceipts.h"
#include "progression/PlayerInfo.h"
#include "progression/StageInfoListManager.h"
#include "support/CatalogueFixtures.h"
#include "support/ScopedSaveStore.h"
#include "vehicles/VehicleInfoListManager.h"

namespace {

using testing_support::StageList;
using testing_support::StageRow;
using testing_support::VehicleRow;

// One device: the records GameManager would hold, loaded from the test's store.
struct Device {
    // Both list managers take their catalogue text before Load() runs, so a new Device starts from
    // whatever the current store holds. Building a second Device is how these tests look at saved
    // state, while an existing one shows only its records in memory.
    explicit Device(const std::string& vehicleText = VehicleRow("Vehicle_FamilyCar", 5),
                    const std::string& stageText = StageList(1))
        : vehicles("vehicle_p", vehicleText), stages("stage_list", stageText) {
        Load();
    }
    void Load() {
        wallet.LoadPlayerInfo();
        vehicles.LoadVehicleInfo();
        stages.LoadStageInfo();
        config.LoadConfig();
    }
    // The text is made from the records in memory, so changes that were never saved to the store
    // still show in it.
    std::string Plain() const { return BackupData::MakePlainText(wallet, vehicles, stages); }
    // Encrypting here lets the tests edit the text in the clear and still enter the restore the
    // way a real backup does. A text given to this helper can therefore be refused only for its
    // content, not for its encryption.
    bool Apply(const std::string& plain, const std::string& userID = "USER-NEW") {
        return BackupData::ApplyBackupText(MarroUtil::AES128_Encode(plain), userID, wallet, vehicles, stages, config);
    }

    PlayerInfo wallet;
    VehicleInfoListManager vehicles;
    StageInfoListManager stages;
    ConfigManager config;
};

// Only the first match is replaced, so the pattern must be long enough to pick out the intended
// entry. A missing pattern fails the test and returns the text unchanged; without that check a
// renamed key would silently turn a broken input back into a good one.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class BackupDataTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the store is in place before the
    // body creates its first Device and goes away after the body has ended.
    testing_support::ScopedSaveStore store;
};

TEST_F(BackupDataTest, FreshGameWritesTheExactText) {
    Device device;
    // An entry is a key, a colon, the value and a closing tab. The literals pin the key names and
    // the order as well as the values, because a backup already made can only be read while its
    // keys stay the same.
    std::string expected = "BACKUP_VERSION:1\tPREFS_KEY_PLAYER_GOLD:100\tPREFS_KEY_PLAYER_STAMINA:20\t"
                           "PREFS_KEY_LAST_USE_VEHICLE_ID:Vehicle_FamilyCar\t"
                           "PREFS_KEY_VEHICLE_IS_PURCHASED_Vehicle_FamilyCar:0\t";
    for (int g = 0; g < 5; ++g) {
        expected += "PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_FamilyCar_TRANSMISSION_" + std::to_string(g) + ":1\t";
    }
    for (const char* p : {"ENGINE", "TIRE", "ATTACK_POWER", "ATTACK_SPEED"}) {
        expected += std::string("PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_FamilyCar_") + p + ":1\t";
    }
    // The tab in front leaves an empty field between the vehicle and the stage entries, just as
    // the extra tab after each difficulty does below.
    expected += "\tPREFS_KEY_LAST_SELECT_STAGE_ID:S_001\tPREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY__S_001:0\t";
    for (const char* d : {"EASY", "NORMAL", "HARD", "EXPERT"}) {
        const std::string k = std::string("_S_001_") + d;
        expected += "PREFS_KEY_STAGE_PROGRESS_BEST_TIME" + k + ":999\t";
        for (const char* f : {"IS_DONE_STAGE_CLEAR", "IS_DONE_GOAL_TIME", "IS_DONE_PERFECT_SHIFT",
                              "IS_DONE_DEFEAT_ZOMBIE", "IS_GET_REWARD_STAGE_CLEAR", "IS_GET_REWARD_GOAL_TIME",
                              "IS_GET_REWARD_PERFECT_SHIFT", "IS_GET_REWARD_DEFEAT_ZOMBIE"}) {
            expected += std::string("PREFS_KEY_STAGE_PROGRESS_") + f + k + ":0\t";
        }
        expected += "\t";
    }
    const std::string plain = device.Plain();
    EXPECT_EQ(plain, expected);
    // The empty fields between records are not counted. The entries are version, gold, stamina and
    // last vehicle (4), the bought flag (1), five gears and four other levels (9), last stage and
    // its difficulty (2), and four difficulties with a time and eight flags each (36): 4 + 1 + 9 +
    // 2 + 36 = 52.
    EXPECT_EQ(BackupData::ParsePlainText(plain)->Size(), 52u);
    EXPECT_EQ(MarroUtil::AES128_Decode(BackupData::MakeBackupData(device.wallet, device.vehicles, device.stages))
                  .Value(),
              plain);
}

TEST_F(BackupDataTest, StoredIDsHoldingTheTextsSeparatorsAreTakenAsNeverChosen) {
    // A save tampered with (or written by a build whose catalogue allowed such IDs): the
    // backup it makes must still restore.
    const std::string cars = VehicleRow("Vehicle_FamilyCar", 5) + VehicleRow("Vehicle_HotHatch", 5);
    // A colon would split an entry in the wrong place and a tab would end it early. Each string is
    // stored as both the last vehicle and the last stage, so both loaders have to turn it down.
    for (const char* stored : {"Vehicle:HotHatch", "Vehicle\tHotHatch", "S:002"}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(EncryptedPrefs::SaveString("PREFS_KEY_LAST_USE_VEHICLE_ID", stored));
        ASSERT_TRUE(EncryptedPrefs::SaveString("PREFS_KEY_LAST_SELECT_STAGE_ID", stored));
        // The bad IDs must be in the store before this line, since the constructor loads them.
        // Each catalogue has a second row, so falling back to the first one is a real choice.
        Device device(cars, StageList(2));
        EXPECT_EQ(device.vehicles.LastUseVehicleID, "Vehicle_FamilyCar");
        EXPECT_EQ(device.stages.LastSelectStageID, "S_001");
        const std::string plain = device.Plain();
        ASSERT_TRUE(BackupData::ParsePlainText(plain).has_value()) << plain;
        Device other(cars, StageList(2));
        EXPECT_TRUE(other.Apply(plain));
    }
}

TEST_F(BackupDataTest, ValueForms) {
    Device device;
    device.wallet.Stamina = 25;
    device.stages.StageInfoList[0].GetStageProgress(Difficulty::NORMAL).BestGoalTime = 12.5f;
    device.vehicles.VehicleInfoList[0].PurchaseVehicle();
    const std::string plain = device.Plain();
    // The leading and closing tabs make the search match a whole entry: without the last one, 25
    // would also be found in 250. The time shows that a fraction is written without padding zeros,
    // and a whole one such as 999 has no decimal point.
    EXPECT_NE(plain.find("\tPREFS_KEY_PLAYER_STAMINA:25\t"), std::string::npos);
    EXPECT_NE(plain.find("\tPREFS_KEY_STAGE_PROGRESS_BEST_TIME_S_001_NORMAL:12.5\t"), std::string::npos);
    EXPECT_NE(plain.find("\tPREFS_KEY_VEHICLE_IS_PURCHASED_Vehicle_FamilyCar:1\t"), std::string::npos);
}

TEST_F(BackupDataTest, RestoreReplacesTheSaveAndIsKeptAfterARestart) {
    std::string backup;
    {
        // The values are chosen away from a fresh game's and placed on the second car and stage,
        // so a restore that skips a record or mixes up two rows cannot give the same text. This
        // device lives in its own scope and hands on nothing but the backup.
        Device other(VehicleRow("Vehicle_FamilyCar", 5) + VehicleRow("Vehicle_Shop", 4), StageList(2));
        other.wallet.Gold = 4321;
        other.wallet.Stamina = 25;
        other.vehicles.LastUseVehicleID = "Vehicle_Shop";
        other.vehicles.VehicleInfoList[1].PurchaseVehicle();
        other.vehicles.VehicleInfoList[1].ParameterGearRaito[3].Level = 6;
        other.stages.LastSelectStageID = "S_002";
        other.stages.StageInfoList[1].LastSelectDifficulty = Difficulty::HARD;
        other.stages.StageInfoList[1].GetStageProgress(Difficulty::NORMAL).IsDoneStageClear = true;  // HARD is open
        StageProgress& p = other.stages.StageInfoList[1].GetStageProgress(Difficulty::HARD);
        p.BestGoalTime = 12.5f;
        p.IsDoneStageClear = p.IsGetRewardStageClear = true;
        backup = other.Plain();
    }
    // The store is emptied so that the next device begins as a fresh game and can get the values
    // checked below only from the backup.
    EncryptedPrefs::DeleteAll();
    Device device(VehicleRow("Vehicle_FamilyCar", 5) + VehicleRow("Vehicle_Shop", 4), StageList(2));
    device.config.IsUseMusic = false;  // not in the backup: stays as it was
    device.config.SaveConfig();
    ASSERT_TRUE(device.Apply(backup, "USER-42"));
    // Making the text again from the restored records compares every entry at once, including
    // those not set above.
    EXPECT_EQ(device.Plain(), backup);
    EXPECT_EQ(device.config.UserID, "USER-42");
    // The text has no entry for either of these flags, so they are checked on the configuration
    // itself: after a successful restore both must be set.
    EXPECT_TRUE(device.config.IsSetupGameConfig);
    EXPECT_TRUE(device.config.IsReviewd);

    // Reopening the store and building a new Device leaves only what the restore really saved;
    // records that were changed in memory alone would be lost here.
    store.Reopen();
    Device restarted(VehicleRow("Vehicle_FamilyCar", 5) + VehicleRow("Vehicle_Shop", 4), StageList(2));
    // The store keeps ownership as derived (the starting car is always owned), the backup the
    // bought flag itself; everything else comes back as it went.
    EXPECT_EQ(restarted.Plain(), Replace(backup, "PURCHASED_Vehicle_FamilyCar:0", "PURCHASED_Vehicle_FamilyCar:1"));
    EXPECT_EQ(restarted.config.UserID, "USER-42");
    EXPECT_FALSE(restarted.config.IsUseMusic);
}

// A present taken in whose receipt is still on its way stays pending across the same player's
// "load from cloud" (else the service would hand it out again), and goes with a restore that
// makes this device another player.
TEST_F(BackupDataTest, PendingReceiptsStayOverTheSamePlayersRestoreOnly) {
    Device device;
    // The backup is taken before the present is credited, so it knows nothing of the receipt. Both
    // restores below use this same text, and they differ in the user ID passed in.
    const std::string backup = device.Plain();
    device.config.UserID = "111222333444555";
    device.config.SaveConfig();
    ASSERT_TRUE(PresentReceipts::Credit(device.wallet, "111222333444555", "77", false, 10));
    ASSERT_TRUE(device.Apply(backup, "111222333444555"));
    EXPECT_TRUE(PresentReceipts::IsPending("111222333444555", "77"));
    ASSERT_TRUE(device.Apply(backup, "999888777666555"));
    EXPECT_TRUE(PresentReceipts::Pending().empty());
}

TEST_F(BackupDataTest, OlderBackupLeavesNewVehiclesAndStagesAlone) {
    Device old;  // one vehicle, one stage
    old.wallet.Gold = 777;
    const std::string backup = old.Plain();

    Device device(VehicleRow("Vehicle_FamilyCar", 5) + VehicleRow("Vehicle_New", 6), StageList(2));
    // These changes are made in memory and not saved by the test. When the level of 8 is still
    // there after the reopening below, the restore itself must have written the records that the
    // backup does not mention.
    device.vehicles.VehicleInfoList[1].PurchaseVehicle();
    device.vehicles.VehicleInfoList[1].ParameterEngine.Level = 8;
    device.stages.StageInfoList[1].GetStageProgress(Difficulty::EASY).IsDoneGoalTime = true;
    ASSERT_TRUE(device.Apply(backup));
    EXPECT_EQ(device.wallet.Gold, 777);
    EXPECT_TRUE(device.vehicles.VehicleInfoList[1].IsPurchasedVehicle());
    EXPECT_EQ(device.vehicles.VehicleInfoList[1].ParameterEngine.Level, 8);
    EXPECT_TRUE(device.stages.StageInfoList[1].GetStageProgress(Difficulty::EASY).IsDoneGoalTime);
    store.Reopen();
    Device restarted(VehicleRow("Vehicle_FamilyCar", 5) + VehicleRow("Vehicle_New", 6), StageList(2));
    EXPECT_EQ(restarted.vehicles.VehicleInfoList[1].ParameterEngine.Level, 8) << "saved again after the clear";
}

TEST_F(BackupDataTest, FailedRestoreLeavesEverythingAsBefore) {
    Device device;
    device.wallet.Gold = 900;
    device.wallet.SavePlayerInfo();
    device.config.UserID = "USER-OLD";
    device.config.SaveConfig();
    device.stages.StageInfoList[0].GetStageProgress(Difficulty::EASY).BestGoalTime = 15.0f;
    device.stages.SaveStageInfo();
    device.vehicles.SaveVehicleInfo();
    const std::string before = device.Plain();
    // The stored state needs its own reference text, because it need not equal the one from
    // memory: the starting car's bought flag reads 0 in the live record and 1 once it has been
    // saved and loaded.
    const std::string storedBefore = Device().Plain();

    Device source;
    // The source's gold of 5 differs from the device's 900, so a restore that applies the wallet
    // first and fails later would show up in the comparisons.
    source.wallet.Gold = 5;
    const std::string good = source.Plain();
    // Each text is a good backup with one defect. The pattern with the tab after the car's name
    // matches the value of the last used vehicle, since in the keys that name is followed by an
    // underscore or a colon. The last two cases add a field at the end, so the whole text has to
    // be examined before anything is changed.
    const std::pair<const char*, std::string> bad[] = {
        {"empty gold value", Replace(good, "PREFS_KEY_PLAYER_GOLD:5", "PREFS_KEY_PLAYER_GOLD:")},
        {"no last stage entry", Replace(good, "PREFS_KEY_LAST_SELECT_STAGE_ID:S_001\t", "")},
        {"unreadable stamina", Replace(good, "PREFS_KEY_PLAYER_STAMINA:20", "PREFS_KEY_PLAYER_STAMINA:lots")},
        {"a value holding ':'", Replace(good, "Vehicle_FamilyCar\t", "Vehicle:FamilyCar\t")},
        {"a field without ':'", good + "garbage\t"},
        {"a key written twice", good + "PREFS_KEY_PLAYER_GOLD:999999\t"},
    };
    for (const auto& [what, text] : bad) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(device.Apply(text));
        EXPECT_EQ(device.Plain(), before);
        EXPECT_EQ(device.config.UserID, "USER-OLD");
        // A new Device reads the store again, which shows a failed restore that left the live
        // records alone but had already saved something.
        Device reloaded;
        EXPECT_EQ(reloaded.Plain(), storedBefore);
        EXPECT_EQ(reloaded.config.UserID, "USER-OLD");
    }
    // This call goes round the helper, which would encrypt the text, so here it is the decoding
    // that has to refuse it.
    EXPECT_FALSE(BackupData::ApplyBackupText("not a backup", "U", device.wallet, device.vehicles, device.stages,
                                             device.config));
    EXPECT_EQ(Device().Plain(), storedBefore);
}

TEST_F(BackupDataTest, LenientValuesOfSingleRecords) {
    Device source;
    std::string text = source.Plain();
    // A version other than 1 is no reason to refuse the text.
    text = Replace(text, "BACKUP_VERSION:1", "BACKUP_VERSION:2");
    text = Replace(text, "PREFS_KEY_VEHICLE_IS_PURCHASED_Vehicle_FamilyCar:0", "PREFS_KEY_VEHICLE_IS_PURCHASED_Vehicle_FamilyCar:2");
    text = Replace(text, "LAST_SELECT_DIFFICULTY__S_001:0", "LAST_SELECT_DIFFICULTY__S_001:9");
    text = Replace(text, "BEST_TIME_S_001_HARD:999", "BEST_TIME_S_001_HARD:21.25");
    // In a difficulty's record the stage clear flag comes before the goal time flag. Reading stops
    // at the 'x', so the 1 written to the goal time entry on the next line must not arrive.
    text = Replace(text, "IS_DONE_STAGE_CLEAR_S_001_EXPERT:0", "IS_DONE_STAGE_CLEAR_S_001_EXPERT:x");
    text = Replace(text, "IS_DONE_GOAL_TIME_S_001_EXPERT:0", "IS_DONE_GOAL_TIME_S_001_EXPERT:1");

    Device device;
    // The car is bought and the difficulty set to NORMAL first, so that the results expected
    // below, not bought and EASY, cannot simply be what the device had before.
    device.vehicles.VehicleInfoList[0].PurchaseVehicle();
    device.stages.StageInfoList[0].LastSelectDifficulty = Difficulty::NORMAL;
    ASSERT_TRUE(device.Apply(text));
    EXPECT_FALSE(device.vehicles.VehicleInfoList[0].IsPurchasedVehicle()) << "a bought flag of 2 is not bought";
    const StageInfo& stage = device.stages.StageInfoList[0];
    EXPECT_EQ(stage.LastSelectDifficulty, Difficulty::EASY) << "no such difficulty";
    EXPECT_EQ(stage.GetStageProgress(Difficulty::HARD).BestGoalTime, 21.25f) << "the records still restore";
    EXPECT_FALSE(stage.GetStageProgress(Difficulty::EXPERT).IsDoneGoalTime)
        << "a record stops at its first unreadable entry";
}

TEST_F(BackupDataTest, RejectedBackupLeavesEveryEntryOfTheStoreUntouched) {
    // The store also holds entries no record of this catalogue owns: the boot's restore flag
    // and the levels of a car that has left the catalogue since.
    const std::string good = Device().Plain();
    Device device;
    device.wallet.Gold = 700;
    device.wallet.SavePlayerInfo();
    device.vehicles.SaveVehicleInfo();
    device.stages.SaveStageInfo();
    ASSERT_TRUE(EncryptedPrefs::SaveBool("PREFS_KEY_HAS_RESTORE_DATA", true));
    ASSERT_TRUE(EncryptedPrefs::SaveInt("PREFS_KEY_VEHICLE_PARAMETER_LV_Vehicle_Retired_ENGINE", 7));
    // The snapshot comes after the last save above, so any later difference was made by a restore.
    const auto entriesBefore = store.Raw().Entries();

    // Apart from the empty gold and perhaps the NaN, these values can be read as numbers and are
    // refused for their range. 2147483647 fits an int but exceeds the gold limit of 999999999, and
    // levels must lie between 1 and 10, so 0 and 99 both fail.
    const std::pair<const char*, std::string> rejected[] = {
        {"empty gold value", Replace(good, "PREFS_KEY_PLAYER_GOLD:100", "PREFS_KEY_PLAYER_GOLD:")},
        {"gold beyond what play gives", Replace(good, "PREFS_KEY_PLAYER_GOLD:100", "PREFS_KEY_PLAYER_GOLD:2147483647")},
        {"negative gold", Replace(good, "PREFS_KEY_PLAYER_GOLD:100", "PREFS_KEY_PLAYER_GOLD:-1")},
        {"negative stamina", Replace(good, "PREFS_KEY_PLAYER_STAMINA:20", "PREFS_KEY_PLAYER_STAMINA:-2147483648")},
        {"level 99", Replace(good, "Vehicle_FamilyCar_ATTACK_SPEED:1", "Vehicle_FamilyCar_ATTACK_SPEED:99")},
        {"level 0", Replace(good, "Vehicle_FamilyCar_TRANSMISSION_2:1", "Vehicle_FamilyCar_TRANSMISSION_2:0")},
        {"negative best time", Replace(good, "BEST_TIME_S_001_HARD:999", "BEST_TIME_S_001_HARD:-3")},
        {"best time not a number", Replace(good, "BEST_TIME_S_001_HARD:999", "BEST_TIME_S_001_HARD:NaN")},
    };
    for (const auto& [what, text] : rejected) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(device.Apply(text));
        // Comparing the raw entries also catches a lost restore flag or a lost level of the
        // retired car, which no record here would load and so no backup text would show.
        EXPECT_EQ(store.Raw().Entries(), entriesBefore) << "byte for byte what it was";
        EXPECT_EQ(device.wallet.Gold, 700);
        EXPECT_EQ(device.vehicles.VehicleInfoList[0].ParameterAttackSpeed.Level, 1);
    }
    // The last values play can produce still restore.
    std::string edge = Replace(good, "PREFS_KEY_PLAYER_GOLD:100", "PREFS_KEY_PLAYER_GOLD:999999999");
    edge = Replace(edge, "Vehicle_FamilyCar_ATTACK_SPEED:1", "Vehicle_FamilyCar_ATTACK_SPEED:10");
    ASSERT_TRUE(device.Apply(edge));
    EXPECT_EQ(device.wallet.Gold, PlayerInfo::GOLD_MAX);
    EXPECT_EQ(device.vehicles.VehicleInfoList[0].ParameterAttackSpeed.Level, 10);
}

TEST_F(BackupDataTest, EveryFloatComesBackExactly) {
    // Race-like times between 10 and 30 s, and floats of every size, through the backup text.
    std::vector<float> times;
    // The times run from 10.0000391 to 30.0000391 in steps of 0.02. The small offset forces long
    // decimals: with the usual six significant digits, 10.0000391 would be written as 10 and come
    // back changed.
    for (int i = 0; i <= 1000; ++i) times.push_back(10.0f + 20.0f * static_cast<float>(i) / 1000.0f + 0.0000391f);
    for (float f = 1e-30f; f < 1e30f; f *= 7.3f) times.push_back(f);
    for (float t : times) {
        // The key is one letter, so substr(2) skips "T:" and leaves the value. The comparison is
        // exact on purpose, as a tolerance would hide a lost digit.
        const std::string entry = MarroUtil::ConvertBackupData("T", t);
        EXPECT_EQ(MarroUtil::RestoreBackupDataToFloat(entry.substr(2)), t) << entry;
    }
    Device source;
    source.stages.StageInfoList[0].GetStageProgress(Difficulty::HARD).BestGoalTime = 10.0000391f;
    Device device;
    ASSERT_TRUE(device.Apply(source.Plain()));
    EXPECT_EQ(device.stages.StageInfoList[0].GetStageProgress(Difficulty::HARD).BestGoalTime, 10.0000391f);
}

}  // namespace
