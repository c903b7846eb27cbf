/*
 * Runs a key-value store against real SQLite files in a temporary folder. The fixture opens a
 * store, and tests that check saving write through it, then close and reopen it, so the answer
 * comes from the file. Batches are opened on the same store and group the writes made through it
 * until they are committed or dropped. The later tests open damaged, read-only, locked, missing or
 * unusable files and check whether the file is moved aside, left alone or replaced by memory.
 */
#include "engine/log/LogCapture.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsWriteBatch.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace {

using engine::PrefsStore;
using engine::PrefsWriteBatch;

class PrefsStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<PrefsStore> Reopen() {
        // Closing first means the new store sees only what the old one left in the file. The
        // member stays null unless the caller assigns the result.
        store.reset();
        return PrefsStore::Open(file);
    }
    // Declaration order matters: file is built from dir and store is opened from file. Destruction
    // runs in reverse, so the store closes before its folder goes.
    testing_support::TempDir dir{"prefs"};
    std::filesystem::path file = dir / "save/prefs.sqlite";
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(file);
};

TEST_F(PrefsStoreTest, KeepsEntriesAcrossReopening) {
    ASSERT_TRUE(store->Set("gold", "100"));
    ASSERT_TRUE(store->Set("gold", "250"));
    ASSERT_TRUE(store->Set("stamina", "20"));
    ASSERT_TRUE(store->Set("name", ""));
    ASSERT_TRUE(store->Set("gone", "x"));
    ASSERT_TRUE(store->Delete("gone"));
    // Deleting a key that is absent counts as success.
    ASSERT_TRUE(store->Delete("never-there"));
    ASSERT_TRUE(store->Flush());

    store = Reopen();
    EXPECT_EQ(store->Get("gold"), "250");
    EXPECT_EQ(store->Get("gone", "default"), "default");
    // An empty value is still a stored value; the default is returned for missing keys only.
    EXPECT_EQ(store->Get("name", "default"), "");
    EXPECT_TRUE(store->Has("name"));
    EXPECT_FALSE(store->Has("gone"));
    // Entries come back in key order, not in the order they were set: stamina was written before
    // name.
    EXPECT_EQ(store->Entries(), (std::vector<std::pair<std::string, std::string>>{
                                    {"gold", "250"}, {"name", ""}, {"stamina", "20"}}));
    ASSERT_TRUE(store->DeleteAll());
    store = Reopen();
    EXPECT_TRUE(store->Entries().empty());
}

TEST_F(PrefsStoreTest, KeysAndValuesAreDataNotSql) {
    // Pasted into a statement, the quote and bracket would close the value and the rest would drop
    // the table. The line break and non-ASCII bytes must come back unchanged too.
    const std::string tricky = "k'); DROP TABLE prefs; --\n\xe3\x82\xb4";
    ASSERT_TRUE(store->Set(tricky, tricky));
    EXPECT_EQ(store->Get(tricky), tricky);
    EXPECT_EQ(store->Entries().size(), 1u);
}

TEST_F(PrefsStoreTest, CommittedBatchIsSavedWhole) {
    ASSERT_TRUE(store->Set("old", "1"));
    {
        PrefsWriteBatch batch(*store);
        ASSERT_TRUE(store->DeleteAll());
        for (int i = 0; i < 50; ++i) ASSERT_TRUE(store->Set("k" + std::to_string(i), std::to_string(i)));
        ASSERT_TRUE(store->Flush());  // a flush inside waits for the batch
        EXPECT_EQ(store->Get("k7"), "7");  // the batch reads its own writes
        ASSERT_TRUE(batch.Commit());
    }
    store = Reopen();
    EXPECT_EQ(store->Entries().size(), 50u);
    EXPECT_FALSE(store->Has("old"));
}

TEST_F(PrefsStoreTest, BatchLeftWithoutCommitLeavesTheOldSave) {
    ASSERT_TRUE(store->Set("gold", "100"));
    // Leaves a batch without Commit, either by returning or by an exception unwinding through it,
    // so the batch's destructor has to undo the delete and the write. A failed ASSERT in here
    // leaves the lambda, not the test.
    const auto writeHalfARestore = [&](bool throwing) {
        PrefsWriteBatch batch(*store);
        ASSERT_TRUE(store->DeleteAll());
        ASSERT_TRUE(store->Set("gold", "999999"));
        if (throwing) throw std::runtime_error("crash in the middle of a restore");
    };
    writeHalfARestore(false);
    EXPECT_THROW(writeHalfARestore(true), std::runtime_error);
    {
        PrefsWriteBatch batch(*store);
        ASSERT_TRUE(store->Set("gold", "5"));
        batch.Rollback();
        EXPECT_TRUE(batch.Commit());  // already ended: nothing more happens
    }
    EXPECT_FALSE(store->InBatch());
    store = Reopen();
    EXPECT_EQ(store->Entries(), (std::vector<std::pair<std::string, std::string>>{{"gold", "100"}}));
}

