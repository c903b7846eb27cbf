/*
 * Keeps text values under text keys in a one-table SQLite database. Opening runs down a ladder:
 * the file itself, the file read-only, a fresh file after a damaged one is moved aside, and at
 * last a database in memory. OpenDatabase checks the file and prepares the statements that the
 * store's methods then share, so each method binds, steps and resets before the next use. Nested
 * batches share one transaction: a depth counter finds the outermost pair, and the first error is
 * held until EndBatch turns it into a rollback and a failed Status.
 */
#include "engine/prefs/PrefsStore.h"

#include "engine/log/Log.h"
#include "engine/time/DateTime.h"

#include <sqlite3.h>

#include <cstdio>
#include <system_error>

namespace engine {
namespace {


// Saving a key that is already there replaces its value instead of failing on the primary key;
// "excluded" is the row that could not be inserted.
constexpr const char* SQL_UPSERT =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* SQL_SELECT = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* SQL_DELETE = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* SQL_DELETE_ALL = "DELETE FROM prefs";
constexpr const char* SQL_LIST = "SELECT key, value FROM prefs ORDER BY key";

void LogProblem(const std::string& line) { Log::Error("prefs", line); }

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The length comes from SQLite rather than from a terminator, so a value with a zero byte
    // inside stays whole. A null pointer becomes an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Resets a prepared statement when the caller's scope ends, whatever path it leaves by.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        // A statement left on a row keeps its read open and cannot be bound again, so it is reset
        // even on early returns.
        sqlite3_reset(stmt);
        // The bindings point into the caller's text, which may be gone after the call.
        sqlite3_clear_bindings(stmt);
    }
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_STATIC means SQLite makes no copy: the text must outlive the step. Parameter indexes
    // start at 1.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

// Owns the connection and its prepared statements. OpenDatabase fills it step by step, so it must
// be destructible at any stage.
struct PrefsStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* list = nullptr;

    ~Impl() {
        // Statements go before their connection. Finalizing or closing a null pointer does
        // nothing, which covers an open that failed halfway.
        for (sqlite3_stmt* s : {upsert, select, remove, removeAll, list}) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }

    // Describes the latest call on this connection, so read it before making another one. The
    // handle is null only when SQLite could not allocate it.
    std::string LastError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    Status Exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            // Copied first, because the message is SQLite's memory and is freed on the next line.
            std::string error = message ? message : LastError();
            sqlite3_free(message);
            return Status::Fail(error);
        }
        return Status::Ok();
    }

    // A pragma or query that must answer exactly `expected` in its first row.
    Status ExpectRow(const char* sql, std::string_view expected) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return Status::Fail(LastError());
        const int rc = sqlite3_step(stmt);
        // Copied before the finalize, which frees the column's text.
        const std::string answer = rc == SQLITE_ROW ? ColumnText(stmt, 0) : std::string();
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW) return Status::Fail(LastError());
        if (answer != expected) return Status::Fail(std::string(sql) + " answered " + answer);
        return Status::Ok();
    }

    Status Prepare(const char* sql, sqlite3_stmt** stmt) {
        // The persistent flag tells SQLite the statement will be kept for long. Preparing also
        // fails when the table or a named column does not exist, which OpenDatabase relies on.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK)
            return Status::Fail(LastError());
        return Status::Ok();
    }

    // For statements that return no rows: a row counts as failure here just like an error.
    Status Step(sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        return rc == SQLITE_DONE ? Status::Ok() : Status::Fail(LastError());
    }
};

namespace {

// ReadOnly reads a file in place without writing anything beside it where SQLite can (its
// shared-memory index already there, or one it may make); Immutable reads the file alone, for
// a folder where not even that can be made (the folder may only be read, the disk is full).
enum class OpenMode { CreateOrRepair, ExistingOnly, Memory, ReadOnly, Immutable };

// The URI form of a file name, for the read-only modes' parameters.
std::string FileUri(const std::filesystem::path& file, const char* parameters) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        // These three characters have a meaning of their own in a URI. For example "a#1.db" with
        // "mode=ro" becomes "file:a%231.db?mode=ro"; the buffer holds the three characters and the
        // terminator.
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02x", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + parameters;
}

