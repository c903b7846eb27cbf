// The web service's answers, mode by mode, straight through its request handling on a real
// store file: codes, the records it encrypts, the device secret of the current protocol, the
// throttles and limits, and field checks.
#include "core/BuildConfig.h"
#include "core/MarroUtil.h"
#include "support/TempDir.h"
#include "tools/web-service/SqliteWebStore.h"
#include "tools/web-service/WebApi.h"
#include "tools/web-service/WebServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using webservice::FormFields;

// Each test gets its own store file and a clock that moves only when the test changes it. Members
// are built from top to bottom and destroyed in reverse, so the api goes before the store it uses,
// and the store before the directory holding its file.
class WebServiceTest : public ::testing::Test {
protected:
    // The form is a copy, so adding the signature leaves the caller's fields alone, and one form
    // can be asked several times.
    std::string Ask(FormFields form) {
        form.emplace("sig", "sg4x");
        return api.Answer(form);
    }
    // An answer that does not decrypt, such as a plain "0", fails the check here and is replaced
    // by an empty object, so the parser is not handed unreadable text.
    nlohmann::json Record(const std::string& answer) {
        auto plain = MarroUtil::AES128_Decode(answer);
        EXPECT_TRUE(plain) << "answer was not an encrypted record: " << answer;
        return nlohmann::json::parse(plain ? plain.Value() : "{}");
    }
    std::string StoreBackup(const std::string& rid, const std::string& p, const std::string& uid) {
        return Ask({{"mode", "4"}, {"rid", rid}, {"p", p}, {"uid", uid}, {"data", "GAMEDATA-" + rid}});
    }

    testing_support::TempDir dir{"webapi"};
    webservice::SqliteWebStore store{dir / "web.db"};
    std::int64_t now = 1'700'000'000;
    // The lambda reads the fixture's time at each call, so adding to it between two requests is
    // enough to let hours pass.
    webservice::WebApi api{store, "sg4x", [this] { return now; }};
};

TEST_F(WebServiceTest, RefusesWrongSignatureUnknownModesAndMalformedFields) {
    EXPECT_EQ(api.Answer({{"mode", "1"}, {"sig", "nope"}, {"uid", "123"}}), "-1");
    EXPECT_EQ(api.Answer({{"mode", "1"}, {"uid", "123"}}), "-1");
    // Every form here goes through Ask and so carries the right signature, which leaves the mode
    // or a field as the reason for -1. The cases sit close to the limits: a password of four
    // digits where five are accepted elsewhere, empty data, and data one byte over the maximum.
    for (const FormFields& form : std::vector<FormFields>{
             {{"mode", "11"}},
             {{"mode", "x"}},
             {{"mode", "1"}, {"uid", "12a"}},
             {{"mode", "1"}, {"uid", "1' OR '1'='1"}},
             {{"mode", "3"}, {"rid", "123"}},
             {{"mode", "4"}, {"rid", "0000000001"}, {"p", "1234"}, {"uid", "1"}, {"data", "x"}},
             {{"mode", "4"}, {"rid", "0000000001"}, {"p", "12345"}, {"uid", "1"}, {"data", ""}},
             {{"mode", "4"}, {"rid", "0000000001"}, {"p", "12345"}, {"uid", "1"},
              {"data", std::string(webservice::WebApi::MAX_GAME_DATA_BYTES + 1, 'x')}},
         }) {
        EXPECT_EQ(Ask(form), "-1") << form.at("mode");
    }
}

TEST_F(WebServiceTest, UserIdsAreRegisteredOnceAndLoginsOnlyForKnownPlayers) {
    EXPECT_EQ(Ask({{"mode", "1"}, {"uid", "042230905030709"}}), "0");
    EXPECT_EQ(Ask({{"mode", "9"}, {"uid", "042230905030709"}, {"data", "D"}}), "0");
    // Mode 2 registers the ID: the first call answers 1 and a repeat 0. Modes 1 and 9 answer 0
    // before it and 1 after it, so the order of these six requests matters.
    EXPECT_EQ(Ask({{"mode", "2"}, {"uid", "042230905030709"}}), "1");
    EXPECT_EQ(Ask({{"mode", "2"}, {"uid", "042230905030709"}}), "0");
    EXPECT_EQ(Ask({{"mode", "1"}, {"uid", "042230905030709"}}), "1");
    EXPECT_EQ(Ask({{"mode", "9"}, {"uid", "042230905030709"}, {"data", "D"}}), "1");
}

