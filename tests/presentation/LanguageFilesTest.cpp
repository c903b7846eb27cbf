// Checks the seven language files the game ships: every key of the enumeration once, nothing
// else, no empty text, valid UTF-8 in the file's own script, and the same placeholders as the
// English text, so a screen that fills in "#NUMBER#" or "#STRING#" works in every language.

#include "presentation/TextManager.h"

#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using LANGUAGE = TextManager::LANGUAGE;

// A new kind of placeholder has to be added here, or PlaceholdersOf counts its "#" as stray.
const std::string_view PLACEHOLDERS[] = {"#NUMBER#", "#STRING#"};

// Placeholders a text holds, with their counts; "#" left over after them marks a misspelt one.
std::map<std::string, int> PlaceholdersOf(std::string text) {
    std::map<std::string, int> found;
    for (const std::string_view mark : PLACEHOLDERS) {
        // Each mark found is cut out, so searching again from the start still ends, and any "#"
        // that remains belongs to no known mark.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            ++found[std::string(mark)];
            text.erase(at, mark.size());
        }
    }
    // Entered once however many are left over. "Fase #NUMERO#" gives only this entry, so it
    // differs from the one "#NUMBER#" of the English text.
    if (text.find('#') != std::string::npos) ++found["stray #"];
    return found;
}

// Code points of a UTF-8 text, or nothing when it is not valid UTF-8.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 0xC3 starts two bytes, 0xEA three. A
        // continuation byte, or 0xF8 and above, cannot start a character and gives 0.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // Also catches a sequence cut off by the end of the text, such as a lone 0xC3, before the
        // loop below would read past it.
        if (length == 0 || i + length > text.size()) return std::nullopt;
        // The shift leaves just the payload bits of the first byte: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits. For EA B0 80 the value goes 0xA, 0x2B0,
            // 0xAC00.
            cp = (cp << 6) | (next & 0x3F);
        }
        // Smallest value that needs each length, indexed by length. C0 AF decodes to 0x2F, below
        // 0x80, so it is refused as an overlong form; surrogates and values above 0x10FFFF are
        // refused too.
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += length;
    }
    return out;
}

bool InRange(char32_t cp, char32_t low, char32_t high) { return cp >= low && cp <= high; }
// Covers hiragana and katakana together.
bool IsKana(char32_t cp) { return InRange(cp, 0x3041, 0x30FF); }
bool IsHangul(char32_t cp) { return InRange(cp, 0xAC00, 0xD7A3); }
// Japanese kanji fall in this range too, so a count of han alone does not tell Japanese from
// Chinese.
bool IsHan(char32_t cp) { return InRange(cp, 0x4E00, 0x9FFF); }
bool IsCyrillic(char32_t cp) { return InRange(cp, 0x0400, 0x04FF); }

struct ScriptCounts {
    int kana = 0, hangul = 0, han = 0, cyrillic = 0;
};

ScriptCounts CountScripts(const std::vector<char32_t>& text) {
    ScriptCounts counts;
    for (const char32_t cp : text) {
        // The test adds 0 or 1. The four ranges do not overlap, so a code point raises at most one
        // counter.
        counts.kana += IsKana(cp);
        counts.hangul += IsHangul(cp);
        counts.han += IsHan(cp);
        counts.cyrillic += IsCyrillic(cp);
    }
    return counts;
}

// Keeps the bytes as loaded beside the parsed texts, since the UTF-8 check has to see the whole
// file and not just what the parser took from it.
struct LoadedFile {
    std::string raw;
    TextManager::ParsedFile parsed;
};

// A missing file fails the test here and returns an empty result. The caller carries on with it,
// so more failures may follow from the same cause.
LoadedFile Load(LANGUAGE language) {
    const auto path = TextManager::LanguageFilePath(language);
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        ADD_FAILURE() << "missing language file " << path;
        return {};
    }
    return {*text, TextManager::ParseLanguageFile(*text)};
}

class LanguageFile : public ::testing::TestWithParam<LANGUAGE> {};

TEST_P(LanguageFile, HoldsEveryKeyOnceAndNothingElse) {
    const LoadedFile file = Load(GetParam());
    for (const auto& error : file.parsed.Errors) ADD_FAILURE() << "line " << error.Line << ": " << error.Message;
    // Relies on the keys being numbered from 0 to KEY_COUNT - 1 without gaps.
    for (int i = 0; i < TextManager::KEY_COUNT; ++i) {
        const std::string name(TextManager::KeyName(static_cast<TextManager::KEY>(i)));
        const auto found = file.parsed.Texts.find(name);
        if (found == file.parsed.Texts.end())
            ADD_FAILURE() << "lacks " << name;
        else
            EXPECT_FALSE(found->second.empty()) << name << " has an empty text";
    }
    // The other direction: a text whose name the enumeration does not know, such as a misspelt
    // key, fails here.
    for (const auto& [key, text] : file.parsed.Texts)
        EXPECT_TRUE(TextManager::FindKey(key)) << "unknown key " << key;
}

