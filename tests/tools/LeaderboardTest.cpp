// The leaderboards on the web service: runs sent in (mode 11) are replayed by the verifier
// before they are ranked, boards (mode 12) and ranked runs (mode 13) answer only what was
// verified. The replay here is the stand-in of tests/support/ReplayStandIn.cpp, which speaks
// the game's replay contract and calls a run honest when its frames add up to its claim.
#include "core/MarroUtil.h"
#include "engine/crypto/Base64.h"
#include "support/RunFixtures.h"
#include "support/TempDir.h"
#include "tools/web-service/RunVerifier.h"
#include "tools/web-service/SqliteWebStore.h"
#include "tools/web-service/WebApi.h"
#include "tools/web-service/WebServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

namespace {

using testing_support::HonestRun;
using testing_support::RunText;
using webservice::FormFields;

std::string Secret(int player) {
    char text[65];
    std::snprintf(text, sizeof text, "%064x", player + 1);
    return text;
}
std::string Uid(int player) { return std::to_string(100000000000000LL + player * 7919LL); }

class Leaderboard : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("DEADSHIFT_STANDIN_CONTENT", "5eed0fc0ffee1234", 1);
        StartVerifier(Settings());
    }
    webservice::VerifierSettings Settings() {
        webservice::VerifierSettings settings;
        settings.command = {DEADSHIFT_REPLAY_STANDIN, "--replay", "{run}", "--headless", "--fast"};
        settings.workers = 2;
        settings.queueCapacity = 16;
        settings.timeout = std::chrono::seconds(5);
        settings.spoolDir = dir / "spool";
        return settings;
    }
    void StartVerifier(webservice::VerifierSettings settings) {
        api.UseVerifier(nullptr);
        verifier.reset();
        verifier = std::make_unique<webservice::RunVerifier>(store, std::move(settings), [this] { return now.load(); });
        api.UseVerifier(verifier.get());
    }
    std::string Ask(FormFields form, int player, const std::string& peer = "10.0.0.1") {
        form.emplace("sig", "sg4x");
        form.emplace("v", "2");
        form.emplace("uid", Uid(player));
        form.emplace("secret", Secret(player));
        return api.Answer(form, peer);
    }
    void Register(int player) { ASSERT_EQ(Ask({{"mode", "2"}}, player), "1"); }
    std::string Submit(int player, const std::string& runBytes, const std::string& peer = "10.0.0.1") {
        return Ask({{"mode", "11"}, {"run", engine::Base64::Encode(runBytes)}}, player, peer);
    }
    nlohmann::json Board(int player, const std::string& stage, const std::string& difficulty) {
        const std::string answer = Ask({{"mode", "12"}, {"stage", stage}, {"difficulty", difficulty}}, player);
        auto plain = MarroUtil::AES128_Decode(answer);
        EXPECT_TRUE(plain) << "not a record: " << answer;
        return nlohmann::json::parse(plain ? plain.Value() : "{}");
    }
    void Settle() { ASSERT_TRUE(verifier->WaitIdle(std::chrono::seconds(60))) << "the verifier never finished"; }

    testing_support::TempDir dir{"boards"};
    webservice::SqliteWebStore store{dir / "web.db"};
    std::atomic<std::int64_t> now{1'800'000'000};
    webservice::WebApi api{store, "sg4x", [this] { return now.load(); }};
    std::unique_ptr<webservice::RunVerifier> verifier;
};

