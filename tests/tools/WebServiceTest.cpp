// The web service's answers, mode by mode, straight through its request handling on a real
// store file: codes, the records it encrypts, the wrong-password guard and field checks.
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
    // The extra 59 seconds show that hours are rounded down. The second backup is now 32,459 s
    // old, which gives 9, and the first, made an hour earlier, is 36,059 s old, which gives 10.
    now += 9 * 3600 + 59;

    // With only a user ID the newest of that player's two backups is returned. With a restore ID
    // and password, as further down, the owner is not needed.
    const auto own = Record(Ask({{"mode", "5"}, {"uid", "77"}, {"rid", ""}, {"p", ""}}));
    EXPECT_EQ(own["RestoreID"], "2222222222");
    EXPECT_EQ(own["Password"], "22222");
    EXPECT_EQ(own["GameData"], "GAMEDATA-2222222222");
    EXPECT_EQ(own["ElapsedHour"], 9);
    EXPECT_EQ(own["LastRestoreDateTime"], "");
    EXPECT_EQ(own["RegistDateTime"], webservice::WebApi::FormatTime(1'700'003'600));

    const auto byId = Record(Ask({{"mode", "5"}, {"uid", ""}, {"rid", "1111111111"}, {"p", "11111"}}));
    EXPECT_EQ(byId["UserID"], "77");
    EXPECT_EQ(byId["ElapsedHour"], 10);
    // One wrong digit gets the same 0 as a player without backups: the request is well formed, so
    // it is not the -1 of a malformed one.
    EXPECT_EQ(Ask({{"mode", "5"}, {"uid", ""}, {"rid", "1111111111"}, {"p", "11112"}}), "0");
    EXPECT_EQ(Ask({{"mode", "5"}, {"uid", "99"}, {"rid", ""}, {"p", ""}}), "0");

    EXPECT_EQ(Ask({{"mode", "6"}, {"uid", "77"}, {"rid", "1111111111"}, {"p", "11111"}}), "1");
    // The restore ID and password are right but the user is not the owner, so nothing may be
    // recorded. The count of 1 read back below confirms that only the request before this one
    // counted.
    EXPECT_EQ(Ask({{"mode", "6"}, {"uid", "78"}, {"rid", "1111111111"}, {"p", "11111"}}), "0");
    const auto restored = Record(Ask({{"mode", "5"}, {"uid", ""}, {"rid", "1111111111"}, {"p", "11111"}}));
    EXPECT_EQ(restored["RestoreCount"], 1);
    EXPECT_EQ(restored["LastRestoreDateTime"], webservice::WebApi::FormatTime(now));
}

TEST_F(WebServiceTest, TenWrongPasswordsCloseARestoreIdForTheRestOfTheHour) {
    ASSERT_EQ(StoreBackup("5555555555", "00042", "5"), "1");
    const FormFields right = {{"mode", "5"}, {"uid", ""}, {"rid", "5555555555"}, {"p", "00042"}};
    for (int i = 0; i < webservice::WebApi::MAX_WRONG_PASSWORDS_PER_HOUR; ++i) {
        // The passwords run from 10000 to 10009 for i from 0 to 9. They keep the five digits a
        // valid field needs, so each one counts as a wrong try and not as a malformed request.
        EXPECT_EQ(Ask({{"mode", "5"}, {"uid", ""}, {"rid", "5555555555"}, {"p", "1000" + std::to_string(i)}}), "0");
        now += 60;
    }
    EXPECT_EQ(Ask(right), "0") << "the right password no longer opens it within the hour";
    // The block covers mode 6 as well, so the restore ID cannot be used through the other request
    // that takes a password.
    EXPECT_EQ(Ask({{"mode", "6"}, {"uid", "5"}, {"rid", "5555555555"}, {"p", "00042"}}), "0");
    // The clock now stands 3,660 s after the last wrong try. The two refused requests above were
    // made 3,600 s ago with the right password, and they do not keep the ID closed.
    now += 3600;
    EXPECT_NE(Ask(right), "0") << "an hour after the last wrong try it opens again";
}

TEST_F(WebServiceTest, PresentsComeOneAfterAnotherUntilReceived) {
    EXPECT_EQ(Ask({{"mode", "7"}, {"uid", "5"}}), "0");
    webservice::PresentRecord gold{"", "5", "00200", 500, "Thanks!#BR#Drive safe", "ありがとう", now};
    const std::string first = store.AddPresent(gold);
    gold.itemId = "00100";
    gold.itemCount = 3;
    // Both presents carry the same time, so the time alone cannot decide which comes first; the
    // one added first is expected.
    const std::string second = store.AddPresent(gold);

    const auto next = Record(Ask({{"mode", "7"}, {"uid", "5"}}));
    EXPECT_EQ(next["PresentID"], first);
    EXPECT_EQ(next["ItemID"], "00200");
    EXPECT_EQ(next["ItemCount"], 500);
    EXPECT_EQ(next["MessageEN"], "Thanks!#BR#Drive safe");
    EXPECT_EQ(next["MessageJA"], "ありがとう");
    EXPECT_EQ(Ask({{"mode", "8"}, {"uid", "6"}, {"pid", first}}), "0") << "another player's present";
    // The refused request from the other player must leave the present waiting, or this one would
    // answer 0. Asking with mode 7 does not use it up either; only this request moves the queue on
    // to the second present.
    EXPECT_EQ(Ask({{"mode", "8"}, {"uid", "5"}, {"pid", first}}), "1");
    EXPECT_EQ(Ask({{"mode", "8"}, {"uid", "5"}, {"pid", first}}), "0") << "received once";
    EXPECT_EQ(Record(Ask({{"mode", "7"}, {"uid", "5"}}))["PresentID"], second);
}

TEST_F(WebServiceTest, VersionRecordAnswersOnceSet) {
    EXPECT_EQ(Ask({{"mode", "10"}}), "0");
    store.SetVersion({101, 100});
    const auto version = Record(Ask({{"mode", "10"}}));
    EXPECT_EQ(version["CurrentVersion"], 101);
    EXPECT_EQ(version["MinVersion"], 100);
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
