// What every web store must do, run against each store the service can use: the SQLite file and
// PostgreSQL. The PostgreSQL cases need a cluster (DEADSHIFT_TEST_POSTGRES); the CTest run starts
// one with scripts/throwaway-postgres and runs them there, and elsewhere they skip.
#include "support/TempDir.h"
#include "support/TestPostgres.h"
#include "tools/web-service/PostgresWebStore.h"
#include "tools/web-service/SqliteWebStore.h"
#include "tools/web-service/WebApi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using testing_support::TestPostgres;
using webservice::BackupRecord;
using webservice::PresentRecord;
using webservice::WebStore;

enum class Kind { Sqlite, PostgreSQL };

class WebStoreContract : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::Sqlite) {
            store = std::make_unique<webservice::SqliteWebStore>(dir / "web.db");
            return;
        }
        if (!TestPostgres::Cluster()) GTEST_SKIP() << "no PostgreSQL cluster for this run";
        database = std::make_unique<TestPostgres>();
        store = std::make_unique<webservice::PostgresWebStore>(database->address, 8);
    }

    static BackupRecord Backup(const std::string& rid, const std::string& uid, std::int64_t at, std::string data) {
        BackupRecord backup;
        backup.restoreId = rid;
        backup.password = "12345";
        backup.userId = uid;
        backup.gameData = std::move(data);
        backup.registeredAt = at;
        return backup;
    }

    testing_support::TempDir dir{"webstore"};
    std::unique_ptr<TestPostgres> database;
    std::unique_ptr<WebStore> store;
};

TEST_P(WebStoreContract, UsersAreAddedOnceAndKeepTheirLatestLogin) {
    EXPECT_FALSE(store->UserExists("042230905030709"));
    EXPECT_FALSE(store->RecordLogin("042230905030709", "D", 10)) << "an unknown player";
    EXPECT_FALSE(store->LastLoginData("042230905030709"));
    EXPECT_TRUE(store->AddUser("042230905030709", 5));
    EXPECT_FALSE(store->AddUser("042230905030709", 6)) << "a taken ID";
    EXPECT_TRUE(store->UserExists("042230905030709"));
    EXPECT_FALSE(store->UserExists("42230905030709")) << "IDs are texts: leading zeros count";
    EXPECT_FALSE(store->LastLoginData("042230905030709")) << "registered, never reported";
    EXPECT_TRUE(store->RecordLogin("042230905030709", "first", 10));
    EXPECT_TRUE(store->RecordLogin("042230905030709", "second", 11));
    EXPECT_EQ(store->LastLoginData("042230905030709"), "second");
}

TEST_P(WebStoreContract, BackupsKeepTheirBytesAndTheNewestOfAPlayerWins) {
    // Base64 text as the game sends it, a few KB, and bytes that are not text at all.
    std::string data;
    for (int i = 0; i < 3000; ++i) data += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="[i % 65];
    const std::string odd = "\xff\xfe caf\xc3\xa9 \x01\x7f";
    EXPECT_FALSE(store->RestoreIdExists("1111111111"));
    EXPECT_TRUE(store->AddBackup(Backup("1111111111", "77", 100, data), 10));
    EXPECT_TRUE(store->AddBackup(Backup("2222222222", "77", 200, odd), 10));
    EXPECT_TRUE(store->AddBackup(Backup("3333333333", "77", 200, "same second, made later"), 10));
    EXPECT_FALSE(store->AddBackup(Backup("1111111111", "88", 300, "taken"), 10)) << "a taken restore ID";
    EXPECT_TRUE(store->RestoreIdExists("1111111111"));

    const auto first = store->BackupByRestoreId("1111111111");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameData, data);
    EXPECT_EQ(first->userId, "77");
    EXPECT_EQ(first->password, "12345");
    EXPECT_EQ(first->registeredAt, 100);
    EXPECT_FALSE(first->lastRestoreAt);
    EXPECT_EQ(first->restoreCount, 0);
    EXPECT_EQ(store->BackupByRestoreId("2222222222")->gameData, odd);

    const auto newest = store->NewestBackupOfUser("77");
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->restoreId, "3333333333") << "of two in the same second, the later one";
    EXPECT_FALSE(store->NewestBackupOfUser("88"));
    EXPECT_FALSE(store->BackupByRestoreId("9999999999"));

    EXPECT_TRUE(store->CountRestore("1111111111", 500));
    EXPECT_TRUE(store->CountRestore("1111111111", 600));
    EXPECT_FALSE(store->CountRestore("9999999999", 600));
    EXPECT_TRUE(store->SetBackupRegistration("1111111111", 50));
    EXPECT_FALSE(store->SetBackupRegistration("9999999999", 50));
    const auto restored = store->BackupByRestoreId("1111111111");
    EXPECT_EQ(restored->restoreCount, 2);
    EXPECT_EQ(restored->lastRestoreAt, 600);
    EXPECT_EQ(restored->registeredAt, 50);
}

