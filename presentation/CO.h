#pragma once
// The game's fixed values: resource paths, file-name parts, marks inside texts, limits and
// timings. A static class, never instantiated; members are grouped by the subsystem that
// owns them.

#include <string_view>

class CO {
public:
    CO() = delete;

    // ---- Localisation: language prefixes, lettered pictures, marks inside texts ----

    // Prefixes of the pictures that carry lettering, one per display language.
    static constexpr std::string_view PRIFIX_FILE_NAME_JAPANESE = "ja_";
    static constexpr std::string_view PRIFIX_FILE_NAME_ENGLISH = "en_";
    static constexpr std::string_view PRIFIX_FILE_NAME_KOREAN = "kr_";
    static constexpr std::string_view PRIFIX_FILE_NAME_CHINESE_TRANDITIONAL = "han_";
    static constexpr std::string_view PRIFIX_FILE_NAME_CHINESE_SIMPLIFIED = "kan_";
    static constexpr std::string_view PRIFIX_FILE_NAME_PORTUGUESE = "pt_";
    static constexpr std::string_view PRIFIX_FILE_NAME_RUSSIAN = "ru_";

    // A lettered picture is DIR_PATH_UI_CHAR_IMAGE + language prefix + one of the base names.
    static constexpr std::string_view DIR_PATH_UI_CHAR_IMAGE = "Images/UI/Char/";
    static constexpr std::string_view BASE_FILE_NAME_SHIFT_CHANGE_RESULT_TOO_EARLY = "shift_too_early";
    static constexpr std::string_view BASE_FILE_NAME_SHIFT_CHANGE_RESULT_EARLY = "shift_early";
    static constexpr std::string_view BASE_FILE_NAME_SHIFT_CHANGE_RESULT_GOOD = "shift_good";
    static constexpr std::string_view BASE_FILE_NAME_SHIFT_CHANGE_RESULT_PERFECT = "shift_perfect";
    static constexpr std::string_view BASE_FILE_NAME_SHIFT_CHANGE_RESULT_LATE = "shift_late";
    static constexpr std::string_view BASE_FILE_NAME_SHIFT_CHANGE_RESULT_TOO_LATE = "shift_too_late";
    static constexpr std::string_view BASE_FILE_NAME_YOU_WIN = "you_win";
    static constexpr std::string_view BASE_FILE_NAME_YOU_LOSE = "you_lose";
    static constexpr std::string_view BASE_FILE_NAME_NEW_RECORD = "new_record";

    // Placeholders inside language texts; the screen showing the text replaces every one.
    static constexpr std::string_view MSG_REPLACE_KEY_NUMBER = "#NUMBER#";
    static constexpr std::string_view MSG_REPLACE_KEY_STRING = "#STRING#";
    // A line break written inside a one-line text (language files, catalogue cells).
    static constexpr std::string_view MARK_BREAK = "#BR#";
};