// `transient` tells a file that could not be used right now (locked by another program, an
// I/O error, a full disk) from one that is damaged: only a damaged file may be set aside.
// `busy` says whether another program holds the file.
Result<std::unique_ptr<PrefsStore::Impl>> OpenDatabase(const std::filesystem::path& file, OpenMode mode,
                                                       bool* transient = nullptr, bool* busy = nullptr) {
    using R = Result<std::unique_ptr<PrefsStore::Impl>>;
    if (transient) *transient = false;
    if (busy) *busy = false;
    auto impl = std::make_unique<PrefsStore::Impl>();
    // Reads the error code while the connection is still alive. The mask cuts an extended code
    // down to its primary one: SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR.
    const auto fail = [&](std::string error) {
        const int code = impl->db ? (sqlite3_extended_errcode(impl->db) & 0xff) : SQLITE_NOMEM;
        if (transient)
            *transient = code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_IOERR ||
                         code == SQLITE_FULL || code == SQLITE_NOMEM || code == SQLITE_READONLY;
        if (busy) *busy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        return R::Fail(std::move(error));
    };
    const bool readOnly = mode == OpenMode::ReadOnly || mode == OpenMode::Immutable;
    // Without the create flag a missing file is an error, so ExistingOnly never leaves a new empty
    // database behind.
    int flags = SQLITE_OPEN_READWRITE | (mode == OpenMode::ExistingOnly ? 0 : SQLITE_OPEN_CREATE);
    std::string name = mode == OpenMode::Memory ? ":memory:" : file.string();
    if (readOnly) {
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        // With immutable=1 SQLite takes no locks and does not look for changes, so it suits only a
        // file that nobody else is writing.
        name = FileUri(file, mode == OpenMode::Immutable ? "mode=ro&immutable=1" : "mode=ro");
    }
    // SQLite usually hands back a handle even when opening fails; impl owns it by then, so the
    // message can be read and the handle is still closed.
    if (sqlite3_open_v2(name.c_str(), &impl->db, flags, nullptr) != SQLITE_OK) return fail(impl->LastError());
    sqlite3_extended_result_codes(impl->db, 1);
    // Waits up to 100 ms for another program's lock before reporting busy. Set before quick_check,
    // the first statement that needs a lock.
    if (auto s = impl->Exec("PRAGMA busy_timeout = 100"); !s) return fail(s.Error());
    // The first real read of the file: a file that is not a database fails here.
    if (auto s = impl->ExpectRow("PRAGMA quick_check", "ok"); !s) return fail(s.Error());
    if (mode != OpenMode::Memory && !readOnly) {
        if (auto s = impl->ExpectRow("PRAGMA journal_mode = WAL", "wal"); !s) return fail(s.Error());
    }
    // FULL: a commit has reached the disk when it returns, so a saved purchase survives a power cut.
    if (auto s = impl->Exec("PRAGMA synchronous = FULL"); !s) return fail(s.Error());
    if (mode != OpenMode::ExistingOnly && !readOnly) {
        if (auto s = impl->Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"
                                " WITHOUT ROWID");
            !s)
            return fail(s.Error());
    }
    for (auto [sql, stmt] : {std::pair{SQL_UPSERT, &impl->upsert}, std::pair{SQL_SELECT, &impl->select},
                             std::pair{SQL_DELETE, &impl->remove}, std::pair{SQL_DELETE_ALL, &impl->removeAll},
                             std::pair{SQL_LIST, &impl->list}}) {
        // Doubles as the schema check. If a prefs table exists without a value column, CREATE
        // TABLE IF NOT EXISTS leaves it alone and this fails with a code that is not transient, so
        // Open treats the file as damaged.
        if (auto s = impl->Prepare(sql, stmt); !s) return fail("not a save file (" + s.Error() + ")");
    }
    return R::Ok(std::move(impl));
}

