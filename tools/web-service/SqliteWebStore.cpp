/*
 * Keeps users, backups, presents, throttles, rate windows, submitted runs and leaderboards in one
 * SQLite file. Opening it first makes the file private, then creates the base tables and applies
 * the outstanding migrations. After that, the database work happens under one lock, through
 * short-lived Statement objects, with a Transaction around steps that must succeed or fail
 * together. A run enters as queued, can be claimed again when its claim is old, and ends as
 * verified or refused; a verified run may then take or improve its player's board entry. The lock
 * matters beyond thread safety, because the changed-row count and last inserted id belong to the
 * shared connection.
 */
#include "tools/web-service/SqliteWebStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include <string_view>

namespace webservice {

namespace {

// The first layout; every later change is a step of MIGRATIONS, counted in PRAGMA user_version,
// so a data file of any age is brought up to date when it is opened.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS users (
  user_id TEXT PRIMARY KEY,
  registered_at INTEGER NOT NULL,
  last_login_at INTEGER,
  last_login_data TEXT
);
CREATE TABLE IF NOT EXISTS backups (
  restore_id TEXT PRIMARY KEY,
  password TEXT NOT NULL,
  user_id TEXT NOT NULL,
  game_data TEXT NOT NULL,
  registered_at INTEGER NOT NULL,
  last_restore_at INTEGER,
  restore_count INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS backups_by_user ON backups (user_id, registered_at);
CREATE TABLE IF NOT EXISTS presents (
  present_id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id TEXT NOT NULL,
  item_id TEXT NOT NULL,
  item_count INTEGER NOT NULL,
  message_en TEXT NOT NULL,
  message_ja TEXT NOT NULL,
  registered_at INTEGER NOT NULL,
  received_at INTEGER
);
CREATE INDEX IF NOT EXISTS presents_waiting ON presents (user_id, received_at, present_id);
CREATE TABLE IF NOT EXISTS app_version (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  current_version INTEGER NOT NULL,
  min_version INTEGER NOT NULL
);
)sql";

// Step n brings user_version n to n + 1.
constexpr const char* MIGRATIONS[] = {
    // 1: the device secret's salted hash; throttles and rate windows instead of the old
    // wrong-password log (which held no secret and may go).
    R"sql(
ALTER TABLE users ADD COLUMN secret_salt TEXT;
ALTER TABLE users ADD COLUMN secret_hash TEXT;
DROP TABLE IF EXISTS wrong_passwords;
CREATE TABLE throttles (
  key TEXT PRIMARY KEY,
  failures INTEGER NOT NULL,
  last_failure_at INTEGER NOT NULL
);
CREATE TABLE rate_windows (
  key TEXT PRIMARY KEY,
  window_start INTEGER NOT NULL,
  total INTEGER NOT NULL
);
)sql",
    // 2: throttles and rate windows are pruned by age.
    R"sql(
CREATE INDEX throttles_by_last_failure ON throttles (last_failure_at);
CREATE INDEX rate_windows_by_start ON rate_windows (window_start);
)sql",
    // 3: the leaderboards: every run sent in (queued, verified, refused or removed, with the
    // run file's bytes), and each player's best verified run per stage and difficulty.
    R"sql(
CREATE TABLE run_submissions (
  run_id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id TEXT NOT NULL,
  stage_id TEXT NOT NULL,
  difficulty INTEGER NOT NULL,
  vehicle_id TEXT NOT NULL,
  claimed_ms INTEGER NOT NULL,
  run_data BLOB NOT NULL,
  address TEXT NOT NULL,
  submitted_at INTEGER NOT NULL,
  claimed_at INTEGER,
  state INTEGER NOT NULL,
  verified_ms INTEGER,
  reason TEXT,
  finished_at INTEGER
);
CREATE INDEX run_submissions_queued ON run_submissions (state, claimed_at, run_id);
CREATE INDEX run_submissions_finished ON run_submissions (state, finished_at, run_id);
CREATE INDEX run_submissions_of_player ON run_submissions (user_id, stage_id, difficulty, state);
CREATE TABLE board_entries (
  stage_id TEXT NOT NULL,
  difficulty INTEGER NOT NULL,
  user_id TEXT NOT NULL,
  run_id INTEGER NOT NULL UNIQUE,
  vehicle_id TEXT NOT NULL,
  time_ms INTEGER NOT NULL,
  verified_at INTEGER NOT NULL,
  PRIMARY KEY (stage_id, difficulty, user_id)
);
CREATE INDEX board_order ON board_entries (stage_id, difficulty, time_ms, verified_at, run_id);
)sql",
};

// Column readers go by position, so the order here must stay in step with SubmissionFromColumns.
// The coalesce calls turn the NULLs of an unfinished run into 0 or an empty text. The same list
// serves after SELECT and after RETURNING.
constexpr const char* SUBMISSION_COLUMNS =
    "run_id, user_id, stage_id, difficulty, vehicle_id, claimed_ms, run_data, address, submitted_at, state, "
    "coalesce(verified_ms, 0), coalesce(reason, ''), coalesce(finished_at, 0)";
// RankedRun spells out the same seven columns in the same order with a table prefix, because it
// also feeds BoardEntryFromColumns; change both together.
constexpr const char* ENTRY_COLUMNS = "run_id, user_id, stage_id, difficulty, vehicle_id, time_ms, verified_at";

}  // namespace

