/*
 * Keeps users, backups, throttles, presents, the version record and the leaderboards in PostgreSQL
 * through libpq. The constructor brings the schema up to date on a connection of its own;
 * afterwards methods borrow pooled connections, on which the statements are already prepared by
 * number. A typical method makes one call to Run and reads the binary answer by column position,
 * so the enum, the statement table and the column indexes have to change together.
 * ReplaceThrottles and RecordVerifiedRun keep one lease over several statements instead, because a
 * transaction belongs to one connection. The idle list and the count of open connections are
 * shared between threads under one mutex.
 */
#include "tools/web-service/PostgresWebStore.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace webservice {

namespace {

// The schema, step by step. A step once shipped is never edited: a change is a new step.
struct Migration {
    // Has to rise from entry to entry: LatestSchemaVersion reads the last one, and the constructor
    // skips each version up to the highest one recorded in the database.
    int version;
    // May hold several commands, since it is sent without parameters through Exec.
    const char* sql;
};

// Applied from top to bottom, and later steps lean on earlier ones: step 3 indexes the tables step
// 2 creates. A database at version 2 runs steps 3 and 4.
constexpr Migration MIGRATIONS[] = {
    {1, R"sql(
CREATE TABLE users (
  user_id TEXT PRIMARY KEY,
  registered_at BIGINT NOT NULL,
  last_login_at BIGINT,
  last_login_data BYTEA
);
CREATE TABLE backups (
  restore_id TEXT PRIMARY KEY,
  password TEXT NOT NULL,
  user_id TEXT NOT NULL,
  game_data BYTEA NOT NULL,
  registered_at BIGINT NOT NULL,
  last_restore_at BIGINT,
  restore_count BIGINT NOT NULL DEFAULT 0,
  seq BIGINT GENERATED ALWAYS AS IDENTITY
);
CREATE INDEX backups_by_user ON backups (user_id, registered_at DESC, seq DESC);
CREATE TABLE wrong_passwords (
  restore_id TEXT NOT NULL,
  at BIGINT NOT NULL
);
CREATE INDEX wrong_passwords_by_id ON wrong_passwords (restore_id, at);
CREATE INDEX wrong_passwords_by_time ON wrong_passwords (at);
CREATE TABLE presents (
  present_id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  user_id TEXT NOT NULL,
  item_id TEXT NOT NULL,
  item_count BIGINT NOT NULL,
  message_en TEXT NOT NULL,
  message_ja TEXT NOT NULL,
  registered_at BIGINT NOT NULL,
  received_at BIGINT
);
CREATE INDEX presents_waiting ON presents (user_id, present_id) WHERE received_at IS NULL;
CREATE TABLE app_version (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  current_version BIGINT NOT NULL,
  min_version BIGINT NOT NULL
);
)sql"},
    // The device secret's salted hash; throttles and rate windows instead of the wrong-password
    // log; present counts kept within what the game takes (rows from before are left alone).
    {2, R"sql(
ALTER TABLE users ADD COLUMN secret_salt TEXT;
ALTER TABLE users ADD COLUMN secret_hash TEXT;
DROP TABLE IF EXISTS wrong_passwords;
CREATE TABLE throttles (
  key TEXT PRIMARY KEY,
  failures BIGINT NOT NULL,
  last_failure_at BIGINT NOT NULL
);
CREATE TABLE rate_windows (
  key TEXT PRIMARY KEY,
  window_start BIGINT NOT NULL,
  total BIGINT NOT NULL
);
ALTER TABLE presents ADD CONSTRAINT present_count_in_range CHECK (item_count BETWEEN 1 AND 999999) NOT VALID;
)sql"},
    // Throttles and rate windows are pruned by age.
    {3, R"sql(
CREATE INDEX throttles_by_last_failure ON throttles (last_failure_at);
CREATE INDEX rate_windows_by_start ON rate_windows (window_start);
)sql"},
    // The leaderboards: every run sent in (queued, verified, refused or removed, with the run
    // file's bytes), and each player's best verified run per stage and difficulty.
    {4, R"sql(
CREATE TABLE run_submissions (
  run_id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  user_id TEXT NOT NULL,
  stage_id TEXT NOT NULL,
  difficulty BIGINT NOT NULL,
  vehicle_id TEXT NOT NULL,
  claimed_ms BIGINT NOT NULL,
  run_data BYTEA NOT NULL,
  address TEXT NOT NULL,
  submitted_at BIGINT NOT NULL,
  claimed_at BIGINT,
  state BIGINT NOT NULL,
  verified_ms BIGINT,
  reason TEXT,
  finished_at BIGINT
);
CREATE INDEX run_submissions_queued ON run_submissions (claimed_at, run_id) WHERE state = 0;
CREATE INDEX run_submissions_refused ON run_submissions (finished_at DESC, run_id DESC) WHERE state = 2;
CREATE INDEX run_submissions_of_player ON run_submissions (user_id, stage_id, difficulty, state);
CREATE TABLE board_entries (
  stage_id TEXT NOT NULL,
  difficulty BIGINT NOT NULL,
  user_id TEXT NOT NULL,
  run_id BIGINT NOT NULL UNIQUE,
  vehicle_id TEXT NOT NULL,
  time_ms BIGINT NOT NULL,
  verified_at BIGINT NOT NULL,
  PRIMARY KEY (stage_id, difficulty, user_id)
);
CREATE INDEX board_order ON board_entries (stage_id, difficulty, time_ms, verified_at, run_id);
)sql"},
};

// Taken while migrating, so that workers starting at the same moment migrate one at a time.
constexpr const char* MIGRATION_LOCK = "SELECT pg_advisory_lock(4478327201)";
// The lock belongs to the session, not to a transaction, so neither COMMIT nor ROLLBACK lets it
// go. The number has to be the one used in MIGRATION_LOCK.
constexpr const char* MIGRATION_UNLOCK = "SELECT pg_advisory_unlock(4478327201)";

// PostgreSQL's own numbers for its built-in types. PrepareAll passes them along so that the server
// does not have to infer a parameter's type from the SQL around it.
constexpr Oid TEXT_OID = 25;
constexpr Oid INT8_OID = 20;
constexpr Oid BYTEA_OID = 17;

// Each value is both an index into STATEMENTS and part of the prepared statement's name: ADD_USER
// is 1, so it uses STATEMENTS[1] and is prepared as "s1". A new statement goes at the same
// position in both lists; otherwise the names after it would run their neighbours' SQL.
enum StatementId {
    USER_EXISTS,
    ADD_USER,
    RECORD_LOGIN,
    LAST_LOGIN,
    RESTORE_ID_EXISTS,
    ADD_BACKUP,
    NEWEST_BACKUP,
    BACKUP_BY_RESTORE_ID,
    COUNT_RESTORE,
    SET_REGISTRATION,
    USER_RECORD,
    ADD_USER_WITH_SECRET,
    CLAIM_SECRET,
    BIND_SECRET,
    THROTTLE,
    INSERT_THROTTLE_IF_NONE,
    REPLACE_THROTTLE_IF_SAME,
    CLEAR_THROTTLE,
    ADD_TO_WINDOW,
    NEXT_PRESENT,
    MARK_PRESENT,
    ADD_PRESENT,
    VERSION,
    SET_VERSION,
    PRUNE_THROTTLES,
    PRUNE_WINDOWS,
    ADD_SUBMISSION,
    CLAIM_STALE_RUNS,
    QUEUED_RUN,
    MARK_VERIFIED,
    RANK_ENTRY,
    DROP_UNRANKED,
    IS_RANKED,
    MARK_REFUSED,
    SUBMISSION,
    BOARD,
    BOARD_SIZE,
    ENTRY_OF,
    RANKED_TIME,
    RANKED_RUN,
    BOARDS,
    REFUSALS,
    REMOVE_ENTRY,
    // Stays last: it sizes STATEMENTS and ends the loop in PrepareAll. A name without its row in
    // the table would leave a zero-filled entry at the end, with a null types pointer.
    STATEMENT_COUNT
};

// Parameter types: 't' text, '8' bigint, 'b' bytea. Reads are safe to send twice.
struct StatementText {
    // One letter a parameter, in the order $1, $2 and so on: "t8b" is text, bigint, bytea.
    // PrepareAll and Run have arrays for 16 parameters, so that is the upper limit.
    const char* types;
    // Lets PostgresWebStore::Run send the statement again after a lost connection. It must be
    // false for anything that writes, as the first try may have been committed before the
    // connection went.
    bool read;
    // Null for the two statements that StatementSql puts together itself.
    const char* sql;
};

// OneBackup reads these by position, 0 to 6, so a column added or moved here has to be followed
// there.
constexpr const char* BACKUP_COLUMNS =
    "restore_id, password, user_id, game_data, registered_at, last_restore_at, restore_count";

// A macro, so that the preprocessor can join it to the SQL literals around it. The coalesce calls
// give columns that are NULL until a run is finished a plain value, because the row readers do not
// test for NULL.
#define DS_SUBMISSION_COLUMNS                                                                                  \
    "run_id, user_id, stage_id, difficulty, vehicle_id, claimed_ms, run_data, address, submitted_at, state, "   \
    "coalesce(verified_ms, 0), coalesce(reason, ''), coalesce(finished_at, 0)"
// An entry and its rank: 1 + the entries ahead of it (faster, or as fast and verified earlier).
#define DS_RANKED_ENTRY                                                                                        \
    "e.run_id, e.user_id, e.stage_id, e.difficulty, e.vehicle_id, e.time_ms, e.verified_at, "                   \
    "(SELECT count(*) FROM board_entries b WHERE b.stage_id = e.stage_id AND b.difficulty = e.difficulty "      \
    "AND (b.time_ms, b.verified_at, b.run_id) < (e.time_ms, e.verified_at, e.run_id)) + 1"

// Rows follow the order of StatementId. State numbers in the SQL are 0 for a queued run, 1 for a
// verified one, 2 for a refused one and 3 for one removed from the board; InsertSubmission casts
// RunState to the same column, so the enum and these literals have to agree.
const StatementText STATEMENTS[STATEMENT_COUNT] = {
    {"t", true, "SELECT 1 FROM users WHERE user_id = $1"},
    {"t8", false, "INSERT INTO users (user_id, registered_at) VALUES ($1, $2) ON CONFLICT DO NOTHING"},
    {"t8b", false, "UPDATE users SET last_login_at = $2, last_login_data = $3 WHERE user_id = $1"},
    {"t", true, "SELECT last_login_data FROM users WHERE user_id = $1 AND last_login_at IS NOT NULL"},
    {"t", true, "SELECT 1 FROM backups WHERE restore_id = $1"},
    // One statement: the new backup, and the player's older ones beyond the newest $6 (the new
    // one counted) gone. The delete sees the table as it was before the insert.
    {"tttb88", false,
     "WITH added AS (INSERT INTO backups (restore_id, password, user_id, game_data, registered_at) "
     "VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING RETURNING restore_id), "
     "gone AS (DELETE FROM backups WHERE $3 <> '' AND EXISTS (SELECT 1 FROM added) AND user_id = $3 "
     "AND restore_id IN (SELECT restore_id FROM backups WHERE user_id = $3 "
     "ORDER BY registered_at DESC, seq DESC OFFSET greatest($6 - 1, 0))) "
     "SELECT count(*) FROM added"},
    {"t", true, nullptr},  // NEWEST_BACKUP and BACKUP_BY_RESTORE_ID are put together below
    {"t", true, nullptr},
    {"t8", false, "UPDATE backups SET restore_count = restore_count + 1, last_restore_at = $2 WHERE restore_id = $1"},
    {"t8", false, "UPDATE backups SET registered_at = $2 WHERE restore_id = $1"},
    {"t", true, "SELECT user_id, registered_at, secret_salt, secret_hash FROM users WHERE user_id = $1"},
    {"t8tt", false,
     "INSERT INTO users (user_id, registered_at, secret_salt, secret_hash) VALUES ($1, $2, $3, $4) "
     "ON CONFLICT DO NOTHING"},
    {"ttt", false,
     "UPDATE users SET secret_salt = $2, secret_hash = $3 "
     "WHERE user_id = $1 AND (secret_salt IS NULL OR secret_hash IS NULL)"},
    {"t8tt", false,
     "INSERT INTO users (user_id, registered_at, secret_salt, secret_hash) VALUES ($1, $2, $3, $4) "
     "ON CONFLICT (user_id) DO UPDATE SET secret_salt = excluded.secret_salt, secret_hash = excluded.secret_hash"},
    {"t", true, "SELECT failures, last_failure_at FROM throttles WHERE key = $1"},
    // Compare and set, one throttle at a time inside ReplaceThrottles' transaction. A concurrent
    // change of the same row makes these wait for it and then find the row changed (0 rows).
    {"t88", false,
     "INSERT INTO throttles (key, failures, last_failure_at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING"},
    {"t8888", false,
     "UPDATE throttles SET failures = $4, last_failure_at = $5 "
     "WHERE key = $1 AND failures = $2 AND last_failure_at = $3"},
    {"t", false, "DELETE FROM throttles WHERE key = $1"},
    {"t88", false,
     "INSERT INTO rate_windows (key, window_start, total) VALUES ($1, $2, $3) "
     "ON CONFLICT (key) DO UPDATE SET "
     "total = CASE WHEN rate_windows.window_start = $2 THEN rate_windows.total + $3 ELSE $3 END, "
     "window_start = $2 RETURNING total"},
    {"t", true,
     "SELECT present_id, user_id, item_id, item_count, message_en, message_ja, registered_at "
     "FROM presents WHERE user_id = $1 AND received_at IS NULL AND item_count BETWEEN 1 AND 999999 "
     "ORDER BY present_id LIMIT 1"},
    // Idempotent: the first receipt stamps the time; the same player's present received before
    // is received still. One row update, whether it was received or not: a receipt sent again
    // while the first is still being written waits for that row and then finds it (reading it
    // back in a second query would see it as it was before the first, and answer "no").
    {"8t8", false,
     "UPDATE presents SET received_at = coalesce(received_at, $3) "
     "WHERE present_id = $1 AND user_id = $2 RETURNING present_id"},
    {"tt8tt8", false,
     "INSERT INTO presents (user_id, item_id, item_count, message_en, message_ja, registered_at) "
     "VALUES ($1, $2, $3, $4, $5, $6) RETURNING present_id"},
    {"", true, "SELECT current_version, min_version FROM app_version WHERE id = 1"},
    {"88", false,
     "INSERT INTO app_version (id, current_version, min_version) VALUES (1, $1, $2) "
     "ON CONFLICT (id) DO UPDATE SET current_version = excluded.current_version, "
     "min_version = excluded.min_version"},
    // A row brought up to date between the look-up and the delete is left alone (the condition
    // is checked again on the row as it is then).
    {"88", false,
     "DELETE FROM throttles WHERE key IN (SELECT key FROM throttles WHERE last_failure_at < $1 LIMIT $2) "
     "AND last_failure_at < $1"},
    {"88", false,
     "DELETE FROM rate_windows WHERE key IN (SELECT key FROM rate_windows WHERE window_start < $1 LIMIT $2) "
     "AND window_start < $1"},
    {"tt8t8bt88t8", false,
     "INSERT INTO run_submissions (user_id, stage_id, difficulty, vehicle_id, claimed_ms, run_data, address, "
     "submitted_at, claimed_at, state, reason, finished_at) "
     "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $8, $9, nullif($10, ''), nullif($11, 0)) RETURNING run_id"},
    // Runs whose verifier stopped before finishing them; two verifiers skip each other's rows.
    {"888", false,
     "UPDATE run_submissions SET claimed_at = $1 WHERE run_id IN (SELECT run_id FROM run_submissions "
     "WHERE state = 0 AND claimed_at < $2 ORDER BY run_id LIMIT $3 FOR UPDATE SKIP LOCKED) "
     "RETURNING " DS_SUBMISSION_COLUMNS},
    {"8", false,
     "SELECT user_id, stage_id, difficulty, vehicle_id FROM run_submissions WHERE run_id = $1 AND state = 0 "
     "FOR UPDATE"},
    {"888", false, "UPDATE run_submissions SET state = 1, verified_ms = $2, finished_at = $3 WHERE run_id = $1"},
    {"t8t8t88", false,
     "INSERT INTO board_entries (stage_id, difficulty, user_id, run_id, vehicle_id, time_ms, verified_at) "
     "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (stage_id, difficulty, user_id) DO UPDATE SET "
     "run_id = excluded.run_id, vehicle_id = excluded.vehicle_id, time_ms = excluded.time_ms, "
     "verified_at = excluded.verified_at WHERE excluded.time_ms < board_entries.time_ms"},
    {"tt8", false,
     "DELETE FROM run_submissions WHERE user_id = $1 AND stage_id = $2 AND difficulty = $3 AND state = 1 "
     "AND run_id NOT IN (SELECT run_id FROM board_entries WHERE stage_id = $2 AND difficulty = $3 "
     "AND user_id = $1)"},
    {"8", true, "SELECT 1 FROM board_entries WHERE run_id = $1"},
    {"8t8", false,
     "UPDATE run_submissions SET state = 2, reason = $2, finished_at = $3 WHERE run_id = $1 AND state = 0"},
    {"8", true, "SELECT " DS_SUBMISSION_COLUMNS " FROM run_submissions WHERE run_id = $1"},
    {"t88", true,
     "SELECT run_id, user_id, stage_id, difficulty, vehicle_id, time_ms, verified_at FROM board_entries "
     "WHERE stage_id = $1 AND difficulty = $2 ORDER BY time_ms, verified_at, run_id LIMIT $3"},
    {"t8", true, "SELECT count(*) FROM board_entries WHERE stage_id = $1 AND difficulty = $2"},
    {"t8t", true,
     "SELECT " DS_RANKED_ENTRY " FROM board_entries e WHERE e.stage_id = $1 AND e.difficulty = $2 AND e.user_id = $3"},
    {"t8t", true, "SELECT time_ms FROM board_entries WHERE stage_id = $1 AND difficulty = $2 AND user_id = $3"},
    {"8", true,
     "SELECT " DS_RANKED_ENTRY ", s.run_data FROM board_entries e JOIN run_submissions s ON s.run_id = e.run_id "
     "WHERE e.run_id = $1"},
    {"", true,
     "SELECT stage_id, difficulty, count(*), min(time_ms) FROM board_entries GROUP BY stage_id, difficulty "
     "ORDER BY stage_id, difficulty"},
    {"8", true,
     "SELECT " DS_SUBMISSION_COLUMNS " FROM run_submissions WHERE state = 2 ORDER BY finished_at DESC, run_id DESC "
     "LIMIT $1"},
    {"8", false,
     "WITH gone AS (DELETE FROM board_entries WHERE run_id = $1 RETURNING run_id), "
     "marked AS (UPDATE run_submissions SET state = 3 WHERE run_id IN (SELECT run_id FROM gone) RETURNING run_id) "
     "SELECT count(*) FROM gone"},
};
#undef DS_SUBMISSION_COLUMNS
#undef DS_RANKED_ENTRY

// Gives the SQL to prepare for a statement. The two backup look-ups are answered before the table
// is read, since their entries there are null and a std::string cannot be made from a null
// pointer.
std::string StatementSql(int id) {
    if (id == NEWEST_BACKUP)
        return std::string("SELECT ") + BACKUP_COLUMNS +
               " FROM backups WHERE user_id = $1 ORDER BY registered_at DESC, seq DESC LIMIT 1";
    if (id == BACKUP_BY_RESTORE_ID) return std::string("SELECT ") + BACKUP_COLUMNS + " FROM backups WHERE restore_id = $1";
    return STATEMENTS[id].sql;
}

// libpq ends its messages with a line break, which would split the text of a StoreError. A null
// message, or one with nothing else in it, becomes "unknown error".
std::string Trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.empty() ? "unknown error" : text;
}

