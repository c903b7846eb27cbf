/*
 * Declares the SQLite-backed implementation of the WebStore interface, through which WebApi reads
 * and writes users, backups, throttles, presents, runs and boards. WebApi holds only a WebStore
 * reference, so nothing in its request handling depends on SQLite. Absent rows come back as empty
 * optionals and refused changes as false, which WebApi turns into its short answer codes, while
 * exceptions end up there as "-1".
 */
#pragma once
// The web service's store in one SQLite file (write-ahead log, synchronous commits, mode 0600,
// its layout brought up to date by numbered steps when opened), for local play, tests and a
// single small server. One connection, one lock: requests from the server's
// threads take turns, which a file-backed store needs anyway. Every statement is prepared with
// bound parameters; no request text ever becomes part of SQL.

#include "tools/web-service/StoreError.h"
#include "tools/web-service/WebStore.h"

#include <filesystem>
#include <memory>
#include <mutex>

// A forward declaration is enough for the pointer held below and keeps SQLite's own header out of
// the includers.
struct sqlite3;

namespace webservice {

class SqliteWebStore final : public WebStore {
public:
    // Opens or creates the file and its tables; throws StoreError when it cannot.
    explicit SqliteWebStore(const std::filesystem::path& file);
    ~SqliteWebStore() override;
    SqliteWebStore(const SqliteWebStore&) = delete;
    SqliteWebStore& operator=(const SqliteWebStore&) = delete;

    using WebStore::AddUser;
    bool UserExists(const std::string& userId) override;
    std::optional<UserRecord> User(const std::string& userId) override;
    // Declaring this overload alone would hide the base class's other AddUser forms, hence the
    // using-declaration above.
    bool AddUser(const std::string& userId, std::int64_t now, const std::optional<SecretHash>& secret) override;
    bool ClaimUserSecret(const std::string& userId, const SecretHash& secret) override;
    bool BindUserSecret(const std::string& userId, const SecretHash& secret, std::int64_t now) override;
    bool RecordLogin(const std::string& userId, const std::string& gameData, std::int64_t now) override;
    std::optional<std::string> LastLoginData(const std::string& userId) override;
    bool RestoreIdExists(const std::string& restoreId) override;
    bool AddBackup(const BackupRecord& backup, int keepNewestOfUser) override;
    std::optional<BackupRecord> NewestBackupOfUser(const std::string& userId) override;
    std::optional<BackupRecord> BackupByRestoreId(const std::string& restoreId) override;
    bool CountRestore(const std::string& restoreId, std::int64_t now) override;
    bool SetBackupRegistration(const std::string& restoreId, std::int64_t registeredAt) override;
    std::optional<ThrottleRecord> Throttle(const std::string& key) override;
    // Compare-and-set: each change carries the key, the record the caller read and its
    // replacement. On false, the password check reads both throttles again, for up to 8 tries.
    bool ReplaceThrottles(const std::vector<ThrottleChange>& changes) override;
    void ClearThrottle(const std::string& key) override;
    // WebApi refuses only when the returned total exceeds its limit, so a total equal to it still
    // passes. With a 3600-second window, a request at 7300 counts in the window starting at 7200.
    std::int64_t AddToWindow(const std::string& key, std::int64_t windowStart, std::int64_t amount) override;
    PrunedCounters PruneCounters(std::int64_t throttlesBefore, std::int64_t windowsBefore, std::int64_t limit) override;
    std::optional<PresentRecord> NextPresent(const std::string& userId) override;
    bool MarkPresentReceived(const std::string& userId, const std::string& presentId, std::int64_t now) override;
    std::string AddPresent(const PresentRecord& present) override;
    // WebApi stores the returned ID in the submission before queueing it for the verifier.
    std::int64_t AddRunSubmission(const RunSubmission& run) override;
    std::int64_t AddRefusedSubmission(const RunSubmission& run) override;
    std::vector<RunSubmission> ClaimStaleRuns(std::int64_t now, std::int64_t staleBefore, int limit) override;
    bool RecordVerifiedRun(std::int64_t runId, std::int64_t verifiedMs, std::int64_t now) override;
    bool RecordRefusedRun(std::int64_t runId, const std::string& reason, std::int64_t now) override;
    std::optional<RunSubmission> Submission(std::int64_t runId) override;
    std::vector<BoardEntry> Board(const std::string& stageId, int difficulty, int limit) override;
    int BoardSize(const std::string& stageId, int difficulty) override;
    std::optional<BoardEntry> BoardEntryOf(const std::string& stageId, int difficulty,
                                           const std::string& userId) override;
    // An equal time is not an improvement: with 61500 ranked, a claim of 61500 is answered "0" and
    // not queued.
    std::optional<std::int64_t> RankedTimeOf(const std::string& stageId, int difficulty,
                                             const std::string& userId) override;
    std::optional<std::pair<BoardEntry, std::string>> RankedRun(std::int64_t runId) override;
    std::vector<BoardSummary> Boards() override;
    std::vector<RunSubmission> Refusals(int limit) override;
    bool RemoveBoardEntry(std::int64_t runId) override;
    std::optional<VersionRecord> Version() override;
    void SetVersion(const VersionRecord& version) override;

private:
    class Statement;
    class Transaction;
    std::optional<BackupRecord> OneBackup(const char* sql, const std::string& key);
    std::int64_t InsertSubmission(const RunSubmission& run, RunState state);
    int RankOf(const BoardEntry& entry);

    // Not recursive: a method already holding it must not call another that locks it.
    std::mutex lock;
    // A raw pointer closes nothing by itself, and the destructor does not run when the constructor
    // throws.
    sqlite3* db = nullptr;
};

}  // namespace webservice