std::filesystem::path AsideName(const std::filesystem::path& file) {
    const DateTime now = DateTime::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    std::filesystem::path aside = file;
    aside += std::string(".damaged-") + stamp;
    std::error_code ec;
    // A name already taken within the same second gets "-2", then "-3". An error from exists reads
    // as "not there" and ends the loop instead of throwing.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file;
        aside += std::string(".damaged-") + stamp + "-" + std::to_string(n);
    }
    return aside;
}

// Moves the damaged file and its log aside together; the shared-memory index is rebuilt anyway.
bool SetAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    std::error_code ec;
    // A missing main file is no failure: leftover logs are still moved, and the caller can start
    // fresh.
    if (std::filesystem::exists(file, ec)) {
        if (!std::filesystem::is_regular_file(file, ec)) return false;  // never move a folder away
        std::filesystem::rename(file, aside, ec);
        if (ec) return false;
    }
    // SQLite pairs a log with its database by name. Left behind, an old log could be taken for the
    // fresh file's; renamed along, it still belongs to the file set aside.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::filesystem::path from = file, to = aside;
        from += suffix;
        to += suffix;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
    }
    std::filesystem::path shm = file;
    shm += "-shm";
    std::filesystem::remove(shm, ec);
    return true;
}

}  // namespace

PrefsStore::PrefsStore(std::unique_ptr<Impl> i, std::filesystem::path f, std::filesystem::path requested)
    : impl(std::move(i)), file(std::move(f)), requestedFile(std::move(requested)) {
    // SQLite may quietly open a file read-only although writing was asked for, so the connection
    // itself is asked. An empty path marks the in-memory store.
    readOnly = !file.empty() && sqlite3_db_readonly(impl->db, "main") == 1;
}

PrefsStore::~PrefsStore() {
    // A batch still open at destruction is dropped, not saved.
    if (batchDepth > 0 && impl) (void)impl->Exec("ROLLBACK");
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    // An error here is ignored on purpose: if the folder is really missing, opening the file fails
    // next and is handled there.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    bool transient = false, busy = false;
    auto first = OpenDatabase(file, OpenMode::CreateOrRepair, &transient, &busy);
    if (first) {
        std::unique_ptr<PrefsStore> store(new PrefsStore(std::move(first).Value(), file, file));
        if (store->readOnly) {
            LogProblem("save file " + file.string() + " can only be read; progress made in this run will not be kept");
        }
        return store;
    }
    // A sound save the game cannot write beside right now (a folder it may only read, a full
    // disk): read it where it is, so the player sees their progress, rather than play a fresh
    // game. A file another program holds is never read past its lock.
    if (std::filesystem::is_regular_file(file, ec)) {
        auto readable = OpenDatabase(file, OpenMode::ReadOnly);
        if (!readable && !busy) readable = OpenDatabase(file, OpenMode::Immutable);
        if (readable) {
            LogProblem("save file " + file.string() + " cannot be written (" + first.Error() +
                "); it is read as it is and progress made in this run will not be kept");
            return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(readable).Value(), file, file));
        }
    }

    const std::filesystem::path aside = AsideName(file);
    // The transient test comes first, so a locked file or a full disk never gets the save renamed.
    if (!transient && SetAside(file, aside)) {
        auto fresh = OpenDatabase(file, OpenMode::CreateOrRepair);
        if (fresh) {
            LogProblem("save file " + file.string() + " could not be read (" + first.Error() + "); kept it as " +
                aside.string() + " and started a fresh save");
            std::unique_ptr<PrefsStore> store(new PrefsStore(std::move(fresh).Value(), file, file));
            // SetAside also succeeds when there was no main file to move, so the path is recorded
            // only if something is there.
            if (std::filesystem::exists(aside, ec)) store->setAsideFile = aside;
            return store;
        }
    }
    LogProblem("cannot open or create the save file " + file.string() + " (" + first.Error() +
        "); the file is left as it is and this run keeps its progress in memory only");
    auto memory = OpenDatabase({}, OpenMode::Memory);
    // Nothing is left to fall back on, so this is reported by exception rather than by a null
    // store.
    if (!memory) throw std::runtime_error("SQLite cannot open an in-memory database: " + memory.Error());
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(memory).Value(), {}, file));
}