// Binary bigints arrive with the highest byte first: seven steps of shifting make the bytes 0 0 0
// 0 0 0 1 2 into 258. The cast to unsigned char matters, as a negative char would be sign-extended
// and set all the higher bits.
std::int64_t BigEndian64(const char* bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return static_cast<std::int64_t>(value);
}

}  // namespace

// A parameter: text or a number sent as text, or bytes sent as they are.
struct PostgresWebStore::Param {
    // Neither constructor is explicit, so that callers can write a mixed list such as {userId,
    // now} and have it become a vector of Param.
    Param(std::string text) : value(std::move(text)) {}
    Param(std::int64_t number) : value(std::to_string(number)) {}
    std::string value;
};

// One statement's answer in binary form, freed when it goes out of scope.
class PostgresWebStore::Result {
public:
    // Takes the PGresult over. It may be null when libpq ran out of memory; Check turns that into
    // an error, and PQclear accepts null.
    explicit Result(PGresult* result) : result(result) {}
    // The source is left null, so its destructor does not free the same result a second time.
    Result(Result&& other) noexcept : result(other.result) { other.result = nullptr; }
    Result& operator=(Result&& other) noexcept {
        // The result held before goes to the other object and is freed with it.
        std::swap(result, other.result);
        return *this;
    }
    ~Result() { PQclear(result); }

