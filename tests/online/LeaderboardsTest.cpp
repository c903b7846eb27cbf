// The leaderboards on the device: which best runs still go to the service after each answer,
// the boards kept for offline, and board answers the client will not take.
#include "core/BuildConfig.h"
#include "core/EncryptedPrefs.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "online/DBDataManager.h"
#include "online/Leaderboards.h"
#include "support/ScopedSaveStore.h"
#include "support/StandInWebService.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <iterator>

namespace {

using testing_support::StandInService;
using testing_support::TestCertificates;

class LeaderboardsTest : public testing_support::WorldFixture {
protected:
    void SetUp() override { TextManager::Init(TextManager::LANGUAGE::ENGLISH); }
    // The client goes before its service, so the service is not left waiting on its connections.
    void DropClient() {
        if (DBDataManager* manager = DBDataManager::In(world)) world.Destroy(manager->GetGameObject());
        Frame();
    }
    // Tests that never made a client pass through here too, which the null check in DropClient
    // allows for.
    void TearDown() override { DropClient(); }
    DBDataManager& Manager(const std::string& url) {
        // The settings belong to the world and go in before the component is created, so they are
        // already in place when the client runs its first frame.
        DBDataManager::Settings(world) = DBDataManager::ServiceSettings::At(url, TestCertificates::Get().caFile, {});
        world.CreateGameObject("DBDataManager").AddComponent<DBDataManager>();
        Frame();
        DBDataManager* manager = DBDataManager::In(world);
        manager->SetDeviceSecretSource([] { return std::string(64, 'd'); });
        return *manager;
    }
    void WriteRun(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(Leaderboards::RunsFolder());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the next scan, and a second write under the same name replaces the first. Binary mode
        // keeps the bytes as given.
        std::ofstream(Leaderboards::RunsFolder() / name, std::ios::binary) << bytes;
    }
    // One round of sending; what the callback said.
    std::pair<int, int> SendRound(DBDataManager& web) {
        // Stays empty until the callback runs, which tells a round still going from one that ended
        // with {0, 0}.
        std::optional<std::pair<int, int>> result;
        Leaderboards::SendUnsent(web, "424242424242424", [&](int sent, int left) { result = {sent, left}; });
        EXPECT_TRUE(RunUntilAnswered([&] { return result.has_value(); }));
        // No round can count -1, so one that never answers also fails the caller's comparison.
        return result.value_or(std::pair{-1, -1});
    }
    // As a member it is built before SetUp and destroyed after TearDown, so it outlives the
    // client.
    testing_support::ScopedSaveStore save;
};

TEST_F(LeaderboardsTest, ARunGoesUntilTheServiceHasTakenItAndANewerBestGoesAgain) {
    struct Case {
        const char* answer;  // the service's code, or "500" for an error page
        bool taken;
    } cases[] = {{"1", true}, {"0", true}, {"-1", true}, {"-3", false}, {"-4", false}, {"500", false}};
    std::atomic<int> posts{0};
    std::string answer;
    std::string sentRun;
    StandInService service([&](const std::string& mode, const httplib::Request& request, httplib::Response& response) {
        // Counts requests of every mode, so the later check that the count stands still rules out
        // any request, not only a run upload.
        ++posts;
        if (mode != "11") return response.set_content("-1", "text/plain");
        sentRun = request.get_param_value("run");
        if (answer == "500") response.status = 500;
        response.set_content(answer, "text/plain");
    });
    DBDataManager& web = Manager(service.Url());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Forgets what was sent. Otherwise a run taken in the case before would no longer be
        // unsent, and the next answer would never be asked for.
        EncryptedPrefs::DeleteKey(Leaderboards::PREFS_KEY_SENT_RUNS);
        WriteRun("S_001_EASY.run", std::string("DSRUN\x01 best of S_001", 20));
        answer = c.answer;
        const auto [sent, left] = SendRound(web);
        EXPECT_EQ(sent, c.taken ? 1 : 0);
        EXPECT_EQ(left, c.taken ? 0 : 1);
        EXPECT_EQ(Leaderboards::Unsent().empty(), c.taken);
        EXPECT_EQ(sentRun, "RFNSVU4BIGJlc3Qgb2YgU18wMDE=") << "the file's bytes in Base64";
    }
    // Taken once, a run is not sent again; a newer best of the board is.
    answer = "1";
    EncryptedPrefs::DeleteKey(Leaderboards::PREFS_KEY_SENT_RUNS);
    ASSERT_EQ(SendRound(web), std::pair(1, 0));
    const int before = posts;
    EXPECT_EQ(SendRound(web), std::pair(0, 0));
    EXPECT_EQ(posts, before) << "nothing left to send";
    WriteRun("S_001_EASY.run", "DSRUN a faster best");
    EXPECT_EQ(SendRound(web), std::pair(1, 0));

