#pragma once
// The web service's store in a shared PostgreSQL database, for several workers behind one
// load balancer: the same tables as the single-file store, reached through libpq. Each request
// thread borrows a connection from a small pool (at most `maxConnections`, made when first
// needed); a connection the server dropped (a restart, an administrator's kill) is noticed and
// replaced, so the workers come back by themselves when the database does.
//
// The schema is brought up to date when the store opens: numbered migrations, each applied
// once in its own transaction and recorded in schema_migrations, under an advisory lock so that
// workers starting together take turns. A database whose schema is newer than this build knows
// is refused rather than used.
//
// Every statement is prepared once per connection with bound parameters; no request text ever
// becomes part of SQL. Backup and login texts are kept as bytes (bytea), exactly as uploaded.
// A read that meets a dropped connection is tried once more on a new one; a write is not (it
// may have been committed before the connection went), it throws StoreError and the request
// answers as failed, never as done.

#include "tools/web-service/StoreError.h"
#include "tools/web-service/WebStore.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace webservice {

class PostgresWebStore final : public WebStore {
public:
    // The version the migrations in this build bring a database to.
    static int LatestSchemaVersion();

    // `connection` is a libpq connection string or URI ("postgresql://user@host/db").
    // Connects, migrates, and throws StoreError when it cannot; the message never repeats the
    // connection string (it may hold a password).
    explicit PostgresWebStore(std::string connection, std::size_t maxConnections = 16);
    ~PostgresWebStore() override;
    PostgresWebStore(const PostgresWebStore&) = delete;
    PostgresWebStore& operator=(const PostgresWebStore&) = delete;

    // The schema version recorded in the database.
    int SchemaVersion();

    using WebStore::AddUser;
    bool UserExists(const std::string& userId) override;
    std::optional<UserRecord> User(const std::string& userId) override;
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
    bool ReplaceThrottles(const std::vector<ThrottleChange>& changes) override;
    void ClearThrottle(const std::string& key) override;
    std::int64_t AddToWindow(const std::string& key, std::int64_t windowStart, std::int64_t amount) override;
    PrunedCounters PruneCounters(std::int64_t throttlesBefore, std::int64_t windowsBefore, std::int64_t limit) override;
    std::optional<PresentRecord> NextPresent(const std::string& userId) override;
    bool MarkPresentReceived(const std::string& userId, const std::string& presentId, std::int64_t now) override;
    std::string AddPresent(const PresentRecord& present) override;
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
    std::optional<std::int64_t> RankedTimeOf(const std::string& stageId, int difficulty,
                                             const std::string& userId) override;
    std::optional<std::pair<BoardEntry, std::string>> RankedRun(std::int64_t runId) override;
    std::vector<BoardSummary> Boards() override;
    std::vector<RunSubmission> Refusals(int limit) override;
    bool RemoveBoardEntry(std::int64_t runId) override;
    std::optional<VersionRecord> Version() override;
    void SetVersion(const VersionRecord& version) override;

    class Connection;
    class Result;

private:
    class Lease;
    struct Param;
    Lease Borrow();
    void GiveBack(std::unique_ptr<Connection> connection);
    // Runs a prepared statement; reads are tried again once on a fresh connection when the
    // first one turns out to be dead.
    Result Run(int statement, const std::vector<Param>& params);
    std::optional<BackupRecord> OneBackup(int statement, const std::string& key);
    std::int64_t InsertSubmission(const RunSubmission& run, RunState state);
    std::vector<RunSubmission> Submissions(const Result& result);

    std::string connection;
    std::size_t maxConnections;
    std::mutex lock;
    std::condition_variable freed;
    std::vector<std::unique_ptr<Connection>> idle;
    std::size_t open = 0;
};

}  // namespace webservice