TEST_F(PrefsStoreTest, NestedBatchesJoinTheOuterOne) {
    {
        PrefsWriteBatch outer(*store);
        ASSERT_TRUE(store->Set("a", "1"));
        {
            PrefsWriteBatch inner(*store);
            ASSERT_TRUE(store->Set("b", "2"));
            // The inner commit does not end the transaction: the store is still in a batch
            // afterwards, and the outer commit saves both a and b.
            ASSERT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(store->InBatch());
        ASSERT_TRUE(outer.Commit());
    }
    {
        // An inner batch dropped without Commit spoils the outer one. Writing e afterwards still
        // succeeds; the failure surfaces at the outer Commit, and c, d and e are all lost.
        PrefsWriteBatch outer(*store);
        ASSERT_TRUE(store->Set("c", "3"));
        { PrefsWriteBatch abandoned(*store); ASSERT_TRUE(store->Set("d", "4")); }
        ASSERT_TRUE(store->Set("e", "5"));
        const auto status = outer.Commit();
        EXPECT_FALSE(status);
        EXPECT_NE(status.Error().find("abandoned"), std::string::npos);
    }
    store = Reopen();
    EXPECT_EQ(store->Entries(), (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", "2"}}));
}

TEST_F(PrefsStoreTest, DamagedFileIsSetAsideAndAFreshSaveStarts) {
    store.reset();
    // The temporary stream is closed at the end of this statement, so all 4096 bytes are on disk
    // before the store opens them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, 'Z');
    engine::LogCapture captured;
    store = PrefsStore::Open(file);
    const std::string log = captured.Text();
    EXPECT_NE(log.find("kept it as"), std::string::npos) << log;
    ASSERT_TRUE(store->SetAsideFile());
    std::ifstream aside(*store->SetAsideFile(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), std::string(4096, 'Z'));
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_TRUE(store->CanSave());
    ASSERT_TRUE(store->Set("gold", "100"));
    EXPECT_EQ(Reopen()->Get("gold"), "100");
}

TEST_F(PrefsStoreTest, FileThatMayOnlyBeReadIsReportedAndLeftAsItIs) {
    EXPECT_TRUE(store->CanSave());
    ASSERT_TRUE(store->Set("gold", "100"));
    store.reset();
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    // Root may write any file, so the opening runs in a child that gives up root first; the
    // folder is handed over so the child may keep the store's side files there, as a player may.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0) {
            constexpr uid_t NOBODY = 65534;
            // The group is changed before the user, because a process that has given up root may
            // no longer change it.
            if (chown(file.parent_path().c_str(), NOBODY, NOBODY) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0)
                _exit(90);
        }
        std::FILE* quiet = std::freopen("/dev/null", "w", stderr);
        (void)quiet;
        auto readOnly = PrefsStore::Open(file);
        // Each failed check sets its own bit, so 9 means checks 1 and 8 failed. The sum is at most
        // 15 and cannot be confused with the setup code 90.
        int faults = 0;
        if (readOnly->CanSave()) faults |= 1;
        if (readOnly->File() != file || readOnly->SetAsideFile()) faults |= 2;  // used where it is
        if (readOnly->Get("gold") != "100") faults |= 4;                      // still read
        if (readOnly->Set("gold", "5")) faults |= 8;                          // a save says it failed
        _exit(faults);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "bits: 1 said it can save, 2 moved, 4 unread, 8 write accepted, 90 setup";
    // Adding the bit keeps the read permissions. The value read next shows that the child's write
    // of 5 never reached the file.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_EQ(Reopen()->Get("gold"), "100");
}

TEST_F(PrefsStoreTest, UnusableLocationFallsBackToMemory) {
    // A plain file stands where a folder is needed, so no file can be created below it, not even
    // by root.
    std::ofstream(dir / "not-a-folder") << "x";
    engine::LogCapture captured;
    auto memory = PrefsStore::Open(dir / "not-a-folder/prefs.sqlite");
    EXPECT_TRUE(captured.Contains("memory")) << captured.Text();
    EXPECT_TRUE(memory->File().empty());
    EXPECT_EQ(memory->RequestedFile(), dir / "not-a-folder/prefs.sqlite");
    EXPECT_FALSE(memory->CanSave()) << "nothing of this run reaches a file";
    ASSERT_TRUE(memory->Set("gold", "1"));
    EXPECT_EQ(memory->Get("gold"), "1");

    captured.Clear();
    auto onFolder = PrefsStore::Open(dir.Path());  // a folder is never renamed away
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path()));
    EXPECT_TRUE(onFolder->File().empty());
}

TEST_F(PrefsStoreTest, FileLockedByAnotherProgramIsNeverSetAside) {
    store.reset();
    const std::filesystem::path other = dir / "locked.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    // This second connection plays the other program. Its transaction stays open with an
    // uncommitted 5, holding the lock until the ROLLBACK below, after which 100 is readable again.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                               "INSERT INTO prefs VALUES ('gold', '100'); BEGIN EXCLUSIVE;"
                               "UPDATE prefs SET value = '5';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    engine::LogCapture captured;
    auto blocked = PrefsStore::Open(other);
    const std::string log = captured.Text();
    EXPECT_NE(log.find("left as it is"), std::string::npos) << log;
    EXPECT_FALSE(blocked->SetAsideFile());
    EXPECT_TRUE(blocked->File().empty());
    blocked.reset();
    ASSERT_EQ(sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(PrefsStore::Open(other)->Get("gold"), "100");
}

TEST_F(PrefsStoreTest, StrictOpenNeverRepairsOrCreates) {
    ASSERT_TRUE(store->Set("gold", "7"));
    store.reset();
    auto existing = PrefsStore::OpenExisting(file);
    ASSERT_TRUE(existing) << existing.Error();
    EXPECT_EQ(existing.Value()->Get("gold"), "7");

    const auto missing = PrefsStore::OpenExisting(dir / "missing.sqlite");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Error().find("not found"), std::string::npos);
    // SQLite creates a missing file by default when opening, so a failed result alone would not
    // prove that nothing was left behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.sqlite"));

    std::ofstream(dir / "junk.sqlite") << "this is not a save";
    EXPECT_FALSE(PrefsStore::OpenExisting(dir / "junk.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(dir / "junk.sqlite"));
}

}  // namespace