    // Files that are not a board's best run are never sent.
    WriteRun("S_001_HARDEST.run", "x");
    WriteRun("notes.txt", "x");
    WriteRun(".run", "x");
    // The three names fail in different ways: HARDEST only begins like a difficulty, notes.txt has
    // another ending, and .run has nothing before the ending. S_001_EASY was just taken, so an
    // empty list means none of them was picked up.
    EXPECT_TRUE(Leaderboards::Unsent().empty());
    // Several boards go one after another; the first the service cannot take ends the round.
    WriteRun("S_002_EASY.run", "DSRUN two");
    WriteRun("S_003_HARD.run", "DSRUN three");
    answer = "-4";
    // S_002 and S_003 both wait, while S_001 was taken earlier and counts in neither number.
    EXPECT_EQ(SendRound(web), std::pair(0, 2));
    answer = "1";
    EXPECT_EQ(SendRound(web), std::pair(2, 0));
    // The service is destroyed when this body ends, before TearDown runs, so the client has to go
    // here.
    DropClient();
}

TEST_F(LeaderboardsTest, KeptBoardsComeBackWithTheirTimeAndDamagedOnesAreNotShown) {
    const std::string json = R"({"StageID":"S_002","Difficulty":"HARD","Count":7,"YourRank":3,"YourTimeMs":21000,)"
                             R"("Entries":[{"Rank":1,"RunID":"9","Player":"0042","You":false,"VehicleID":"V","TimeMs":19000}]})";
    const auto at = *engine::DateTime::FromCalendar(2024, 1, 1, 12, 30, 0, 0, engine::DateTimeKind::Local);
    Leaderboards::Remember("S_002", "HARD", json, at);
    const auto kept = Leaderboards::Recall("S_002", "HARD");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->board.Count, 7);
    EXPECT_EQ(kept->board.Entries.at(0).Player, "0042");
    EXPECT_EQ(kept->receivedAt.ToUnixSeconds(), at.ToUnixSeconds());
    EXPECT_FALSE(Leaderboards::Recall("S_002", "EASY"));
    // A kept text that is damaged, or holds another board, is as good as none.
    for (const std::string& text : {std::string("garbage"), std::string("12\n{not json"), "x\n" + json, "\n" + json,
                                    "5\n" + MarroUtil::ReplaceMark(json, "HARD", "EASY")}) {
        // Overwrites the good board remembered above. The texts lack a line break, hold broken
        // JSON after a valid time, or have a time that is no number or empty. The last is well
        // formed but says EASY under the HARD key, so only a check of the board's own fields can
        // refuse it.
        EncryptedPrefs::SaveString(std::string(Leaderboards::PREFS_KEY_LEADERBOARD_PREFIX) + "S_002_HARD", text);
        EXPECT_FALSE(Leaderboards::Recall("S_002", "HARD")) << text;
    }
}

