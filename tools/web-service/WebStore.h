#pragma once
// What the web service keeps: players (with the salted hash of their device's secret), their
// cloud backups, presents waiting for them and their receipts, their last login report, the
// application's version record, and the counters the service slows abuse with (wrong-password
// throttles and per-address / per-player rate windows). The service's request handling
// (WebApi) talks only to this narrow interface, so the single-file store used on one machine
// and a shared database behind several workers are two implementations of the same thing.
//
// Rules every implementation keeps:
// - Times are Unix seconds (UTC), passed in by the caller; a store never reads a clock.
// - Every method is one atomic step (one transaction): several workers and threads may call
//   any method at once, and each sees the others' steps whole or not at all.
// - Every request text reaches the database as a bound parameter, never as part of SQL.
// - A store failure (no connection, disk full) throws; the service answers it as "-1". A
//   method never reports a failure as an ordinary "no" or "not found".
// - Policy (limits, delays, which answer a refusal gets) is WebApi's; a store only counts,
//   compares and keeps.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace webservice {

// The device secret as the service keeps it: a random salt and SHA-256(salt || secret), both
// in lowercase hex. The secret itself is never stored.
struct SecretHash {
    std::string salt;
    std::string hash;
    bool operator==(const SecretHash&) const = default;
};

struct UserRecord {
    std::string userId;
    std::int64_t registeredAt = 0;
    // None for a player registered by a version-1 game, until a version-2 game claims the ID.
    std::optional<SecretHash> secret;
};

struct BackupRecord {
    std::string restoreId;  // 10 digits
    std::string password;   // 5 digits; only ever answered to whoever typed it in
    std::string userId;     // the player who made the backup (empty from an old game without one)
    std::string gameData;   // the backup text as uploaded (already encrypted by the game; valid UTF-8)
    std::int64_t registeredAt = 0;
    std::optional<std::int64_t> lastRestoreAt;
    int restoreCount = 0;
};

struct PresentRecord {
    std::string presentId;
    std::string userId;
    std::string itemId;  // "00100" gasoline, "00200" gold
    int itemCount = 0;   // 1 .. MAX_PRESENT_COUNT
    std::string messageEn;  // "#BR#" marks a line break
    std::string messageJa;
    std::int64_t registeredAt = 0;
};

struct VersionRecord {
    int currentVersion = 0;  // dotted version without the dots, "1.0.0" -> 100
    int minVersion = 0;
};

// A run sent in for the leaderboards. The run file's bytes are kept as sent; the header fields
// are the service's own reading of them (refused runs keep what could be read, "-" otherwise).
enum class RunState { Queued = 0, Verified = 1, Refused = 2, Removed = 3 };

struct RunSubmission {
    std::int64_t id = 0;
    std::string userId;
    std::string stageId;
    int difficulty = 0;  // EASY 0 ... EXPERT 3
    std::string vehicleId;
    std::int64_t claimedMs = 0;  // the run's own time, in milliseconds
    std::string runData;         // the run file's bytes
    std::string address;         // where it came from
    std::int64_t submittedAt = 0;
    RunState state = RunState::Queued;
    std::int64_t verifiedMs = 0;  // the replayed time (Verified)
    std::string reason;           // why it was refused (Refused)
    std::int64_t finishedAt = 0;
};

// One ranked run: a player's best verified time on a stage at a difficulty.
struct BoardEntry {
    std::int64_t runId = 0;  // the submission it was verified from
    std::string userId;
    std::string stageId;
    int difficulty = 0;
    std::string vehicleId;
    std::int64_t timeMs = 0;
    std::int64_t verifiedAt = 0;
    int rank = 0;  // 1 = the fastest; ties go to the earlier verified run
};

// Both stores select a submission's and a board entry's columns in the order these read them.
// A store hands its own row: Int(column), Text(column) for words and Bytes(column) for the run.
template <class Row>
RunSubmission SubmissionFromColumns(const Row& row) {
    RunSubmission run;
    run.id = row.Int(0);
    run.userId = row.Text(1);
    run.stageId = row.Text(2);
    run.difficulty = static_cast<int>(row.Int(3));
    run.vehicleId = row.Text(4);
    run.claimedMs = row.Int(5);
    run.runData = row.Bytes(6);
    run.address = row.Text(7);
    run.submittedAt = row.Int(8);
    run.state = static_cast<RunState>(row.Int(9));
    run.verifiedMs = row.Int(10);
    run.reason = row.Text(11);
    run.finishedAt = row.Int(12);
    return run;
}