// One prepared statement with bound parameters, finalised when it goes out of scope.
class SqliteWebStore::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db(db) {
        // On failure SQLite leaves the statement null, so throwing here, where the destructor will
        // not run, leaks nothing.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw StoreError(std::string("web store: cannot prepare a statement: ") + sqlite3_errmsg(db));
    }
    // A Statement used as a temporary lives to the end of its full expression, so chained Bind and
    // Step calls work, and the statement is finalised right after.
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Indexes start at 1. SQLITE_TRANSIENT makes SQLite take its own copy, so the text may be a
    // temporary that is gone before the statement runs. A parameter that is not bound counts as
    // NULL.
    Statement& Bind(int index, std::string_view text) {
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Binds as a BLOB rather than as text, so the bytes of a run file are stored without any text
    // encoding applied.
    Statement& BindBytes(int index, std::string_view bytes) {
        sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        sqlite3_bind_int64(stmt, index, value);
        return *this;
    }
    // True while a row is there to read.
    bool Step() {
        // Each call moves to the next row and invalidates the column pointers of the previous one;
        // Text and Bytes therefore return copies.
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw StoreError(std::string("web store: ") + sqlite3_errmsg(db));
    }
    // Runs a statement that changes rows; the number of rows changed, or 0 on a constraint clash.
    int Change() {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) return sqlite3_changes(db);
        // The low byte holds the primary result code, so extended codes match too: 1555, a primary
        // key clash, is 6 * 256 + 19, and 19 is SQLITE_CONSTRAINT. Callers read the 0 as "already
        // there".
        if ((rc & 0xff) == SQLITE_CONSTRAINT) return 0;
        throw StoreError(std::string("web store: ") + sqlite3_errmsg(db));
    }
    std::string Bytes(int column) const {
        // The pointer is null for NULL and also for an empty blob; both come back as an empty
        // string.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
    }
    std::string Text(int column) const {
        // The length is asked after the text, since it must describe the converted value. NULL
        // reads as an empty string, so callers that need to tell the two apart ask IsNull first.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt, column) == SQLITE_NULL; }

private:
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

namespace {

// The data file holds every backup and every player's secret hash: only its owner may read
// it. Made 0600 before SQLite opens it (its log and shared-memory files take the same mode),
// and an older file that was readable by others is tightened.
void MakePrivate(const std::filesystem::path& file) {
    // The mode given to open applies only when the file is created, which is why fchmod follows
    // for a file that was there before.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw StoreError("web store: cannot create " + file.string() + ": " + std::strerror(errno));
    const bool tightened = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!tightened) throw StoreError("web store: cannot make " + file.string() + " private");
    // These side files exist only if SQLite left them from earlier use, so a missing one is no
    // error.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = file.string() + suffix;
        if (::access(side.c_str(), F_OK) == 0 && ::chmod(side.c_str(), 0600) != 0)
            throw StoreError("web store: cannot make " + side + " private");
    }
}

}  // namespace

SqliteWebStore::SqliteWebStore(const std::filesystem::path& file) {
    MakePrivate(file);
    // SQLITE_OPEN_FULLMUTEX serialises calls on the connection inside SQLite. It does not keep
    // several calls together as one step; the store's own lock does that.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and that connection holds
        // the message. It has to be read before the close, and the connection must still be
        // closed.
        const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        throw StoreError("web store: cannot open " + file.string() + ": " + why);
    }
    // When another connection holds the database's lock, SQLite retries for up to 5000 ms before
    // it reports the database as busy.
    sqlite3_busy_timeout(db, 5000);
    auto exec = [&](const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return;
        const std::string why = message ? message : "unknown error";
        sqlite3_free(message);
        // A constructor that throws gets no destructor call, so the connection is closed here. The
        // message is copied first because it belongs to SQLite.
        sqlite3_close_v2(db);
        db = nullptr;
        throw StoreError("web store: cannot set up " + file.string() + ": " + why);
    };
    // The journal mode cannot be switched to WAL inside a transaction, so it is set before any
    // BEGIN. The base layout uses IF NOT EXISTS throughout, which lets it run on each opening.
    exec(std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") + SCHEMA);
    // Each step and its new version number commit together, so a step is never run twice.
    const int steps = static_cast<int>(std::size(MIGRATIONS));
    // The version is read afresh on each turn. A new file starts at 0 and goes through all three
    // steps to 3, while a file at 2 runs only the last one. A number at or above the count of
    // steps ends the loop with the layout left as it is. New steps therefore go at the end of the
    // array.
    for (;;) {
        int version = 0;
        {
            // The inner block finalises the query, so no read is still open when the step begins
            // its transaction.
            Statement query(db, "PRAGMA user_version");
            if (query.Step()) version = static_cast<int>(query.Int(0));
        }
        if (version >= steps) break;
        exec(std::string("BEGIN IMMEDIATE;") + MIGRATIONS[version] + "PRAGMA user_version = " +
             std::to_string(version + 1) + "; COMMIT;");
    }
}

SqliteWebStore::~SqliteWebStore() { sqlite3_close_v2(db); }