TEST_P(WebStoreContract, APlayerKeepsOnlyTheNewestBackupsAskedFor) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(store->AddBackup(Backup("100000000" + std::to_string(i), "77", 100 + i, "x"), 3));
    ASSERT_TRUE(store->AddBackup(Backup("2000000000", "", 100, "no player"), 3));
    ASSERT_TRUE(store->AddBackup(Backup("2000000001", "", 101, "no player"), 3));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(store->BackupByRestoreId("100000000" + std::to_string(i)).has_value(), i >= 2) << i;
    EXPECT_EQ(store->NewestBackupOfUser("77")->restoreId, "1000000004");
    EXPECT_TRUE(store->BackupByRestoreId("2000000000")) << "backups without a player are not trimmed together";
    EXPECT_FALSE(store->AddBackup(Backup("1000000004", "77", 200, "taken"), 3));
    EXPECT_TRUE(store->BackupByRestoreId("1000000002")) << "a refused backup trims nothing";
}

TEST_P(WebStoreContract, SecretsAreClaimedOnceAndBoundByARestore) {
    const webservice::SecretHash first{"00", "11"}, second{"22", "33"};
    ASSERT_TRUE(store->AddUser("55", 0));
    EXPECT_FALSE(store->User("55")->secret) << "an old game's player has none";
    EXPECT_FALSE(store->User("56"));
    EXPECT_TRUE(store->ClaimUserSecret("55", first));
    EXPECT_FALSE(store->ClaimUserSecret("55", second)) << "claimed once";
    EXPECT_FALSE(store->ClaimUserSecret("57", second)) << "an unknown player";
    EXPECT_EQ(store->User("55")->secret, first);
    EXPECT_TRUE(store->BindUserSecret("55", second, 1));
    EXPECT_EQ(store->User("55")->secret, second);
    EXPECT_TRUE(store->BindUserSecret("56", first, 7)) << "an ID the service never saw is registered with it";
    EXPECT_EQ(store->User("56")->registeredAt, 7);
    EXPECT_TRUE(store->AddUser("58", 0, second));
    EXPECT_FALSE(store->AddUser("58", 0, first)) << "a taken ID keeps its secret";
    EXPECT_EQ(store->User("58")->secret, second);
}

TEST_P(WebStoreContract, ThrottlesChangeOnlyFromWhatWasReadAndWindowsStartAgain) {
    using webservice::ThrottleRecord;
    EXPECT_FALSE(store->Throttle("k"));
    EXPECT_TRUE(store->ReplaceThrottles({{"k", std::nullopt, {1, 100}}}));
    EXPECT_FALSE(store->ReplaceThrottles({{"k", std::nullopt, {1, 101}}})) << "a row came meanwhile";
    EXPECT_EQ(store->Throttle("k"), (ThrottleRecord{1, 100}));
    EXPECT_TRUE(store->ReplaceThrottles({{"k", ThrottleRecord{1, 100}, {2, 101}}}));
    EXPECT_FALSE(store->ReplaceThrottles({{"k", ThrottleRecord{1, 100}, {2, 102}}})) << "read before the change";
    // All or nothing: one stale throttle leaves the others as they were.
    EXPECT_FALSE(store->ReplaceThrottles({{"j", std::nullopt, {1, 103}}, {"k", ThrottleRecord{9, 9}, {3, 103}}}));
    EXPECT_FALSE(store->Throttle("j"));
    EXPECT_TRUE(store->ReplaceThrottles({{"k", ThrottleRecord{2, 101}, {3, 104}}, {"j", std::nullopt, {1, 104}}}));
    EXPECT_EQ(store->Throttle("k"), (ThrottleRecord{3, 104}));
    EXPECT_EQ(store->Throttle("j"), (ThrottleRecord{1, 104}));
    store->ClearThrottle("k");
    EXPECT_FALSE(store->Throttle("k"));
    EXPECT_FALSE(store->ReplaceThrottles({{"k", ThrottleRecord{3, 104}, {4, 105}}})) << "cleared meanwhile";
    EXPECT_EQ(store->AddToWindow("w", 0, 5), 5);
    EXPECT_EQ(store->AddToWindow("w", 0, 5), 10);
    EXPECT_EQ(store->AddToWindow("v", 0, 1), 1);
    EXPECT_EQ(store->AddToWindow("w", 60, 1), 1) << "a new window starts from zero";
}

