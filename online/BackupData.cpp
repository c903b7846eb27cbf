#include "online/BackupData.h"
#include "online/PresentReceipts.h"

#include <utility>

#include "core/ConfigManager.h"
#include "core/EncryptedPrefs.h"
#include "core/CO.h"
#include "progression/PlayerInfo.h"
#include "progression/StageInfoListManager.h"
#include "vehicles/VehicleInfoListManager.h"

std::string BackupData::MakePlainText(const PlayerInfo& wallet, const VehicleInfoListManager& vehicles,
                                      const StageInfoListManager& stages) {
    std::string text;
    // Only a capacity guess that spares reallocations: 2 vehicles and 3 stages reserve 256 + 1920
    // + 7500 = 9676 characters. A longer text still fits, because the string grows.
    text.reserve(256 + 120 * 8 * vehicles.VehicleInfoList.size() + 2500 * stages.StageInfoList.size());
    backup_table::Append(text, CO::KEY_BACKUP_DATA_VERSION, CO::BACKUP_DATA_VERSION);
    wallet.AppendBackupData(text);
    vehicles.AppendBackupData(text);
    stages.AppendBackupData(text);
    return text;
}

std::string BackupData::MakeBackupData(const PlayerInfo& wallet, const VehicleInfoListManager& vehicles,
                                       const StageInfoListManager& stages) {
    return MarroUtil::AES128_Encode(MakePlainText(wallet, vehicles, stages));
}

std::optional<BackupTable> BackupData::ParsePlainText(std::string_view plain) {
    BackupTable table;
    std::size_t start = 0;
    // The bound includes plain.size(), so the empty piece after a final tab is visited and
    // skipped. For "a:1<TAB>b:2<TAB><TAB>", 9 characters, start goes 0, 4, 8, 9 and then 10, which
    // ends the loop.
    while (start <= plain.size()) {
        std::size_t end = plain.find(CO::BACKUP_DATA_SEPARATOR, start);
        if (end == std::string_view::npos) end = plain.size();
        const std::string_view field = plain.substr(start, end - start);
        start = end + 1;
        if (field.empty()) continue;
        const std::size_t colon = field.find(CO::BACKUP_CONTENT_SEPARATOR);
        // "gold" and "a:b:c" are refused here, while "a:" passes with an empty value.
        if (colon == std::string_view::npos ||
            field.find(CO::BACKUP_CONTENT_SEPARATOR, colon + 1) != std::string_view::npos) {
            return std::nullopt;
        }
        if (!table.Add(std::string(field.substr(0, colon)), std::string(field.substr(colon + 1)))) {
            return std::nullopt;
        }
    }
    return table;
}

bool BackupData::ApplyBackupText(std::string_view gameData, const std::string& userID, PlayerInfo& wallet,
                                 VehicleInfoListManager& vehicles, StageInfoListManager& stages,
                                 ConfigManager& config) {
    return ApplyBackupText(gameData, userID, config.DeviceSecret, wallet, vehicles, stages, config);
}

bool BackupData::ApplyBackupText(std::string_view gameData, const std::string& userID,
                                 const std::string& deviceSecret, PlayerInfo& wallet,
                                 VehicleInfoListManager& vehicles, StageInfoListManager& stages,
                                 ConfigManager& config) {
    auto plain = MarroUtil::AES128_Decode(gameData);
    if (!plain) return false;
    const std::optional<BackupTable> table = ParsePlainText(plain.Value());
    if (!table) return false;

    const PlayerInfo walletBefore = wallet.Clone();
    const VehicleInfoListManager vehiclesBefore = vehicles.Clone();
    const StageInfoListManager stagesBefore = stages.Clone();
    const ConfigManager configBefore = config;
    auto putBack = [&] {
        wallet.Gold = walletBefore.Gold;
        wallet.Stamina = walletBefore.Stamina;
        vehicles = vehiclesBefore;
        stages = stagesBefore;
        config = configBefore;
    };

    // Everything from here to the commit lands together or not at all.
    engine::PrefsWriteBatch batch = EncryptedPrefs::BeginBatch();
    // Presents this player took in whose receipt has not gone through yet stay pending across
    // the player's own restore: the service would otherwise hand them out a second time.
    const std::string pendingReceipts = EncryptedPrefs::LoadString(PresentReceipts::PREFS_KEY_PENDING_PRESENT_RECEIPTS, "");
    EncryptedPrefs::DeleteAll();
    if (!pendingReceipts.empty() && !userID.empty() && userID == configBefore.UserID)
        EncryptedPrefs::SaveString(PresentReceipts::PREFS_KEY_PENDING_PRESENT_RECEIPTS, pendingReceipts);
    const bool walletOk = wallet.RestoreFromBackupData(*table);
    const bool vehiclesOk = vehicles.RestoreFromBackupData(*table);
    const bool stagesOk = stages.RestoreFromBackupData(*table);
    // A value no play can produce anywhere in the backup refuses the whole of it.
    const bool restored = walletOk && vehiclesOk && stagesOk && table->RefusedKeys().empty();
    if (!restored) {
        // Nothing of the restore is committed: the store stays byte for byte as it was,
        // entries the records do not own included, and the records take back their copies.
        batch.Rollback();
        putBack();
        return false;
    }
    vehicles.SaveVehicleInfo();
    stages.SaveStageInfo();
    wallet.SavePlayerInfo();
    config.UserID = userID;
    config.DeviceSecret = deviceSecret;
    // The restore takes the device away from whatever moved it before.
    config.IsSaveMovedAway = false;
    config.SaveConfig();
    config.IsSetupGameConfig = true;
    config.IsReviewd = true;
    config.SaveConfig();
    if (!batch.Commit().IsOk()) {
        // Nothing reached the disk: the store still holds the old save, so memory must too.
        putBack();
        return false;
    }
    return true;
}
