// Checks the seven language files the game ships: the table's own check (every key once,
// nothing else, the placeholders of English), and that each file is written in its own script.

#include "core/TextManager.h"

#include "engine/resources/Resources.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using LANGUAGE = TextManager::LANGUAGE;

bool InRange(char32_t cp, char32_t low, char32_t high) { return cp >= low && cp <= high; }
// Hiragana and katakana lie next to each other, so one range covers both. It also holds the
// katakana middle dot, U+30FB, which would therefore fail a file that must have no kana.
bool IsKana(char32_t cp) { return InRange(cp, 0x3041, 0x30FF); }
bool IsHangul(char32_t cp) { return InRange(cp, 0xAC00, 0xD7A3); }
// Chinese and Japanese share these characters, so their count cannot tell the two apart; the kana
// count does.
bool IsHan(char32_t cp) { return InRange(cp, 0x4E00, 0x9FFF); }
bool IsCyrillic(char32_t cp) { return InRange(cp, 0x0400, 0x04FF); }

struct ScriptCounts {
    int kana = 0, hangul = 0, han = 0, cyrillic = 0;
};

// Works on code points, not bytes, so a kana of three UTF-8 bytes counts once. The ranges do not
// overlap, and a character outside them all, such as a Latin letter, adds nothing.
ScriptCounts CountScripts(const std::vector<char32_t>& text) {
    ScriptCounts counts;
    for (const char32_t cp : text) {
        counts.kana += IsKana(cp);
        counts.hangul += IsHangul(cp);
        counts.han += IsHan(cp);
        counts.cyrillic += IsCyrillic(cp);
    }
    return counts;
}

// A file that cannot be loaded gives an empty text, which then falls short wherever a least count
// is asked for.
std::string LoadRaw(LANGUAGE language) {
    const auto text = engine::Resources::LoadText(TextManager::LanguageFilePath(language));
    return text ? *text : std::string();
}

TEST(ShippedLanguageFiles, HoldEveryKeyOnceWithTheirPlaceholders) {
    const auto problems = TextManager::CheckLanguageFiles();
    // Reports each problem as its own failure, so one run shows them all; an empty list passes.
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

class LanguageFile : public ::testing::TestWithParam<LANGUAGE> {};

TEST_P(LanguageFile, IsUtf8InItsOwnScript) {
    const auto decoded = engine::DecodeUtf8Strict(LoadRaw(GetParam()));
    ASSERT_TRUE(decoded) << "not valid UTF-8";  // also reported, with the file, by the check above
    const ScriptCounts scripts = CountScripts(*decoded);
    // A language without a case here would be checked for valid UTF-8 only.
    switch (GetParam()) {
    case LANGUAGE::JAPANESE:
        EXPECT_GT(scripts.kana, 500);
        break;
    case LANGUAGE::KOREAN:
        EXPECT_GT(scripts.hangul, 500);
        EXPECT_EQ(scripts.kana, 0);
        break;
    case LANGUAGE::CHINESE_TRANDITIONAL:
    case LANGUAGE::CHINESE_SIMPLIFIED:
        EXPECT_GT(scripts.han, 500);
        // No count can be negative, so a sum of 0 means that each one is 0.
        EXPECT_EQ(scripts.kana + scripts.hangul, 0);
        break;
    case LANGUAGE::RUSSIAN:
        EXPECT_GT(scripts.cyrillic, 500);
        break;
    case LANGUAGE::ENGLISH:
    case LANGUAGE::PORTUGUESE:
        EXPECT_EQ(scripts.kana + scripts.hangul + scripts.han + scripts.cyrillic, 0);
        break;
    }
}

// A language is tested only if it is listed here.
INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageFile,
                         ::testing::Values(LANGUAGE::JAPANESE, LANGUAGE::ENGLISH, LANGUAGE::KOREAN,
                                           LANGUAGE::CHINESE_TRANDITIONAL, LANGUAGE::CHINESE_SIMPLIFIED,
                                           LANGUAGE::PORTUGUESE, LANGUAGE::RUSSIAN),
                         [](const auto& info) {
                             const std::string path(TextManager::LanguageFilePath(info.param));
                             // Uses the part after the last slash as the test's name. gtest wants
                             // these names unique and made of letters, digits and underscores,
                             // which a whole path would not be.
                             return path.substr(path.rfind('/') + 1);
                         });

}  // namespace