// Only rows that count for nothing any more go, a batch at a time; the rest keep their counts.
TEST_P(WebStoreContract, PruningRemovesOnlyOldThrottlesAndWindowsInBatches) {
    using webservice::ThrottleRecord;
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(store->ReplaceThrottles({{"old" + std::to_string(i), std::nullopt, {3, 100 + i}}}));
        store->AddToWindow("past" + std::to_string(i), 0, 2);
    }
    ASSERT_TRUE(store->ReplaceThrottles({{"recent", std::nullopt, {4, 1000}}}));
    store->AddToWindow("current", 3600, 2);
    auto pruned = store->PruneCounters(1000, 3600, 4);
    EXPECT_EQ(pruned.throttles, 4);
    EXPECT_EQ(pruned.windows, 4);
    pruned = store->PruneCounters(1000, 3600, 4);
    EXPECT_EQ(pruned.throttles, 3);
    EXPECT_EQ(pruned.windows, 3);
    pruned = store->PruneCounters(1000, 3600, 4);
    EXPECT_EQ(pruned.throttles, 0);
    EXPECT_EQ(pruned.windows, 0);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(store->Throttle("old" + std::to_string(i))) << i;
    EXPECT_EQ(store->Throttle("recent"), (ThrottleRecord{4, 1000}));
    EXPECT_EQ(store->AddToWindow("current", 3600, 1), 3) << "the window still running keeps its count";
    EXPECT_EQ(store->AddToWindow("past0", 0, 1), 1) << "a pruned window starts again from zero";
}

TEST_P(WebStoreContract, PresentsComeOldestFirstAndAreReceivedOnceByTheirPlayer) {
    EXPECT_FALSE(store->NextPresent("5"));
    PresentRecord gold{"", "5", "00200", 500, "Thanks!#BR#Drive safe", "ありがとう", 100};
    const std::string first = store->AddPresent(gold);
    gold.itemId = "00100";
    gold.itemCount = 3;
    const std::string second = store->AddPresent(gold);
    EXPECT_NE(first, second);

    const auto next = store->NextPresent("5");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->presentId, first);
    EXPECT_EQ(next->userId, "5");
    EXPECT_EQ(next->itemId, "00200");
    EXPECT_EQ(next->itemCount, 500);
    EXPECT_EQ(next->messageEn, "Thanks!#BR#Drive safe");
    EXPECT_EQ(next->messageJa, "ありがとう");
    EXPECT_EQ(next->registeredAt, 100);
    EXPECT_FALSE(store->NextPresent("6"));

    for (const std::string& notAPresent : {std::string("99999999999999999999"), std::string("0"), second + "0"})
        EXPECT_FALSE(store->MarkPresentReceived("5", notAPresent, 200)) << notAPresent;
    EXPECT_FALSE(store->MarkPresentReceived("6", first, 200)) << "another player's present";
    EXPECT_TRUE(store->MarkPresentReceived("5", first, 200));
    EXPECT_TRUE(store->MarkPresentReceived("5", first, 201)) << "a repeated receipt is received still";
    EXPECT_EQ(store->NextPresent("5")->presentId, second);
    EXPECT_TRUE(store->MarkPresentReceived("5", second, 202));
    EXPECT_FALSE(store->NextPresent("5"));
}

TEST_P(WebStoreContract, VersionRecordIsOneRowSetAgainAndAgain) {
    EXPECT_FALSE(store->Version());
    store->SetVersion({101, 100});
    store->SetVersion({102, 101});
    const auto version = store->Version();
    ASSERT_TRUE(version);
    EXPECT_EQ(version->currentVersion, 102);
    EXPECT_EQ(version->minVersion, 101);
}