// The strict way in: it creates no file or table, sets nothing aside and returns the error. It
// still switches the file to WAL, so it is not a read-only open.
Result<std::unique_ptr<PrefsStore>> PrefsStore::OpenExisting(const std::filesystem::path& file) {
    using R = Result<std::unique_ptr<PrefsStore>>;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return R::Fail("save file not found: " + file.string());
    auto opened = OpenDatabase(file, OpenMode::ExistingOnly);
    if (!opened) return R::Fail("save file " + file.string() + " is damaged or not a save file: " + opened.Error());
    return R::Ok(std::unique_ptr<PrefsStore>(new PrefsStore(std::move(opened).Value(), file, file)));
}

// For a database SQLite can open but whose contents the caller cannot use. Takes the store over
// and returns the one to use from now on, which is the same store when it is null, cannot save or
// is inside a batch.
std::unique_ptr<PrefsStore> PrefsStore::SetAsideUnreadable(std::unique_ptr<PrefsStore> store, const std::string& why) {
    if (!store || !store->CanSave() || store->InBatch()) return store;
    const std::filesystem::path file = store->File();
    store.reset();  // closed first: its log is folded into the file and removed
    const std::filesystem::path aside = AsideName(file);
    if (!SetAside(file, aside)) {
        LogProblem("save file " + file.string() + " cannot be read (" + why + ") and could not be set aside");
        // The file may still be in place, so the store returned here can hold the same unusable
        // entries again.
        return Open(file);
    }
    auto fresh = OpenDatabase(file, OpenMode::CreateOrRepair);
    if (!fresh) {
        LogProblem("save file " + file.string() + " cannot be read (" + why + "); kept it as " + aside.string() +
            ", but a fresh save could not be started (" + fresh.Error() + ")");
        return Open(file);
    }
    LogProblem("save file " + file.string() + " cannot be read (" + why + "); kept it as " + aside.string() +
        " and started a fresh save");
    std::unique_ptr<PrefsStore> started(new PrefsStore(std::move(fresh).Value(), file, file));
    started->setAsideFile = aside;
    return started;
}

// Call it before the statement is reset, while LastError still describes the failed step. Only a
// batch's first error is kept, since later ones tend to follow from it.
Status PrefsStore::WriteFailed(const char* what) {
    const std::string error = std::string(what) + " failed: " + impl->LastError();
    LogProblem(error);
    writeFailed = true;
    if (batchDepth > 0 && batchError.empty()) batchError = error;
    return Status::Fail(error);
}

// Inside a batch a write is only allowed while its transaction is still open: SQLite ends a
// transaction by itself on some errors, and a write after that would commit on its own.
#define PREFS_REQUIRE_BATCH_TRANSACTION()                                                   \
    if (batchDepth > 0 && sqlite3_get_autocommit(impl->db) != 0) {                          \
        if (batchError.empty()) batchError = "the batch transaction is no longer open";     \
        return Status::Fail(batchError);                                                    \
    }

Status PrefsStore::Set(std::string_view key, std::string_view value) {
    // If BEGIN failed, the connection is still in autocommit mode, so each write in that batch
    // stops here with the stored error instead of being saved on its own.
    PREFS_REQUIRE_BATCH_TRANSACTION();
    StatementUse use{impl->upsert};
    BindText(impl->upsert, 1, key);
    BindText(impl->upsert, 2, value);
    if (!impl->Step(impl->upsert)) return WriteFailed("saving an entry");
    return Status::Ok();
}

// An absent key and a failed read both give nullopt; only the failed read is logged. Inside a
// batch it sees the batch's own uncommitted writes, as they share the connection.
std::optional<std::string> PrefsStore::Find(std::string_view key) const {
    StatementUse use{impl->select};
    BindText(impl->select, 1, key);
    const int rc = sqlite3_step(impl->select);
    if (rc == SQLITE_ROW) return ColumnText(impl->select, 0);
    if (rc != SQLITE_DONE) LogProblem(std::string("reading an entry failed: ") + impl->LastError());
    return std::nullopt;
}