// BEGIN IMMEDIATE .. COMMIT around the statements of one step; rolled back when a statement
// throws. Taken with the store's lock held.
class SqliteWebStore::Transaction {
public:
    // IMMEDIATE takes the write lock at the start, so what a step reads cannot be changed by
    // another connection before it writes.
    explicit Transaction(sqlite3* db) : db(db) { Exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
        // This also covers an early return without Commit, which several methods use to undo their
        // work. The result is ignored because a destructor must not throw. A Transaction is
        // declared after the lock guard, so the rollback happens before the lock is let go.
        if (!done) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        Exec("COMMIT");
        // Set only after COMMIT has succeeded; if it throws, the destructor still rolls back.
        done = true;
    }

private:
    void Exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw StoreError(std::string("web store: ") + sqlite3_errmsg(db));
    }
    sqlite3* db;
    bool done = false;
};

bool SqliteWebStore::UserExists(const std::string& userId) {
    std::lock_guard guard(lock);
    return Statement(db, "SELECT 1 FROM users WHERE user_id = ?").Bind(1, userId).Step();
}

std::optional<UserRecord> SqliteWebStore::User(const std::string& userId) {
    std::lock_guard guard(lock);
    Statement query(db, "SELECT user_id, registered_at, secret_salt, secret_hash FROM users WHERE user_id = ?");
    if (!query.Bind(1, userId).Step()) return std::nullopt;
    UserRecord user;
    user.userId = query.Text(0);
    user.registeredAt = query.Int(1);
    // The secret counts as present only when both halves are there. The NULL test is needed
    // because Text would return an empty string for a missing half.
    if (!query.IsNull(2) && !query.IsNull(3)) user.secret = SecretHash{query.Text(2), query.Text(3)};
    return user;
}

bool SqliteWebStore::AddUser(const std::string& userId, std::int64_t now, const std::optional<SecretHash>& secret) {
    std::lock_guard guard(lock);
    Statement insert(db, "INSERT INTO users (user_id, registered_at, secret_salt, secret_hash) VALUES (?, ?, ?, ?)");
    insert.Bind(1, userId).Bind(2, now);
    // Without a secret, parameters 3 and 4 stay unbound and the columns become NULL, the state in
    // which ClaimUserSecret can still set them.
    if (secret) insert.Bind(3, secret->salt).Bind(4, secret->hash);
    // A user id that is already taken clashes with the primary key, Change gives 0, and the result
    // is false with the existing row untouched.
    return insert.Change() == 1;
}

// Sets a secret only where none is complete. The test and the write are one statement, so of two
// callers claiming the same user only the first gets true. An unknown user gives false as well.
bool SqliteWebStore::ClaimUserSecret(const std::string& userId, const SecretHash& secret) {
    std::lock_guard guard(lock);
    return Statement(db,
                     "UPDATE users SET secret_salt = ?, secret_hash = ? "
                     "WHERE user_id = ? AND (secret_salt IS NULL OR secret_hash IS NULL)")
               .Bind(1, secret.salt)
               .Bind(2, secret.hash)
               .Bind(3, userId)
               .Change() == 1;
}

// Unlike ClaimUserSecret, this replaces an existing secret and creates the user if needed. For an
// existing user only the two secret columns change, so registered_at keeps its old value and now
// is used just for a new row.
bool SqliteWebStore::BindUserSecret(const std::string& userId, const SecretHash& secret, std::int64_t now) {
    if (userId.empty()) return false;
    std::lock_guard guard(lock);
    return Statement(db,
                     "INSERT INTO users (user_id, registered_at, secret_salt, secret_hash) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (user_id) DO UPDATE SET secret_salt = excluded.secret_salt, "
                     "secret_hash = excluded.secret_hash")
               .Bind(1, userId)
               .Bind(2, now)
               .Bind(3, secret.salt)
               .Bind(4, secret.hash)
               .Change() == 1;
}

bool SqliteWebStore::RecordLogin(const std::string& userId, const std::string& gameData, std::int64_t now) {
    std::lock_guard guard(lock);
    // An unknown user matches no row, so the result is false and no user is created.
    return Statement(db, "UPDATE users SET last_login_at = ?, last_login_data = ? WHERE user_id = ?")
               .Bind(1, now)
               .Bind(2, gameData)
               .Bind(3, userId)
               .Change() == 1;
}

std::optional<std::string> SqliteWebStore::LastLoginData(const std::string& userId) {
    std::lock_guard guard(lock);
    // The test on last_login_at separates a user who has not logged in, who gives nothing, from
    // one whose login carried empty data, who gives an empty string.
    Statement query(db, "SELECT last_login_data FROM users WHERE user_id = ? AND last_login_at IS NOT NULL");
    if (!query.Bind(1, userId).Step()) return std::nullopt;
    return query.Text(0);
}

bool SqliteWebStore::RestoreIdExists(const std::string& restoreId) {
    std::lock_guard guard(lock);
    return Statement(db, "SELECT 1 FROM backups WHERE restore_id = ?").Bind(1, restoreId).Step();
}

