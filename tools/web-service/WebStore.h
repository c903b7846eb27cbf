#pragma once
// What the web service keeps: players, their cloud backups, presents waiting for them, their
// last login report and the application's version record. The service's request handling
// (WebApi) talks only to this narrow interface, so the single-file store used on one machine
// and a shared database behind several workers are two implementations of the same thing.
//
// Times are Unix seconds (UTC). Every method is one atomic step; implementations may be
// called from several request threads at once and must serialise what needs it.

#include <cstdint>
#include <optional>
#include <string>

namespace webservice {

struct BackupRecord {
    std::string restoreId;  // 10 digits
    std::string password;   // 5 digits; handed back to the owner on a user-ID lookup
    std::string userId;     // the player who made the backup
    std::string gameData;   // the backup text as uploaded (already encrypted by the game)
    std::int64_t registeredAt = 0;
    std::optional<std::int64_t> lastRestoreAt;
    int restoreCount = 0;
};

struct PresentRecord {
    std::string presentId;
    std::string userId;
    std::string itemId;  // "00100" gasoline, "00200" gold
    int itemCount = 0;
    std::string messageEn;  // "#BR#" marks a line break
    std::string messageJa;
    std::int64_t registeredAt = 0;
};

struct VersionRecord {
    int currentVersion = 0;  // dotted version without the dots, "1.0.0" -> 100
    int minVersion = 0;
};

class WebStore {
public:
    virtual ~WebStore() = default;

    virtual bool UserExists(const std::string& userId) = 0;
    // False when the ID was already taken.
    virtual bool AddUser(const std::string& userId, std::int64_t now) = 0;
    // False when the player is unknown.
    virtual bool RecordLogin(const std::string& userId, const std::string& gameData, std::int64_t now) = 0;
    // The backup text of the player's latest login report, when there was one.
    virtual std::optional<std::string> LastLoginData(const std::string& userId) = 0;

    virtual bool RestoreIdExists(const std::string& restoreId) = 0;
    // False when the restore ID was already taken.
    virtual bool AddBackup(const BackupRecord& backup) = 0;
    virtual std::optional<BackupRecord> NewestBackupOfUser(const std::string& userId) = 0;
    virtual std::optional<BackupRecord> BackupByRestoreId(const std::string& restoreId) = 0;
    // Adds one to the restore count and stamps the restore time; false when there is no such backup.
    virtual bool CountRestore(const std::string& restoreId, std::int64_t now) = 0;
    // Moves a backup's registration time; false when there is no such backup (operator's tool).
    virtual bool SetBackupRegistration(const std::string& restoreId, std::int64_t registeredAt) = 0;

    // Wrong passwords given for a restore ID, for the guard against guessing.
    virtual void RecordWrongPassword(const std::string& restoreId, std::int64_t now) = 0;
    virtual int WrongPasswordsSince(const std::string& restoreId, std::int64_t since) = 0;

    // The oldest present the player has not received yet.
    virtual std::optional<PresentRecord> NextPresent(const std::string& userId) = 0;
    // False when the present is not this player's or was already received.
    virtual bool MarkPresentReceived(const std::string& userId, const std::string& presentId, std::int64_t now) = 0;
    // Returns the new present's ID.
    virtual std::string AddPresent(const PresentRecord& present) = 0;

    virtual std::optional<VersionRecord> Version() = 0;
    virtual void SetVersion(const VersionRecord& version) = 0;
};

}  // namespace webservice
