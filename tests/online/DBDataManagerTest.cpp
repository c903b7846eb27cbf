// The web client against our own web service over real HTTPS on loopback, and against a
// stand-in that answers badly on purpose: every flow ends in its callback exactly once, with
// the outcome the game's screens rely on.
#include "core/BuildConfig.h"
#include "online/DBDataManager.h"
#include "core/MarroUtil.h"
#include "core/TextManager.h"
#include "online/PresentReceipts.h"
#include "progression/PlayerInfo.h"
#include "support/LocalWebService.h"
#include "support/ScopedSaveStore.h"
#include "support/StandInWebService.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing_support::LocalWebService;
using testing_support::StandInService;
using testing_support::TestCertificates;

// The tests compare against this text alone when an answer came but could not be read. A suffix is
// added for the other failures: ":001" when no usable answer arrived, and ":002" when the retries
// for a free ID ran out.
std::string NetworkError() { return TextManager::Get(TextManager::KEY::MSG_TEMPLATE_DB_NETWORK_ERROR); }

class OnlineTest : public testing_support::WorldFixture {
protected:
    // The client and the expected values both take their messages from TextManager, so a language
    // must be set before either asks for one.
    void SetUp() override { TextManager::Init(TextManager::LANGUAGE::ENGLISH); }
    // The client goes first, so a service is not left waiting on its open connections.
    void DropClient() {
        if (DBDataManager* manager = DBDataManager::In(world)) world.Destroy(manager->GetGameObject());
        Frame();
    }
    void TearDown() override {
        DropClient();
    }

    DBDataManager& Manager(const std::string& url, engine::HttpClientSettings bounds = {}) {
        const auto timeout = DBDataManager::Settings(world).versionCheckTimeout;  // the test's own, if it chose one
        // The address, the certificate authority and the bounds have to be set before the
        // component is created below. This assignment replaces all the settings, which is why the
        // version check's timeout is saved before it and put back after it.
        DBDataManager::Settings(world) = DBDataManager::ServiceSettings::At(url, TestCertificates::Get().caFile, bounds);
        DBDataManager::Settings(world).versionCheckTimeout = timeout;
        world.CreateGameObject("DBDataManager").AddComponent<DBDataManager>();
        // The new component gets one frame before it is looked up through the world.
        Frame();
        DBDataManager* manager = DBDataManager::In(world);
        EXPECT_NE(manager, nullptr);
        // The lambda reads the fixture's member each time it is called, so it holds a pointer to
        // the fixture. That works because TearDown() drops the client while the fixture still
        // exists.
        if (manager) manager->SetDeviceSecretSource([this] { return secret; });
        return *manager;
    }

    // A few more frames, to see that no callback comes twice.
    void Settle() {
        // A callback that wrongly came a second time would arrive in one of these frames; checking
        // the counts right after the first answer would miss it.
        for (int i = 0; i < 30; ++i) Frame();
    }

    // The service is given the same request signature as the build under test, so the two sides
    // agree without a value repeated here.
    LocalWebService service{std::string(GetBuildConfig().requestSignature)};
    std::string secret = std::string(64, 'd');  // the device's secret, as the configuration would hold it
};

TEST_F(OnlineTest, UserIdComesFromTheLocalClockAndRetriesWhileTaken) {
    const auto nineMarch = *engine::DateTime::FromCalendar(2023, 3, 9, 21, 7, 5, 42, engine::DateTimeKind::Local);
    // The ID starts with the milliseconds, 042, followed by the two-digit year, 23, and then five
    // more pairs, 3 + 2 + 10 = 15 digits. The hour 21 is written on a twelve-hour clock as 09, the
    // same as the day, so this example does not show which 09 is which.
    EXPECT_EQ(DBDataManager::UserIDFromTime(nineMarch), "042230905030709");
    clock.SetLocalNow(nineMarch);
    DBDataManager& manager = Manager(service.Url());
    const std::string firstTry = manager.GenerateNewUserID();
    // With the clock set, the ID the client would try first is known in advance. Registering it
    // here makes the service answer that it is taken, which forces at least one retry.
    ASSERT_TRUE(service.store.AddUser(firstTry, 0));

    std::vector<std::string> events;
    // GenerateUserID() returns a task that has to be started. Both callbacks write to one list, so
    // the test sees their order as well as their number: the ID first, then the continuation.
    manager.StartTask(manager.GenerateUserID([&](const std::string& id) { events.push_back("id:" + id); },
                                             [&] { events.push_back("next"); }));
    ASSERT_TRUE(RunUntilAnswered([&] { return events.size() == 2; }));
    Settle();
    ASSERT_EQ(events.size(), 2u);
    const std::string id = events[0].substr(3);
    EXPECT_EQ(id.size(), 15u);
    EXPECT_NE(id, firstTry);
    // The service knows the ID now although the test never added it, so the flow registers the ID
    // and does more than find a free one.
    EXPECT_TRUE(service.store.UserExists(id));
    EXPECT_EQ(events[1], "next");
}