// Adds the backup and trims the user's older ones in one transaction, so a failure while trimming
// also takes back the insert. False means that the restore id is already in use.
bool SqliteWebStore::AddBackup(const BackupRecord& backup, int keepNewestOfUser) {
    std::lock_guard guard(lock);
    Transaction transaction(db);
    const bool added = Statement(db,
                                 "INSERT INTO backups (restore_id, password, user_id, game_data, registered_at) "
                                 "VALUES (?, ?, ?, ?, ?)")
                           .Bind(1, backup.restoreId)
                           .Bind(2, backup.password)
                           .Bind(3, backup.userId)
                           .Bind(4, backup.gameData)
                           .Bind(5, backup.registeredAt)
                           .Change() == 1;
    if (!added) return false;
    // Backups without a user id are left out of the trimming; otherwise they would all count as
    // one user's and push each other out.
    if (!backup.userId.empty()) {
        // With a limit of 3 and four backups, the subquery names the newest three and the fourth
        // is deleted. The rowid settles equal times in favour of the later insert. The limit is
        // raised to at least 1, because 0 would delete them all and a negative LIMIT means no
        // limit in SQLite.
        Statement(db,
                  "DELETE FROM backups WHERE user_id = ?1 AND restore_id NOT IN ("
                  "SELECT restore_id FROM backups WHERE user_id = ?1 "
                  "ORDER BY registered_at DESC, rowid DESC LIMIT ?2)")
            .Bind(1, backup.userId)
            .Bind(2, static_cast<std::int64_t>(std::max(keepNewestOfUser, 1)))
            .Change();
    }
    transaction.Commit();
    return true;
}

// The query passed in must take one parameter and select the seven columns in the order read
// below. The lock is taken here, so the two callers do not take it themselves.
std::optional<BackupRecord> SqliteWebStore::OneBackup(const char* sql, const std::string& key) {
    std::lock_guard guard(lock);
    Statement query(db, sql);
    if (!query.Bind(1, key).Step()) return std::nullopt;
    BackupRecord backup;
    backup.restoreId = query.Text(0);
    backup.password = query.Text(1);
    backup.userId = query.Text(2);
    backup.gameData = query.Text(3);
    backup.registeredAt = query.Int(4);
    // NULL means the backup has not been restored yet, and lastRestoreAt is then left unset
    // instead of becoming 0.
    if (!query.IsNull(5)) backup.lastRestoreAt = query.Int(5);
    backup.restoreCount = static_cast<int>(query.Int(6));
    return backup;
}

std::optional<BackupRecord> SqliteWebStore::NewestBackupOfUser(const std::string& userId) {
    // The order matches the one AddBackup trims by, so the backup found here is the first of those
    // it keeps.
    return OneBackup(
        "SELECT restore_id, password, user_id, game_data, registered_at, last_restore_at, restore_count "
        "FROM backups WHERE user_id = ? ORDER BY registered_at DESC, rowid DESC LIMIT 1",
        userId);
}

std::optional<BackupRecord> SqliteWebStore::BackupByRestoreId(const std::string& restoreId) {
    return OneBackup(
        "SELECT restore_id, password, user_id, game_data, registered_at, last_restore_at, restore_count "
        "FROM backups WHERE restore_id = ?",
        restoreId);
}

bool SqliteWebStore::CountRestore(const std::string& restoreId, std::int64_t now) {
    std::lock_guard guard(lock);
    // The sum is done inside the UPDATE rather than read first and written back, so restores
    // counted through other connections are not lost.
    return Statement(db,
                     "UPDATE backups SET restore_count = restore_count + 1, last_restore_at = ? WHERE restore_id = ?")
               .Bind(1, now)
               .Bind(2, restoreId)
               .Change() == 1;
}

// This time decides which backup NewestBackupOfUser returns and which ones the next AddBackup
// trims, so moving it back can make a backup the next to go.
bool SqliteWebStore::SetBackupRegistration(const std::string& restoreId, std::int64_t registeredAt) {
    std::lock_guard guard(lock);
    return Statement(db, "UPDATE backups SET registered_at = ? WHERE restore_id = ?")
               .Bind(1, registeredAt)
               .Bind(2, restoreId)
               .Change() == 1;
}

std::optional<ThrottleRecord> SqliteWebStore::Throttle(const std::string& key) {
    std::lock_guard guard(lock);
    Statement query(db, "SELECT failures, last_failure_at FROM throttles WHERE key = ?");
    // No row means no recorded failure, and ReplaceThrottles uses the same empty value as its
    // expectation for a key that must not exist yet.
    if (!query.Bind(1, key).Step()) return std::nullopt;
    return ThrottleRecord{static_cast<int>(query.Int(0)), query.Int(1)};
}

// A compare-and-swap over several keys: each row must still equal what the caller saw before, or
// none of the changes is kept. If the caller expected 2 failures and the row now has 3, the result
// is false, and the caller has to read again before another try. An empty list succeeds.
bool SqliteWebStore::ReplaceThrottles(const std::vector<ThrottleChange>& changes) {
    std::lock_guard guard(lock);
    Transaction transaction(db);
    for (const ThrottleChange& change : changes) {
        // Read inside the transaction, so a key listed twice is compared the second time with what
        // its first change wrote.
        Statement query(db, "SELECT failures, last_failure_at FROM throttles WHERE key = ?");
        std::optional<ThrottleRecord> now;
        if (query.Bind(1, change.key).Step()) now = ThrottleRecord{static_cast<int>(query.Int(0)), query.Int(1)};
        if (now != change.expected) return false;  // rolled back: nothing changes
        Statement(db,
                  "INSERT INTO throttles (key, failures, last_failure_at) VALUES (?1, ?2, ?3) "
                  "ON CONFLICT (key) DO UPDATE SET failures = ?2, last_failure_at = ?3")
            .Bind(1, change.key)
            .Bind(2, static_cast<std::int64_t>(change.replacement.failures))
            .Bind(3, change.replacement.lastFailureAt)
            .Change();
    }
    transaction.Commit();
    return true;
}