    const PGresult* Raw() const { return result; }
    int Rows() const { return PQntuples(result); }
    // libpq gives the count of affected rows as text, empty for commands that have none, which
    // atoi reads as 0.
    int Changed() const { return std::atoi(PQcmdTuples(result)); }
    bool IsNull(int row, int column) const { return PQgetisnull(result, row, column) != 0; }
    std::string Bytes(int row, int column) const {
        // The length is passed because a bytea value may contain zero bytes, at which a plain C
        // string would end.
        return std::string(PQgetvalue(result, row, column), static_cast<std::size_t>(PQgetlength(result, row, column)));
    }
    // Reads 8-byte values only, so a column read through here has to be a bigint, as count(*) is;
    // an INTEGER column has 4 bytes and would read as 0. NULL has length 0 and reads as 0 too, so
    // use IsNull where the difference matters.
    std::int64_t Int(int row, int column) const {
        return PQgetlength(result, row, column) == 8 ? BigEndian64(PQgetvalue(result, row, column)) : 0;
    }

private:
    PGresult* result;
};

// One connection with every statement prepared on it.
class PostgresWebStore::Connection {
public:
    explicit Connection(const std::string& connection) {
        // With the last argument 1, libpq expands dbname as a whole connection string. Later
        // settings win over earlier ones, so the timeout and the name placed before it are
        // defaults that the connection string may replace.
        const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
        const char* values[] = {"5", "deadshift-web", connection.c_str(), nullptr};
        conn = PQconnectdbParams(keys, values, 1);
        if (!conn || PQstatus(conn) != CONNECTION_OK)
            throw StoreError("web store: cannot connect to the database: " +
                             (conn ? Trimmed(PQerrorMessage(conn)) : std::string("out of memory")));
        // Set for the session whatever the server's default is: a COMMIT is then answered after
        // its log record is flushed, so a write reported as done outlives a server crash.
        Exec("SET synchronous_commit = on");
        // A statement stuck behind a lock or a sick server gives up instead of holding a
        // request thread for ever.
        Exec("SET statement_timeout = '10s'");
    }
    ~Connection() { PQfinish(conn); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A plain command without parameters (set-up and migrations).
    Result Exec(const std::string& sql) {
        // PQexec stops at the first command that fails and returns the last result when there are
        // several. Its values come as text, not binary, which is why the schema version is read
        // with atoi and not with Int.
        Result result(PQexec(conn, sql.c_str()));
        Check(result);
        return result;
    }

    // Runs when the pool opens a connection, after the constructor has migrated: the server checks
    // table and column names while preparing, so this would fail on an empty database. Prepared
    // statements last as long as their session, so once a connection is enough.
    void PrepareAll() {
        for (int id = 0; id < STATEMENT_COUNT; ++id) {
            const char* types = STATEMENTS[id].types;
            // For "t8b" the first three become 25, 20 and 17.
            Oid oids[16] = {};
            const int count = static_cast<int>(std::strlen(types));
            for (int i = 0; i < count; ++i)
                oids[i] = types[i] == 'b' ? BYTEA_OID : types[i] == '8' ? INT8_OID : TEXT_OID;
            const std::string name = "s" + std::to_string(id);
            Result result(PQprepare(conn, name.c_str(), StatementSql(id).c_str(), count, oids));
            Check(result);
        }
    }

    // Runs a prepared statement; params must match its types letter for letter, in number and
    // order. A failed one throws StoreError from Check, after noting whether the connection was
    // lost with it.
    Result Run(int id, const std::vector<Param>& params) {
        const char* types = STATEMENTS[id].types;
        const char* values[16];
        int lengths[16];
        int formats[16];
        for (std::size_t i = 0; i < params.size() && i < 16; ++i) {
            // Points into the strings of params, which live until the call returns. For text
            // parameters libpq ignores the length and reads up to the terminating zero; bytea goes
            // with its length and may hold any byte.
            values[i] = params[i].value.data();
            lengths[i] = static_cast<int>(params[i].value.size());
            formats[i] = types[i] == 'b' ? 1 : 0;
        }
        const std::string name = "s" + std::to_string(id);
        // The final 1 asks for binary results, the form that Int and Bytes of Result read.
        Result result(PQexecPrepared(conn, name.c_str(), static_cast<int>(params.size()), values, lengths, formats, 1));
        Check(result);
        return result;
    }

    // False when the server has closed this idle connection (it restarted, or an administrator
    // ended the session): the server's goodbye is waiting on the socket.
    bool StillUsable() {
        if (broken || PQstatus(conn) != CONNECTION_OK) return false;
        pollfd waiting{PQsocket(conn), POLLIN, 0};
        // A timeout of 0 only looks and does not wait, which matters as Borrow calls this with the
        // pool locked. An idle connection has no answer due, so anything readable, or a failed
        // poll, makes it unusable.
        if (poll(&waiting, 1, 0) == 0) return true;
        PQconsumeInput(conn);
        return false;
    }
    // Unlike StillUsable, this does not look at the socket: it reports a loss that an earlier call
    // has already run into.
    bool Broken() const { return broken || PQstatus(conn) != CONNECTION_OK; }

private:
    void Check(const Result& result) {
        const PGresult* raw = result.Raw();
        const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
        // A query that finds no rows is PGRES_TUPLES_OK as well, so an empty answer is no error;
        // callers look at Rows.
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        // Tells a lost connection from a mere SQL error. After an SQL error the connection stays
        // good and returns to the pool; a broken one is dropped, and a read may be tried again.
        if (!raw || PQstatus(conn) != CONNECTION_OK) broken = true;
        throw StoreError("web store: " + Trimmed(raw ? PQresultErrorMessage(raw) : PQerrorMessage(conn)));
    }

    PGconn* conn = nullptr;
    // Never set back to false: a broken connection is replaced, not repaired.
    bool broken = false;
};

// A borrowed connection, handed back to the pool (or dropped when it broke) at the end of scope.
class PostgresWebStore::Lease {
public:
    // Takes over a connection already counted in the store's open total, and keeps a reference to
    // the store, which therefore has to outlive the lease.
    Lease(PostgresWebStore& store, std::unique_ptr<Connection> connection)
        : store(store), connection(std::move(connection)) {}
    Lease(Lease&& other) noexcept : store(other.store), connection(std::move(other.connection)) {}
    ~Lease() {
        // A lease that was moved from holds no connection, so each one is given back once.
        if (connection) store.GiveBack(std::move(connection));
    }
    Connection* operator->() { return connection.get(); }

private:
    PostgresWebStore& store;
    std::unique_ptr<Connection> connection;
};

int PostgresWebStore::LatestSchemaVersion() { return MIGRATIONS[std::size(MIGRATIONS) - 1].version; }

// Migrates the database before any other method can run. A limit of 0 is raised to 1, as Borrow
// could otherwise never open a connection and would time out on every call.
PostgresWebStore::PostgresWebStore(std::string connection, std::size_t maxConnections)
    : connection(std::move(connection)), maxConnections(maxConnections < 1 ? 1 : maxConnections) {
    // Uses the member, since the parameter of the same name has been moved from. This connection
    // is outside the pool: it is not counted in open and closes at the end of the constructor, so
    // the first Borrow opens a new one.
    Connection first(this->connection);
    // Keeps out notices such as the one for a table that exists already, which libpq would print
    // to the standard error output.
    first.Exec("SET client_min_messages = warning");
    first.Exec(MIGRATION_LOCK);
    try {
        first.Exec(
            "CREATE TABLE IF NOT EXISTS schema_migrations ("
            "version INTEGER PRIMARY KEY, applied_at TIMESTAMPTZ NOT NULL DEFAULT now())");
        // Read after the lock is held, so a worker that had to wait sees the steps another one has
        // just applied and skips them. An empty table gives 0.
        const Result current = first.Exec("SELECT coalesce(max(version), 0)::text FROM schema_migrations");
        const int have = std::atoi(PQgetvalue(current.Raw(), 0, 0));
        // A database at version 5 with a build that ends at 4 stops here, before any statement
        // runs against tables this build does not know.
        if (have > LatestSchemaVersion())
            throw StoreError("web store: the database's schema is version " + std::to_string(have) +
                             ", newer than this build knows (" + std::to_string(LatestSchemaVersion()) + ")");
        for (const Migration& migration : MIGRATIONS) {
            if (migration.version <= have) continue;
            // The step and its version row are committed together. PostgreSQL can roll back table
            // changes too, so a step that fails leaves no trace and is tried again at the next
            // start, while the steps before it stay.
            first.Exec("BEGIN");
            try {
                first.Exec(migration.sql);
                first.Exec("INSERT INTO schema_migrations (version) VALUES (" + std::to_string(migration.version) + ")");
                first.Exec("COMMIT");
            } catch (const StoreError&) {
                // Has to come before the unlock in the outer handler: until it is rolled back, a
                // failed transaction refuses every other command.
                if (!first.Broken()) first.Exec("ROLLBACK");
                throw;
            }
        }
    } catch (const StoreError&) {
        // On a broken connection there is nothing to send; the server frees the lock when the
        // session ends.
        if (!first.Broken()) first.Exec(MIGRATION_UNLOCK);
        throw;
    }
    first.Exec(MIGRATION_UNLOCK);
}

PostgresWebStore::~PostgresWebStore() = default;

// Asks the database, not the build. It goes through Exec, so it is not repeated after a lost
// connection as the reads in Run are.
int PostgresWebStore::SchemaVersion() {
    Lease lease = Borrow();
    const Result result = lease->Exec("SELECT coalesce(max(version), 0)::text FROM schema_migrations");
    return std::atoi(PQgetvalue(result.Raw(), 0, 0));
}

// Hands out an idle connection if a usable one is waiting, opens a new one while the limit allows,
// and otherwise waits for one to come back. Throws StoreError after 10 s without one, or when
// connecting or preparing fails.
PostgresWebStore::Lease PostgresWebStore::Borrow() {
    std::unique_lock guard(lock);
    while (true) {
        while (!idle.empty()) {
            // Taken from the back, so the connection returned last is used first.
            std::unique_ptr<Connection> connection = std::move(idle.back());
            idle.pop_back();
            if (connection->StillUsable()) return Lease(*this, std::move(connection));
            --open;  // dropped by the server while it waited here
        }
        // open counts borrowed and idle connections alike, and also those still being opened.
        if (open < maxConnections) break;
        // The condition is checked under the lock, before waiting and after each wake-up, so a
        // connection returned in between is not missed.
        if (!freed.wait_for(guard, std::chrono::seconds(10), [this] { return !idle.empty() || open < maxConnections; }))
            throw StoreError("web store: no database connection came free within 10 s");
    }
    // The place is taken before the lock is let go; otherwise several threads could pass the check
    // above together and open more than maxConnections.
    ++open;
    // Connecting and preparing can take seconds, and other threads should be able to borrow and
    // give back meanwhile.
    guard.unlock();
    try {
        auto connection = std::make_unique<Connection>(this->connection);
        connection->PrepareAll();
        return Lease(*this, std::move(connection));
    } catch (...) {
        std::lock_guard again(lock);
        // Gives up the place reserved above. Without this each failed attempt would shrink the
        // pool by one for good; the notify lets a waiting thread try in its stead.
        --open;
        freed.notify_one();
        throw;
    }
}

void PostgresWebStore::GiveBack(std::unique_ptr<Connection> connection) {
    std::lock_guard guard(lock);
    if (connection->Broken()) {
        // Nothing goes to the idle list: the connection closes with its pointer, and the lower
        // count lets a new one be opened.
        --open;
    } else {
        idle.push_back(std::move(connection));
    }
    // One place has come free in either case, so one waiting thread can go on, with the idle
    // connection or with a new one.
    freed.notify_one();
}

// Runs one statement on a borrowed connection. The result does not depend on that connection and
// may be read after the lease has ended.
PostgresWebStore::Result PostgresWebStore::Run(int statement, const std::vector<Param>& params) {
    for (int attempt = 0;; ++attempt) {
        // Declared inside the loop, so that a broken connection is given back and dropped before
        // the next round borrows. With a limit of 1 the second Borrow would otherwise wait for its
        // own thread. An error from Borrow itself is not retried.
        Lease lease = Borrow();
        try {
            return lease->Run(statement, params);
        } catch (const StoreError&) {
            // Just one case goes round again: a read whose connection broke on the first attempt.
            // SQL errors, writes and a second failure reach the caller.
            if (!lease->Broken() || !STATEMENTS[statement].read || attempt > 0) throw;
        }
    }
}

bool PostgresWebStore::UserExists(const std::string& userId) { return Run(USER_EXISTS, {userId}).Rows() > 0; }

bool PostgresWebStore::RecordLogin(const std::string& userId, const std::string& gameData, std::int64_t now) {
    // user_id is the primary key, so 0 or 1 rows change; false means there is no such user, and
    // none is created.
    return Run(RECORD_LOGIN, {userId, now, gameData}).Changed() == 1;
}

std::optional<std::string> PostgresWebStore::LastLoginData(const std::string& userId) {
    const Result result = Run(LAST_LOGIN, {userId});
    // No row means an unknown user or one who has never logged in; the query leaves both out.
    if (result.Rows() == 0) return std::nullopt;
    // A login stored without data gives an empty string, so the caller can tell it from no login.
    return result.IsNull(0, 0) ? std::string() : result.Bytes(0, 0);
}

bool PostgresWebStore::RestoreIdExists(const std::string& restoreId) {
    return Run(RESTORE_ID_EXISTS, {restoreId}).Rows() > 0;
}

// False when the restore ID is taken already; the delete depends on the insert, so no older backup
// is lost in that case.
bool PostgresWebStore::AddBackup(const BackupRecord& backup, int keepNewestOfUser) {
    // With keepNewestOfUser 3 the delete skips the player's two newest older backups and removes
    // the rest, which leaves three with the new one. With 1 or less it skips none, and just the
    // new backup stays.
    return Run(ADD_BACKUP, {backup.restoreId, backup.password, backup.userId, backup.gameData, backup.registeredAt,
                            static_cast<std::int64_t>(keepNewestOfUser)})
               .Int(0, 0) == 1;
}

std::optional<UserRecord> PostgresWebStore::User(const std::string& userId) {
    const Result result = Run(USER_RECORD, {userId});
    if (result.Rows() == 0) return std::nullopt;
    UserRecord user;
    user.userId = result.Bytes(0, 0);
    user.registeredAt = result.Int(0, 1);
    // Half a secret counts as none. CLAIM_SECRET has the same rule in its WHERE, so a user shown
    // here without a secret can still claim one.
    if (!result.IsNull(0, 2) && !result.IsNull(0, 3)) user.secret = SecretHash{result.Bytes(0, 2), result.Bytes(0, 3)};
    return user;
}

// False when the user exists already; that row, with its secret, is left as it is.
bool PostgresWebStore::AddUser(const std::string& userId, std::int64_t now, const std::optional<SecretHash>& secret) {
    if (!secret) return Run(ADD_USER, {userId, now}).Changed() == 1;
    return Run(ADD_USER_WITH_SECRET, {userId, now, secret->salt, secret->hash}).Changed() == 1;
}

// Sets a secret only where none is complete yet. The test is part of the UPDATE, so of two devices
// claiming at once one gets true and the other finds the secret set and gets false.
bool PostgresWebStore::ClaimUserSecret(const std::string& userId, const SecretHash& secret) {
    return Run(CLAIM_SECRET, {userId, secret.salt, secret.hash}).Changed() == 1;
}

// Replaces whatever secret is there, unlike ClaimUserSecret, and creates the user if missing. The
// time is used for a new user only; an existing registration date is kept.
bool PostgresWebStore::BindUserSecret(const std::string& userId, const SecretHash& secret, std::int64_t now) {
    // The statement inserts when it finds no row, so without this check an empty ID would become a
    // user.
    if (userId.empty()) return false;
    return Run(BIND_SECRET, {userId, now, secret.salt, secret.hash}).Changed() == 1;
}

std::optional<ThrottleRecord> PostgresWebStore::Throttle(const std::string& key) {
    const Result result = Run(THROTTLE, {key});
    if (result.Rows() == 0) return std::nullopt;
    return ThrottleRecord{static_cast<int>(result.Int(0, 0)), result.Int(0, 1)};
}

// Applies all the changes or none. Each one says what the caller last read, and the whole set is
// dropped with false as soon as one throttle no longer matches.
bool PostgresWebStore::ReplaceThrottles(const std::vector<ThrottleChange>& changes) {
    // Always in the order of their keys, so that two requests on the same throttles never wait
    // for each other in a circle.
    std::vector<const ThrottleChange*> ordered;
    // Pointers are sorted in place of copies; changes outlives them.
    for (const ThrottleChange& change : changes) ordered.push_back(&change);
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->key < b->key; });
    // One lease for the whole transaction: the store's own Run borrows anew for each call and
    // could put the statements on different connections.
    Lease lease = Borrow();
    lease->Exec("BEGIN");
    try {
        for (const ThrottleChange* change : ordered) {
            const auto& next = change->replacement;
            // With an expected record the row must still hold the same failures and time; without
            // one there must be no row. If 2 failures at time 100 were read and another request
            // has made it 3 since, the update for 2 finds nothing and changes 0 rows.
            const Result result =
                change->expected
                    ? lease->Run(REPLACE_THROTTLE_IF_SAME,
                                 {change->key, static_cast<std::int64_t>(change->expected->failures),
                                  change->expected->lastFailureAt, static_cast<std::int64_t>(next.failures),
                                  next.lastFailureAt})
                    : lease->Run(INSERT_THROTTLE_IF_NONE,
                                 {change->key, static_cast<std::int64_t>(next.failures), next.lastFailureAt});
            if (result.Changed() != 1) {
                // Also undoes the throttles changed earlier in this loop.
                lease->Exec("ROLLBACK");
                return false;
            }
        }
        lease->Exec("COMMIT");
        return true;
    } catch (const StoreError&) {
        // A failed statement leaves the transaction aborted: end it before the connection goes back.
        if (!lease->Broken()) lease->Exec("ROLLBACK");
        throw;
    }
}