TEST_F(WebServiceTest, BackupsAreFoundByOwnerNewestFirstOrByRestoreIdAndPassword) {
    EXPECT_EQ(StoreBackup("1111111111", "11111", "77"), "1");
    now += 3600;
    EXPECT_EQ(StoreBackup("2222222222", "22222", "77"), "1");
    EXPECT_EQ(StoreBackup("2222222222", "33333", "88"), "0") << "a taken restore ID stays with its backup";
    EXPECT_EQ(Ask({{"mode", "3"}, {"rid", "2222222222"}}), "1");
    now += 9 * 3600 + 59;

    // An old game's look-up by user ID gets the newest backup's dates, never what opens it.
    const auto own = Record(Ask({{"mode", "5"}, {"uid", "77"}, {"rid", ""}, {"p", ""}}));
    EXPECT_EQ(own["RestoreID"], "");
    EXPECT_EQ(own["Password"], "");
    EXPECT_EQ(own["GameData"], "");
    EXPECT_EQ(own["ElapsedHour"], 9);
    EXPECT_EQ(own["LastRestoreDateTime"], "");
    EXPECT_EQ(own["RegistDateTime"], webservice::WebApi::FormatTime(1'700'003'600));

    const auto byId = Record(Ask({{"mode", "5"}, {"uid", ""}, {"rid", "1111111111"}, {"p", "11111"}}));
    EXPECT_EQ(byId["UserID"], "77");
    EXPECT_EQ(byId["ElapsedHour"], 10);
    EXPECT_EQ(Ask({{"mode", "5"}, {"uid", ""}, {"rid", "1111111111"}, {"p", "11112"}}), "0");
    EXPECT_EQ(Ask({{"mode", "5"}, {"uid", "99"}, {"rid", ""}, {"p", ""}}), "0");

    EXPECT_EQ(Ask({{"mode", "6"}, {"uid", "77"}, {"rid", "1111111111"}, {"p", "11111"}}), "1");
    EXPECT_EQ(Ask({{"mode", "6"}, {"uid", "78"}, {"rid", "1111111111"}, {"p", "11111"}}), "0");
    const auto restored = Record(Ask({{"mode", "5"}, {"uid", ""}, {"rid", "1111111111"}, {"p", "11111"}}));
    EXPECT_EQ(restored["RestoreCount"], 1);
    EXPECT_EQ(restored["LastRestoreDateTime"], webservice::WebApi::FormatTime(now));
}

TEST_F(WebServiceTest, PresentsComeOneAfterAnotherUntilReceived) {
    ASSERT_TRUE(store.AddUser("5", 0));  // an old game's players, registered without a secret
    ASSERT_TRUE(store.AddUser("6", 0));
    EXPECT_EQ(Ask({{"mode", "7"}, {"uid", "5"}}), "0");
    webservice::PresentRecord gold{"", "5", "00200", 500, "Thanks!#BR#Drive safe", "ありがとう", now};
    const std::string first = store.AddPresent(gold);
    gold.itemId = "00100";
    gold.itemCount = 3;
    const std::string second = store.AddPresent(gold);

    const auto next = Record(Ask({{"mode", "7"}, {"uid", "5"}}));
    EXPECT_EQ(next["PresentID"], first);
    EXPECT_EQ(next["ItemID"], "00200");
    EXPECT_EQ(next["ItemCount"], 500);
    EXPECT_EQ(next["MessageEN"], "Thanks!#BR#Drive safe");
    EXPECT_EQ(next["MessageJA"], "ありがとう");
    EXPECT_EQ(Ask({{"mode", "8"}, {"uid", "6"}, {"pid", first}}), "0") << "another player's present";
    EXPECT_EQ(Ask({{"mode", "8"}, {"uid", "5"}, {"pid", first}}), "1");
    EXPECT_EQ(Ask({{"mode", "8"}, {"uid", "5"}, {"pid", first}}), "1") << "a repeated receipt (its answer was lost) is done again";
    EXPECT_EQ(Record(Ask({{"mode", "7"}, {"uid", "5"}}))["PresentID"], second);
}

TEST_F(WebServiceTest, VersionRecordAnswersOnceSet) {
    EXPECT_EQ(Ask({{"mode", "10"}}), "0");
    store.SetVersion({101, 100});
    const auto version = Record(Ask({{"mode", "10"}}));
    EXPECT_EQ(version["CurrentVersion"], 101);
    EXPECT_EQ(version["MinVersion"], 100);
}

// The current protocol: a device that registered with a secret, and everything a stranger who
// knows its user ID (shown in the options, sent in support mails) tries with it.
class SecretTest : public WebServiceTest {
protected:
    static std::string Secret(char digit) { return std::string(64, digit); }
    std::string Ask2(FormFields form, const std::string& secret, const std::string& peer = "10.0.0.1") {
        form.emplace("sig", "sg4x");
        form.emplace("v", "2");
        if (!secret.empty()) form.emplace("secret", secret);
        return api.Answer(form, peer);
    }
    std::string Backup2(const std::string& rid, const std::string& p, const std::string& uid, const std::string& secret,
                        const std::string& data = "GAMEDATA") {
        return Ask2({{"mode", "4"}, {"rid", rid}, {"p", p}, {"uid", uid}, {"data", data}}, secret);
    }
    const std::string victim = "123451234512345";
    const std::string owner = Secret('a');
    const std::string stranger = Secret('b');
    void SetUp() override {
        ASSERT_EQ(Ask2({{"mode", "2"}, {"uid", victim}}, owner), "1");
        ASSERT_EQ(Backup2("4444444444", "44444", victim, owner, "VICTIM-98765-GOLD"), "1");
        now += 9 * 3600;
    }
};

TEST_F(SecretTest, TheServiceKeepsOnlyASaltedHashOfTheSecretAndTheFileIsPrivate) {
    const auto user = store.User(victim);
    ASSERT_TRUE(user && user->secret);
    EXPECT_EQ(user->secret->salt.size(), 32u);
    EXPECT_EQ(user->secret->hash.size(), 64u);
    EXPECT_EQ(user->secret->hash.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(user->secret->hash.find(owner), std::string::npos);
    EXPECT_TRUE(webservice::WebApi::SecretMatches(*user->secret, owner));
    EXPECT_FALSE(webservice::WebApi::SecretMatches(*user->secret, stranger));
    EXPECT_EQ(Ask2({{"mode", "2"}, {"uid", victim}}, owner), "1") << "the same secret again: its first answer was lost";
    EXPECT_EQ(Ask2({{"mode", "2"}, {"uid", victim}}, stranger), "0") << "a taken ID is not given to another secret";
    const auto mode = std::filesystem::status(dir / "web.db").permissions();
    EXPECT_EQ(mode & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(SecretTest, TheTakeoverChainEndsInRefusalsAtEveryStep) {
    // 1. Look the victim's backup up by user ID, with no secret, a wrong one, or as an old game.
    for (const std::string& answer : {Ask2({{"mode", "5"}, {"uid", victim}, {"rid", ""}, {"p", ""}}, stranger),
                                      Ask({{"mode", "5"}, {"uid", victim}, {"rid", ""}, {"p", ""}})}) {
        if (answer == "-2") continue;
        const auto record = Record(answer);
        EXPECT_EQ(record["RestoreID"], "") << "no credentials without the secret";
        EXPECT_EQ(record["Password"], "");
        EXPECT_EQ(record["GameData"], "");
    }
    EXPECT_EQ(Ask2({{"mode", "5"}, {"uid", victim}, {"rid", ""}, {"p", ""}}, stranger), "-2");
    EXPECT_EQ(Ask2({{"mode", "5"}, {"uid", victim}, {"rid", ""}, {"p", ""}}, ""), "-1") << "version 2 without a secret";
    // 2. Plant a backup under the victim's ID, as a current game and as an old one.
    EXPECT_EQ(Backup2("6666666666", "66666", victim, stranger, "ATTACKER-100-GOLD"), "-2");
    EXPECT_EQ(StoreBackup("6666666667", "66666", victim), "-1");
    // 3. Act for the victim: presents, their receipt, the login report, the restore count.
    const std::string pid = store.AddPresent({"", victim, "00200", 500, "Hi", "Hi", now});
    EXPECT_EQ(Ask2({{"mode", "7"}, {"uid", victim}}, stranger), "-2");
    EXPECT_EQ(Ask({{"mode", "7"}, {"uid", victim}}), "-1");
    EXPECT_EQ(Ask2({{"mode", "8"}, {"uid", victim}, {"pid", pid}}, stranger), "-2");
    EXPECT_EQ(Ask({{"mode", "8"}, {"uid", victim}, {"pid", pid}}), "-1");
    EXPECT_EQ(Ask2({{"mode", "9"}, {"uid", victim}, {"data", "X"}}, stranger), "-2");
    EXPECT_EQ(Ask({{"mode", "9"}, {"uid", victim}, {"data", "X"}}), "-1");
    EXPECT_EQ(Ask2({{"mode", "6"}, {"uid", victim}, {"rid", ""}, {"p", ""}}, stranger), "-2");
    // Nothing moved: the owner's device still loads its own backup and its present is waiting.
    const auto own = Record(Ask2({{"mode", "5"}, {"uid", victim}, {"rid", ""}, {"p", ""}}, owner));
    EXPECT_EQ(own["GameData"], "VICTIM-98765-GOLD");
    EXPECT_EQ(own["RestoreID"], "") << "not even the owner gets the credentials back by user ID";
    EXPECT_EQ(Record(Ask2({{"mode", "7"}, {"uid", victim}}, owner))["PresentID"], pid);
    EXPECT_EQ(Ask2({{"mode", "6"}, {"uid", victim}, {"rid", ""}, {"p", ""}}, owner), "1");
}

TEST_F(SecretTest, ARestoreWithTheCodesMovesTheIdToTheNewDeviceAndTheOldOneIsTold) {
    const std::string newDevice = Secret('c');
    const auto record = Record(Ask2({{"mode", "5"}, {"uid", ""}, {"rid", "4444444444"}, {"p", "44444"}}, newDevice));
    EXPECT_EQ(record["UserID"], victim);
    EXPECT_EQ(record["GameData"], "VICTIM-98765-GOLD");
    EXPECT_EQ(Ask2({{"mode", "6"}, {"uid", victim}, {"rid", "4444444444"}, {"p", "44444"}}, newDevice), "1");
    EXPECT_EQ(Ask2({{"mode", "9"}, {"uid", victim}, {"data", "D"}}, newDevice), "1");
    EXPECT_EQ(Ask2({{"mode", "9"}, {"uid", victim}, {"data", "D"}}, owner), "-2") << "the old device learns it moved";
    // Before eight hours nothing moves, and the backup text is not handed out.
    ASSERT_EQ(Backup2("4444444445", "44445", victim, newDevice), "1");
    now += 3600;  // the rate window of the first backup has passed
    EXPECT_EQ(Backup2("4444444446", "44446", victim, newDevice), "1");
    const auto early = Record(Ask2({{"mode", "5"}, {"uid", ""}, {"rid", "4444444446"}, {"p", "44446"}}, Secret('d')));
    EXPECT_EQ(early["ElapsedHour"], 0);
    EXPECT_EQ(early["GameData"], "");
    EXPECT_EQ(Ask2({{"mode", "9"}, {"uid", victim}, {"data", "D"}}, newDevice), "1");
}

TEST_F(SecretTest, BackupsMustBeUtf8AndArePrunedAndLimited) {
    for (const std::string& bad : {std::string("\xff\xfe"), std::string("ok\xc3"), std::string("\xc0\xaf"),
                                   std::string("\xed\xa0\x80"), std::string("a\0b\x80", 4)}) {
        EXPECT_EQ(Backup2("7777777777", "77777", victim, owner, bad), "-1");
        EXPECT_EQ(Ask({{"mode", "4"}, {"rid", "7777777778"}, {"p", "77777"}, {"uid", ""}, {"data", bad}}), "-1");
        EXPECT_EQ(Ask2({{"mode", "9"}, {"uid", victim}, {"data", bad}}, owner), "-1");
    }
    EXPECT_FALSE(store.RestoreIdExists("7777777777"));
    EXPECT_EQ(Record(Ask2({{"mode", "5"}, {"uid", victim}, {"rid", ""}, {"p", ""}}, owner))["GameData"], "VICTIM-98765-GOLD")
        << "the owner's look-up still answers";
    EXPECT_EQ(Backup2("7777777779", "77777", victim, owner, "ünïcødé 日本"), "1");
    // A player keeps the newest few; the oldest go.
    for (int i = 0; i < webservice::WebApi::BACKUPS_KEPT_PER_PLAYER; ++i) {
        now += 1;
        ASSERT_EQ(Backup2("888888888" + std::to_string(i), "88888", victim, owner), "1");
    }
    EXPECT_FALSE(store.BackupByRestoreId("4444444444")) << "the first backup was the oldest";
    EXPECT_FALSE(store.BackupByRestoreId("7777777779"));
    // Uploads per player per hour are limited, and answered "slow down".
    std::string last;
    for (int i = 0; i < webservice::WebApi::BACKUPS_PER_HOUR_PER_PLAYER; ++i)
        last = Backup2("99999999" + std::to_string(10 + i), "99999", victim, owner);
    EXPECT_EQ(last, "-3");
    now += 3600;
    EXPECT_EQ(Backup2("9999999900", "99999", victim, owner), "1");
    EXPECT_EQ(Backup2("9999999901", "99999", victim, owner, std::string(webservice::WebApi::MAX_GAME_DATA_BYTES + 1, 'x')), "-1");
}

TEST_F(SecretTest, AThousandWrongPasswordsFromOneAddressNeverLockTheOwnerOutAndAreSlowedToTheDocumentedRate) {
    int checked = 0, slowed = 0;
    const std::int64_t start = now;
    for (int i = 0; i < 1000; ++i) {
        const std::string guess = std::to_string(10000 + i);  // never the right "44444"
        const std::string answer = Ask2({{"mode", "5"}, {"uid", ""}, {"rid", "4444444444"}, {"p", guess}}, stranger, "6.6.6.6");
        if (answer == "0") ++checked;
        else if (answer == "-3") ++slowed;
        else ADD_FAILURE() << answer;
        now += 1;  // one guess a second, the clock moved by hand
        if (i % 100 == 0) {
            // All the while the owner's device loads its backup and restores with its codes.
            EXPECT_EQ(Record(Ask2({{"mode", "5"}, {"uid", victim}, {"rid", ""}, {"p", ""}}, owner, "6.6.6.6"))["GameData"],
                      "VICTIM-98765-GOLD");
            EXPECT_EQ(Record(Ask2({{"mode", "5"}, {"uid", ""}, {"rid", "4444444444"}, {"p", "44444"}}, owner, "6.6.6.6"))["UserID"],
                      victim);
        }
    }
    // 5 free, then waits of 1, 2, 4 ... s: in 1,000 s from one address 14 guesses are looked at.
    using webservice::WebApi;
    int expected = WebApi::FREE_WRONG_PASSWORDS_PER_ADDRESS;
    for (std::int64_t t = 0, n = expected; t + WebApi::ThrottleDelay(static_cast<int>(n), WebApi::FREE_WRONG_PASSWORDS_PER_ADDRESS,
                                                                    WebApi::MAX_DELAY_PER_ADDRESS_SECONDS) < now - start;
         ++n) {
        t += WebApi::ThrottleDelay(static_cast<int>(n), WebApi::FREE_WRONG_PASSWORDS_PER_ADDRESS, WebApi::MAX_DELAY_PER_ADDRESS_SECONDS);
        ++expected;
    }
    EXPECT_LE(checked, expected + 1);
    EXPECT_GE(checked, WebApi::FREE_WRONG_PASSWORDS_PER_ADDRESS);
    EXPECT_EQ(checked + slowed, 1000);
    std::cout << "[ throttle ] 1000 guesses in " << (now - start) << " s: " << checked << " looked at, " << slowed
              << " slowed\n";
    // A new device of the owner from another address waits at most the restore ID's cap.
    now += WebApi::MAX_DELAY_PER_RESTORE_ID_SECONDS;
    EXPECT_EQ(Record(Ask2({{"mode", "5"}, {"uid", ""}, {"rid", "4444444444"}, {"p", "44444"}}, Secret('e'), "10.9.9.9"))["UserID"],
              victim);
    // The attacker's address stays slowed at the cap: one guess per MAX_DELAY_PER_ADDRESS_SECONDS.
    EXPECT_EQ(WebApi::ThrottleDelay(1000, WebApi::FREE_WRONG_PASSWORDS_PER_ADDRESS, WebApi::MAX_DELAY_PER_ADDRESS_SECONDS),
              WebApi::MAX_DELAY_PER_ADDRESS_SECONDS);
}

// A right password costs nothing: a new device restoring again and again from one address is
// never slowed, and its address's throttle holds no failure.
TEST_F(SecretTest, RightPasswordsFromANewDeviceAreNeverCountedAsFailures) {
    for (int i = 0; i < 3 * webservice::WebApi::FREE_WRONG_PASSWORDS_PER_ADDRESS; ++i)
        ASSERT_EQ(Record(Ask2({{"mode", "5"}, {"uid", ""}, {"rid", "4444444444"}, {"p", "44444"}}, Secret('c'), "9.9.9.9"))
                      ["UserID"],
                  victim)
            << i;
    const auto throttle = store.Throttle("pw-addr:9.9.9.9");
    EXPECT_TRUE(!throttle || throttle->failures == 0);
    EXPECT_FALSE(store.Throttle("pw-rid:4444444444"));
}

// The service deletes throttles and windows that count for nothing any more by itself, while it
// answers; what still counts stays.
TEST_F(SecretTest, ForgottenThrottlesAndFinishedWindowsArePrunedWhileTheServiceRuns) {
    using webservice::WebApi;
    for (int i = 0; i < 3; ++i) Ask2({{"mode", "5"}, {"uid", ""}, {"rid", "4444444444"}, {"p", "1111" + std::to_string(i)}}, stranger, "6.6.6.6");
    Ask2({{"mode", "3"}, {"rid", "4444444444"}}, "", "7.7.7.7");
    ASSERT_TRUE(store.Throttle("pw-addr:6.6.6.6"));
    now += WebApi::THROTTLE_FORGET_SECONDS + 3600;
    Ask2({{"mode", "5"}, {"uid", ""}, {"rid", "5555555555"}, {"p", "11111"}}, stranger, "8.8.8.8");  // recent: stays
    Ask2({{"mode", "3"}, {"rid", "4444444444"}}, "", "7.7.7.9");
    now += WebApi::PRUNE_INTERVAL_SECONDS;
    EXPECT_EQ(Ask({{"mode", "10"}}), "0");  // any request
    EXPECT_FALSE(store.Throttle("pw-addr:6.6.6.6"));
    EXPECT_FALSE(store.Throttle("pw-rid:4444444444"));
    EXPECT_EQ(store.Throttle("pw-addr:8.8.8.8")->failures, 1);
    const auto leftOver = store.PruneCounters(now - WebApi::THROTTLE_FORGET_SECONDS, now - WebApi::LONGEST_WINDOW_SECONDS, 100);
    EXPECT_EQ(leftOver.throttles, 0);
    EXPECT_EQ(leftOver.windows, 0) << "the finished window of 7.7.7.7 is gone";
    const std::int64_t window = WebApi::RESTORE_ID_CHECK_WINDOW_SECONDS;
    EXPECT_EQ(store.AddToWindow("rid-check:7.7.7.9", (now - WebApi::PRUNE_INTERVAL_SECONDS) / window * window, 0), 1)
        << "the running window keeps its count";
}

TEST_F(SecretTest, RestoreIdChecksAreLimitedPerAddress) {
    std::string last;
    for (int i = 0; i <= webservice::WebApi::RESTORE_ID_CHECKS_PER_WINDOW; ++i)
        last = Ask2({{"mode", "3"}, {"rid", "4444444444"}}, "", "7.7.7.7");
    EXPECT_EQ(last, "-3");
    EXPECT_EQ(Ask2({{"mode", "3"}, {"rid", "4444444444"}}, "", "7.7.7.8"), "1") << "another address is not slowed";
    EXPECT_EQ(Ask({{"mode", "3"}, {"rid", "4444444444"}}), "1");
    now += webservice::WebApi::RESTORE_ID_CHECK_WINDOW_SECONDS;
    EXPECT_EQ(Ask2({{"mode", "3"}, {"rid", "4444444444"}}, "", "7.7.7.7"), "1");
}

TEST_F(SecretTest, ReceiptsAreIdempotentAndCountsOutsideTheRangeAreRefused) {
    const std::string pid = store.AddPresent({"", victim, "00200", 999'999, "Hi", "Hi", now});
    ASSERT_FALSE(pid.empty());
    for (int count : {0, -2, -2'147'483'647 - 1, 1'000'000})
        EXPECT_EQ(store.AddPresent({"", victim, "00200", count, "Hi", "Hi", now}), "") << count;
    EXPECT_EQ(Record(Ask2({{"mode", "7"}, {"uid", victim}}, owner))["ItemCount"], 999'999);
    EXPECT_EQ(Ask2({{"mode", "8"}, {"uid", victim}, {"pid", pid}}, owner), "1");
    EXPECT_EQ(Ask2({{"mode", "8"}, {"uid", victim}, {"pid", pid}}, owner), "1");
    EXPECT_EQ(Ask2({{"mode", "7"}, {"uid", victim}}, owner), "0");
    EXPECT_EQ(Ask2({{"mode", "8"}, {"uid", victim}, {"pid", "424242"}}, owner), "0");
}

TEST(WebServiceStore, AnOldDataFileIsBroughtUpToDateOnceAndMadePrivate) {
    testing_support::TempDir dir("webstore-old");
    {
        webservice::SqliteWebStore store(dir / "web.db");
        ASSERT_TRUE(store.AddUser("55", 0));
    }
    std::filesystem::permissions(dir / "web.db", std::filesystem::perms::others_read, std::filesystem::perm_options::add);
    // Reopening runs no step twice and keeps what was there.
    webservice::SqliteWebStore store(dir / "web.db");
    EXPECT_TRUE(store.UserExists("55"));
    EXPECT_EQ(std::filesystem::status(dir / "web.db").permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
}

TEST(WebServiceForm, DecodesFieldsAsTheGameEncodesThem) {
    const auto form = webservice::ParseForm("mode=4&data=a%2Bb%3D%3D+c&empty=&bare&mode=9&%E3%81%82=%E6%97%A5");
    EXPECT_EQ(form.at("mode"), "4") << "the first of a repeated field counts";
    // An escaped %2B stays a plus sign while a bare + becomes a space. Mixing them up would damage
    // data that contains plus signs, such as Base64 text.
    EXPECT_EQ(form.at("data"), "a+b== c");
    EXPECT_EQ(form.at("empty"), "");
    EXPECT_EQ(form.at("bare"), "");
    EXPECT_EQ(form.at("あ"), "日");
    // Neither escape is complete: zz is not hexadecimal and %4 lacks its second digit. Both are
    // kept as written, and the field is not dropped.
    EXPECT_EQ(webservice::ParseForm("bad=%zz%4").at("bad"), "%zz%4");
}

}  // namespace