void SqliteWebStore::ClearThrottle(const std::string& key) {
    std::lock_guard guard(lock);
    // A key without a row is no error; the DELETE simply matches nothing.
    Statement(db, "DELETE FROM throttles WHERE key = ?").Bind(1, key).Change();
}

// Adds to the key's running total and returns the new one. Only one window is kept per key: with
// start 600 and total 5, adding 2 at start 600 returns 7, while adding 2 at start 660 returns 2
// and forgets the old window. Any different start does this, an earlier one too.
std::int64_t SqliteWebStore::AddToWindow(const std::string& key, std::int64_t windowStart, std::int64_t amount) {
    std::lock_guard guard(lock);
    // The right-hand sides see the row as it was before the update, so the CASE compares with the
    // old window_start although the same statement replaces it.
    Statement upsert(db,
                     "INSERT INTO rate_windows (key, window_start, total) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (key) DO UPDATE SET "
                     "total = CASE WHEN window_start = ?2 THEN total + ?3 ELSE ?3 END, "
                     "window_start = ?2 "
                     "RETURNING total");
    upsert.Bind(1, key).Bind(2, windowStart).Bind(3, amount);
    if (!upsert.Step()) throw StoreError("web store: a rate window was not counted");
    return upsert.Int(0);
}

// Deletes rows strictly older than the two cut-off times. The limit applies to each table
// separately, so one call removes at most twice that many rows and holds the lock for a bounded
// piece of work.
PrunedCounters SqliteWebStore::PruneCounters(std::int64_t throttlesBefore, std::int64_t windowsBefore,
                                             std::int64_t limit) {
    std::lock_guard guard(lock);
    PrunedCounters pruned;
    // The rows are picked in a subquery because SQLite accepts LIMIT directly on a DELETE only
    // when built with that option.
    pruned.throttles = Statement(db,
                                 "DELETE FROM throttles WHERE rowid IN "
                                 "(SELECT rowid FROM throttles WHERE last_failure_at < ? LIMIT ?)")
                           .Bind(1, throttlesBefore)
                           .Bind(2, limit)
                           .Change();
    pruned.windows = Statement(db,
                               "DELETE FROM rate_windows WHERE rowid IN "
                               "(SELECT rowid FROM rate_windows WHERE window_start < ? LIMIT ?)")
                         .Bind(1, windowsBefore)
                         .Bind(2, limit)
                         .Change();
    return pruned;
}

// Gives the oldest waiting present and does not mark it, so the same one comes back until
// MarkPresentReceived stamps it. Rows whose count lies outside the allowed range are passed over
// and do not block later ones.
std::optional<PresentRecord> SqliteWebStore::NextPresent(const std::string& userId) {
    std::lock_guard guard(lock);
    Statement query(db,
                    "SELECT present_id, user_id, item_id, item_count, message_en, message_ja, registered_at "
                    "FROM presents WHERE user_id = ? AND received_at IS NULL AND item_count BETWEEN ? AND ? "
                    "ORDER BY present_id LIMIT 1");
    if (!query.Bind(1, userId)
             .Bind(2, static_cast<std::int64_t>(MIN_PRESENT_COUNT))
             .Bind(3, static_cast<std::int64_t>(MAX_PRESENT_COUNT))
             .Step())
        return std::nullopt;
    PresentRecord present;
    present.presentId = std::to_string(query.Int(0));
    present.userId = query.Text(1);
    present.itemId = query.Text(2);
    present.itemCount = static_cast<int>(query.Int(3));
    present.messageEn = query.Text(4);
    present.messageJa = query.Text(5);
    present.registeredAt = query.Int(6);
    return present;
}

// The id arrives as text but is compared with an INTEGER column, whose affinity converts it: "12"
// matches 12, and text that is no number matches no row.
bool SqliteWebStore::MarkPresentReceived(const std::string& userId, const std::string& presentId,
                                         std::int64_t now) {
    std::lock_guard guard(lock);
    // The first receipt stamps the time; a repeated one finds the row already stamped.
    Statement(db,
              "UPDATE presents SET received_at = ? "
              "WHERE present_id = ? AND user_id = ? AND received_at IS NULL")
        .Bind(1, now)
        .Bind(2, presentId)
        .Bind(3, userId)
        .Change();
    // The answer comes from the row's state and not from the UPDATE, so a client that repeats its
    // receipt also gets true. An unknown present, or one that belongs to another user, gives
    // false.
    return Statement(db, "SELECT 1 FROM presents WHERE present_id = ? AND user_id = ? AND received_at IS NOT NULL")
        .Bind(1, presentId)
        .Bind(2, userId)
        .Step();
}

