/*
 * Turns values into text for the screen, for backups, for web addresses and for the AES-128
 * cipher, and reads some of those forms back. Display helpers pass the device's culture tag to the
 * number formatter, while backup values and key indexes go through ParseCultureInfo, so the two
 * kinds of text must not be mixed. The backup parsers throw FormatError on bad text, whereas
 * AES128_Decode reports failure in its Result. The build configuration supplies the cipher key,
 * the store address, the version and the mail recipient. The two tasks at the end wait first and
 * act afterwards.
 */
#include "core/MarroUtil.h"

#include "core/BuildConfig.h"
#include "core/ParseCultureInfo.h"
#include "engine/app/Application.h"
#include "engine/app/DeviceCulture.h"
#include "engine/crypto/AesCbc.h"
#include "engine/crypto/Base64.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Wait.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/text/LocaleNumberFormat.h"
#include "core/CO.h"
#include "core/TextManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds the cipher on first use and shares it from then on. If the configuration is rejected the
// initialiser throws, the static stays unset, and the next call tries again.
const engine::AesCbc& Aes128() {
    static const engine::AesCbc cipher = [] {
        const BuildConfig& config = GetBuildConfig();
        auto created = engine::AesCbc::Create(engine::ToBytes(config.aes128Key), engine::ToBytes(config.aes128Iv));
        if (!created) throw std::logic_error("AES-128 build configuration: " + created.Error());
        return std::move(created).Value();
    }();
    return cipher;
}

// Neither part is escaped, so a key that held the separator could not be told apart from the value
// after it.
std::string Join(std::string_view key, std::string_view value) {
    std::string out(key);
    out += CO::BACKUP_CONTENT_SEPARATOR;
    out += value;
    return out;
}

// Being noreturn, it lets the parsers below dereference their result straight after the check.
[[noreturn]] void ThrowFormat(std::string_view kind, std::string_view value) {
    throw MarroUtil::FormatError("backup value is not " + std::string(kind) + ": \"" + std::string(value) + "\"");
}

