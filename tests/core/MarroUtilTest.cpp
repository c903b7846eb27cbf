/*
 * Checks the text helpers of MarroUtil, mostly with tables of input and expected output. Helpers
 * that show numbers to the player follow the device culture, while backup entries keep one fixed
 * form, so tests of both set a culture through ScopedCulture first. Reading a malformed backup
 * value throws FormatError, whereas the AES decoder reports damage in its result. Where a helper
 * has an inverse, the text is taken there and back.
 */
#include "core/MarroUtil.h"

#include "core/BuildConfig.h"
#include "engine/app/DeviceCulture.h"

#include <gtest/gtest.h>

namespace {

// Shows numbers in the given culture for one test, whatever the machine's locale is.
class ScopedCulture {
public:
    explicit ScopedCulture(const char* tag) { engine::DeviceCulture::Override(std::string(tag)); }
    // Clears the override instead of restoring an earlier one, so when an inner guard ends, the
    // culture of an outer guard is lost as well.
    ~ScopedCulture() { engine::DeviceCulture::Override(std::nullopt); }
};

// Percent decoder kept apart from EscapeDataString, so the mail test does not check that helper
// against itself. For %20 it reads the hex digits 20, appends character 32 and skips both digits.
std::string Unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Needs two characters after the percent sign; one too near the end is copied as it
        // stands.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

TEST(MarroUtilTest, ComposesSaveStoreKeys) {
    EXPECT_EQ(MarroUtil::GetPrefsKey("PREFS_KEY_VEHICLE_IS_PURCHASED", "Vehicle_FamilyCar"),
              "PREFS_KEY_VEHICLE_IS_PURCHASED_Vehicle_FamilyCar");
    EXPECT_EQ(MarroUtil::GetPrefsKey("PREFS_KEY_VEHICLE_PARAMETER_LV", 3), "PREFS_KEY_VEHICLE_PARAMETER_LV_3");
    // A key already ending in an underscore gets a second one. Dropping the double underscore
    // would make lookups use a different key from the one expected here.
    EXPECT_EQ(MarroUtil::GetPrefsKey("PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY_", "Stage01"),
              "PREFS_KEY_STAGE_INFO_LAST_SELECT_DIFFICULTY__Stage01");
}

TEST(MarroUtilTest, GroupsDigitsInTheDeviceCulture) {
    const struct {
        const char* culture;
        int value;
        const char* text;
    } cases[] = {
        {"en-US", 1234, "1,234"},     {"en-US", 0, "0"},          {"en-US", -1234567, "-1,234,567"},
        {"en-US", 999, "999"},        {"pt-BR", 1234, "1.234"},   {"ru", 1234, "1\u00a0234"},
        {"ja", 2147483647, "2,147,483,647"},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each row starts without the previous culture.
        ScopedCulture culture(c.culture);
        EXPECT_EQ(MarroUtil::WithCommma(c.value), c.text) << c.culture;
    }
    // Created after the loop, since the guards inside it clear the override when they end.
    ScopedCulture culture("en");
    EXPECT_EQ(MarroUtil::MultiplyMarkWithCommma(1500), "x 1,500");
    EXPECT_EQ(MarroUtil::AddMarkWithCommma(25000), "+ 25,000");
}

// Exactly 999 stands for no time and prints dashes, while 998.999 and 999.001 are ordinary times.
// Seconds are padded to two digits and rounded to three decimals, so 9.9996 carries over to
// 10.000.
TEST(MarroUtilTest, FormatsRaceTimes) {
    ScopedCulture culture("en");
    const std::pair<float, const char*> cases[] = {
        {999.0f, "--.---"}, {998.999f, "998.999"}, {999.001f, "999.001"}, {5.2f, "05.200"},
        {123.4f, "123.400"}, {0.0f, "00.000"},    {12.3456f, "12.346"},   {9.9996f, "10.000"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MarroUtil::ConvertSecToRaceTimeFormat(seconds), text);
    // The culture changes the decimal separator only; the dashes keep their point.
    ScopedCulture brazil("pt-BR");
    EXPECT_EQ(MarroUtil::ConvertSecToRaceTimeFormat(5.2f), "05,200");
    EXPECT_EQ(MarroUtil::ConvertSecToRaceTimeFormat(999.0f), "--.---");
}

// Minutes are not carried into hours: 754 is 12 * 60 + 34, giving 12:34, and 6000 gives 100:00.
TEST(MarroUtilTest, FormatsMinutesAndSeconds) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {754, "12:34"}, {900, "15:00"}, {6000, "100:00"},
    };
    for (const auto& [sec, text] : cases) EXPECT_EQ(MarroUtil::ConvertSecToMMSS(sec), text) << sec;
}