void PostgresWebStore::ClearThrottle(const std::string& key) { Run(CLEAR_THROTTLE, {key}); }

// Adds to a counter and returns the new total in one statement, so simultaneous requests each see
// their own sum. With 7 counted, adding 2 in the same window gives 9; with a different window
// start the old total is dropped and the answer is 2.
std::int64_t PostgresWebStore::AddToWindow(const std::string& key, std::int64_t windowStart, std::int64_t amount) {
    const Result result = Run(ADD_TO_WINDOW, {key, windowStart, amount});
    // The statement returns its row whether it inserted or updated, so no row is a failure, not a
    // total of 0.
    if (result.Rows() == 0) throw StoreError("web store: a rate window was not counted");
    return result.Int(0, 0);
}

PrunedCounters PostgresWebStore::PruneCounters(std::int64_t throttlesBefore, std::int64_t windowsBefore,
                                               std::int64_t limit) {
    PrunedCounters pruned;
    // Each table has the limit to itself, and a count equal to it means that more old rows may be
    // left. The two deletes are separate transactions: if the second fails, the first stays done.
    pruned.throttles = Run(PRUNE_THROTTLES, {throttlesBefore, limit}).Changed();
    pruned.windows = Run(PRUNE_WINDOWS, {windowsBefore, limit}).Changed();
    return pruned;
}

