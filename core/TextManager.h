#pragma once
// The language table: every text the player sees, looked up by key in the display language.
// The language is chosen once at boot from the device's preferred locale and read from one
// plain-text file per language ("Texts/Languages/<name>"): one entry a line, key TAB text,
// "//" comments, "\n" and "#BR#" for line breaks inside a text. Texts may hold "#NUMBER#" and
// "#STRING#", which the screen that shows them replaces.
//
// Static and process-wide: the boot sequence calls Init once; a later Init replaces the whole
// table. A key the loaded file lacks, or any lookup before Init, is answered from the English
// file, and failing that with the key's own name, so a gap shows up on screen instead of an
// empty label. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
struct Locale;
enum class FontFace;
}

// The text keys in their fixed order; each key's name is its lookup text in the files.
#define DEADSHIFT_TEXT_KEYS(X) \
    X(CAPTION_YES) \
    X(CAPTION_NO) \
    X(CAPTION_CLOSE) \
    X(CAPTION_OK) \
    X(CAPTION_CANCEL) \
    X(CAPTION_UPDATE) \
    X(CAPTION_SKIP) \
    X(CAPTION_BACK) \
    X(CAPTION_GET) \
    X(CAPTION_DONE) \
    X(CAPTION_GARAGE) \
    X(CAPTION_QUEST) \
    X(CAPTION_OPTION) \
    X(CAPTION_RACE_BUTTLE) \
    X(CAPTION_DIFFICULTY_EASY) \
    X(CAPTION_DIFFICULTY_NORMAL) \
    X(CAPTION_DIFFICULTY_HARD) \
    X(CAPTION_DIFFICULTY_EXPERT) \
    X(MSG_TEMPLATE_ERROR_NOT_INPUT_TEXT) \
    X(MSG_TEMPLATE_ERROR_CONTAINS_CHAR_OF_CAN_NOT_USE) \
    X(MSG_TEMPLATE_BEST_RECORD) \
    X(CAPTION_BEST_RECORD) \
    X(CAPTION_RECORD) \
    X(CAPTION_PARAMETER_NAME_ENGINE) \
    X(CAPTION_PARAMETER_NAME_TIRE) \
    X(CAPTION_PARAMETER_NAME_TRANSMISSION) \
    X(CAPTION_PARAMETER_NAME_ATTACK_POWER) \
    X(CAPTION_PARAMETER_NAME_ATTACK_SPEED) \
    X(CAPTION_PARAMETER_DESCRIPTION_ENGINE) \
    X(CAPTION_PARAMETER_DESCRIPTION_TIRE) \
    X(CAPTION_PARAMETER_DESCRIPTION_TRANSMISSION) \
    X(CAPTION_PARAMETER_DESCRIPTION_ATTACK_POWER) \
    X(CAPTION_PARAMETER_DESCRIPTION_ATTACK_SPEED) \
    X(CAPTION_DESCRIPTION_VEHICLE_WEIGHT) \
    X(CAPTION_LEVEL_UP) \
    X(CAPTION_MAX) \
    X(CAPTION_PURCHASE) \
    X(CAPTION_PURCHASED) \
    X(MSG_TEMPLATE_QUESTION_PURCHASE) \
    X(MSG_ERROR_NOT_ENOUGH_GOLD) \
    X(MSG_ERROR_NOT_ENOUGH_GASOLINE) \
    X(CAPTION_BGM) \
    X(CAPTION_SE) \
    X(CAPTION_INQUERY) \
    X(CAPTION_CLOUD_BACKUP) \
    X(CAPTION_CREDIT) \
    X(CAPTION_PRIVACY_POLICY) \
    X(MSG_TEMPLATE_OPENING_PAGE_1) \
    X(MSG_TEMPLATE_OPENING_PAGE_2) \
    X(MSG_TEMPLATE_OPENING_PAGE_3) \
    X(MSG_TEMPLATE_OPENING_PAGE_4) \
    X(MSG_TEMPLATE_OPENING_PAGE_5) \
    X(CAPTION_TUTORIAL_STEP_1) \
    X(CAPTION_TUTORIAL_STEP_2) \
    X(CAPTION_TUTORIAL_STEP_3) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_CONFIRM_BACKUP) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_CONFIRM_RESTORE) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_ERROR_REQUIRE_RESTORE_ID_CODE) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_MAKE_USER_ID_FAIL) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_DATA_NOT_FOUND) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_ERROR_TIME_HAS_NOT_ELAPSED) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_MENU_DIALOG_TITLE) \
    X(BUTTON_CAPTION_GOTO_CLOUD_BACKUP) \
    X(BUTTON_CAPTION_GOTO_RESTORE) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_CONNECTING) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_NO_BACKUPS) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_MAKE_DATE) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_DATE) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_FAIL) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_SUCCESS) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_CLOUD_BACKUP_DIALOG_TITLE) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_CLOUD_BACKUP_DATA_TITLE) \
    X(CAPTION_SAVE_TO_CLOUD) \
    X(CAPTION_LOAD_FROM_CLOUD) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_CLOUD_BACKUP_DIALOG_DESCTIPTION) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_DIALOG_TITLE) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_ID_TITLE) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_PASSWORD_TITLE) \
    X(CAPTION_RESTORE_GAME_DATA) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_RESTORE_DIALOG_DESCRIPTION) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_BACKUP_DATA_INFO_DIALOG_TITLE) \
    X(MSG_TEMPLATE_CLOUD_BACKUP_BACKUP_DATA_INFO_DIALOG_DESCRIPTION) \
    X(MSG_TEMPLATE_PRESENT_ITEM_DIALOG_TITLE) \
    X(MSG_TEMPLATE_PRESENT_RECEIVE_SUCCESS) \
    X(MSG_TEMPLATE_PRESENT_RECEIVE_FAIL) \
    X(CAPTION_RECEIVE) \
    X(MSG_TEMPLATE_VERSION_UP_DIALOG_TITLE) \
    X(MSG_TEMPLATE_VERSION_UP_DIALOG_CONTENT) \
    X(MSG_TEMPLATE_DB_NETWORK_ERROR) \
    X(MSG_TEMPLATE_APP_VERSION_INFO_NOT_FOUND) \
    X(MSG_TEMPLATE_DATA_NOT_FOUND) \
    X(MSG_TEMPLATE_INQUERY_MAIL_CAUTION) \
    X(MSG_TEMPLATE_STAGE_PROGRESS_STAGE_CLEAR) \
    X(MSG_TEMPLATE_STAGE_PROGRESS_BREAKING_GOAL_TIME) \
    X(MSG_TEMPLATE_STAGE_PROGRESS_PERFECT_SHIFT) \
    X(MSG_TEMPLATE_STAGE_PROGRESS_DEFEAT_ZOMBIE) \
    X(CAPTION_WEIGHT_CLASS_LIGHT) \
    X(CAPTION_WEIGHT_CLASS_MIDDLE) \
    X(CAPTION_WEIGHT_CLASS_HEAVY) \
    X(MSG_TEMPLATE_STAGE_NAME) \
    X(CAPTION_GASOLINE) \
    X(CAPTION_GOLD) \
    X(CAPTION_DESCRIPTION_GASOLINE) \
    X(CAPTION_DESCRIPTION_GOLD) \
    X(CAPTION_SELECT_VEHICLE) \
    X(CAPTION_USER_ID) \
    X(MSG_TEMPLATE_HOW_TO_PURCHASE_VEHICLE) \
    X(MSG_TEMPLATE_FAILED_LOAD_REWARD_VIDEO) \
    X(MSG_TEMPLATE_UNLOCK) \
    X(MSG_ERROR_SAVE_STORE_CANNOT_SAVE) \
    X(MSG_NOTICE_SAVE_STORE_SET_ASIDE) \
    X(MSG_TEMPLATE_DB_TRY_LATER) \
    X(MSG_TEMPLATE_SAVE_MOVED_TO_ANOTHER_DEVICE) \
    X(CAPTION_LEADERBOARD) \
    X(CAPTION_RACE_GHOST) \
    X(MSG_TEMPLATE_LEADERBOARD_LOADING) \
    X(MSG_TEMPLATE_LEADERBOARD_FRESH) \
    X(MSG_TEMPLATE_LEADERBOARD_OLD) \
    X(MSG_TEMPLATE_LEADERBOARD_UNREACHABLE) \
    X(MSG_TEMPLATE_LEADERBOARD_EMPTY) \
    X(MSG_TEMPLATE_LEADERBOARD_YOUR_RANK) \
    X(MSG_TEMPLATE_LEADERBOARD_NOT_RANKED) \
    X(MSG_TEMPLATE_LEADERBOARD_PLAYER) \
    X(MSG_TEMPLATE_LEADERBOARD_GHOST_FAILED) \
    X(CAPTION_REVIEW_TITLE) \
    X(CAPTION_REVIEW_DESCRIPTION) \
    X(CAPTION_REVIEW_NOT_NOW) \
    X(CAPTION_LANGUAGE) \
    X(CAPTION_LANGUAGE_SYSTEM) \
    X(CAPTION_VIBRATION) \
    X(CAPTION_REDUCED_MOTION) \
    X(CAPTION_COLOR_BLIND_ZONES) \
    X(CAPTION_SHIFT_CUE) \
    X(CAPTION_GHOST) \
    X(CAPTION_CONTROLS) \
    X(CAPTION_RESET_TO_DEFAULTS) \
    X(CAPTION_ACTION_SHIFT_UP) \
    X(CAPTION_ACTION_SHIFT_DOWN) \
    X(CAPTION_ACTION_FIRE) \
    X(CAPTION_ACTION_THROTTLE) \
    X(MSG_TEMPLATE_PRESS_A_KEY) \
    X(MSG_TEMPLATE_KEY_SWAPPED) \
    X(CAPTION_PAUSE_TITLE) \
    X(CAPTION_RESUME) \
    X(CAPTION_RESTART) \
    X(CAPTION_LEAVE) \
    X(CAPTION_POSITION_YOU) \
    X(CAPTION_POSITION_RIVAL) \
    X(CAPTION_GEAR) \
    X(CAPTION_SHIFT_DOWN_CUE) \
    X(MSG_NOTICE_RACE_NEEDS_OWNED_VEHICLE) \
    X(CAPTION_RETRY) \
    X(CAPTION_TIME_SLIP) \
    X(CAPTION_TIME_SLIP_RIVAL) \
    X(CAPTION_TIME_SLIP_ZERO_TO_100) \
    X(CAPTION_TIME_SLIP_SPLIT) \
    X(CAPTION_TIME_SLIP_SPEED_AT) \
    X(CAPTION_TIME_SLIP_TRAP_SPEED) \
    X(CAPTION_TIME_SLIP_TOP_SPEED) \
    X(CAPTION_TIME_SLIP_SHIFT) \
    X(CAPTION_TIME_SLIP_ZOMBIES_SHOT) \
    X(CAPTION_TIME_SLIP_ZOMBIES_TOUCHED) \
    X(CAPTION_TIME_SLIP_KMH) \
    X(CAPTION_TIME_SLIP_RPM) \
    X(CAPTION_SHIFT_TIMING_TOO_EARLY) \
    X(CAPTION_SHIFT_TIMING_EARLY) \
    X(CAPTION_SHIFT_TIMING_GOOD) \
    X(CAPTION_SHIFT_TIMING_PERFECT) \
    X(CAPTION_SHIFT_TIMING_LATE) \
    X(CAPTION_SHIFT_TIMING_TOO_LATE) \
    X(CAPTION_SHIFT_NOT_JUDGED) \
    X(CAPTION_LAUNCH_BAND) \
    X(CAPTION_LAUNCH_PERFECT) \
    X(CAPTION_LAUNCH_GOOD) \
    X(CAPTION_LAUNCH_BOG) \
    X(CAPTION_LAUNCH_WHEELSPIN) \
    X(CAPTION_TIME_SLIP_LAUNCH)