// Pads to at least two digits and keeps longer numbers whole: 5 gives "05", 120 gives "120", -1
// gives "-01".
std::string TwoDigits(long long v) {
    const bool negative = v < 0;
    std::string digits = std::to_string(negative ? -v : v);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string ToLower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::string MarroUtil::GetPrefsKey(std::string_view baseKey, std::string_view subKey) {
    std::string key(baseKey);
    key += '_';
    key += subKey;
    return key;
}

// The index is written in the fixed culture, so a stored key does not change with the device's
// language. Base "Stage" and index 3 give "Stage_3".
std::string MarroUtil::GetPrefsKey(std::string_view baseKey, int index) {
    return GetPrefsKey(baseKey, ParseCultureInfo::FormatInt(index));
}

std::string MarroUtil::WithCommma(int value) {
    return engine::LocaleNumberFormat::Grouped(value, engine::DeviceCulture::Tag());
}

std::string MarroUtil::MultiplyMarkWithCommma(int value) { return "x " + WithCommma(value); }

std::string MarroUtil::AddMarkWithCommma(int value) { return "+ " + WithCommma(value); }

std::string MarroUtil::ConvertSecToRaceTimeFormat(float value) {
    // This is an exact comparison, so the "no record" value must be assigned as it is and not
    // reached by arithmetic.
    if (value == CO::NO_CORCE_RECORD_TIME) return "--.---";
    return engine::LocaleNumberFormat::Fixed(value, 2, 3, engine::DeviceCulture::Tag());
}

std::string MarroUtil::ConvertSecToMMSS(int sec) {
    // The wider type keeps the negation below from overflowing for the smallest int.
    const long long s = sec;
    // C++ division truncates toward zero, so negative times need their own branch to round down.
    // For -1 the minutes are -((1 + 59) / 60) = -1 and the seconds -1 + 60 = 59, giving "-01:59".
    const long long minutes = s >= 0 ? s / 60 : -((-s + 59) / 60);  // rounded down
    const long long seconds = s - minutes * 60;                      // 0-59
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string MarroUtil::ConvertBackupData(std::string_view key, int value) {
    return Join(key, ParseCultureInfo::FormatInt(value));
}

std::string MarroUtil::ConvertBackupData(std::string_view key, float value) {
    return Join(key, ParseCultureInfo::FormatFloat(value));
}

std::string MarroUtil::ConvertBackupData(std::string_view key, bool value) { return Join(key, value ? "1" : "0"); }

std::string MarroUtil::ConvertBackupData(std::string_view key, std::string_view value) { return Join(key, value); }

// A null pointer is stored as an empty value, because building a string_view from null is
// undefined.
std::string MarroUtil::ConvertBackupData(std::string_view key, const char* value) {
    return Join(key, value ? std::string_view(value) : std::string_view());
}

// Throws FormatError instead of returning a default, so a caller can tell a damaged entry from a
// real 0.
int MarroUtil::RestoreBackupDataToInt(std::string_view value) {
    const auto parsed = ParseCultureInfo::ParseInt(value, ParseCultureInfo::INTEGER);
    if (!parsed) ThrowFormat("an integer", value);
    return *parsed;
}

float MarroUtil::RestoreBackupDataToFloat(std::string_view value) {
    const auto parsed = ParseCultureInfo::ParseFloat(value, ParseCultureInfo::FLOAT);
    if (!parsed) ThrowFormat("a number", value);
    return *parsed;
}

bool MarroUtil::RestoreBackupDataToBool(std::string_view value) { return StringToBool(value); }

std::string MarroUtil::RestoreBackupDataToString(std::string_view value) { return std::string(value); }

// Matches the "1" and "0" that ConvertBackupData writes for a bool. Another integer such as 2
// reads as false, and text that is no integer throws from the call inside.
bool MarroUtil::StringToBool(std::string_view value) { return RestoreBackupDataToInt(value) == 1; }

// A failure here throws, unlike in AES128_Decode, so callers get the Base64 text directly.
std::string MarroUtil::AES128_Encode(std::string_view src) {
    auto cipher = Aes128().Encrypt(src);
    if (!cipher) throw std::runtime_error("AES-128 encryption: " + cipher.Error());
    return engine::Base64::Encode(cipher.Value());
}

// Undoes AES128_Encode in reverse order, Base64 first and then the cipher. Either step can fail,
// and its own error text is passed on.
engine::Result<std::string> MarroUtil::AES128_Decode(std::string_view src) {
    auto bytes = engine::Base64::Decode(src);
    if (!bytes) return engine::Result<std::string>::Fail(bytes.Error());
    auto plain = Aes128().Decrypt(bytes.Value());
    if (!plain) return engine::Result<std::string>::Fail(plain.Error());
    return engine::Result<std::string>::Ok(engine::ToText(plain.Value()));
}

std::string MarroUtil::GetStoreURL() {
    std::string url(GetBuildConfig().storePageUrlTemplate);
    const std::string_view key = CO::REPLACE_KEY_APP_ID;
    // The search resumes behind the inserted ID, so an ID that contained the placeholder would not
    // be replaced again and the loop still ends.
    for (std::size_t at = url.find(key); at != std::string::npos; at = url.find(key, at))
        url.replace(at, key.size(), GetBuildConfig().appId), at += GetBuildConfig().appId.size();
    return url;
}

int MarroUtil::GetApplicationVersion() { return GetApplicationVersion(GetBuildConfig().versionText); }

// Throws invalid_argument when what is left after dropping the dots does not parse as an integer.
int MarroUtil::GetApplicationVersion(std::string_view versionText) {
    std::string digits;
    for (char c : versionText)
        if (c != '.') digits += c;
    const auto parsed = ParseCultureInfo::ParseInt(digits, ParseCultureInfo::INTEGER);
    if (!parsed) throw std::invalid_argument("application version is not numeric: " + std::string(versionText));
    return *parsed;
}

// Makes one pass from left to right and does not scan the inserted value again, so a value that
// contains the mark is kept as it is. An empty mark returns the text unchanged. Near the end
// substr comes out shorter than the mark, so a cut-off mark is copied as plain text.
std::string MarroUtil::ReplaceMark(std::string_view text, std::string_view mark, std::string_view value) {
    std::string out;
    out.reserve(text.size() + value.size());
    for (std::size_t i = 0; i < text.size();) {
        if (!mark.empty() && text.substr(i, mark.size()) == mark) {
            out += value;
            i += mark.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Works like ReplaceMark with a fixed mark: in "a#BR#b" the match at index 1 adds one line feed
// and copying goes on at index 5.
std::string MarroUtil::ConvertBreakMarkToBR(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    for (std::size_t i = 0; i < str.size();) {
        if (str.substr(i, CO::MARK_BREAK.size()) == CO::MARK_BREAK) {
            out += '\n';
            i += CO::MARK_BREAK.size();
        } else {
            out += str[i++];
        }
    }
    return out;
}

// The body opens with two line feeds, which leave blank lines above the caution text. It is
// escaped as a whole once complete, so the line feeds become %0A and a "&" in a device name cannot
// end the body parameter.
std::string MarroUtil::BuildInquiryMailUrl(std::string_view recipient, const InquiryMail& mail) {
    const std::string nl(NEW_LINE_STRING);
    std::string body;
    body += nl + nl + mail.CautionText + nl;
    body += "UserID   : " + mail.UserID + nl;
    body += "Device   : " + mail.DeviceModel + nl;
    body += "OS       : " + mail.OperatingSystem + nl;
    body += "Ver      : " + mail.VersionText + nl;
    body += "Language : " + mail.LanguageName + nl;
    // The recipient comes from the build configuration, never from the player.
    return "mailto:" + std::string(recipient) + "?subject=" + EscapeDataString(PRODUCT_NAME) +
           "&body=" + EscapeDataString(body);
}

// True means the system accepted the address, not that a mail was written or sent.
bool MarroUtil::OpenMailer(std::string_view userID) {
    InquiryMail mail;
    mail.CautionText = TextManager::Get(TextManager::KEY::MSG_TEMPLATE_INQUERY_MAIL_CAUTION);
    mail.UserID = std::string(userID);
    mail.DeviceModel = engine::Application::DeviceModel();
    mail.OperatingSystem = engine::Application::OperatingSystem();
    mail.VersionText = std::string(GetBuildConfig().versionText);
    mail.LanguageName = SystemLanguageName(engine::SystemLocale::PreferredLocales());
    return engine::Application::OpenUrl(BuildInquiryMailUrl(GetBuildConfig().supportMail, mail)) ==
           engine::UrlOpenResult::HandedToSystem;
}

std::string MarroUtil::EscapeDataString(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Three characters per byte is the worst case, so the appends below need no further
    // allocation.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Without the unsigned cast, a byte above 127 could be negative and index outside HEX. The
        // two bytes of "é", C3 and A9, become "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

// Looks at the first preferred locale only; later ones are not tried when its language is not in
// the table.
std::string MarroUtil::SystemLanguageName(const std::vector<engine::Locale>& preferred) {
    if (preferred.empty()) return "Unknown";
    const std::string language = ToLower(preferred.front().Language);
    const std::string country = ToLower(preferred.front().Country);
    if (language == "zh") {
        // The script code "hant" is accepted in the country field too. Chinese with another
        // country or none counts as simplified.
        const bool traditional = country == "tw" || country == "hk" || country == "mo" || country == "hant";
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    static const std::pair<const char*, const char*> NAMES[] = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
        {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
        {"nl", "Dutch"},     {"en", "English"},    {"et", "Estonian"},   {"fo", "Faroese"},
        {"fi", "Finnish"},   {"fr", "French"},     {"de", "German"},     {"el", "Greek"},
        {"he", "Hebrew"},    {"hu", "Hungarian"},  {"is", "Icelandic"},  {"id", "Indonesian"},
        {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
        {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"no", "Norwegian"},  {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"},
        {"sk", "Slovak"},    {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},
        {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    };
    for (const auto& [code, name] : NAMES)
        if (language == code) return name;
    return "Unknown";
}

// The action is taken by value, so it lives in the coroutine's frame through the wait. An empty
// function is skipped, since calling it would throw.
engine::Task MarroUtil::DelayMethod(float waitSec, std::function<void()> action) {
    co_await engine::WaitSeconds(waitSec);
    if (action) action();
}

namespace {

// The coroutine outlives the call that made it: it holds the object weakly, never by
// reference.
engine::Task RecalcLayoutGroupOf(engine::Handle<engine::GameObject> parent) {
    co_await engine::NextFrame();
    // The object may have been destroyed or hidden during the frame's wait, so it is checked only
    // after resuming.
    if (!parent || !parent->ActiveInHierarchy()) co_return;
    for (engine::LayoutGroup* group : parent->GetComponentsInChildren<engine::LayoutGroup>()) {
        // Groups that are already off are skipped; otherwise the switching below would leave them
        // on.
        if (!group->Enabled()) continue;
        group->SetEnabled(false);
        group->SetEnabled(true);
        group->Rebuild();
    }
}

}  // namespace

// This is a plain function, not a coroutine: it turns the reference into a handle at the call, so
// the waiting task does not keep a reference to an object that may go away.
engine::Task MarroUtil::RecalcLayoutGroup(engine::GameObject& parentObject) {
    return RecalcLayoutGroupOf(engine::Handle<engine::GameObject>(&parentObject));
}