TEST_F(LeaderboardsTest, ADownloadedGhostIsKeptWholeBesideTheSaveAndNeverSentAsTheOwnBest) {
    std::filesystem::path file;
    // KeepGhostRun returns an error text, empty on success, and leaves the path empty when nothing
    // was kept.
    EXPECT_EQ(Leaderboards::KeepGhostRun("@@not base64@@", file), "the run is not Base64");
    EXPECT_TRUE(file.empty());
    ASSERT_EQ(Leaderboards::KeepGhostRun("RFNSVU4BIGJlc3Qgb2YgU18wMDE=", file), "");
    EXPECT_EQ(file, Leaderboards::RunsFolder() / "ghost.run");
    std::ifstream in(file, std::ios::binary);
    // The 20 bytes are 5 letters, the byte 1 and 14 more characters; in Base64 they become 28
    // characters, the last one padding.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("DSRUN\x01 best of S_001", 20));
    EXPECT_FALSE(std::filesystem::exists(Leaderboards::RunsFolder() / "ghost.run.tmp"));
    EXPECT_TRUE(Leaderboards::Unsent().empty()) << "another player's run is not the player's best";
}

TEST_F(LeaderboardsTest, BoardAnswersOfAnotherBoardOrTooLongAreUnreadable) {
    nlohmann::json entries = nlohmann::json::array();
    // Ranks 1 to 51 with times from 1000 to 1050 ms.
    for (int i = 0; i < 51; ++i) entries.push_back({{"Rank", i + 1}, {"RunID", "1"}, {"TimeMs", 1000 + i}});
    const std::string tooLong = nlohmann::json{{"StageID", "S_001"}, {"Difficulty", "EASY"}, {"Entries", entries}}.dump();
    EXPECT_FALSE(ReadLeaderboardData(tooLong));
    EXPECT_FALSE(ReadLeaderboardData(R"({"StageID":"S_001","Entries":[{"Rank":"first"}]})"));
    EXPECT_FALSE(ReadLeaderboardData(R"({"StageID":"S_001","Entries":{}})"));
    // A board without entries is a valid answer, and the count may be missing.
    EXPECT_TRUE(ReadLeaderboardData(R"({"StageID":"S_001","Difficulty":"EASY","Entries":[]})"));

    std::string reply;
    StandInService service([&](const std::string&, const httplib::Request&, httplib::Response& response) {
        response.set_content(reply, "text/plain");
    });
    DBDataManager& web = Manager(service.Url());
    auto ask = [&] {
        std::optional<std::string> code;
        web.GetLeaderboard("424242424242424", "S_001", "EASY",
                           [&](const std::optional<LeaderboardData>& board, const std::string& json, const std::string& c) {
                               code = c;
                               EXPECT_EQ(board.has_value(), c == "1");
                               // The JSON text comes only with a readable board, so a caller that
                               // keeps it for offline gets nothing to keep from a refused answer.
                               EXPECT_EQ(json.empty(), !board.has_value());
                           });
        EXPECT_TRUE(RunUntilAnswered([&] { return code.has_value(); }));
        return code.value_or("none");
    };
    reply = MarroUtil::AES128_Encode(R"({"StageID":"S_001","Difficulty":"EASY","Count":0,"Entries":[]})");
    EXPECT_EQ(ask(), "1");
    // This has the shape ReadLeaderboardData accepted above, so the refusal has to come from
    // comparing it with the S_001 board that was asked for.
    reply = MarroUtil::AES128_Encode(R"({"StageID":"S_009","Difficulty":"EASY","Entries":[]})");
    EXPECT_EQ(ask(), "unreadable") << "another stage's board";
    reply = MarroUtil::AES128_Encode(tooLong);
    EXPECT_EQ(ask(), "unreadable");
    // A bare code is sent without the encoding used for boards and reaches the callback unchanged.
    reply = "-1";
    EXPECT_EQ(ask(), "-1");
    DropClient();
}

}  // namespace