// Shared by the two backup look-ups; the statement must take one text parameter and select
// BACKUP_COLUMNS.
std::optional<BackupRecord> PostgresWebStore::OneBackup(int statement, const std::string& key) {
    const Result result = Run(statement, {key});
    if (result.Rows() == 0) return std::nullopt;
    BackupRecord backup;
    backup.restoreId = result.Bytes(0, 0);
    backup.password = result.Bytes(0, 1);
    backup.userId = result.Bytes(0, 2);
    backup.gameData = result.Bytes(0, 3);
    backup.registeredAt = result.Int(0, 4);
    // NULL until the first restore; the field then keeps the value BackupRecord starts with.
    if (!result.IsNull(0, 5)) backup.lastRestoreAt = result.Int(0, 5);
    backup.restoreCount = static_cast<int>(result.Int(0, 6));
    return backup;
}

// Of backups registered at the same time, the one inserted last wins, by seq.
std::optional<BackupRecord> PostgresWebStore::NewestBackupOfUser(const std::string& userId) {
    return OneBackup(NEWEST_BACKUP, userId);
}

std::optional<BackupRecord> PostgresWebStore::BackupByRestoreId(const std::string& restoreId) {
    return OneBackup(BACKUP_BY_RESTORE_ID, restoreId);
}