TEST(MarroUtilTest, WritesBackupEntriesInTheFixedCulture) {
    ScopedCulture culture("pt-BR");  // must not leak into stored forms
    EXPECT_EQ(MarroUtil::ConvertBackupData("PREFS_KEY_PLAYER_GOLD", 1200), "PREFS_KEY_PLAYER_GOLD:1200");
    EXPECT_EQ(MarroUtil::ConvertBackupData("BEST", 12.5f), "BEST:12.5");
    // Floats from ten million upward switch to exponent form, with as many digits as are needed to
    // read the same value back.
    EXPECT_EQ(MarroUtil::ConvertBackupData("BEST", 12345678.0f), "BEST:1.2345678E+07");
    EXPECT_EQ(MarroUtil::ConvertBackupData("DONE", true), "DONE:1");
    EXPECT_EQ(MarroUtil::ConvertBackupData("DONE", false), "DONE:0");
    // A string literal converts to bool more readily than to std::string, so without an overload
    // for C strings this would pick the bool form and write ID:1.
    EXPECT_EQ(MarroUtil::ConvertBackupData("ID", "Vehicle_FamilyCar"), "ID:Vehicle_FamilyCar");
    EXPECT_EQ(MarroUtil::ConvertBackupData("ID", std::string("")), "ID:");
}

TEST(MarroUtilTest, ReadsBackupValuesOrRaisesAFormatError) {
    EXPECT_EQ(MarroUtil::RestoreBackupDataToInt(" -42 "), -42);
    EXPECT_FLOAT_EQ(MarroUtil::RestoreBackupDataToFloat("1,234.5"), 1234.5f);
    EXPECT_FLOAT_EQ(MarroUtil::RestoreBackupDataToFloat("1E-05"), 1e-05f);
    EXPECT_TRUE(MarroUtil::RestoreBackupDataToBool("1"));
    EXPECT_FALSE(MarroUtil::RestoreBackupDataToBool("0"));
    // The value is compared with 1, not tested for being nonzero, so 2 reads as false.
    EXPECT_FALSE(MarroUtil::RestoreBackupDataToBool("2"));
    EXPECT_EQ(MarroUtil::RestoreBackupDataToString(" as is "), " as is ");
    // Integers are read more strictly than floats: the group comma accepted in 1,234.5 above is
    // refused in 1,000. The last entry is too large for 32 bits.
    for (const char* bad : {"", "1,000", "12.5", "ten", "1e3", "99999999999"})
        EXPECT_THROW(MarroUtil::RestoreBackupDataToInt(bad), MarroUtil::FormatError) << bad;
    EXPECT_THROW(MarroUtil::RestoreBackupDataToFloat("fast"), MarroUtil::FormatError);
    // Only the numeric form that ConvertBackupData writes is accepted, not the word.
    EXPECT_THROW(MarroUtil::RestoreBackupDataToBool("true"), MarroUtil::FormatError);
}

TEST(MarroUtilTest, Aes128RoundTripsAndRejectsDamage) {
    for (const std::string& text : {std::string(), std::string("stage_list\tStage01\t30"),
                                    std::string("\xe3\x82\xbe\xe3\x83\xb3\xe3\x83\x93 \xd0\x97\xd0\xbe\xd0\xbc")}) {
        const std::string encoded = MarroUtil::AES128_Encode(text);
        const auto decoded = MarroUtil::AES128_Decode(encoded);
        ASSERT_TRUE(decoded) << decoded.Error();
        EXPECT_EQ(decoded.Value(), text);
    }
    // Padding fills a whole 16-byte block even for empty text, and 16 bytes make 24 base64
    // characters.
    EXPECT_EQ(MarroUtil::AES128_Encode("").size(), 24u);
    EXPECT_NE(MarroUtil::AES128_Encode("gold"), MarroUtil::AES128_Encode("Gold"));
    EXPECT_FALSE(MarroUtil::AES128_Decode("not base64!"));
    // Well-formed base64 of one block's length, so the refusal has to come after the base64 step.
    EXPECT_FALSE(MarroUtil::AES128_Decode("AAAAAAAAAAAAAAAAAAAAAA=="));
}

