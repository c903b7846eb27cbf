#pragma once
// The web service's store in one SQLite file (write-ahead log, synchronous commits), for local
// play, tests and a single small server. One connection, one lock: requests from the server's
// threads take turns, which a file-backed store needs anyway. Every statement is prepared with
// bound parameters; no request text ever becomes part of SQL.

#include "tools/web-service/StoreError.h"
#include "tools/web-service/WebStore.h"

#include <filesystem>
#include <memory>
#include <mutex>

struct sqlite3;

namespace webservice {

class SqliteWebStore final : public WebStore {
public:
    // Opens or creates the file and its tables; throws StoreError when it cannot.
    explicit SqliteWebStore(const std::filesystem::path& file);
    ~SqliteWebStore() override;
    SqliteWebStore(const SqliteWebStore&) = delete;
    SqliteWebStore& operator=(const SqliteWebStore&) = delete;

    bool UserExists(const std::string& userId) override;
    bool AddUser(const std::string& userId, std::int64_t now) override;
    bool RecordLogin(const std::string& userId, const std::string& gameData, std::int64_t now) override;
    std::optional<std::string> LastLoginData(const std::string& userId) override;
    bool RestoreIdExists(const std::string& restoreId) override;
    bool AddBackup(const BackupRecord& backup) override;
    std::optional<BackupRecord> NewestBackupOfUser(const std::string& userId) override;
    std::optional<BackupRecord> BackupByRestoreId(const std::string& restoreId) override;
    bool CountRestore(const std::string& restoreId, std::int64_t now) override;
    bool SetBackupRegistration(const std::string& restoreId, std::int64_t registeredAt) override;
    void RecordWrongPassword(const std::string& restoreId, std::int64_t now) override;
    int WrongPasswordsSince(const std::string& restoreId, std::int64_t since) override;
    std::optional<PresentRecord> NextPresent(const std::string& userId) override;
    bool MarkPresentReceived(const std::string& userId, const std::string& presentId, std::int64_t now) override;
    std::string AddPresent(const PresentRecord& present) override;
    std::optional<VersionRecord> Version() override;
    void SetVersion(const VersionRecord& version) override;

private:
    class Statement;
    std::optional<BackupRecord> OneBackup(const char* sql, const std::string& key);

    std::mutex lock;
    sqlite3* db = nullptr;
};

}  // namespace webservice