// The database does the adding, so two restores at once are both counted. False when no backup has
// this ID.
bool PostgresWebStore::CountRestore(const std::string& restoreId, std::int64_t now) {
    return Run(COUNT_RESTORE, {restoreId, now}).Changed() == 1;
}

// The registration time also decides which backup is newest, so a change here can alter what
// NewestBackupOfUser returns and which backups AddBackup removes next.
bool PostgresWebStore::SetBackupRegistration(const std::string& restoreId, std::int64_t registeredAt) {
    return Run(SET_REGISTRATION, {restoreId, registeredAt}).Changed() == 1;
}

// Gives the waiting present with the lowest ID, and the same one again until MarkPresentReceived
// stamps it. The query passes over counts outside 1 to 999999, which may remain from before the
// table had its check.
std::optional<PresentRecord> PostgresWebStore::NextPresent(const std::string& userId) {
    const Result result = Run(NEXT_PRESENT, {userId});
    if (result.Rows() == 0) return std::nullopt;
    PresentRecord present;
    present.presentId = std::to_string(result.Int(0, 0));
    present.userId = result.Bytes(0, 1);
    present.itemId = result.Bytes(0, 2);
    present.itemCount = static_cast<int>(result.Int(0, 3));
    present.messageEn = result.Bytes(0, 4);
    present.messageJa = result.Bytes(0, 5);
    present.registeredAt = result.Int(0, 6);
    return present;
}