template <class Row>
BoardEntry BoardEntryFromColumns(const Row& row) {
    BoardEntry entry;
    entry.runId = row.Int(0);
    entry.userId = row.Text(1);
    entry.stageId = row.Text(2);
    entry.difficulty = static_cast<int>(row.Int(3));
    entry.vehicleId = row.Text(4);
    entry.timeMs = row.Int(5);
    entry.verifiedAt = row.Int(6);
    return entry;
}

// What a board holds, for the operator's listing.
struct BoardSummary {
    std::string stageId;
    int difficulty = 0;
    int entries = 0;
    std::int64_t bestMs = 0;
};

// A throttle's state: how many failures it has counted and when the last one came.
struct ThrottleRecord {
    int failures = 0;
    std::int64_t lastFailureAt = 0;
    bool operator==(const ThrottleRecord&) const = default;
};

// One throttle's change in ReplaceThrottles: from what the caller read (nothing: no row) to
// what it decided.
struct ThrottleChange {
    std::string key;
    std::optional<ThrottleRecord> expected;
    ThrottleRecord replacement;
};

// How many rows PruneCounters removed.
struct PrunedCounters {
    std::int64_t throttles = 0;
    std::int64_t windows = 0;
};

class WebStore {
public:
    // The present counts a store keeps and answers; others are refused when added.
    static constexpr int MIN_PRESENT_COUNT = 1;
    static constexpr int MAX_PRESENT_COUNT = 999'999;

    virtual ~WebStore() = default;

    // --- Players ---------------------------------------------------------------------------
    virtual bool UserExists(const std::string& userId) = 0;
    // The player, or nothing when the ID is not registered.
    virtual std::optional<UserRecord> User(const std::string& userId) = 0;
    // Registers the ID with its secret's hash (none from a version-1 game); false when the ID
    // was already taken (nothing changes then).
    virtual bool AddUser(const std::string& userId, std::int64_t now, const std::optional<SecretHash>& secret) = 0;
    bool AddUser(const std::string& userId, std::int64_t now) { return AddUser(userId, now, std::nullopt); }
    // Gives a player registered without a secret this one: true when it was set now; false when
    // the player is unknown or already has a secret (which is left as it is).
    virtual bool ClaimUserSecret(const std::string& userId, const SecretHash& secret) = 0;
    // Replaces the player's secret (a restore on another device moves the player there); when
    // the ID is not registered it is registered with this secret. False only when the ID is
    // empty.
    virtual bool BindUserSecret(const std::string& userId, const SecretHash& secret, std::int64_t now) = 0;
    // False when the player is unknown.
    virtual bool RecordLogin(const std::string& userId, const std::string& gameData, std::int64_t now) = 0;
    // The backup text of the player's latest login report, when there was one.
    virtual std::optional<std::string> LastLoginData(const std::string& userId) = 0;

    // --- Cloud backups ---------------------------------------------------------------------
    virtual bool RestoreIdExists(const std::string& restoreId) = 0;
    // Stores the backup; false when its restore ID was already taken (nothing changes then).
    // In the same step, when the backup has a user ID, that player's older backups beyond the
    // newest keepNewestOfUser (this one counted) are deleted: a player keeps a few, never more.
    virtual bool AddBackup(const BackupRecord& backup, int keepNewestOfUser) = 0;
    // The player's newest backup (latest registration; among equal times the last stored).
    virtual std::optional<BackupRecord> NewestBackupOfUser(const std::string& userId) = 0;
    virtual std::optional<BackupRecord> BackupByRestoreId(const std::string& restoreId) = 0;
    // Adds one to the restore count and stamps the restore time; false when there is no such backup.
    virtual bool CountRestore(const std::string& restoreId, std::int64_t now) = 0;
    // Moves a backup's registration time; false when there is no such backup (operator's tool).
    virtual bool SetBackupRegistration(const std::string& restoreId, std::int64_t registeredAt) = 0;