class TextManager {
public:
    TextManager() = delete;

    enum class KEY {
#define DEADSHIFT_TEXT_KEY_MEMBER(name) name,
        DEADSHIFT_TEXT_KEYS(DEADSHIFT_TEXT_KEY_MEMBER)
#undef DEADSHIFT_TEXT_KEY_MEMBER
    };
#define DEADSHIFT_TEXT_KEY_ONE(name) +1
    static constexpr int KEY_COUNT = 0 DEADSHIFT_TEXT_KEYS(DEADSHIFT_TEXT_KEY_ONE);  // counted from the list
#undef DEADSHIFT_TEXT_KEY_ONE

    // Display languages; the numbers are fixed (catalogue columns and tests rely on them).
    enum class LANGUAGE : int {
        JAPANESE = 0,
        ENGLISH = 1,
        KOREAN = 2,
        CHINESE_TRANDITIONAL = 3,
        CHINESE_SIMPLIFIED = 4,
        PORTUGUESE = 5,
        RUSSIAN = 6,
    };
    static constexpr int LANGUAGE_COUNT = 7;

    // One problem found in a language file, with the line it is on (1-based).
    struct FileError {
        int Line = 0;
        std::string Message;
    };
    // A language file read into entries, with every problem found on the way. Well-formed
    // lines are kept even when others are broken; of a key written twice the first counts.
    struct ParsedFile {
        std::unordered_map<std::string, std::string> Texts;
        std::unordered_map<std::string, int> LineOfKey;  // where each entry of Texts was read
        std::vector<FileError> Errors;
    };