bool PostgresWebStore::MarkPresentReceived(const std::string& userId, const std::string& presentId,
                                           std::int64_t now) {
    // Present IDs are numbers; one past what a bigint holds names no present.
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good ID look too large.
    errno = 0;
    const long long id = std::strtoll(presentId.c_str(), &end, 10);
    // "12x" stops at the x and is refused. An empty ID needs its own test, because parsing it ends
    // at the terminating zero just as a whole number does.
    if (presentId.empty() || *end != '\0' || errno == ERANGE) return false;
    // True as well for a present this player received before, so a repeated receipt is harmless;
    // false for an unknown ID or another player's present.
    return Run(MARK_PRESENT, {static_cast<std::int64_t>(id), userId, now}).Rows() == 1;
}

std::string PostgresWebStore::AddPresent(const PresentRecord& present) {
    // Refused with an empty ID before anything is sent; a count that fails the table's own check
    // would come back as a StoreError.
    if (present.itemCount < MIN_PRESENT_COUNT || present.itemCount > MAX_PRESENT_COUNT) return "";
    const Result result = Run(ADD_PRESENT, {present.userId, present.itemId, static_cast<std::int64_t>(present.itemCount),
                                            present.messageEn, present.messageJa, present.registeredAt});
    // The decimal form that MarkPresentReceived reads back.
    return std::to_string(result.Int(0, 0));
}

std::optional<VersionRecord> PostgresWebStore::Version() {
    const Result result = Run(VERSION, {});
    // No row exists until SetVersion has been called once.
    if (result.Rows() == 0) return std::nullopt;
    return VersionRecord{static_cast<int>(result.Int(0, 0)), static_cast<int>(result.Int(0, 1))};
}

// Inserts or overwrites the single row, which the table's check holds to id 1.
void PostgresWebStore::SetVersion(const VersionRecord& version) {
    Run(SET_VERSION, {static_cast<std::int64_t>(version.currentVersion), static_cast<std::int64_t>(version.minVersion)});
}

namespace {

// One row of a result, read as the shared column readers read a row (every column comes as text).
template <class Result>
struct RowOf {
    // Only a reference, so a RowOf must not outlive the result it reads.
    const Result& result;
    int row;
    std::int64_t Int(int column) const { return result.Int(row, column); }
    // In binary form a text value is simply its bytes, so this and Bytes read the same way.
    std::string Text(int column) const { return result.Bytes(row, column); }
    std::string Bytes(int column) const { return result.Bytes(row, column); }
};

// Reads the columns of one board row. The rank is left to the caller: Board counts rows, while
// BoardEntryOf and RankedRun take it from a column of its own.
template <class Result>
BoardEntry EntryAt(const Result& result, int row) {
    return BoardEntryFromColumns(RowOf<Result>{result, row});
}

}  // namespace

// Fits statements that return DS_SUBMISSION_COLUMNS, in that order.
std::vector<RunSubmission> PostgresWebStore::Submissions(const Result& result) {
    std::vector<RunSubmission> runs;
    for (int row = 0; row < result.Rows(); ++row) runs.push_back(SubmissionFromColumns(RowOf<Result>{result, row}));
    return runs;
}

// Stores a run in the given state and returns its new ID. The submission time is also written as
// claimed_at, so a fresh run counts as claimed at once and ClaimStaleRuns leaves it alone until
// that time is old enough.
std::int64_t PostgresWebStore::InsertSubmission(const RunSubmission& run, RunState state) {
    // A refused run is finished the moment it arrives, so it gets its reason and its submission
    // time as the finishing time. For other states the 0 is turned into NULL by the statement.
    const bool refused = state == RunState::Refused;
    const Result result = Run(ADD_SUBMISSION, {run.userId, run.stageId, static_cast<std::int64_t>(run.difficulty),
                                               run.vehicleId, run.claimedMs, run.runData, run.address, run.submittedAt,
                                               static_cast<std::int64_t>(state), refused ? run.reason : std::string(),
                                               refused ? run.submittedAt : std::int64_t{0}});
    return result.Int(0, 0);
}

std::int64_t PostgresWebStore::AddRunSubmission(const RunSubmission& run) { return InsertSubmission(run, RunState::Queued); }

std::int64_t PostgresWebStore::AddRefusedSubmission(const RunSubmission& run) {
    return InsertSubmission(run, RunState::Refused);
}