std::string PrefsStore::Get(std::string_view key, std::string_view fallback) const {
    auto found = Find(key);
    // The fallback stands in for an absent key or a failed read, not for a stored empty string.
    return found ? std::move(*found) : std::string(fallback);
}

bool PrefsStore::Has(std::string_view key) const { return Find(key).has_value(); }

Status PrefsStore::Delete(std::string_view key) {
    PREFS_REQUIRE_BATCH_TRANSACTION();
    StatementUse use{impl->remove};
    BindText(impl->remove, 1, key);
    // Deleting a key that does not exist also ends in SQLITE_DONE and so succeeds.
    if (!impl->Step(impl->remove)) return WriteFailed("deleting an entry");
    return Status::Ok();
}

Status PrefsStore::DeleteAll() {
    PREFS_REQUIRE_BATCH_TRANSACTION();
    StatementUse use{impl->removeAll};
    if (!impl->Step(impl->removeAll)) return WriteFailed("deleting all entries");
    return Status::Ok();
}

#undef PREFS_REQUIRE_BATCH_TRANSACTION

// Has nothing to write: outside a batch each write was committed when it returned. Inside one it
// commits nothing and only reports the first error so far.
Status PrefsStore::Flush() {
    if (batchDepth > 0) return batchError.empty() ? Status::Ok() : Status::Fail(batchError);
    return Status::Ok();
}

std::vector<std::pair<std::string, std::string>> PrefsStore::Entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    StatementUse use{impl->list};
    int rc;
    while ((rc = sqlite3_step(impl->list)) == SQLITE_ROW)
        out.emplace_back(ColumnText(impl->list, 0), ColumnText(impl->list, 1));
    // After an error partway, the rows read up to then are still returned, so a short list can
    // mean a failed read.
    if (rc != SQLITE_DONE) LogProblem(std::string("listing entries failed: ") + impl->LastError());
    return out;
}

void PrefsStore::BeginBatch() {
    // Only the outermost call opens a transaction; inner ones just raise the depth.
    if (batchDepth++ > 0) return;
    batchAbandoned = false;
    batchError.clear();
    // IMMEDIATE takes the write lock now, so a competing writer shows up here rather than at the
    // first write. The failure is kept in batchError and reaches the caller through writes, Flush
    // or EndBatch.
    if (auto s = impl->Exec("BEGIN IMMEDIATE"); !s) {
        batchError = "starting a write batch failed: " + s.Error();
        LogProblem(batchError);
    }
}

Status PrefsStore::EndBatch(bool commit) {
    if (batchDepth == 0) return Status::Fail("no write batch is open");
    // Giving up an inner batch dooms the whole. With two levels open, EndBatch(false) takes the
    // depth from 2 to 1 and returns Ok; the outer EndBatch(true) then skips COMMIT, rolls back and
    // fails.
    if (!commit) batchAbandoned = true;
    if (--batchDepth > 0) return Status::Ok();

    const bool inTransaction = sqlite3_get_autocommit(impl->db) == 0;
    if (commit && !batchAbandoned && batchError.empty()) {
        if (auto s = impl->Exec("COMMIT"); s) return Status::Ok();
        batchError = "committing the write batch failed: " + impl->LastError();
        LogProblem(batchError);
    }
    // A COMMIT that fails, for instance on a lock, can leave the transaction open, and the next
    // BEGIN would then fail. If SQLite has already ended it, the error from ROLLBACK is ignored.
    if (sqlite3_get_autocommit(impl->db) == 0 || inTransaction) (void)impl->Exec("ROLLBACK");
    // A caller who asked to give up got what it wanted, even if a write had failed before.
    if (!commit) return Status::Ok();
    if (!batchError.empty()) writeFailed = true;  // not for a batch its own code gave up
    if (batchError.empty()) batchError = "an inner write batch was abandoned; nothing of the batch was saved";
    return Status::Fail(batchError);
}

}  // namespace engine