    // Loads the table of `lang`; a value outside the enumeration reads the English file but
    // is still what InitialzedLanguage reports. Throws std::runtime_error naming the file and
    // line when the file is missing or has broken lines; the well-formed lines are loaded
    // all the same and IsInitialized stays false.
    static void Init(LANGUAGE lang);

    static std::string Get(KEY key);
    // The font face texts of a language are drawn in (Init makes it the default face).
    static engine::FontFace FontFaceOf(LANGUAGE lang);
    // The key text is matched in upper case ("caption_ok" finds CAPTION_OK).
    static std::string Get(std::string_view key);

    // The display language for the device's preferred locale.
    static LANGUAGE GetSystemLanguage();
    // The lettered-picture prefix of InitialzedLanguage ("en_" for English and for any value
    // outside the enumeration).
    static std::string_view GetFileNamePrifix();

    // True once Init has read a whole file without errors.
    static bool IsInitialized();
    // The language Init was given; ENGLISH before any Init.
    static LANGUAGE InitialzedLanguage();

    // ---- Pure helpers (the parts above are built on these; tests use them directly) ----

    static std::string_view KeyName(KEY key);
    // The key whose name is exactly `name` (upper case), if any.
    static std::optional<KEY> FindKey(std::string_view name);
    // The resource path of a language's file; English for a value outside the enumeration.
    static std::string_view LanguageFilePath(LANGUAGE lang);
    // The display language for a list of preferred locales, most preferred first: the first
    // entry decides; an empty list gives English.
    static LANGUAGE LanguageForLocales(const std::vector<engine::Locale>& preferred);
    static ParsedFile ParseLanguageFile(std::string_view text);

    // Every problem of the seven language files under the current resource root, one message
    // each, naming file, line and key: a missing file, broken lines, a key of the enumeration
    // missing, an unknown key, an empty text, bytes that are not UTF-8, or placeholders that
    // differ from the English text's. Empty when all is well. For tests and resource checks;
    // it leaves the loaded table alone.
    static std::vector<std::string> CheckLanguageFiles();

    // Forgets the loaded table and the cached English fallback (tests only).
    static void ResetForTests();
};

// `text` with every `from` replaced by `to`, left to right; a replacement is not searched again.
// For filling a text's placeholders ("#NUMBER#", "#STRING#"). `from` must not be empty.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