TEST_F(Leaderboard, TheVerifierRanksOnlyARunThatReplaysToItsClaimAndSaysWhyOthersFail) {
    using testing_support::STANDIN_CONTENT;
    webservice::RunSubmission base;
    base.id = 7;
    auto submission = [&](const runfile::Run& run) {
        webservice::RunSubmission s = base;
        s.runData = RunText(run);
        s.stageId = run.stageID;
        s.difficulty = run.difficulty;
        s.vehicleId = run.vehicleID;
        s.claimedMs = std::llround(run.claimedTimeSec * 1000.0);
        return s;
    };
    auto lowered = HonestRun("S_001", 0, 1200);
    lowered.claimedTimeSec -= 0.001f;
    auto otherBuild = HonestRun("S_001", 0, 1200);
    otherBuild.contentHash = STANDIN_CONTENT + 1;
    struct Case {
        const char* what;
        runfile::Run run;
        const char* reason;  // empty: verified
    } cases[] = {
        {"honest", HonestRun("S_001", 0, 1200), ""},
        {"claimed 1 ms faster", lowered, "replayed to 20.000 s, not the claimed 19.999 s"},
        {"another build's content", otherBuild, "the replay refused the run: replay: this run was recorded on another build's content"},
        {"a replay that prints no result", HonestRun("NOISE", 0, 600), "the replay gave no result (exit code 0)"},
        {"a replay that crashes", HonestRun("CRASH", 0, 600), "the replay ended on signal 6"},
        {"a result of another race", HonestRun("LIAR", 0, 600), "the replay raced S_999 EASY Vehicle_FamilyCar, not the run's race"},
    };
    for (const Case& c : cases) {
        const auto verdict = verifier->Verify(submission(c.run));
        EXPECT_EQ(verdict.verified, std::string(c.reason).empty()) << c.what;
        EXPECT_EQ(verdict.reason, c.reason) << c.what;
        if (verdict.verified) {
            EXPECT_EQ(verdict.timeMs, 20'000) << c.what;
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir / "spool")) << "every run file is removed after its replay";

    // A replay that never ends is killed at the time limit.
    auto settings = Settings();
    settings.timeout = std::chrono::milliseconds(700);
    StartVerifier(settings);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(verifier->Verify(submission(HonestRun("HANG", 0, 600))).reason, "the replay took longer than 0 s");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // The command is never read by a shell: what a shell would run is passed as it is.
    settings.command.push_back("$(touch " + (dir / "shell-ran").string() + ")");
    settings.command.push_back(";touch " + (dir / "shell-ran").string());
    StartVerifier(settings);
    EXPECT_TRUE(verifier->Verify(submission(HonestRun("S_001", 0, 1200))).verified);
    EXPECT_FALSE(std::filesystem::exists(dir / "shell-ran"));

    settings.command[0] = (dir / "no-such-replay").string();
    StartVerifier(settings);
    EXPECT_EQ(verifier->Verify(submission(HonestRun("S_001", 0, 1200))).reason.rfind("not replayed: the replay could not start", 0), 0u);
}

// A cheat's changes to an honest run, each sent in through the service: none is ever ranked,
// and each refusal is kept with its reason for the operator.
TEST_F(Leaderboard, TamperedRunsSentInAreNeverRankedAndTheirRefusalsAreKept) {
    Register(1);
    Register(2);
    const runfile::Run honest = HonestRun("S_002", 1, 1500);
    auto lowered = HonestRun("S_002", 1, 1000);
    lowered.claimedTimeSec -= 0.001f;
    auto otherBuild = HonestRun("S_002", 1, 1000);
    otherBuild.contentHash ^= 1;
    const std::string fast = RunText(HonestRun("S_002", 1, 1000));
    std::mt19937 random(7);
    std::string noise(600, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    struct Case {
        const char* what;
        std::string bytes;
        const char* answer;
        const char* reason;  // the start of the kept refusal
    } cases[] = {
        {"claimed time lowered by 1 ms", RunText(lowered), "1", "replayed to 16.667 s, not the claimed 16.666 s"},
        {"another build's content", RunText(otherBuild), "1", "the replay refused the run"},
        {"a step of 1/10 s", testing_support::WithStep(HonestRun("S_002", 1, 100), 0.1f), "-1",
         "the run file was refused: "},
        {"a step of 1/480 s", testing_support::WithStep(HonestRun("S_002", 1, 4000), 1.0f / 480.0f), "-1",
         "the run file was refused: "},
        {"a truncated file", fast.substr(0, fast.size() - 3), "-1", "the run file was refused: "},
        {"random bytes", noise, "-1", "the run file was refused: "},
        {"not Base64 at all", "", "-1", "not Base64"},
    };
    EXPECT_EQ(Submit(1, RunText(honest)), "1");
    for (const Case& c : cases) {
        const std::string answer =
            c.bytes.empty() ? Ask({{"mode", "11"}, {"run", "@@@@"}}, 2) : Submit(2, c.bytes);
        EXPECT_EQ(answer, c.answer) << c.what;
    }
    Settle();
    const auto board = Board(2, "S_002", "NORMAL");
    ASSERT_EQ(board["Entries"].size(), 1u) << board.dump();
    EXPECT_EQ(board["Entries"][0]["Player"], Uid(1).substr(11));
    EXPECT_EQ(board["Entries"][0]["TimeMs"], 25'000);
    EXPECT_EQ(board["YourRank"], 0) << "the cheat is not ranked";
    const auto refusals = store.Refusals(50);
    ASSERT_EQ(refusals.size(), std::size(cases));
    for (const Case& c : cases) {
        const bool kept = std::any_of(refusals.begin(), refusals.end(), [&](const auto& r) {
            return r.userId == Uid(2) && r.reason.rfind(c.reason, 0) == 0;
        });
        EXPECT_TRUE(kept) << c.what;
    }
}

TEST_F(Leaderboard, ABoardAnswersItsTop50AndTheAskersRankAndRankedRunsAreFetched) {
    constexpr int PLAYERS = 60;
    for (int p = 0; p < PLAYERS; ++p) {
        Register(p);
        // Player p races 1000 + 7p frames: player 0 is the fastest.
        ASSERT_EQ(Submit(p, RunText(HonestRun("S_003", 2, 1000 + 7 * p)), "10.0." + std::to_string(p) + ".1"), "1");
        if (p % 10 == 9) Settle();  // the queue holds 16
    }
    Settle();
    auto board = Board(54, "S_003", "HARD");
    EXPECT_EQ(board["Count"], PLAYERS);
    ASSERT_EQ(board["Entries"].size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(board["Entries"][i]["Rank"], i + 1);
        EXPECT_EQ(board["Entries"][i]["Player"], Uid(i).substr(11));
        EXPECT_EQ(board["Entries"][i]["You"], false);
    }
    EXPECT_EQ(board["YourRank"], 55);
    const auto yourTime = board["YourTimeMs"].get<std::int64_t>();
    EXPECT_NEAR(static_cast<double>(yourTime), (1000 + 7 * 54) * 1000.0 / 60.0, 1.0);
    EXPECT_EQ(Board(3, "S_003", "HARD")["Entries"][3]["You"], true);
    EXPECT_TRUE(Board(3, "S_003", "EASY")["Entries"].empty());

    // The fastest run, fetched to race as a ghost, is the very file sent in.
    const std::string runId = board["Entries"][0]["RunID"];
    const std::string answer = Ask({{"mode", "13"}, {"run", runId}}, 54);
    const auto record = nlohmann::json::parse(MarroUtil::AES128_Decode(answer).ValueOr("{}"));
    const auto bytes = engine::Base64::Decode(record.value("Run", ""));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes.Value().begin(), bytes.Value().end()), RunText(HonestRun("S_003", 2, 1000)));
    EXPECT_EQ(record["StageID"], "S_003");
    EXPECT_EQ(record["Difficulty"], "HARD");
    EXPECT_EQ(record["Rank"], 1);

    // A slower run is not even queued; a faster one replaces the player's entry and its old run.
    EXPECT_EQ(Submit(0, RunText(HonestRun("S_003", 2, 1100))), "0");
    EXPECT_EQ(Submit(0, RunText(HonestRun("S_003", 2, 900))), "1");
    Settle();
    board = Board(0, "S_003", "HARD");
    EXPECT_EQ(board["Count"], PLAYERS);
    EXPECT_EQ(board["YourRank"], 1);
    EXPECT_EQ(board["YourTimeMs"], 15'000);
    EXPECT_EQ(Ask({{"mode", "13"}, {"run", runId}}, 54), "0") << "the replaced run is no longer answered";
    EXPECT_EQ(Ask({{"mode", "13"}, {"run", "99999999"}}, 54), "0");
}

TEST_F(Leaderboard, RunsAreLimitedPerPlayerAndAddressOnlyTheOwnerSendsAndAFullQueueSaysBusy) {
    Register(1);
    Register(2);
    const std::string run = RunText(HonestRun("S_001", 0, 2000));
    // Someone else's ID, an old game, a form without the run.
    FormFields form{{"mode", "11"}, {"sig", "sg4x"}, {"v", "2"}, {"uid", Uid(1)}, {"secret", Secret(2)},
                    {"run", engine::Base64::Encode(run)}};
    EXPECT_EQ(api.Answer(form, "10.0.0.1"), "-2");
    EXPECT_EQ(api.Answer({{"mode", "11"}, {"sig", "sg4x"}, {"uid", Uid(1)}, {"run", engine::Base64::Encode(run)}}), "-1");
    EXPECT_EQ(Ask({{"mode", "11"}}, 1), "-1");
    EXPECT_EQ(Ask({{"mode", "12"}, {"stage", "../x"}, {"difficulty", "EASY"}}, 1), "-1");
    EXPECT_EQ(Ask({{"mode", "12"}, {"stage", "S_001"}, {"difficulty", "HARDEST"}}, 1), "-1");

    // Thirty an hour per player, whatever they are.
    for (int i = 0; i < webservice::WebApi::RUNS_PER_HOUR_PER_PLAYER; ++i)
        ASSERT_EQ(Submit(1, "junk", "10.0.1." + std::to_string(i)), "-1") << i;
    EXPECT_EQ(Submit(1, run, "10.0.1.99"), "-3");
    now += 3600;
    EXPECT_EQ(Submit(1, run, "10.0.1.99"), "1") << "the next hour";
    // Three hundred an hour per address, from any players.
    for (int player = 10; player < 22; ++player) {
        Register(player);
        for (int i = 0; i < webservice::WebApi::RUNS_PER_HOUR_PER_ADDRESS / 12; ++i)
            ASSERT_EQ(Submit(player, "junk", "10.0.2.1"), "-1");
    }
    Register(999);
    EXPECT_EQ(Submit(999, run, "10.0.2.1"), "-3");
    EXPECT_EQ(Submit(999, run, "10.0.2.2"), "1");
    Settle();

    // One replay worker held by a run that never ends, two places in the queue: the next is busy.
    auto settings = Settings();
    settings.workers = 1;
    settings.queueCapacity = 2;
    StartVerifier(settings);
    Register(3);
    Register(4);
    EXPECT_EQ(Submit(3, RunText(HonestRun("HANG", 0, 600)), "10.0.3.1"), "1");
    for (int i = 0; i < 500 && verifier->Replaying() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(verifier->Replaying(), 1u);
    EXPECT_EQ(Submit(3, RunText(HonestRun("HANG", 1, 600)), "10.0.3.1"), "1");
    EXPECT_EQ(Submit(3, RunText(HonestRun("HANG", 2, 600)), "10.0.3.1"), "1");
    EXPECT_EQ(Submit(4, run, "10.0.3.2"), "-4") << "the queue is full";
    verifier.reset();  // stops: the replay under way is killed, the runs stay queued
    api.UseVerifier(nullptr);
    EXPECT_EQ(Submit(4, run, "10.0.3.2"), "-4") << "no verifier";
    const auto queued = store.ClaimStaleRuns(now + 10'000, now + 5'000, 10);
    EXPECT_EQ(queued.size(), 3u) << "nothing sent in is lost when the service stops";
}

TEST_F(Leaderboard, ARunLeftQueuedByAStoppedServiceIsVerifiedByTheNext) {
    Register(5);
    webservice::RunSubmission run;
    const auto honest = HonestRun("S_005", 3, 1800);
    run.userId = Uid(5);
    run.stageId = "S_005";
    run.difficulty = 3;
    run.vehicleId = honest.vehicleID;
    run.claimedMs = 30'000;
    run.runData = RunText(honest);
    run.submittedAt = now - 3600;  // queued an hour ago by a service that stopped
    const auto id = store.AddRunSubmission(run);
    auto settings = Settings();
    settings.staleAfterSeconds = 600;
    StartVerifier(settings);
    for (int i = 0; i < 500 && verifier->Done().verified == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(verifier->Done().verified, 1u);
    const auto entry = store.BoardEntryOf("S_005", 3, Uid(5));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->runId, id);
    EXPECT_EQ(entry->timeMs, 30'000);
}

// A bounded load on loopback through the real listener: 1,000 runs from 50 players, about one
// in eight tampered, sent by 8 connections at once. Every player's board entry is their fastest
// honest run at its replayed time, no tampered run is ranked, and the top 50 equals a ranking
// worked out here from what was sent. Prints the verifier's throughput.
TEST_F(Leaderboard, AThousandRunsFromFiftyPlayersRankExactlyTheHonestOnes) {
    constexpr int PLAYERS = 50, RUNS = 1000, CONNECTIONS = 8;
    auto settings = Settings();
    settings.workers = 4;
    settings.queueCapacity = 64;
    StartVerifier(settings);
    for (int p = 0; p < PLAYERS; ++p) Register(p);
    webservice::WebServer server(api, webservice::ServerSettings{CONNECTIONS + 2, nullptr, 1000, 5});
    const int port = server.Start("127.0.0.1", 0);
    ASSERT_GT(port, 0);

    // Distinct frame counts, so no two runs tie. As the game sends only new bests, each player's
    // runs come slower first; the players take turns in a shuffled order, and every eighth run
    // is a cheat.
    struct Sent {
        int player;
        std::string bytes;
        bool honest;
        std::int64_t ms;
    };
    std::vector<std::uint32_t> frames(RUNS);
    for (int i = 0; i < RUNS; ++i) frames[i] = 600 + 3 * static_cast<std::uint32_t>(i);
    std::mt19937 random(2024);
    std::shuffle(frames.begin(), frames.end(), random);
    std::vector<std::vector<std::uint32_t>> ofPlayer(PLAYERS);
    for (int i = 0; i < RUNS; ++i) ofPlayer[i % PLAYERS].push_back(frames[i]);
    for (auto& list : ofPlayer) std::sort(list.rbegin(), list.rend());
    std::vector<int> order(PLAYERS);
    for (int p = 0; p < PLAYERS; ++p) order[p] = p;
    std::vector<Sent> sent;
    for (int round = 0; round < RUNS / PLAYERS; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        for (int player : order) {
            const int i = static_cast<int>(sent.size());
            auto run = HonestRun("S_006", 0, ofPlayer[player][round]);
            const bool honest = i % 8 != 7;
            if (!honest) {
                switch ((i / 8) % 4) {
                    case 0: run.claimedTimeSec -= 0.001f; break;
                    case 1: run.contentHash ^= 0xff; break;
                    case 2: run.claimedTimeSec *= 0.5f; break;
                    default: break;
                }
            }
            std::string bytes = (!honest && (i / 8) % 4 == 3) ? testing_support::WithStep(run, 0.1f) : RunText(run);
            sent.push_back({player, std::move(bytes), honest, std::llround(run.claimedTimeSec * 1000.0)});
        }
    }

    std::atomic<int> next{0}, busy{0}, failed{0}, unexpected{0};
    const auto start = std::chrono::steady_clock::now();
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    std::vector<std::thread> clients;
    for (int c = 0; c < CONNECTIONS; ++c)
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            for (int i; (i = next++) < RUNS;) {
                const Sent& s = sent[i];
                httplib::Params params{{"mode", "11"}, {"sig", "sg4x"}, {"v", "2"}, {"uid", Uid(s.player)},
                                       {"secret", Secret(s.player)}, {"run", engine::Base64::Encode(s.bytes)}};
                // Each player from an address of their own, as the proxy names it.
                httplib::Headers headers{{"X-Real-IP", "10.9.0." + std::to_string(s.player)}};
                for (;;) {
                    auto result = client.Post(webservice::WebServer::API_PATH, headers, params);
                    if (!result || result->status != 200) {
                        ++failed;
                        break;
                    }
                    if (result->body != "-4") {
                        // Queued, not faster than the player's ranked run, or a cheat the
                        // service refused on reading.
                        if (result->body != "1" && result->body != "0" && !(result->body == "-1" && !s.honest))
                            ++unexpected;
                        break;
                    }
                    ++busy;  // the verifier is busy: the game tries again later
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            }
        });
    for (auto& client : clients) client.join();
    Settle();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    const double replayCpu = (after.ru_utime.tv_sec - before.ru_utime.tv_sec) + (after.ru_stime.tv_sec - before.ru_stime.tv_sec) +
                             ((after.ru_utime.tv_usec - before.ru_utime.tv_usec) + (after.ru_stime.tv_usec - before.ru_stime.tv_usec)) / 1e6;
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(unexpected, 0);

    // The ranking worked out from what was sent: each player's fastest honest run.
    std::map<std::string, std::int64_t> best;
    for (const Sent& s : sent)
        if (s.honest) {
            auto [it, added] = best.emplace(Uid(s.player), s.ms);
            if (!added) it->second = std::min(it->second, s.ms);
        }
    std::vector<std::pair<std::int64_t, std::string>> expected;
    for (const auto& [uid, ms] : best) expected.emplace_back(ms, uid);
    std::sort(expected.begin(), expected.end());

    const auto board = store.Board("S_006", 0, 50);
    ASSERT_EQ(board.size(), expected.size());
    for (std::size_t i = 0; i < board.size(); ++i) {
        EXPECT_EQ(board[i].userId, expected[i].second) << "rank " << i + 1;
        EXPECT_EQ(board[i].timeMs, expected[i].first) << "rank " << i + 1;
    }
    const auto answer = Board(0, "S_006", "EASY");
    ASSERT_EQ(answer["Entries"].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(answer["Entries"][i]["Player"], expected[i].second.substr(11));
        EXPECT_EQ(answer["Entries"][i]["TimeMs"], expected[i].first);
    }
    // No ranked run is a tampered one.
    for (const auto& entry : board) {
        const auto ranked = store.RankedRun(entry.runId);
        ASSERT_TRUE(ranked);
        const auto it = std::find_if(sent.begin(), sent.end(), [&](const Sent& s) { return s.bytes == ranked->second; });
        ASSERT_NE(it, sent.end());
        EXPECT_TRUE(it->honest);
    }
    const auto done = verifier->Done();
    std::printf("verifier: %zu runs replayed (%zu verified, %zu refused) in %.2f s = %.0f runs/s with %zu workers; "
                "replay processor time %.2f s = %.0f runs per processor-second; %d busy answers\n",
                done.verified + done.refused, done.verified, done.refused, seconds,
                (done.verified + done.refused) / seconds, settings.workers, replayCpu,
                (done.verified + done.refused) / std::max(replayCpu, 1e-9), busy.load());
    // Every honest run was a new best when sent: each was replayed and verified, and only the
    // cheats were refused (those the service could not even read, at once).
    const auto honestCount = std::count_if(sent.begin(), sent.end(), [](const Sent& s) { return s.honest; });
    EXPECT_EQ(done.verified, static_cast<std::size_t>(honestCount));
    EXPECT_EQ(store.Refusals(1000).size(), sent.size() - honestCount);
}

}  // namespace
