#pragma once
// Small helpers the screens and services share: save-store key composition, numbers and
// times as the player reads them (device culture), the text form of single backup entries
// (fixed culture), the AES-128 text cipher of catalogues and web payloads, the numeric
// application version, line-break marks, the inquiry mail, and two waiting tasks the
// screens start on their own components (a delayed call, a layout refresh).
//
// Static and stateless. Display helpers follow the device's culture (engine::DeviceCulture);
// everything that is stored or sent follows the fixed culture (ParseCultureInfo).

#include "engine/app/SystemLocale.h"
#include "engine/tasks/Task.h"
#include "engine/util/Result.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

class MarroUtil {
public:
    MarroUtil() = delete;

    static constexpr std::string_view NEW_LINE_STRING = "\n";
    static constexpr std::string_view PRODUCT_NAME = "Deadshift";

    // Raised by the RestoreBackupDataTo* parsers on text that is not a number of the kind.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // ---- Save-store keys ----
    static std::string GetPrefsKey(std::string_view baseKey, std::string_view subKey);
    static std::string GetPrefsKey(std::string_view baseKey, int index);

    // ---- Display formatting (device culture) ----
    static std::string WithCommma(int value);
    static std::string MultiplyMarkWithCommma(int value);  // "x 1,234"
    static std::string AddMarkWithCommma(int value);       // "+ 1,234"
    // "--.---" for exactly NO_CORCE_RECORD_TIME, otherwise "00.000".
    static std::string ConvertSecToRaceTimeFormat(float value);
    // "MM:SS", minutes not capped (754 -> "12:34").
    static std::string ConvertSecToMMSS(int sec);

    // ---- Backup entries (fixed culture): key + ":" + value ----
    static std::string ConvertBackupData(std::string_view key, int value);
    static std::string ConvertBackupData(std::string_view key, float value);
    static std::string ConvertBackupData(std::string_view key, bool value);  // "1" or "0"
    static std::string ConvertBackupData(std::string_view key, std::string_view value);
    // Without this a string literal would pick the bool form.
    static std::string ConvertBackupData(std::string_view key, const char* value);

    static int RestoreBackupDataToInt(std::string_view value);
    static float RestoreBackupDataToFloat(std::string_view value);
    static bool RestoreBackupDataToBool(std::string_view value);
    static std::string RestoreBackupDataToString(std::string_view value);
    // True exactly when the text is the integer 1; FormatError when it is no integer.
    static bool StringToBool(std::string_view value);

    // ---- AES-128-CBC text cipher with the build's key and IV ----
    static std::string AES128_Encode(std::string_view src);
    // An error for text that is not Base64 or does not decrypt.
    static engine::Result<std::string> AES128_Decode(std::string_view src);

    // ---- Waiting tasks (start them with Component::StartTask; they end with that component) ----
    // Waits waitSec seconds of game time (held while the time scale is 0), then calls the
    // action once.
    static engine::Task DelayMethod(float waitSec, std::function<void()> action);
    // Waits one frame, then switches every active layout group on parentObject and its
    // active descendants off and at once on again, laying each out anew (after a screen
    // changed its rows). Nothing happens when the object is gone by then.
    static engine::Task RecalcLayoutGroup(engine::GameObject& parentObject);

    // ---- Application ----
    // The version text with every "." removed, as an integer ("1.0.10" -> 1010).
    static int GetApplicationVersion();
    static int GetApplicationVersion(std::string_view versionText);
    // The application's store page: the configured template with every "#APP_ID#" replaced.
    static std::string GetStoreURL();
    // Every "#BR#" becomes a line feed.
    static std::string ConvertBreakMarkToBR(std::string_view str);
    // A language text with every placeholder ("#NUMBER#", "#STRING#") replaced by the value.
    static std::string ReplaceMark(std::string_view text, std::string_view mark, std::string_view value);

    // ---- Inquiry mail ----
    struct InquiryMail {
        std::string CautionText;      // MSG_TEMPLATE_INQUERY_MAIL_CAUTION in the display language
        std::string UserID;
        std::string DeviceModel;
        std::string OperatingSystem;
        std::string VersionText;
        std::string LanguageName;     // English, Japanese, ChineseSimplified, ...
    };
    // "mailto:" + recipient + "?subject=" + product name + "&body=" + the labelled lines, both
    // percent-encoded as URI data, so nothing in them can add headers or recipients.
    static std::string BuildInquiryMailUrl(std::string_view recipient, const InquiryMail& mail);
    // Opens the mail program with an inquiry from the player with this user ID.
    static bool OpenMailer(std::string_view userID);
    // Every byte outside A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex of the UTF-8 bytes).
    static std::string EscapeDataString(std::string_view text);
    // The system language as the engine's language enumeration spells it; "Unknown" for none.
    static std::string SystemLanguageName(const std::vector<engine::Locale>& preferred);
};
