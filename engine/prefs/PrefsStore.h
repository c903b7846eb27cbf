#pragma once
// The preference store: a persistent map from text keys to text values, kept in one SQLite
// file (one table, write-ahead log, synchronous commits). It is the only thing the game writes
// to disk; the encrypted save store sits on top of it and hands it already-encrypted texts.
//
// Outside a write batch every Set, Delete and DeleteAll is its own durable commit, so Flush
// has nothing left to write. Inside a batch (PrefsWriteBatch) the writes go into one
// transaction that commits when the outermost batch commits, or vanishes entirely.
//
// Open() never fails: a file that cannot be opened or is damaged is renamed aside (never
// deleted), a fresh store is started and one line says so on stderr. When not even a fresh
// file can be made, the store lives in memory for this run. A file that opens but may only be
// read (its mode or owner forbid writing), or a sound file the store cannot write beside (a
// folder that may only be read, a full disk), is used as it is, for reading. CanSave(),
// SetAsideFile() and WriteHasFailed() tell the game what to tell the player. OpenExisting() is the strict form for
// tools that must not repair a file they were asked to inspect.
//
// Owned by whoever opened it (the save store facade holds the game's one store). Main thread only.

#include "engine/util/Result.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class PrefsStore {
public:
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The store file in the platform's per-user save folder, or beside the working directory
    // when the platform has none (answered by the platform layer: engine/platform/SystemServices.cpp).
    static std::filesystem::path DefaultPath();
    // Opens or creates the store; repairs by setting a bad file aside (see above).
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
    // Opens a store file that must already exist and be sound; never renames or creates.
    static Result<std::unique_ptr<PrefsStore>> OpenExisting(const std::filesystem::path& file);
    // Sets aside a store that opened but that its user cannot read (its entries were written
    // by someone else), as Open sets aside a damaged file: the file is renamed (never
    // deleted), a fresh store takes its place and SetAsideFile() names the kept copy. A store
    // that cannot save (read only, in memory) is given back as it is.
    static std::unique_ptr<PrefsStore> SetAsideUnreadable(std::unique_ptr<PrefsStore> store, const std::string& why);

    Status Set(std::string_view key, std::string_view value);
    std::string Get(std::string_view key, std::string_view fallback = {}) const;
    std::optional<std::string> Find(std::string_view key) const;
    bool Has(std::string_view key) const;
    Status Delete(std::string_view key);
    Status DeleteAll();
    // Every write outside a batch is already durable; inside one, the batch's commit is the flush.
    Status Flush();
    // All entries in key order (tools and diagnostics).
    std::vector<std::pair<std::string, std::string>> Entries() const;

    // Where the store lives; empty when it fell back to memory.
    const std::filesystem::path& File() const { return file; }
    // The file the store was asked to open, also when it fell back to memory.
    const std::filesystem::path& RequestedFile() const { return requestedFile; }
    // Whether saves reach the file: false when it could be opened for reading only, or when
    // the store fell back to memory. Checked once, when the store is opened.
    bool CanSave() const { return !file.empty() && !readOnly; }
    // The name a damaged file was renamed to when this store was opened, if that happened.
    const std::optional<std::filesystem::path>& SetAsideFile() const { return setAsideFile; }
    // Whether a write or a batch's commit has failed since the store was opened (the disk
    // filled during play, the file was taken away): what was saved then is not in the file.
    bool WriteHasFailed() const { return writeFailed; }
    bool InBatch() const { return batchDepth > 0; }

    // The SQLite connection behind the store; defined and used only in the .cpp.
    struct Impl;

private:
    friend class PrefsWriteBatch;
    PrefsStore(std::unique_ptr<Impl> impl, std::filesystem::path file, std::filesystem::path requestedFile);

    void BeginBatch();
    Status EndBatch(bool commit);
    Status WriteFailed(const char* what);

    std::unique_ptr<Impl> impl;
    std::filesystem::path file;
    std::filesystem::path requestedFile;
    std::optional<std::filesystem::path> setAsideFile;
    bool readOnly = false;         // the file opened for reading only
    bool writeFailed = false;      // a write or a commit failed since opening
    int batchDepth = 0;            // nesting of open PrefsWriteBatch scopes
    bool batchAbandoned = false;   // an inner scope rolled back: the whole batch must too
    std::string batchError;        // first write failure inside the batch
};

}  // namespace engine