// Takes over queued runs claimed before staleBefore and stamps them with now. With staleBefore
// 1000 a run claimed at 900 is taken, and is not offered again until its new stamp is stale in
// turn.
std::vector<RunSubmission> PostgresWebStore::ClaimStaleRuns(std::int64_t now, std::int64_t staleBefore, int limit) {
    // PostgreSQL rejects a negative LIMIT, so such a limit becomes 0 and yields no runs.
    auto runs = Submissions(Run(CLAIM_STALE_RUNS, {now, staleBefore, static_cast<std::int64_t>(std::max(limit, 0))}));
    // The order inside the subquery decides which runs are taken, not the order in which RETURNING
    // lists them.
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return runs;
}

// Several statements in one transaction on one connection; never retried (it writes).
bool PostgresWebStore::RecordVerifiedRun(std::int64_t runId, std::int64_t verifiedMs, std::int64_t now) {
    Lease lease = Borrow();
    lease->Exec("BEGIN");
    try {
        // Locks the row until the transaction ends. A second verifier with the same run waits
        // here, then finds it no longer queued and gets false.
        const Result queued = lease->Run(QUEUED_RUN, {runId});
        if (queued.Rows() == 0) {
            lease->Exec("ROLLBACK");
            return false;
        }
        const std::string user = queued.Bytes(0, 0), stage = queued.Bytes(0, 1), vehicle = queued.Bytes(0, 3);
        const std::int64_t difficulty = queued.Int(0, 2);
        // Comes before the clean-up below, which looks at verified runs only and could not remove
        // this one otherwise.
        lease->Run(MARK_VERIFIED, {runId, verifiedMs, now});
        // Replaces the player's entry only for a strictly lower time: 60500 beats 61000, while
        // another 61000 leaves the earlier run in place.
        lease->Run(RANK_ENTRY, {stage, difficulty, user, runId, vehicle, verifiedMs, now});
        // Removes the run that lost, be it this one or the one it has just beaten, so the player
        // keeps the ranked run as the only verified one for this stage and difficulty.
        lease->Run(DROP_UNRANKED, {user, stage, difficulty});
        // Sees this transaction's own changes. False means that the run was verified but was no
        // improvement, so a false answer does not by itself mean it was not queued.
        const bool ranked = lease->Run(IS_RANKED, {runId}).Rows() == 1;
        lease->Exec("COMMIT");
        return ranked;
    } catch (const StoreError&) {
        if (!lease->Broken()) {
            try {
                // A failure here is swallowed so that the caller gets the first error, which says
                // what went wrong.
                lease->Exec("ROLLBACK");
            } catch (const StoreError&) {
            }
        }
        throw;
    }
}

// Changes queued runs only: false for an unknown run or one already finished, whose outcome stays.
bool PostgresWebStore::RecordRefusedRun(std::int64_t runId, const std::string& reason, std::int64_t now) {
    return Run(MARK_REFUSED, {runId, reason, now}).Changed() == 1;
}

std::optional<RunSubmission> PostgresWebStore::Submission(std::int64_t runId) {
    auto runs = Submissions(Run(SUBMISSION, {runId}));
    if (runs.empty()) return std::nullopt;
    // Moved out of the vector to spare a copy of the run file's bytes.
    return std::move(runs.front());
}

std::vector<BoardEntry> PostgresWebStore::Board(const std::string& stageId, int difficulty, int limit) {
    const Result result =
        Run(BOARD, {stageId, static_cast<std::int64_t>(difficulty), static_cast<std::int64_t>(std::max(limit, 0))});
    std::vector<BoardEntry> entries;
    for (int row = 0; row < result.Rows(); ++row) {
        entries.push_back(EntryAt(result, row));
        // Counting rows gives the same rank as the ranked look-ups, because the list starts at the
        // top and is sorted by the same three columns they compare.
        entries.back().rank = row + 1;
    }
    return entries;
}

int PostgresWebStore::BoardSize(const std::string& stageId, int difficulty) {
    return static_cast<int>(Run(BOARD_SIZE, {stageId, static_cast<std::int64_t>(difficulty)}).Int(0, 0));
}

std::optional<BoardEntry> PostgresWebStore::BoardEntryOf(const std::string& stageId, int difficulty,
                                                         const std::string& userId) {
    const Result result = Run(ENTRY_OF, {stageId, static_cast<std::int64_t>(difficulty), userId});
    if (result.Rows() == 0) return std::nullopt;
    BoardEntry entry = EntryAt(result, 0);
    // Column 7 follows the seven entry columns, 0 to 6. With four entries ahead it is 5.
    entry.rank = static_cast<int>(result.Int(0, 7));
    return entry;
}

// Answers with the time alone and so spares the count of faster entries that BoardEntryOf needs.
std::optional<std::int64_t> PostgresWebStore::RankedTimeOf(const std::string& stageId, int difficulty,
                                                           const std::string& userId) {
    const Result result = Run(RANKED_TIME, {stageId, static_cast<std::int64_t>(difficulty), userId});
    if (result.Rows() == 0) return std::nullopt;
    return result.Int(0, 0);
}

// Finds a run only while it is on a board. The join needs its submission row as well, which
// RecordVerifiedRun keeps for the ranked run.
std::optional<std::pair<BoardEntry, std::string>> PostgresWebStore::RankedRun(std::int64_t runId) {
    const Result result = Run(RANKED_RUN, {runId});
    if (result.Rows() == 0) return std::nullopt;
    BoardEntry entry = EntryAt(result, 0);
    entry.rank = static_cast<int>(result.Int(0, 7));
    // Column 8 is the run file, after the entry's columns and its rank.
    return std::make_pair(std::move(entry), result.Bytes(0, 8));
}

// Built from the entries themselves, so a stage and difficulty without any does not appear. The
// last value is the best time.
std::vector<BoardSummary> PostgresWebStore::Boards() {
    const Result result = Run(BOARDS, {});
    std::vector<BoardSummary> boards;
    for (int row = 0; row < result.Rows(); ++row)
        boards.push_back({result.Bytes(row, 0), static_cast<int>(result.Int(row, 1)), static_cast<int>(result.Int(row, 2)),
                          result.Int(row, 3)});
    return boards;
}

std::vector<RunSubmission> PostgresWebStore::Refusals(int limit) {
    auto runs = Submissions(Run(REFUSALS, {static_cast<std::int64_t>(std::max(limit, 0))}));
    // The shared column list brings the run files along; they are dropped here so that the list
    // holds just the details of each refusal.
    for (auto& run : runs) run.runData.clear();
    return runs;
}

// Deletes the entry and marks its submission as removed in one statement, so neither happens
// alone; false when the run is on no board. The player's slower runs were deleted as they lost, so
// no older one moves up in its place.
bool PostgresWebStore::RemoveBoardEntry(std::int64_t runId) { return Run(REMOVE_ENTRY, {runId}).Int(0, 0) == 1; }

}  // namespace webservice