// Request threads race for the same IDs: each ID goes to exactly one of them, and nothing
// acknowledged is missing afterwards.
TEST_P(WebStoreContract, ConcurrentRegistrationsGiveEachIdToOneCaller) {
    constexpr int THREADS = 8, IDS = 150;
    std::atomic<int> won{0}, failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < IDS; ++i) {
                try {
                    if (store->AddUser(std::to_string(1000 + i), t)) ++won;
                    if (i % 10 == t) store->AddBackup(Backup(std::to_string(1000000000 + i * THREADS + t), "9", i, "x"), IDS);
                } catch (const std::exception&) {
                    ++failed;
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(won.load(), IDS);
    for (int i = 0; i < IDS; ++i) EXPECT_TRUE(store->UserExists(std::to_string(1000 + i))) << i;
}

// Several workers on the same key at the same moment: a receipt sent again while the first is
// still on its way (its answer was lost) is done for both, and every failure and upload counted
// from many threads is in the total.
TEST_P(WebStoreContract, SimultaneousCallsOnOneKeyAreAllCountedAndAReceiptIsDoneForEach) {
    constexpr int THREADS = 6, ROUNDS = 30;
    const PresentRecord gold{"", "5", "00200", 10, "a", "b", 100};
    std::vector<std::string> presents;
    for (int i = 0; i < ROUNDS; ++i) presents.push_back(store->AddPresent(gold));
    std::atomic<int> done{0}, failed{0};
    std::barrier together(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < ROUNDS; ++i) {
                together.arrive_and_wait();  // all on the same present at once
                try {
                    if (store->MarkPresentReceived("5", presents[static_cast<std::size_t>(i)], 200 + t)) ++done;
                    // A compare-and-set from what this thread read: repeated until it wins.
                    for (;;) {
                        const auto read = store->Throttle("pw-addr:127.0.0.1");
                        const webservice::ThrottleRecord next{(read ? read->failures : 0) + 1, 300 + i};
                        if (store->ReplaceThrottles({{"pw-addr:127.0.0.1", read, next}})) break;
                    }
                    store->AddToWindow("backups-addr:127.0.0.1", 3600, 2);
                } catch (const std::exception&) {
                    ++failed;
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(done.load(), THREADS * ROUNDS) << "a receipt asked for twice at once is done for both";
    EXPECT_FALSE(store->NextPresent("5"));
    const auto throttle = store->Throttle("pw-addr:127.0.0.1");
    ASSERT_TRUE(throttle);
    EXPECT_EQ(throttle->failures, THREADS * ROUNDS);
    EXPECT_EQ(store->AddToWindow("backups-addr:127.0.0.1", 3600, 0), 2 * THREADS * ROUNDS);
}

// Wrong passwords fired in parallel, all in the same second, get no more looks than the same
// number sent one after another: each try is reserved in the store before its password is
// looked at, so parallel connections cannot all pass on one reading of the counts. Once from one
// address (its throttle decides) and once from many addresses at one restore ID (its own does).
TEST_P(WebStoreContract, ParallelWrongPasswordsGetNoMoreLooksThanOneAfterAnother) {
    constexpr int THREADS = 8, EACH = 6;
    const std::string secret(64, 'a');
    std::int64_t now = 1'700'000'000;
    webservice::WebApi api(*store, "sg", [&now] { return now; });
    const auto guess = [&](const std::string& rid, const std::string& peer, int n) {
        return api.Answer({{"mode", "5"}, {"sig", "sg"}, {"v", "2"}, {"uid", ""}, {"rid", rid},
                           {"p", std::to_string(10000 + n)}, {"secret", secret}},
                          peer);
    };
    struct Case {
        const char* name;
        bool manyAddresses;
    };
    for (const Case& c : {Case{"one address", false}, Case{"many addresses, one restore ID", true}}) {
        const std::string tag = c.manyAddresses ? "2" : "1";
        const auto peer = [&](const std::string& side, int n) {
            return "10." + tag + side + "." + (c.manyAddresses ? std::to_string(n) : "1");
        };
        ASSERT_TRUE(store->AddBackup(Backup("100000000" + tag, "", now - 100, "x"), 3));
        ASSERT_TRUE(store->AddBackup(Backup("200000000" + tag, "", now - 100, "x"), 3));
        int serialLooks = 0;
        for (int n = 0; n < THREADS * EACH; ++n) serialLooks += guess("200000000" + tag, peer("0", n), n) == "0";

        std::atomic<int> looks{0}, slowed{0}, other{0};
        std::barrier together(THREADS);
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < EACH; ++i) {
                    together.arrive_and_wait();
                    const std::string answer = guess("100000000" + tag, peer("1", t * EACH + i), t * EACH + i);
                    (answer == "0" ? looks : answer == "-3" ? slowed : other)++;
                }
            });
        }
        for (auto& thread : threads) thread.join();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(other.load(), 0);
        EXPECT_GT(serialLooks, 0);
        EXPECT_GE(looks.load(), 1);
        EXPECT_LE(looks.load(), serialLooks) << "parallel tries got extra guesses";
        EXPECT_EQ(looks.load() + slowed.load(), THREADS * EACH);
        const auto counted = store->Throttle("pw-rid:100000000" + tag);
        ASSERT_TRUE(counted);
        EXPECT_EQ(counted->failures, looks.load()) << "every look is counted, nothing else";
    }
}