std::string SqliteWebStore::AddPresent(const PresentRecord& present) {
    // The same range NextPresent filters by, so a present that could not be delivered is not
    // stored. The empty string tells the caller so.
    if (present.itemCount < MIN_PRESENT_COUNT || present.itemCount > MAX_PRESENT_COUNT) return "";
    std::lock_guard guard(lock);
    Statement(db,
              "INSERT INTO presents (user_id, item_id, item_count, message_en, message_ja, registered_at) "
              "VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(1, present.userId)
        .Bind(2, present.itemId)
        .Bind(3, static_cast<std::int64_t>(present.itemCount))
        .Bind(4, present.messageEn)
        .Bind(5, present.messageJa)
        .Bind(6, present.registeredAt)
        .Change();
    // The last inserted id belongs to the connection; the lock, held since before the insert,
    // keeps another insert from replacing it.
    return std::to_string(sqlite3_last_insert_rowid(db));
}
std::optional<VersionRecord> SqliteWebStore::Version() {
    std::lock_guard guard(lock);
    Statement query(db, "SELECT current_version, min_version FROM app_version WHERE id = 1");
    // Nothing is returned until SetVersion has been called once.
    if (!query.Step()) return std::nullopt;
    return VersionRecord{static_cast<int>(query.Int(0)), static_cast<int>(query.Int(1))};
}

void SqliteWebStore::SetVersion(const VersionRecord& version) {
    std::lock_guard guard(lock);
    // The table allows only the row with id 1, so the first call inserts it and later calls
    // overwrite it.
    Statement(db,
              "INSERT INTO app_version (id, current_version, min_version) VALUES (1, ?, ?) "
              "ON CONFLICT (id) DO UPDATE SET current_version = excluded.current_version, "
              "min_version = excluded.min_version")
        .Bind(1, static_cast<std::int64_t>(version.currentVersion))
        .Bind(2, static_cast<std::int64_t>(version.minVersion))
        .Change();
}

// Stores a run as queued or as already refused and returns its new id; the id in the passed run is
// not used. claimed_at starts at the time of submission, so a fresh run counts as held by the
// service that took it in and does not look stale at once. The reason and finishing time are taken
// over only for a refused run; otherwise an empty text and 0 are stored.
std::int64_t SqliteWebStore::InsertSubmission(const RunSubmission& run, RunState state) {
    std::lock_guard guard(lock);
    Statement(db,
              "INSERT INTO run_submissions (user_id, stage_id, difficulty, vehicle_id, claimed_ms, run_data, address, "
              "submitted_at, claimed_at, state, reason, finished_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .Bind(1, run.userId)
        .Bind(2, run.stageId)
        .Bind(3, static_cast<std::int64_t>(run.difficulty))
        .Bind(4, run.vehicleId)
        .Bind(5, run.claimedMs)
        .BindBytes(6, run.runData)
        .Bind(7, run.address)
        .Bind(8, run.submittedAt)
        .Bind(9, run.submittedAt)
        .Bind(10, static_cast<std::int64_t>(state))
        .Bind(11, state == RunState::Refused ? run.reason : std::string())
        .Bind(12, state == RunState::Refused ? run.submittedAt : std::int64_t{0})
        .Change();
    return sqlite3_last_insert_rowid(db);
}

std::int64_t SqliteWebStore::AddRunSubmission(const RunSubmission& run) { return InsertSubmission(run, RunState::Queued); }

std::int64_t SqliteWebStore::AddRefusedSubmission(const RunSubmission& run) {
    // The row is finished from the start: ClaimStaleRuns and the two Record methods look for
    // queued runs and do not touch it, but it does show in Refusals.
    return InsertSubmission(run, RunState::Refused);
}

// Takes over queued runs whose claim is older than staleBefore. With now 10000 and staleBefore
// 9100, a run claimed at 9000 is returned and marked 10000, so a scan at 10030 with cut-off 9130
// leaves it alone. Choosing and marking are one statement, so two services on the same file cannot
// both get a run.
std::vector<RunSubmission> SqliteWebStore::ClaimStaleRuns(std::int64_t now, std::int64_t staleBefore, int limit) {
    std::lock_guard guard(lock);
    Statement claim(db, (std::string("UPDATE run_submissions SET claimed_at = ?1 WHERE run_id IN ("
                                     "SELECT run_id FROM run_submissions WHERE state = 0 AND claimed_at < ?2 "
                                     "ORDER BY run_id LIMIT ?3) RETURNING ") +
                         SUBMISSION_COLUMNS)
                            .c_str());
    // A negative LIMIT would mean no limit, so it is raised to 0, which claims nothing.
    claim.Bind(1, now).Bind(2, staleBefore).Bind(3, static_cast<std::int64_t>(std::max(limit, 0)));
    std::vector<RunSubmission> runs;
    while (claim.Step()) runs.push_back(SubmissionFromColumns(claim));
    // RETURNING promises no order, even though the subquery has one, so the oldest run is brought
    // to the front here.
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return runs;
}

// Closes a queued run as verified and lets it compete for the player's place on the board, all in
// one transaction. The result tells whether this run is now the ranked one; false can also mean
// that it was no longer queued.
bool SqliteWebStore::RecordVerifiedRun(std::int64_t runId, std::int64_t verifiedMs, std::int64_t now) {
    std::lock_guard guard(lock);
    Transaction transaction(db);
    Statement queued(db, "SELECT user_id, stage_id, difficulty, vehicle_id FROM run_submissions "
                         "WHERE run_id = ? AND state = 0");
    // Only a run still in state 0 goes on. When two verifiers replayed the same run, the second
    // finds it finished, changes nothing and gets false.
    if (!queued.Bind(1, runId).Step()) return false;
    const std::string user = queued.Text(0), stage = queued.Text(1), vehicle = queued.Text(3);
    const std::int64_t difficulty = queued.Int(2);
    Statement(db, "UPDATE run_submissions SET state = 1, verified_ms = ?, finished_at = ? WHERE run_id = ?")
        .Bind(1, verifiedMs)
        .Bind(2, now)
        .Bind(3, runId)
        .Change();
    // A player has one entry per stage and difficulty, replaced only by a strictly faster run.
    // Against an entry of 17800, a new 17750 takes its place, while another 17800 leaves the
    // earlier run with its verified_at, which also counts in the order of the board.
    Statement(db,
              "INSERT INTO board_entries (stage_id, difficulty, user_id, run_id, vehicle_id, time_ms, verified_at) "
              "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (stage_id, difficulty, user_id) DO UPDATE SET "
              "run_id = excluded.run_id, vehicle_id = excluded.vehicle_id, time_ms = excluded.time_ms, "
              "verified_at = excluded.verified_at WHERE excluded.time_ms < board_entries.time_ms")
        .Bind(1, stage)
        .Bind(2, difficulty)
        .Bind(3, user)
        .Bind(4, runId)
        .Bind(5, vehicle)
        .Bind(6, verifiedMs)
        .Bind(7, now)
        .Change();
    // The player's verified runs there other than the ranked one are of no more use.
    Statement(db,
              "DELETE FROM run_submissions WHERE user_id = ?1 AND stage_id = ?2 AND difficulty = ?3 AND state = 1 "
              "AND run_id NOT IN (SELECT run_id FROM board_entries WHERE stage_id = ?2 AND difficulty = ?3 "
              "AND user_id = ?1)")
        .Bind(1, user)
        .Bind(2, stage)
        .Bind(3, difficulty)
        .Change();
    // Asked after the upsert, when the entry already names the winner. If this run lost, its own
    // submission row has just been deleted too, and Submission no longer finds it.
    const bool ranked = Statement(db, "SELECT 1 FROM board_entries WHERE run_id = ?").Bind(1, runId).Step();
    transaction.Commit();
    return ranked;
}

bool SqliteWebStore::RecordRefusedRun(std::int64_t runId, const std::string& reason, std::int64_t now) {
    std::lock_guard guard(lock);
    // The state test protects a verdict already recorded: a late refusal of a verified run matches
    // no row and returns false.
    return Statement(db, "UPDATE run_submissions SET state = 2, reason = ?, finished_at = ? "
                         "WHERE run_id = ? AND state = 0")
               .Bind(1, reason)
               .Bind(2, now)
               .Bind(3, runId)
               .Change() == 1;
}

// Finds a run in whatever state it is, with its file's bytes. Nothing is returned for an unknown
// id or for a verified run that was deleted because a faster one is ranked.
std::optional<RunSubmission> SqliteWebStore::Submission(std::int64_t runId) {
    std::lock_guard guard(lock);
    Statement query(db, (std::string("SELECT ") + SUBMISSION_COLUMNS + " FROM run_submissions WHERE run_id = ?").c_str());
    if (!query.Bind(1, runId).Step()) return std::nullopt;
    return SubmissionFromColumns(query);
}

std::vector<BoardEntry> SqliteWebStore::Board(const std::string& stageId, int difficulty, int limit) {
    std::lock_guard guard(lock);
    Statement query(db, (std::string("SELECT ") + ENTRY_COLUMNS +
                         " FROM board_entries WHERE stage_id = ? AND difficulty = ? "
                         "ORDER BY time_ms, verified_at, run_id LIMIT ?")
                            .c_str());
    // Zero or a negative limit gives an empty list; passed on as it is, a negative one would
    // return the whole board.
    query.Bind(1, stageId).Bind(2, static_cast<std::int64_t>(difficulty)).Bind(3, static_cast<std::int64_t>(std::max(limit, 0)));
    std::vector<BoardEntry> entries;
    while (query.Step()) {
        entries.push_back(BoardEntryFromColumns(query));
        // The size after the push is the rank, so the first entry gets 1. Two entries with equal
        // times still get different ranks, following the rest of the sort order.
        entries.back().rank = static_cast<int>(entries.size());
    }
    return entries;
}

int SqliteWebStore::BoardSize(const std::string& stageId, int difficulty) {
    std::lock_guard guard(lock);
    Statement query(db, "SELECT count(*) FROM board_entries WHERE stage_id = ? AND difficulty = ?");
    // A count without GROUP BY yields exactly one row, 0 for an unknown board, so the result of
    // Step needs no check.
    query.Bind(1, stageId).Bind(2, static_cast<std::int64_t>(difficulty)).Step();
    return static_cast<int>(query.Int(0));
}

// 1 + the entries ahead of it: faster, or as fast and verified earlier (then sent in earlier).
int SqliteWebStore::RankOf(const BoardEntry& entry) {
    // Rows are compared column by column from the left. For an entry with time 17800, verified at
    // 500, run 9, both (17750, 900, 20) and (17800, 400, 12) are ahead, which gives rank 3. The
    // columns match the ORDER BY in Board and must stay so, or the two would show different ranks.
    // No lock is taken here; the callers already hold it.
    Statement query(db,
                    "SELECT count(*) FROM board_entries WHERE stage_id = ? AND difficulty = ? "
                    "AND (time_ms, verified_at, run_id) < (?, ?, ?)");
    query.Bind(1, entry.stageId)
        .Bind(2, static_cast<std::int64_t>(entry.difficulty))
        .Bind(3, entry.timeMs)
        .Bind(4, entry.verifiedAt)
        .Bind(5, entry.runId)
        .Step();
    return static_cast<int>(query.Int(0)) + 1;
}

std::optional<BoardEntry> SqliteWebStore::BoardEntryOf(const std::string& stageId, int difficulty,
                                                       const std::string& userId) {
    std::lock_guard guard(lock);
    Statement query(db, (std::string("SELECT ") + ENTRY_COLUMNS +
                         " FROM board_entries WHERE stage_id = ? AND difficulty = ? AND user_id = ?")
                            .c_str());
    if (!query.Bind(1, stageId).Bind(2, static_cast<std::int64_t>(difficulty)).Bind(3, userId).Step())
        return std::nullopt;
    BoardEntry entry = BoardEntryFromColumns(query);
    // Counted under the same hold of the lock as the entry was read, so no other thread's write
    // through this store can come in between.
    entry.rank = RankOf(entry);
    return entry;
}

std::optional<std::int64_t> SqliteWebStore::RankedTimeOf(const std::string& stageId, int difficulty,
                                                         const std::string& userId) {
    std::lock_guard guard(lock);
    // Reads only the time and skips the count of entries ahead that BoardEntryOf needs for the
    // rank.
    Statement query(db, "SELECT time_ms FROM board_entries WHERE stage_id = ? AND difficulty = ? AND user_id = ?");
    if (!query.Bind(1, stageId).Bind(2, static_cast<std::int64_t>(difficulty)).Bind(3, userId).Step())
        return std::nullopt;
    return query.Int(0);
}

std::optional<std::pair<BoardEntry, std::string>> SqliteWebStore::RankedRun(std::int64_t runId) {
    std::lock_guard guard(lock);
    // The join starts from the board, so the file's bytes are handed out only for a run that is
    // ranked now, not for one that is queued, refused or removed.
    Statement query(db,
                    "SELECT b.run_id, b.user_id, b.stage_id, b.difficulty, b.vehicle_id, b.time_ms, b.verified_at, "
                    "s.run_data FROM board_entries b JOIN run_submissions s ON s.run_id = b.run_id WHERE b.run_id = ?");
    if (!query.Bind(1, runId).Step()) return std::nullopt;
    BoardEntry entry = BoardEntryFromColumns(query);
    // Column 7 comes right after the seven entry columns, 0 to 6. It is read before RankOf, which
    // runs a statement of its own.
    std::string data = query.Bytes(7);
    entry.rank = RankOf(entry);
    return std::make_pair(std::move(entry), std::move(data));
}

std::vector<BoardSummary> SqliteWebStore::Boards() {
    std::lock_guard guard(lock);
    // Groups come from existing rows, so a stage and difficulty without entries is absent rather
    // than listed with 0. The smallest time is the leader's.
    Statement query(db, "SELECT stage_id, difficulty, count(*), min(time_ms) FROM board_entries "
                        "GROUP BY stage_id, difficulty ORDER BY stage_id, difficulty");
    std::vector<BoardSummary> boards;
    while (query.Step())
        boards.push_back({query.Text(0), static_cast<int>(query.Int(1)), static_cast<int>(query.Int(2)), query.Int(3)});
    return boards;
}

std::vector<RunSubmission> SqliteWebStore::Refusals(int limit) {
    std::lock_guard guard(lock);
    Statement query(db, (std::string("SELECT ") + SUBMISSION_COLUMNS +
                         " FROM run_submissions WHERE state = 2 ORDER BY finished_at DESC, run_id DESC LIMIT ?")
                            .c_str());
    query.Bind(1, static_cast<std::int64_t>(std::max(limit, 0)));
    std::vector<RunSubmission> runs;
    while (query.Step()) {
        runs.push_back(SubmissionFromColumns(query));
        // The shared column list brings the run file along; it is dropped so that a long list does
        // not hold the bytes of all its runs at once.
        runs.back().runData.clear();
    }
    return runs;
}

bool SqliteWebStore::RemoveBoardEntry(std::int64_t runId) {
    std::lock_guard guard(lock);
    Transaction transaction(db);
    // An unknown or no longer ranked run leaves here with false, and the open transaction is
    // rolled back without having changed anything.
    if (Statement(db, "DELETE FROM board_entries WHERE run_id = ?").Bind(1, runId).Change() != 1) return false;
    // The submission is kept as removed, state 3. The clean-up in RecordVerifiedRun deletes only
    // state 1, so this row outlasts the player's later runs. That clean-up also removed the
    // player's slower runs earlier, so none moves up, and the place stays empty until another run
    // is verified.
    Statement(db, "UPDATE run_submissions SET state = 3 WHERE run_id = ?").Bind(1, runId).Change();
    transaction.Commit();
    return true;
}

}  // namespace webservice