// The dots are dropped and the digits joined without padding, so 1.0.10 becomes 1010.
TEST(MarroUtilTest, TurnsVersionTextIntoANumber) {
    EXPECT_EQ(MarroUtil::GetApplicationVersion("1.2.3"), 123);
    EXPECT_EQ(MarroUtil::GetApplicationVersion("1.0.10"), 1010);
    EXPECT_EQ(MarroUtil::GetApplicationVersion(), MarroUtil::GetApplicationVersion(GetBuildConfig().versionText));
    // std::stoi alone would stop at the dash and return the digits before it, so the rest of the
    // text has to be checked too.
    EXPECT_THROW(MarroUtil::GetApplicationVersion("1.0-beta"), std::invalid_argument);
}

TEST(MarroUtilTest, ReplacesBreakMarks) {
    EXPECT_EQ(MarroUtil::ConvertBreakMarkToBR("Gift!#BR#Thanks#BR#"), "Gift!\nThanks\n");
    // Marks are matched from left to right without overlap: the first takes the shared # sign, and
    // the remaining BR# is no longer a mark.
    EXPECT_EQ(MarroUtil::ConvertBreakMarkToBR("#BR#BR#"), "\nBR#");
    EXPECT_EQ(MarroUtil::ConvertBreakMarkToBR("no marks"), "no marks");
}

// The user id holds & and = on purpose: unescaped, they would end the body and add a cc field to
// the mail.
TEST(MarroUtilTest, BuildsTheInquiryMailWithEscapedFields) {
    MarroUtil::InquiryMail mail{"\xe8\xb3\xaa\xe5\x95\x8f\xe3\x82\x92\xe3\x81\xa9\xe3\x81\x86\xe3\x81\x9e",
                                "u-123&cc=evil@example.com", "Pixel 7", "Android 14", "1.0.2", "Japanese"};
    const std::string url = MarroUtil::BuildInquiryMailUrl("support@deadshift.example", mail);
    const std::string prefix = "mailto:support@deadshift.example?subject=Deadshift&body=";
    // The body is cut off by the prefix length, so the prefix must match before going on.
    ASSERT_EQ(url.substr(0, prefix.size()), prefix);
    const std::string body = url.substr(prefix.size());
    // No separator or blank may remain raw in the body; the next check decodes it and compares the
    // full text.
    EXPECT_EQ(body.find_first_of("&?=@ \n"), std::string::npos) << body;
    EXPECT_EQ(Unescape(body), "\n\n" + mail.CautionText +
                                  "\n"
                                  "UserID   : u-123&cc=evil@example.com\n"
                                  "Device   : Pixel 7\n"
                                  "OS       : Android 14\n"
                                  "Ver      : 1.0.2\n"
                                  "Language : Japanese\n");
    // Escaping works on UTF-8 bytes, so one accented letter becomes two escapes, while the
    // unreserved marks ~ - . _ stay.
    EXPECT_EQ(MarroUtil::EscapeDataString("a b~-._\xc3\xa9"), "a%20b~-._%C3%A9");
}

// Chinese is told apart by region, CN or TW; Japanese and Russian are recognised with no region at
// all. An unlisted language or an empty list gives Unknown.
TEST(MarroUtilTest, NamesTheSystemLanguage) {
    const std::pair<engine::Locale, const char*> cases[] = {
        {{"en", "US"}, "English"}, {{"ja", ""}, "Japanese"},          {{"zh", "CN"}, "ChineseSimplified"},
        {{"zh", "TW"}, "ChineseTraditional"}, {{"pt", "BR"}, "Portuguese"}, {{"ko", "KR"}, "Korean"},
        {{"ru", ""}, "Russian"},   {{"tlh", ""}, "Unknown"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(MarroUtil::SystemLanguageName({locale}), name);
    EXPECT_EQ(MarroUtil::SystemLanguageName({}), "Unknown");
}

}  // namespace

// The search must continue behind the inserted value. Otherwise the row whose value is the mark
// itself would never finish, and a mark without its closing # has to stay.
TEST(MarroUtilReplaceMark, ReplacesEveryPlaceholderOnceAndLeavesTheRest) {
    struct Case {
        const char* text;
        const char* value;
        const char* expected;
    } const cases[] = {
        {"Stage #NUMBER#", "3", "Stage 3"},
        {"#NUMBER# and #NUMBER#", "7", "7 and 7"},
        {"no mark here", "7", "no mark here"},
        {"#NUMBER#", "#NUMBER#", "#NUMBER#"},  // a value holding the mark is not replaced again
        {"#NUMBER", "1", "#NUMBER"},
    };
    for (const Case& c : cases) EXPECT_EQ(MarroUtil::ReplaceMark(c.text, "#NUMBER#", c.value), c.expected) << c.text;
}
