#pragma once
// The backup text: the player's whole progress (wallet, owned vehicles and their levels,
// stage selection, every stage's goals and records) as one line of "key:value<TAB>" entries,
// encrypted with the AES-128 text cipher for transport. It is what the cloud backup uploads
// and what the login report carries, and a restore writes it back onto the device.
//
// The restore is one transaction of the save store: from clearing the store to the last save
// of a success nothing is committed, so a crash or power loss in the middle leaves the device
// with its old save or its new one, never an empty store. A restore that fails (a required
// entry missing, a value out of range) throws the whole transaction away, so the store is
// exactly what it was, entries no record owns included.
// Static; it works on the records GameManager owns, which the caller passes in.

#include <optional>
#include <string>
#include <string_view>

#include "core/BackupTable.h"

class ConfigManager;
class PlayerInfo;
class StageInfoListManager;
class VehicleInfoListManager;

class BackupData {
public:
    BackupData() = delete;

    // The plain text in the fixed entry order; ends with two tabs.
    static std::string MakePlainText(const PlayerInfo& wallet, const VehicleInfoListManager& vehicles,
                                     const StageInfoListManager& stages);
    // The transport form: AES128_Encode of the plain text.
    static std::string MakeBackupData(const PlayerInfo& wallet, const VehicleInfoListManager& vehicles,
                                      const StageInfoListManager& stages);

    // The key → value table of a plain text, or nothing when a field is not exactly one key
    // and one value around a single ':', or when a key appears twice (no backup the game
    // writes repeats one, so such a text is damaged or forged). Empty fields are skipped.
    static std::optional<BackupTable> ParsePlainText(std::string_view plain);

    // Decrypts and applies a backup (see the header paragraph). On success the records hold
    // the restored values, everything is saved and the configuration takes userID; on any
    // failure (also a gold, stamina, level or best time outside what play can produce) the
    // records and the store hold exactly what they held before. The caller refreshes the screens.
    static bool ApplyBackupText(std::string_view gameData, const std::string& userID, PlayerInfo& wallet,
                                VehicleInfoListManager& vehicles, StageInfoListManager& stages,
                                ConfigManager& config);
    // The same, and the configuration takes deviceSecret with the user ID in the same commit (a
    // restore by restore ID and password moves the ID to this device's new secret).
    static bool ApplyBackupText(std::string_view gameData, const std::string& userID, const std::string& deviceSecret,
                                PlayerInfo& wallet, VehicleInfoListManager& vehicles, StageInfoListManager& stages,
                                ConfigManager& config);
};