    // --- Throttles and rate windows ----------------------------------------------------------
    // Keys are the service's own texts ("pw-addr:127.0.0.1", "pw-rid:0123456789", ...).
    // The throttle under `key`, or nothing when it has counted no failure.
    virtual std::optional<ThrottleRecord> Throttle(const std::string& key) = 0;
    // Compare and set, all or nothing: when every throttle named is still exactly as expected,
    // each gets its replacement and the result is true; when any of them changed meanwhile (or
    // a row came or went), nothing changes and the result is false, and the caller reads again.
    // This is how a try is reserved: parallel requests that read the same state cannot all
    // count themselves against it.
    virtual bool ReplaceThrottles(const std::vector<ThrottleChange>& changes) = 0;
    virtual void ClearThrottle(const std::string& key) = 0;
    // Adds `amount` to the counter of `key` in the window that starts at windowStart and
    // returns the counter's new total. A counter last used in another window starts again
    // from zero first. The caller compares the total with its limit.
    virtual std::int64_t AddToWindow(const std::string& key, std::int64_t windowStart, std::int64_t amount) = 0;
    // Deletes at most `limit` throttles whose last failure came before throttlesBefore and at
    // most `limit` rate windows that started before windowsBefore (rows that count for nothing
    // any more), so that the tables hold only the keys of the last day or hour.
    virtual PrunedCounters PruneCounters(std::int64_t throttlesBefore, std::int64_t windowsBefore,
                                         std::int64_t limit) = 0;

    // --- Presents ----------------------------------------------------------------------------
    // The oldest present the player has not received yet.
    virtual std::optional<PresentRecord> NextPresent(const std::string& userId) = 0;
    // Idempotent: true when the present is this player's and is now received, whether by this
    // call or an earlier one (the first receipt's time is kept); false when there is no such
    // present or it is another player's.
    virtual bool MarkPresentReceived(const std::string& userId, const std::string& presentId, std::int64_t now) = 0;
    // Returns the new present's ID; empty (nothing stored) when its count is outside
    // MIN_PRESENT_COUNT .. MAX_PRESENT_COUNT.
    virtual std::string AddPresent(const PresentRecord& present) = 0;

    // --- Leaderboards -------------------------------------------------------------------------
    // Keeps a run sent in, queued, as claimed by its verifier at submittedAt; its new ID.
    virtual std::int64_t AddRunSubmission(const RunSubmission& run) = 0;
    // Keeps a run that was refused before it could be queued (it did not even read as a run).
    virtual std::int64_t AddRefusedSubmission(const RunSubmission& run) = 0;
    // Claims up to `limit` queued runs that no verifier has claimed since staleBefore (their
    // verifier stopped before finishing them), oldest first, stamping them claimed at `now`.
    // Two verifiers never claim the same run at once.
    virtual std::vector<RunSubmission> ClaimStaleRuns(std::int64_t now, std::int64_t staleBefore, int limit) = 0;
    // The replay confirmed the run at verifiedMs: in the same step, the player's board entry
    // for the run's stage and difficulty becomes this run when it is faster than the one there
    // (or there is none), and the player's other verified runs there are dropped. True when the
    // run is now ranked. False, nothing changed, when the run is not queued (finished already,
    // or removed).
    virtual bool RecordVerifiedRun(std::int64_t runId, std::int64_t verifiedMs, std::int64_t now) = 0;
    // The replay refused the run; the refusal is kept with its reason. False when not queued.
    virtual bool RecordRefusedRun(std::int64_t runId, const std::string& reason, std::int64_t now) = 0;
    virtual std::optional<RunSubmission> Submission(std::int64_t runId) = 0;
    // The fastest `limit` entries of a board, fastest first, ranks filled in.
    virtual std::vector<BoardEntry> Board(const std::string& stageId, int difficulty, int limit) = 0;
    // How many players a board ranks.
    virtual int BoardSize(const std::string& stageId, int difficulty) = 0;
    // The player's entry on a board, with its rank, when the player is ranked there.
    virtual std::optional<BoardEntry> BoardEntryOf(const std::string& stageId, int difficulty,
                                                   const std::string& userId) = 0;
    // The player's ranked time on a board, when ranked (cheaper than BoardEntryOf: no rank).
    virtual std::optional<std::int64_t> RankedTimeOf(const std::string& stageId, int difficulty,
                                                     const std::string& userId) = 0;
    // A ranked run's entry (rank filled in) and its run file, only while it is on its board.
    virtual std::optional<std::pair<BoardEntry, std::string>> RankedRun(std::int64_t runId) = 0;
    // Every board with at least one entry, by stage then difficulty.
    virtual std::vector<BoardSummary> Boards() = 0;
    // The newest `limit` refused runs, newest first (run bytes left out).
    virtual std::vector<RunSubmission> Refusals(int limit) = 0;
    // The operator takes a ranked run off its board (the run is kept, marked removed); false
    // when the run is not ranked.
    virtual bool RemoveBoardEntry(std::int64_t runId) = 0;

    // --- Version -------------------------------------------------------------------------------
    virtual std::optional<VersionRecord> Version() = 0;
    virtual void SetVersion(const VersionRecord& version) = 0;
};

}  // namespace webservice