TEST_F(OnlineTest, LoginReportIsTrueOnlyForARegisteredPlayer) {
    DBDataManager& manager = Manager(service.Url());
    service.store.AddUser("123456789012345", 0);
    std::vector<bool> results;
    manager.UpdateUserLastLoginDateTime("123456789012345", std::string(40 * 1024, 'L'),
                                        [&](bool ok) { results.push_back(ok); });
    // Both requests are under way together and may be answered in either order. The test therefore
    // counts one true among two results and does not rely on which came first.
    manager.UpdateUserLastLoginDateTime("999", "BACKUP", [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(RunUntilAnswered([&] { return results.size() == 2; }));
    Settle();
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(std::count(results.begin(), results.end(), true), 1);
}

TEST_F(OnlineTest, BackupUploadFetchByOwnerAndByRestoreIdCountsHoursAndRestores) {
    DBDataManager& manager = Manager(service.Url());
    // The upload call takes no user ID, so the client has to ask this source for it. The same user
    // is registered with the service on the next line.
    manager.SetCurrentUserIDSource([] { return std::string("111122223333444"); });
    service.store.AddUser("111122223333444", 0);
    // Success is reported as an empty error, so "unset" marks a callback that has not come yet.
    std::string restoreID, password, error = "unset";
    // As long as a large save's backup text: far over what a plain form parser takes.
    const std::string backupText = "BACKUP+/=" + std::string(40 * 1024, 'B');
    manager.BackupGameDataToCloud(backupText, [&](const std::string& r, const std::string& p, const std::string& e) {
        restoreID = r, password = p, error = e;
    });
    ASSERT_TRUE(RunUntilAnswered([&] { return error != "unset"; }));
    EXPECT_EQ(error, "");
    EXPECT_EQ(restoreID.size(), 10u);
    EXPECT_EQ(password.size(), 5u);

    struct Fetched {
        std::string rid, p, uid, data, error = "unset";
        int elapsed = -1;
        engine::DateTime lastRestore;
    } byOwner, byId;
    auto into = [](Fetched& f) {
        // The braces fill Fetched in the order its members are declared, so a new member must be
        // added in both places. The returned lambda refers to the caller's object, which has to
        // stay alive until the answer has arrived.
        return [&f](const std::string& rid, const std::string& p, const std::string& uid, const engine::DateTime&,
                    const engine::DateTime& last, int, int elapsed, const std::string& data, const std::string& e) {
            f = {rid, p, uid, data, e, elapsed, last};
        };
    };
    // Leaving the restore ID and password empty makes this a look-up by user ID.
    manager.GetGameDataFromCloudBackup("111122223333444", "", "", into(byOwner));
    ASSERT_TRUE(RunUntilAnswered([&] { return byOwner.error != "unset"; }));
    EXPECT_EQ(byOwner.error, "");
    EXPECT_EQ(byOwner.rid, "") << "a look-up by user ID never hands out the codes";
    EXPECT_EQ(byOwner.p, "");
    EXPECT_EQ(byOwner.data, "") << "nor, before eight hours, the backup";
    EXPECT_EQ(byOwner.elapsed, 0);
    EXPECT_EQ(byOwner.lastRestore, engine::DateTime()) << "never restored reads as the minimum date-time";

    // The service's time is moved from 0 to 8 hours after the upload. Eight is the first value
    // that counts, so the limit itself is tested.
    service.PassHours(8);
    Fetched ownAfter;
    manager.GetGameDataFromCloudBackup("111122223333444", "", "", into(ownAfter));
    ASSERT_TRUE(RunUntilAnswered([&] { return ownAfter.error != "unset"; }));
    EXPECT_EQ(ownAfter.data, backupText) << "the owner's device loads it with its secret";
    EXPECT_EQ(ownAfter.rid, "");

    // This is the other way in: no user ID, only the two codes. The secret passed here differs
    // from the fixture's, as that of a new phone would, so the codes alone must be enough.
    manager.GetGameDataFromCloudBackup("", restoreID, password, into(byId), std::string(64, 'e'));
    ASSERT_TRUE(RunUntilAnswered([&] { return byId.error != "unset"; }));
    EXPECT_EQ(byId.uid, "111122223333444");
    EXPECT_EQ(byId.elapsed, 8);

    std::optional<bool> counted;
    // The call uses the codes that the look-up by restore ID handed back, so it also needs them to
    // be filled in, unlike after a look-up by user ID.
    manager.UpdateRestoreCountOnCloudBackup(byId.uid, byId.rid, byId.p, [&](bool ok) { counted = ok; });
    ASSERT_TRUE(RunUntilAnswered([&] { return counted.has_value(); }));
    EXPECT_TRUE(*counted);
    EXPECT_EQ(service.store.BackupByRestoreId(restoreID)->restoreCount, 1);

    Fetched wrong;
    // A fixed wrong password could happen to be the right one, so "00001" is used when the real
    // one is "00000".
    manager.GetGameDataFromCloudBackup("", restoreID, password == "00000" ? "00001" : "00000", into(wrong));
    ASSERT_TRUE(RunUntilAnswered([&] { return wrong.error != "unset"; }));
    EXPECT_EQ(wrong.error, TextManager::Get(TextManager::KEY::MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_DATA_NOT_FOUND));
    EXPECT_EQ(wrong.rid, restoreID) << "a failed fetch hands back what the caller asked with";
}

TEST_F(OnlineTest, PresentsArriveWithLineBreaksAndJapaneseThenNothing) {
    DBDataManager& manager = Manager(service.Url());
    service.store.AddUser("42", 0);  // an ID an old game registered: the device's secret claims it
    // The store returns the ID it gave the present, and the test needs it both to check the
    // look-up and to send the receipt.
    const std::string pid = service.store.AddPresent({"", "42", "00200", 300, "Happy#BR#holidays", "よい#BR#休日を", 0});
    struct Present {
        std::string pid, item, en, ja, error = "unset";
        int count = 0;
    } got;
    auto receive = [&](Present& p) {
        return [&p](const std::string& id, const std::string&, const std::string& item, int count, const std::string& en,
                    const std::string& ja, const engine::DateTime&, const std::string& e) { p = {id, item, en, ja, e, count}; };
    };
    manager.GetPresentData("42", receive(got));
    ASSERT_TRUE(RunUntilAnswered([&] { return got.error != "unset"; }));
    EXPECT_EQ(got.pid, pid);
    EXPECT_EQ(got.item, "00200");
    EXPECT_EQ(got.count, 300);
    // The service keeps a line break as "#BR#", and the client must have turned it into a newline
    // before the callback runs. The Japanese text checks this along with characters of several
    // bytes.
    EXPECT_EQ(got.en, "Happy\nholidays");
    EXPECT_EQ(got.ja, "よい\n休日を");

    std::optional<bool> received;
    // The present is handed out until its receipt is recorded, so the second look-up has to wait
    // for this answer.
    manager.RegistPresentItemReceived("42", pid, [&](bool ok) { received = ok; });
    ASSERT_TRUE(RunUntilAnswered([&] { return received.has_value(); }));
    EXPECT_TRUE(*received);
    Present none;
    manager.GetPresentData("42", receive(none));
    ASSERT_TRUE(RunUntilAnswered([&] { return none.error != "unset"; }));
    // Having no present left is reported with a message of its own, which callers can tell from a
    // network error.
    EXPECT_EQ(none.error, TextManager::Get(TextManager::KEY::MSG_TEMPLATE_DATA_NOT_FOUND));
}

TEST_F(OnlineTest, VersionCheckReadsTheRecordOrSaysItIsMissing) {
    DBDataManager& manager = Manager(service.Url());
    std::vector<std::tuple<int, int, std::string>> answers;
    auto note = [&](int current, int min, const std::string& e) { answers.emplace_back(current, min, e); };
    manager.GetAppVersionInfo(note);
    // The record is set only after the first answer is in. If both requests were sent at once, the
    // first might already see the version and the missing case would not be tested.
    ASSERT_TRUE(RunUntilAnswered([&] { return answers.size() == 1; }));
    service.store.SetVersion({120, 110});
    manager.GetAppVersionInfo(note);
    ASSERT_TRUE(RunUntilAnswered([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[0], std::make_tuple(0, 0, TextManager::Get(TextManager::KEY::MSG_TEMPLATE_APP_VERSION_INFO_NOT_FOUND)));
    EXPECT_EQ(answers[1], std::make_tuple(120, 110, std::string()));
}


TEST_F(OnlineTest, UploadRetriesTakenRestoreIdsAndStoresOnceWithTheFourth) {
    int checks = 0;
    std::vector<std::string> checkedIds, storedIds;
    StandInService standIn([&](const std::string& mode, const httplib::Request& request, httplib::Response& response) {
        if (mode == "3") {
            checkedIds.push_back(request.get_param_value("rid"));
            // Here "1" means the ID is taken and "0" that it is free. The count is 1, 2 and 3 for
            // the first three checks, which answer "1"; the fourth check gives "0" and ends the
            // search.
            response.set_content(++checks <= 3 ? "1" : "0", "text/plain");
        } else if (mode == "4") {
            storedIds.push_back(request.get_param_value("rid"));
            response.set_content("1", "text/plain");
        }
    });
    DBDataManager& manager = Manager(standIn.Url());
    std::string restoreID, error = "unset";
    manager.BackupGameDataToCloud("DATA", [&](const std::string& r, const std::string&, const std::string& e) {
        restoreID = r, error = e;
    });
    ASSERT_TRUE(RunUntilAnswered([&] { return error != "unset"; }));
    EXPECT_EQ(error, "");
    ASSERT_EQ(checkedIds.size(), 4u);
    ASSERT_EQ(storedIds.size(), 1u);
    // The ID that is stored, and the one given to the player, must be the one that was found free
    // and not one of the three refused before it.
    EXPECT_EQ(storedIds[0], checkedIds[3]);
    EXPECT_EQ(restoreID, checkedIds[3]);
    DropClient();
}

TEST_F(OnlineTest, OnlyAnExactOneCountsAsSuccess) {
    // A looser test would accept each of these: "1 " converts to the number 1, "true" and "-1"
    // count as true in many places, and the page contains a 1.
    for (const char* answer : {"1 ", "true", "-1", "<html>1</html>"}) {
        StandInService standIn([&](const std::string&, const httplib::Request&, httplib::Response& response) {
            response.set_content(answer, "text/plain");
        });
        DBDataManager::Settings(world) = DBDataManager::ServiceSettings::At(standIn.Url(), TestCertificates::Get().caFile);
        DBDataManager& manager = Manager(standIn.Url());
        std::vector<bool> results;
        auto note = [&](bool ok) { results.push_back(ok); };
        manager.UpdateRestoreCountOnCloudBackup("1", "1234567890", "12345", note);
        manager.RegistPresentItemReceived("1", "7", note);
        manager.UpdateUserLastLoginDateTime("1", "D", note);
        ASSERT_TRUE(RunUntilAnswered([&] { return results.size() == 3; })) << answer;
        Settle();
        EXPECT_EQ(results, std::vector<bool>({false, false, false})) << answer;
        DropClient();
    }
}

// Every look-up that gets something unreadable, or nothing, calls back once with an error.
struct BadAnswer {
    // GoogleTest builds the test's name from this, so it may hold only letters and digits and must
    // differ from case to case.
    const char* name;
    std::function<void(httplib::Response&)> answer;
    bool networkLevel;  // ends as a lost connection (":001") rather than an unreadable answer
};

// GoogleTest finds this function by its name and the argument's type. Without it, a failing case
// would be printed as raw bytes.
void PrintTo(const BadAnswer& bad, std::ostream* out) { *out << bad.name; }

class BadAnswerTest : public OnlineTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BadAnswerTest, LookUpsCallBackOnceWithAnError) {
    const BadAnswer bad = GetParam();
    StandInService standIn([&](const std::string&, const httplib::Request&, httplib::Response& response) {
        bad.answer(response);
    });
    engine::HttpClientSettings bounds;
    // The bound must stay below the 1500 ms that the slowest case takes to answer, or that case
    // would end with a real answer.
    bounds.totalTimeout = 700ms;
    DBDataManager& manager = Manager(standIn.Url(), bounds);
    int versionCalls = 0, presentCalls = 0, restoreCalls = 0;
    std::string versionError, presentError, restoreError;
    manager.GetAppVersionInfo([&](int, int, const std::string& e) { ++versionCalls, versionError = e; });
    manager.GetPresentData("1", [&](const std::string&, const std::string&, const std::string&, int, const std::string&,
                                    const std::string&, const engine::DateTime&, const std::string& e) {
        ++presentCalls, presentError = e;
    });
    manager.GetGameDataFromCloudBackup("1", "", "", [&](const std::string&, const std::string&, const std::string&,
                                                        const engine::DateTime&, const engine::DateTime&, int, int,
                                                        const std::string&, const std::string& e) {
        ++restoreCalls, restoreError = e;
    });
    ASSERT_TRUE(RunUntilAnswered([&] { return versionCalls && presentCalls && restoreCalls; }));
    Settle();
    // The wait above ends when each counter is at least 1, so a sum of 3 means that each callback
    // came exactly once.
    EXPECT_EQ(versionCalls + presentCalls + restoreCalls, 3);
    const std::string expected = bad.networkLevel ? NetworkError() + ":001" : NetworkError();
    EXPECT_EQ(versionError, expected);
    EXPECT_EQ(presentError, expected);
    EXPECT_EQ(restoreError, expected);
    DropClient();
}

INSTANTIATE_TEST_SUITE_P(
    StandIn, BadAnswerTest,
    ::testing::Values(
        BadAnswer{"Garbage", [](httplib::Response& r) { r.set_content("%%% not base64 %%%", "text/plain"); }, false},
        BadAnswer{"ErrorPage500",
                  [](httplib::Response& r) {
                      // The status decides here: a body that cannot be decoded would give the
                      // plain network error, while an error status must end with ":001".
                      r.status = 500;
                      r.set_content("<html><body>Internal Server Error</body></html>", "text/html");
                  },
                  true},  // an error status is never read as an answer
        BadAnswer{"EncryptedButNotJson", [](httplib::Response& r) { r.set_content(MarroUtil::AES128_Encode("not json"), "text/plain"); }, false},
        BadAnswer{"WrongFieldTypes",
                  [](httplib::Response& r) {
                      // The body can be decrypted and is valid JSON, so only the types are wrong:
                      // text where numbers belong. One object has fields for the version, the
                      // present and the backup, because the same answer goes to all three
                      // look-ups.
                      r.set_content(MarroUtil::AES128_Encode(R"({"CurrentVersion":"1","MinVersion":"x","ItemCount":"3","ElapsedHour":"8"})"),
                                    "text/plain");
                  },
                  false},
        BadAnswer{"HugeBody", [](httplib::Response& r) { r.set_content(std::string(2 * 1024 * 1024, 'A'), "text/plain"); }, true},
        BadAnswer{"NoAnswerWithinTheBound",
                  [](httplib::Response& r) {
                      // After this pause the "0" would be a proper answer, so only the client's
                      // bound of 700 ms can make this case fail.
                      std::this_thread::sleep_for(1500ms);
                      r.set_content("0", "text/plain");
                  },
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// The menu's start-up cover waits on the version check: against a service that is slow to
// answer, the check goes on without it (as a network failure, minimum version 0) while a
// present look-up, bounded like every other request, still waits for its answer.
TEST_F(OnlineTest, TheVersionCheckGivesUpSoonerThanOtherRequests) {
    StandInService slow([](const std::string&, const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(1500ms);
        response.set_content("0", "text/plain");
    });
    // This is set before Manager() is called, which carries it over into the new settings. The
    // client then gives up on the version check after 500 ms, well before the answer that comes
    // after 1500 ms.
    DBDataManager::Settings(world).versionCheckTimeout = 500ms;
    DBDataManager& manager = Manager(slow.Url());
    std::optional<std::tuple<int, int, std::string>> version;
    std::string presentError = "unset";
    manager.GetAppVersionInfo([&](int current, int min, const std::string& e) { version = std::make_tuple(current, min, e); });
    manager.GetPresentData("42", [&](const std::string&, const std::string&, const std::string&, int, const std::string&,
                                     const std::string&, const engine::DateTime&, const std::string& e) { presentError = e; });
    ASSERT_TRUE(RunUntilAnswered([&] { return version.has_value(); }));
    EXPECT_EQ(*version, std::make_tuple(0, 0, NetworkError() + ":001"));
    // The version check has ended at about 500 ms, and the present look-up must not end with it.
    // Its answer "0" comes at about 1500 ms and means that there is no present, not that the
    // connection failed.
    EXPECT_EQ(presentError, "unset") << "the present look-up is still waiting";
    ASSERT_TRUE(RunUntilAnswered([&] { return presentError != "unset"; }));
    EXPECT_EQ(presentError, TextManager::Get(TextManager::KEY::MSG_TEMPLATE_DATA_NOT_FOUND)) << "answered, not timed out";
}

TEST_F(OnlineTest, LostConnectionsAndUntrustedCertificatesEndAsNetworkErrors) {
    // A listener that takes the connection and drops it at once.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at 0, so the system picks a free one when the socket is bound.
    // getsockname() then writes the chosen port back into this structure, from which the URL is
    // made.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    listen(listener, 8);
    std::atomic<bool> stop{false};
    std::thread dropper([&] {
        while (!stop) {
            const int connection = accept(listener, nullptr, nullptr);
            if (connection >= 0) close(connection);
        }
    });
    StandInService stranger([](const std::string&, const httplib::Request&, httplib::Response& r) { r.set_content("0", "text/plain"); },
                            /*trusted=*/false);

    // The first address accepts the connection but closes it before any encryption is agreed. The
    // second would answer properly, but its certificate does not come from the authority the
    // client was given. Both must look the same to the caller.
    for (const std::string& url : {"https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), stranger.Url()}) {
        DBDataManager& manager = Manager(url);
        std::vector<std::string> errors;
        manager.GetAppVersionInfo([&](int current, int min, const std::string& e) {
            EXPECT_EQ(current + min, 0);
            errors.push_back(e);
        });
        ASSERT_TRUE(RunUntilAnswered([&] { return !errors.empty(); })) << url;
        Settle();
        EXPECT_EQ(errors, std::vector<std::string>({NetworkError() + ":001"})) << url;
        DropClient();
    }
    // The order matters: the flag is set first, then the shutdown wakes the thread waiting in
    // accept(), so that it finds the flag and leaves its loop. Without the shutdown, join() could
    // wait for a connection that never comes.
    stop = true;
    shutdown(listener, SHUT_RDWR);
    close(listener);
    dropper.join();
}

// "Taken" for ever (a broken or hostile service): a few tries with pauses, then the error path.
TEST_F(OnlineTest, TakenForEverEndsInTheErrorPathAfterAFewRetries) {
    int userChecks = 0, restoreChecks = 0;
    StandInService standIn([&](const std::string& mode, const httplib::Request&, httplib::Response& response) {
        if (mode == "1") ++userChecks;
        if (mode == "3") ++restoreChecks;
        // Every request gets "1". To the two checks this means taken, but to an upload it would
        // mean success, so the error expected below also shows that the backup was never sent
        // without a free ID.
        response.set_content("1", "text/plain");
    });
    DBDataManager& manager = Manager(standIn.Url());
    std::string error = "unset";
    std::optional<std::string> userID;
    manager.BackupGameDataToCloud("DATA", [&](const std::string&, const std::string&, const std::string& e) { error = e; });
    manager.StartTask(manager.GenerateUserID([&](const std::string& id) { userID = id; }, {}));
    // The pauses between the retries add up, so this wait is given 30 seconds.
    ASSERT_TRUE(RunUntilAnswered([&] { return error != "unset" && userID.has_value(); }, std::chrono::seconds(30)));
    EXPECT_EQ(error, NetworkError() + ":002");
    // The callback for a new user has no error argument, so failure is reported as an empty ID.
    EXPECT_EQ(*userID, "");
    // The first try is not a retry, hence the one added to the limit. Both flows have to keep to
    // the same limit.
    EXPECT_EQ(restoreChecks, DBDataManager::MAX_TAKEN_RETRIES + 1);
    EXPECT_EQ(userChecks, DBDataManager::MAX_TAKEN_RETRIES + 1);
    DropClient();
}

// The service marks the receipt, but its answer never reaches the game: the receipt stays
// pending, goes again at the next chance, and the present is in the wallet once.
TEST_F(OnlineTest, AReceiptWhoseAnswerIsLostIsSentAgainAndCreditedOnce) {
    // The wallet and the pending receipts are saved, so this test needs a store of its own.
    testing_support::ScopedSaveStore save;
    const std::string uid = "123123123123123";
    service.store.AddUser(uid, 0);
    const std::string pid = service.store.AddPresent({"", uid, "00200", 700, "Hi", "Hi", 0});
    int receipts = 0;
    StandInService lossy([&](const std::string& mode, const httplib::Request& request, httplib::Response& response) {
        const std::string answer = service.api.Answer(webservice::ParseForm(request.body), request.remote_addr);
        // Other requests do not touch the counter, because the mode is compared first. The first
        // receipt raises it to 1 and is lost; the second raises it to 2 and gets its answer.
        if (mode == "8" && ++receipts == 1) {
            response.status = 502;  // done by the service, lost on the way back
            return;
        }
        response.set_content(answer, "text/plain");
    });
    DBDataManager& manager = Manager(lossy.Url());
    PlayerInfo wallet;
    wallet.LoadPlayerInfo();
    const int before = wallet.Gold;
    // Crediting adds the gold and notes the receipt as pending in one call, before the service has
    // heard of it. That note is what makes the second call with the same present return false.
    ASSERT_TRUE(PresentReceipts::Credit(wallet, uid, pid, false, 700));
    EXPECT_FALSE(PresentReceipts::Credit(wallet, uid, pid, false, 700)) << "a pending present is never credited twice";
    std::optional<bool> first, second;
    PresentReceipts::ReportPending(manager, uid, [&](bool ok) { first = ok; });
    ASSERT_TRUE(RunUntilAnswered([&] { return first.has_value(); }));
    EXPECT_FALSE(*first);
    // The client cannot tell a lost answer from a lost request, so it must keep the receipt after
    // any failure and send it again.
    EXPECT_TRUE(PresentReceipts::IsPending(uid, pid));
    EXPECT_FALSE(service.store.NextPresent(uid)) << "the service did receive it";
    PresentReceipts::ReportPending(manager, uid, [&](bool ok) { second = ok; });
    ASSERT_TRUE(RunUntilAnswered([&] { return second.has_value(); }));
    EXPECT_TRUE(*second) << "the same receipt again is done again";
    EXPECT_TRUE(PresentReceipts::Pending().empty());
    EXPECT_EQ(receipts, 2);
    PlayerInfo saved;
    saved.LoadPlayerInfo();
    // The gold is read from the store through a new record, and the test never saves the wallet
    // itself. A rise of exactly 700 shows that the credit was saved and that sending the receipt
    // twice did not repeat it.
    EXPECT_EQ(saved.Gold, before + 700);
    DropClient();
}

}  // namespace