namespace {

// Bytes as a run file has them: a zero and a byte that is no text.
std::string RunBytes(const std::string& uid) { return std::string("DSRUN\x01\x00\xff", 8) + " bytes of " + uid; }

webservice::RunSubmission SentRun(const std::string& uid, const std::string& stage, int difficulty, std::int64_t claimedMs,
                              std::int64_t at) {
    webservice::RunSubmission run;
    run.userId = uid;
    run.stageId = stage;
    run.difficulty = difficulty;
    run.vehicleId = "Vehicle_FamilyCar";
    run.claimedMs = claimedMs;
    run.runData = RunBytes(uid);
    run.address = "10.0.0.7";
    run.submittedAt = at;
    return run;
}

}  // namespace

TEST_P(WebStoreContract, OnlyVerifiedRunsAreRankedEachPlayerOnceWithTheirBestTime) {
    using webservice::RunState;
    const auto a1 = store->AddRunSubmission(SentRun("111", "S_001", 0, 20'000, 100));
    const auto b1 = store->AddRunSubmission(SentRun("222", "S_001", 0, 19'000, 101));
    const auto c1 = store->AddRunSubmission(SentRun("333", "S_001", 0, 18'000, 102));
    EXPECT_TRUE(store->Board("S_001", 0, 50).empty()) << "queued runs are not ranked";
    EXPECT_EQ(store->Submission(a1)->state, RunState::Queued);
    EXPECT_EQ(store->Submission(a1)->runData, RunBytes("111")) << "bytes kept as sent";

    EXPECT_TRUE(store->RecordVerifiedRun(a1, 20'000, 200));
    EXPECT_TRUE(store->RecordVerifiedRun(b1, 19'500, 201)) << "ranked with the replayed time, not the claimed one";
    EXPECT_TRUE(store->RecordRefusedRun(c1, "replayed to 18.016 s, not the claimed 18.000 s", 202));
    EXPECT_FALSE(store->RecordVerifiedRun(c1, 18'000, 203)) << "a refused run is never ranked afterwards";
    EXPECT_FALSE(store->RecordRefusedRun(a1, "late", 203)) << "a verdict is recorded once";

    auto board = store->Board("S_001", 0, 50);
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].userId, "222");
    EXPECT_EQ(board[0].timeMs, 19'500);
    EXPECT_EQ(board[0].rank, 1);
    EXPECT_EQ(board[1].userId, "111");
    EXPECT_EQ(board[1].rank, 2);
    EXPECT_TRUE(store->Board("S_001", 1, 50).empty()) << "each difficulty is a board of its own";

    // A faster run replaces the player's entry and the older verified run goes; a slower one
    // is not ranked and not kept.
    const auto a2 = store->AddRunSubmission(SentRun("111", "S_001", 0, 19'000, 300));
    EXPECT_TRUE(store->RecordVerifiedRun(a2, 19'000, 301));
    EXPECT_FALSE(store->Submission(a1)) << "the replaced run is dropped";
    const auto a3 = store->AddRunSubmission(SentRun("111", "S_001", 0, 21'000, 302));
    EXPECT_FALSE(store->RecordVerifiedRun(a3, 21'000, 303));
    EXPECT_FALSE(store->Submission(a3));
    board = store->Board("S_001", 0, 50);
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].userId, "111");
    EXPECT_EQ(board[0].runId, a2);
    EXPECT_EQ(store->BoardSize("S_001", 0), 2);
    EXPECT_EQ(store->RankedTimeOf("S_001", 0, "111"), 19'000);
    EXPECT_FALSE(store->RankedTimeOf("S_001", 0, "333"));

    const auto refusals = store->Refusals(10);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].id, c1);
    EXPECT_EQ(refusals[0].state, RunState::Refused);
    EXPECT_EQ(refusals[0].reason, "replayed to 18.016 s, not the claimed 18.000 s");
    EXPECT_EQ(refusals[0].address, "10.0.0.7");
    EXPECT_EQ(refusals[0].claimedMs, 18'000);

    const auto boards = store->Boards();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].stageId, "S_001");
    EXPECT_EQ(boards[0].entries, 2);
    EXPECT_EQ(boards[0].bestMs, 19'000);
}

TEST_P(WebStoreContract, RanksCountTiesByWhoWasVerifiedFirstAndRemovedRunsLeaveTheBoard) {
    std::vector<std::int64_t> ids;
    // Ten players: times 30.000 down to 21.000 s, and two more tied at 25.000 s verified later.
    for (int i = 0; i < 12; ++i) {
        const std::int64_t ms = i < 10 ? 30'000 - i * 1'000 : 25'000;
        ids.push_back(store->AddRunSubmission(SentRun(std::to_string(1000 + i), "S_004", 3, ms, 10 + i)));
        ASSERT_TRUE(store->RecordVerifiedRun(ids.back(), ms, 100 + i));
    }
    const auto top = store->Board("S_004", 3, 7);
    ASSERT_EQ(top.size(), 7u);
    EXPECT_EQ(top[0].timeMs, 21'000);
    EXPECT_EQ(top[4].userId, "1005") << "of three at 25.000 s the first verified ranks first";
    EXPECT_EQ(top[5].userId, "1010");
    EXPECT_EQ(top[6].userId, "1011");
    for (int i = 0; i < 7; ++i) EXPECT_EQ(top[i].rank, i + 1);
    const auto own = store->BoardEntryOf("S_004", 3, "1011");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->rank, 7);
    EXPECT_EQ(store->BoardEntryOf("S_004", 3, "1000")->rank, 12);
    EXPECT_FALSE(store->BoardEntryOf("S_004", 3, "4242"));

    const auto ranked = store->RankedRun(ids[9]);
    ASSERT_TRUE(ranked);
    EXPECT_EQ(ranked->first.rank, 1);
    EXPECT_EQ(ranked->second, RunBytes("1009"));

    EXPECT_TRUE(store->RemoveBoardEntry(ids[9]));
    EXPECT_FALSE(store->RemoveBoardEntry(ids[9]));
    EXPECT_FALSE(store->RankedRun(ids[9])) << "a removed run is not answered any more";
    EXPECT_EQ(store->Submission(ids[9])->state, webservice::RunState::Removed);
    EXPECT_EQ(store->BoardEntryOf("S_004", 3, "1008")->rank, 1);
    EXPECT_EQ(store->BoardSize("S_004", 3), 11);
}

TEST_P(WebStoreContract, QueuedRunsAVerifierLeftBehindAreClaimedOnceByAnother) {
    const auto old1 = store->AddRunSubmission(SentRun("1", "S_001", 0, 20'000, 100));
    const auto old2 = store->AddRunSubmission(SentRun("2", "S_001", 0, 20'000, 110));
    const auto fresh = store->AddRunSubmission(SentRun("3", "S_001", 0, 20'000, 1'000));
    const auto done = store->AddRunSubmission(SentRun("4", "S_001", 0, 20'000, 100));
    ASSERT_TRUE(store->RecordRefusedRun(done, "no", 120));
    const auto claimed = store->ClaimStaleRuns(1'050, 500, 10);
    ASSERT_EQ(claimed.size(), 2u) << "only queued runs claimed before the limit";
    EXPECT_EQ(claimed[0].id, old1);
    EXPECT_EQ(claimed[1].id, old2);
    EXPECT_EQ(claimed[0].runData, RunBytes("1"));
    EXPECT_TRUE(store->ClaimStaleRuns(1'060, 500, 10).empty()) << "claimed now: not stale any more";
    EXPECT_EQ(store->ClaimStaleRuns(2'000, 1'055, 1).size(), 1u) << "at most the limit";
    (void)fresh;

    // Verifiers of several workers asking at once never share a run.
    for (int i = 0; i < 40; ++i) store->AddRunSubmission(SentRun(std::to_string(100 + i), "S_002", 0, 20'000, 0));
    std::atomic<int> total{0};
    std::vector<std::thread> threads;
    std::mutex seenLock;
    std::set<std::int64_t> seen;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int round = 0; round < 10; ++round)
                for (const auto& run : store->ClaimStaleRuns(3'000, 500, 3)) {
                    std::lock_guard guard(seenLock);
                    EXPECT_TRUE(seen.insert(run.id).second) << "run " << run.id << " claimed twice";
                    ++total;
                }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(total, 40);
}

INSTANTIATE_TEST_SUITE_P(Stores, WebStoreContract, ::testing::Values(Kind::Sqlite, Kind::PostgreSQL),
                         [](const auto& info) { return info.param == Kind::Sqlite ? "SQLite" : "PostgreSQL"; });

// What only the shared database has: its schema migrations and connections that come back.
class PostgresWebStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TestPostgres::Cluster()) GTEST_SKIP() << "no PostgreSQL cluster for this run";
        database = std::make_unique<TestPostgres>();
    }
    std::unique_ptr<TestPostgres> database;
};

TEST_F(PostgresWebStoreTest, MigratesOnceEvenWhenWorkersStartTogetherAndRefusesANewerSchema) {
    std::vector<std::thread> workers;
    std::atomic<int> failed{0};
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([&] {
            try {
                webservice::PostgresWebStore store(database->address, 2);
            } catch (const std::exception&) {
                ++failed;
            }
        });
    }
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(failed.load(), 0);
    const std::string latest = std::to_string(webservice::PostgresWebStore::LatestSchemaVersion());
    EXPECT_EQ(database->Query("SELECT count(*) FROM schema_migrations"), latest);
    webservice::PostgresWebStore again(database->address, 2);
    EXPECT_EQ(again.SchemaVersion(), webservice::PostgresWebStore::LatestSchemaVersion());
    again.SetVersion({101, 100});

    database->Query("INSERT INTO schema_migrations (version) VALUES (" + latest + " + 1)");
    try {
        webservice::PostgresWebStore newer(database->address, 2);
        ADD_FAILURE() << "a schema newer than the build was used";
    } catch (const webservice::StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("newer"), std::string::npos) << error.what();
        EXPECT_EQ(std::string(error.what()).find(database->address), std::string::npos) << "no address in messages";
    }
    EXPECT_EQ(database->Query("SELECT current_version FROM app_version"), "101") << "the data stays";
}

TEST_F(PostgresWebStoreTest, ConnectionsCutByTheServerAreReplacedWithoutFailingARequest) {
    webservice::PostgresWebStore store(database->address, 4);
    ASSERT_TRUE(store.AddUser("1", 1));
    ASSERT_TRUE(store.UserExists("1"));
    // What a database restart does to the pool's idle connections (waiting until they are gone).
    database->Query(
        "SELECT count(pg_terminate_backend(pid, 5000)) FROM pg_stat_activity "
        "WHERE application_name = 'deadshift-web' AND datname = current_database()");
    EXPECT_TRUE(store.AddUser("2", 2)) << "a write on a pool whose connections were all cut";
    EXPECT_TRUE(store.UserExists("1"));
    EXPECT_TRUE(store.UserExists("2"));
}

TEST(PostgresWebStoreAddress, AnUnreachableDatabaseIsAnErrorThatKeepsThePasswordToItself) {
    try {
        webservice::PostgresWebStore store("postgresql://deadshift:s3cret-pass@127.0.0.1:1/none?connect_timeout=2", 1);
        ADD_FAILURE() << "connected to nothing";
    } catch (const webservice::StoreError& error) {
        EXPECT_EQ(std::string(error.what()).find("s3cret-pass"), std::string::npos) << error.what();
    }
}

}  // namespace