TEST_P(LanguageFile, KeepsThePlaceholdersOfEnglish) {
    const LoadedFile english = Load(LANGUAGE::ENGLISH);
    const LoadedFile file = Load(GetParam());
    for (const auto& [key, englishText] : english.parsed.Texts) {
        const auto found = file.parsed.Texts.find(key);
        if (found == file.parsed.Texts.end()) continue;  // reported by the test above
        const auto expected = PlaceholdersOf(englishText);
        // Without this, a stray "#" in the English text would become part of what is expected, and
        // a translation with the same slip would match. When the language is English itself, this
        // is the check that counts.
        EXPECT_EQ(expected.count("stray #"), 0u) << "English " << key;
        EXPECT_EQ(PlaceholdersOf(found->second), expected) << key << ": " << found->second;
    }
}

TEST_P(LanguageFile, IsUtf8InItsOwnScript) {
    const LoadedFile file = Load(GetParam());
    const auto decoded = DecodeUtf8(file.raw);
    ASSERT_TRUE(decoded) << "not valid UTF-8";
    const ScriptCounts scripts = CountScripts(*decoded);
    switch (GetParam()) {
    case LANGUAGE::JAPANESE:
        // Only kana is asked for, because han is expected in Japanese as well. The threshold of
        // 500 needs real text, not a few borrowed characters.
        EXPECT_GT(scripts.kana, 500);
        break;
    case LANGUAGE::KOREAN:
        EXPECT_GT(scripts.hangul, 500);
        EXPECT_EQ(scripts.kana, 0);
        break;
    case LANGUAGE::CHINESE_TRANDITIONAL:
    // The two Chinese files share one check, since the han range cannot tell traditional from
    // simplified characters; no kana or hangul may appear in either.
    case LANGUAGE::CHINESE_SIMPLIFIED:
        EXPECT_GT(scripts.han, 500);
        EXPECT_EQ(scripts.kana + scripts.hangul, 0);
        break;
    case LANGUAGE::RUSSIAN:
        EXPECT_GT(scripts.cyrillic, 500);
        break;
    case LANGUAGE::ENGLISH:
    case LANGUAGE::PORTUGUESE:
        // Accented Latin letters lie outside all four ranges, so Portuguese passes with its own
        // spelling.
        EXPECT_EQ(scripts.kana + scripts.hangul + scripts.han + scripts.cyrillic, 0);
        break;
    }
}

// A language left out of this list is not checked by any of the tests above.
INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageFile,
                         ::testing::Values(LANGUAGE::JAPANESE, LANGUAGE::ENGLISH, LANGUAGE::KOREAN,
                                           LANGUAGE::CHINESE_TRANDITIONAL, LANGUAGE::CHINESE_SIMPLIFIED,
                                           LANGUAGE::PORTUGUESE, LANGUAGE::RUSSIAN),
                         [](const auto& info) {
                             const std::string path(TextManager::LanguageFilePath(info.param));
                             // Names each case after the last part of its path. GoogleTest accepts
                             // only letters, digits and underscores here, and each name must be
                             // unique.
                             return path.substr(path.rfind('/') + 1);
                         });

// The check above is only as good as its ability to see a broken file; this proves it on one.
TEST(LanguageFileCheck, PlaceholderComparisonSeesBrokenAndMisspeltMarks) {
    EXPECT_EQ(PlaceholdersOf("Stage #NUMBER#"), PlaceholdersOf("Fase #NUMBER#"));
    EXPECT_NE(PlaceholdersOf("Stage #NUMBER#"), PlaceholdersOf("Fase"));
    EXPECT_NE(PlaceholdersOf("Stage #NUMBER#"), PlaceholdersOf("Fase #NUMERO#"));
    EXPECT_NE(PlaceholdersOf("Stage #NUMBER#"), PlaceholdersOf("Fase #STRING#"));
    // The kinds are the same but the counts are 1 and 2, so a repeated placeholder is seen as
    // well.
    EXPECT_NE(PlaceholdersOf("#STRING#"), PlaceholdersOf("#STRING# #STRING#"));
    EXPECT_FALSE(DecodeUtf8("\xC3"));
    EXPECT_FALSE(DecodeUtf8("\xC0\xAF"));
    EXPECT_EQ(DecodeUtf8("가"), std::vector<char32_t>{0xAC00});
}

}  // namespace
