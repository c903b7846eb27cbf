/*
 * Tests the game's text table from the parsing of one language file up to the check of the whole
 * set. The first tests hand strings, keys and locales straight to static functions and need no
 * files. The later ones write language files into a temporary folder, make it the resource root,
 * and then go through Init, Get and the file check. The table, the resource root and the font
 * library are shared by the whole process, so the fixture resets the first two around each test.
 */
#include "core/TextManager.h"
#include "engine/text/FontLibrary.h"

#include "engine/app/SystemLocale.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

namespace {

using KEY = TextManager::KEY;
using LANGUAGE = TextManager::LANGUAGE;

// ---- Reading a language file ----

TEST(LanguageFileParse, LineEndingsCommentsAndFields) {
    // The literals join into one buffer, as if read from disk. The byte-order mark has to be
    // dropped, or the first key would carry three extra bytes and CAPTION_YES would not be found.
    // A line with an empty key is skipped without an error, unlike a key that has no TAB.
    const auto parsed = TextManager::ParseLanguageFile(
        "\xEF\xBB\xBF"                         // byte-order mark before the first key
        "CAPTION_YES\tYes\n"                   // LF
        "CAPTION_NO\tNo\r"                     // CR alone
        "CAPTION_OK\tOK\r\n"                   // CR LF
        "\r\n\n"                               // empty lines
        "\tOrphan text\n"                      // empty key field
        "// CAPTION_CLOSE\tcommented out\n"    // comment with a TAB and a text
        "//CAPTION_BACK\n"                     // comment without a TAB
        "CAPTION_SKIP\tSkip\tthird field\n"    // extra fields are ignored
        "CAPTION_DONE\t\n"                     // an empty text is still a text
        "CAPTION_GET\tClaim");                 // last line without a line end
    EXPECT_TRUE(parsed.Errors.empty());
    // Comparing the whole map also proves that the skipped lines left nothing behind, such as an
    // entry under an empty key or one beginning with slashes.
    const std::unordered_map<std::string, std::string> expected{
        {"CAPTION_YES", "Yes"}, {"CAPTION_NO", "No"},     {"CAPTION_OK", "OK"},
        {"CAPTION_SKIP", "Skip"}, {"CAPTION_DONE", ""}, {"CAPTION_GET", "Claim"}};
    EXPECT_EQ(parsed.Texts, expected);
}

// Within these C++ literals a doubled backslash and n stand for two characters in the file, while
// a single one ends the line. In B the file holds two backslashes and an n: the second backslash
// pairs with the n and becomes a line feed, the first stays.
TEST(LanguageFileParse, BreakMarksBecomeLineFeeds) {
    const auto parsed = TextManager::ParseLanguageFile("A\tone\\ntwo#BR#three\\n\nB\t#BR##NUMBER#\\\\n\n");
    EXPECT_EQ(parsed.Texts.at("A"), "one\ntwo\nthree\n");
    // Placeholders pass through untouched; "\\" followed by "n" still ends in a backslash-n pair.
    EXPECT_EQ(parsed.Texts.at("B"), "\n#NUMBER#\\\n");
}

TEST(LanguageFileParse, BrokenLinesAreReportedWithTheirLineAndSkipped) {
    const auto parsed = TextManager::ParseLanguageFile(
        "CAPTION_YES\tYes\n"
        "CAPTION_NO\n"
        "CAPTION_YES\tAgain\r\n"
        "CAPTION_OK\tOK\n");
    ASSERT_EQ(parsed.Errors.size(), 2u);
    EXPECT_EQ(parsed.Errors[0].Line, 2);
    EXPECT_NE(parsed.Errors[0].Message.find("CAPTION_NO"), std::string::npos);
    EXPECT_EQ(parsed.Errors[1].Line, 3);
    EXPECT_NE(parsed.Errors[1].Message.find("twice"), std::string::npos);
    EXPECT_EQ(parsed.Texts.at("CAPTION_YES"), "Yes");
    EXPECT_EQ(parsed.Texts.at("CAPTION_OK"), "OK");
    EXPECT_FALSE(parsed.Texts.contains("CAPTION_NO"));
}

// ---- Keys ----

TEST(TextKeys, NamesRoundTripInTheirFixedOrder) {
    EXPECT_EQ(TextManager::KeyName(KEY::CAPTION_YES), "CAPTION_YES");
    EXPECT_EQ(TextManager::KeyName(KEY::MSG_TEMPLATE_UNLOCK), "MSG_TEMPLATE_UNLOCK");
    // These two numbers pin the order of the enumeration; a key added ahead of them that shifts
    // the numbering fails here.
    EXPECT_EQ(static_cast<int>(KEY::MSG_TEMPLATE_UNLOCK), 108);
    EXPECT_EQ(static_cast<int>(KEY::CAPTION_TUTORIAL_STEP_1), 52);
    // Covers the values 0 to KEY_COUNT - 1. Two keys that shared one name would fail as well,
    // since the name can lead back to only one of them.
    for (int i = 0; i < TextManager::KEY_COUNT; ++i) {
        const auto key = static_cast<KEY>(i);
        EXPECT_EQ(TextManager::FindKey(TextManager::KeyName(key)), key) << i;
    }
    // FindKey compares case exactly, while Get with a string accepts any case.
    EXPECT_FALSE(TextManager::FindKey("caption_yes"));
    EXPECT_FALSE(TextManager::FindKey("CAPTION_MAYBE"));
}

// ---- The system locale ----

TEST(SystemLanguage, PreferredLocaleMapsToDisplayLanguage) {
    struct Case {
        engine::Locale locale;
        LANGUAGE expected;
    };
    // For Chinese a script mark outweighs the country: zh-Hans with HK is simplified, though plain
    // zh with HK is traditional. The mark may stand in the language field or, as in Hant_TW, in
    // the country field. Without a mark TW, HK and MO mean traditional and the rest here
    // simplified. The language matches in upper case too, and one without texts gives English.
    const Case cases[] = {
        {{"ja", "JP"}, LANGUAGE::JAPANESE},
        {{"ja", ""}, LANGUAGE::JAPANESE},
        {{"ko", "KR"}, LANGUAGE::KOREAN},
        {{"zh", ""}, LANGUAGE::CHINESE_SIMPLIFIED},
        {{"zh", "CN"}, LANGUAGE::CHINESE_SIMPLIFIED},
        {{"zh", "SG"}, LANGUAGE::CHINESE_SIMPLIFIED},
        {{"zh", "TW"}, LANGUAGE::CHINESE_TRANDITIONAL},
        {{"zh", "HK"}, LANGUAGE::CHINESE_TRANDITIONAL},
        {{"zh", "MO"}, LANGUAGE::CHINESE_TRANDITIONAL},
        {{"zh-Hant", ""}, LANGUAGE::CHINESE_TRANDITIONAL},
        {{"zh", "Hant_TW"}, LANGUAGE::CHINESE_TRANDITIONAL},
        {{"zh-Hans", "HK"}, LANGUAGE::CHINESE_SIMPLIFIED},
        {{"pt", "BR"}, LANGUAGE::PORTUGUESE},
        {{"pt", "PT"}, LANGUAGE::PORTUGUESE},
        {{"ru", "RU"}, LANGUAGE::RUSSIAN},
        {{"RU", ""}, LANGUAGE::RUSSIAN},
        {{"en", "US"}, LANGUAGE::ENGLISH},
        {{"fr", "FR"}, LANGUAGE::ENGLISH},
        {{"C", ""}, LANGUAGE::ENGLISH},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextManager::LanguageForLocales({c.locale}), c.expected)
            << c.locale.Language << "_" << c.locale.Country;
}

// Later preferences are not searched: French comes first and has no texts, so the answer is
// English although Japanese, next in the list, has a file.
TEST(SystemLanguage, FirstPreferenceDecidesAndNoneMeansEnglish) {
    EXPECT_EQ(TextManager::LanguageForLocales({}), LANGUAGE::ENGLISH);
    EXPECT_EQ(TextManager::LanguageForLocales({{"fr", "FR"}, {"ja", "JP"}}), LANGUAGE::ENGLISH);
    EXPECT_EQ(TextManager::LanguageForLocales({{"ko", "KR"}, {"en", "US"}}), LANGUAGE::KOREAN);
}

// ---- The loaded table ----

class TextManagerTable : public ::testing::Test {
protected:
    // The root makes paths such as Texts/Languages/en resolve inside this test's folder, and the
    // reset drops a table an earlier test loaded, so each test starts uninitialised.
    void SetUp() override {
        engine::Resources::SetRoot(dir.Path());
        TextManager::ResetForTests();
    }
    // Runs while dir still exists, so neither the table nor the root goes on referring to this
    // test's folder once the fixture is destroyed.
    void TearDown() override {
        TextManager::ResetForTests();
        engine::Resources::SetRoot({});
    }
    // The name is the file's base name, such as kr, not a language code from the locale. The
    // stream does not create folders, so they are made first. Binary mode keeps line ends as
    // given, and the temporary stream closes at the end of the statement, so the text is on disk
    // before the next Init. A second call with the same name replaces the file.
    void WriteLanguage(const std::string& name, const std::string& text) {
        const auto path = dir / ("Texts/Languages/" + name + ".txt");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    testing_support::TempDir dir{"texts"};
};

TEST_F(TextManagerTable, InitLoadsTheLanguageAndGetMatchesKeysInAnyCase) {
    WriteLanguage("en", "CAPTION_OK\tOK\nCAPTION_CLOSE\tClose\n");
    WriteLanguage("kr", "CAPTION_OK\t확인\nCAPTION_CLOSE\t닫기\n");
    EXPECT_FALSE(TextManager::IsInitialized());
    TextManager::Init(LANGUAGE::KOREAN);
    EXPECT_TRUE(TextManager::IsInitialized());
    EXPECT_EQ(TextManager::InitialzedLanguage(), LANGUAGE::KOREAN);
    EXPECT_EQ(TextManager::Get(KEY::CAPTION_OK), "확인");
    // A key given as text is matched regardless of case, so caption_close finds CAPTION_CLOSE.
    EXPECT_EQ(TextManager::Get("caption_close"), "닫기");
    EXPECT_EQ(TextManager::Get("Caption_Ok"), "확인");
    // Init also sets the default face of the shared font library, so a change of language affects
    // drawing as well as the texts.
    EXPECT_EQ(engine::FontLibrary::Shared().DefaultFace(), engine::FontFace::Korean)
        << "texts are drawn in the language's own forms of the characters";
}

TEST_F(TextManagerTable, SecondInitReplacesTheWholeTable) {
    WriteLanguage("en", "CAPTION_OK\tOK\n");
    WriteLanguage("ja", "CAPTION_OK\tOK\nCAPTION_BACK\t戻る\n");
    WriteLanguage("ru", "CAPTION_OK\tОК\n");
    TextManager::Init(LANGUAGE::JAPANESE);
    EXPECT_EQ(TextManager::Get(KEY::CAPTION_BACK), "戻る");
    TextManager::Init(LANGUAGE::RUSSIAN);
    // The expected letters are Cyrillic and differ in bytes from the Latin OK of the English file,
    // so a fallback to English would fail here.
    EXPECT_EQ(TextManager::Get(KEY::CAPTION_OK), "ОК");
    EXPECT_EQ(engine::FontLibrary::Shared().DefaultFace(), engine::FontFace::Japanese) << "Cyrillic in the default face";
    // Nothing of the Japanese table survives: the key now falls through to its name.
    EXPECT_EQ(TextManager::Get(KEY::CAPTION_BACK), "CAPTION_BACK");
}

// Traces the order of lookup: CAPTION_SKIP is missing in Portuguese and comes from English,
// CAPTION_GARAGE is in neither file and gives its own name. English also answers before any Init.
TEST_F(TextManagerTable, GapsAreFilledFromEnglishThenWithTheKeyName) {
    WriteLanguage("en", "CAPTION_OK\tOK\nCAPTION_SKIP\tSkip\n");
    WriteLanguage("pt", "CAPTION_OK\tOK\n");
    EXPECT_EQ(TextManager::Get(KEY::CAPTION_SKIP), "Skip");  // before Init
    TextManager::Init(LANGUAGE::PORTUGUESE);
    EXPECT_EQ(TextManager::Get(KEY::CAPTION_SKIP), "Skip");
    EXPECT_EQ(TextManager::Get(KEY::CAPTION_GARAGE), "CAPTION_GARAGE");
    // The text is turned to upper case for the search, and that form comes back when no key
    // matches.
    EXPECT_EQ(TextManager::Get("no_such_key"), "NO_SUCH_KEY");
}

// Init keeps the value exactly as given and counts as successful; only the texts, the prefix and
// the path fall back to English. The -1 below shows that values under the range are caught as well
// as those above it.
TEST_F(TextManagerTable, LanguageOutsideTheTableReadsEnglish) {
    WriteLanguage("en", "CAPTION_OK\tOK\n");
    const auto unknown = static_cast<LANGUAGE>(7);
    TextManager::Init(unknown);
    EXPECT_TRUE(TextManager::IsInitialized());
    EXPECT_EQ(TextManager::InitialzedLanguage(), unknown);
    EXPECT_EQ(TextManager::Get(KEY::CAPTION_OK), "OK");
    EXPECT_EQ(TextManager::GetFileNamePrifix(), "en_");
    EXPECT_EQ(TextManager::LanguageFilePath(static_cast<LANGUAGE>(-1)), "Texts/Languages/en");
}

TEST_F(TextManagerTable, FilePrefixFollowsTheInitialisedLanguage) {
    const std::pair<LANGUAGE, std::string_view> cases[] = {
        {LANGUAGE::JAPANESE, "ja_"},  {LANGUAGE::ENGLISH, "en_"},    {LANGUAGE::KOREAN, "kr_"},
        {LANGUAGE::CHINESE_TRANDITIONAL, "han_"}, {LANGUAGE::CHINESE_SIMPLIFIED, "kan_"},
        {LANGUAGE::PORTUGUESE, "pt_"}, {LANGUAGE::RUSSIAN, "ru_"},
    };
    for (const auto& [language, prefix] : cases) {
        // The path has no extension and ends in the base name, for example Texts/Languages/kr
        // gives kr. The file has to exist before Init, which throws for a missing one. In the
        // first round only the Japanese file is there, so Init must succeed without an English
        // one.
        const std::string path(TextManager::LanguageFilePath(language));
        WriteLanguage(path.substr(path.rfind('/') + 1), "CAPTION_OK\tOK\n");
        TextManager::Init(language);
        EXPECT_EQ(TextManager::GetFileNamePrifix(), prefix);
    }
}

TEST_F(TextManagerTable, MissingOrBrokenFileIsReportedAndLeavesTheTableUsable) {
    WriteLanguage("en", "CAPTION_OK\tOK\nCAPTION_NO\tNo\n");
    try {
        TextManager::Init(LANGUAGE::RUSSIAN);
        // FAIL leaves the test at once, so an Init that does not throw cannot pass unnoticed.
        FAIL() << "a missing file must be reported";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Texts/Languages/ru"), std::string::npos);
    }
    // After the exception the language counts as not initialised, yet Get still answers from
    // English.
    EXPECT_FALSE(TextManager::IsInitialized());
    EXPECT_EQ(TextManager::Get(KEY::CAPTION_OK), "OK");

    WriteLanguage("ru", "CAPTION_OK\tОК\nCAPTION_NO\n");
    try {
        TextManager::Init(LANGUAGE::RUSSIAN);
        FAIL() << "a broken line must be reported";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(TextManager::IsInitialized());
    EXPECT_EQ(TextManager::Get(KEY::CAPTION_OK), "ОК");
    EXPECT_EQ(TextManager::Get(KEY::CAPTION_NO), "No");
}

TEST_F(TextManagerTable, FileCheckNamesEveryFaultAndNothingElse) {
    // A complete English file; each other language is a copy with one kind of fault.
    const auto fileWith = [](const std::map<std::string, std::string>& changes) {
        // Writes one line for each key, with the changes applied by key. Only two templates carry
        // placeholders, one #NUMBER# and one #STRING#, so those are the ones the copies below
        // alter to provoke a mismatch.
        std::string text = "// test file\n";
        for (int i = 0; i < TextManager::KEY_COUNT; ++i) {
            const std::string key(TextManager::KeyName(static_cast<KEY>(i)));
            std::string value = key == "MSG_TEMPLATE_STAGE_NAME" ? "Stage #NUMBER#"
                              : key == "MSG_TEMPLATE_UNLOCK"     ? "#STRING# unlocked"
                                                                 : "Text of " + key;
            if (const auto change = changes.find(key); change != changes.end()) {
                // The whole line is left out, which is reported as missing. An empty replacement
                // still writes the key and the TAB and is reported as empty text.
                if (change->second == "<drop>") continue;
                value = change->second;
            }
            text += key + "\t" + value + "\n";
        }
        return text;
    };
    WriteLanguage("en", fileWith({}));
    // A translated text with the same placeholder is no fault, so Japanese must not appear among
    // the problems.
    WriteLanguage("ja", fileWith({{"MSG_TEMPLATE_STAGE_NAME", "ステージ#NUMBER#"}}));
    WriteLanguage("kr", fileWith({{"CAPTION_SKIP", "<drop>"}, {"CAPTION_BACK", ""}}));
    WriteLanguage("han", fileWith({}) + "CAPTION_YES\t是\nCAPTION_MAYBE\t也許\n");
    // The first text loses its placeholder; the second has #NUMBER# twice where English has it
    // once, so the number of occurrences counts, not just the presence.
    WriteLanguage("kan", fileWith({{"MSG_TEMPLATE_UNLOCK", "已解锁"}, {"MSG_TEMPLATE_STAGE_NAME", "第#NUMBER#关#NUMBER#"}}));
    // The byte C3 opens a two-byte UTF-8 sequence, but a line feed follows it, so the text is
    // invalid.
    WriteLanguage("pt", fileWith({{"MSG_TEMPLATE_STAGE_NAME", "Fase #NUMERO#"}, {"CAPTION_OK", "\xC3"}}));

    // No Russian file was written; the check reports that as a problem and goes on instead of
    // throwing.
    const std::vector<std::string> problems = TextManager::CheckLanguageFiles();
    const std::pair<std::string, std::string> expected[] = {
        {"Texts/Languages/kr", "CAPTION_SKIP: missing"},
        {"Texts/Languages/kr", "CAPTION_BACK: empty text"},
        {"Texts/Languages/han", "CAPTION_YES is written twice"},
        {"Texts/Languages/han", "CAPTION_MAYBE: unknown key"},
        {"Texts/Languages/kan", "MSG_TEMPLATE_UNLOCK: placeholders differ"},
        {"Texts/Languages/kan", "MSG_TEMPLATE_STAGE_NAME: placeholders differ"},
        {"Texts/Languages/pt", "MSG_TEMPLATE_STAGE_NAME: placeholders differ"},
        {"Texts/Languages/pt", "not valid UTF-8"},
        {"Texts/Languages/ru", "file not found"},
    };
    for (const auto& [file, fragment] : expected) {
        // The order of the problems is left open. The colon after the path makes sure the whole
        // file name matched.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
            return problem.starts_with(file + ":") && problem.find(fragment) != std::string::npos;
        });
        EXPECT_TRUE(found) << file << " " << fragment;
    }
    // The loop proves that each expected fault is there; the equal count proves that there is no
    // further one.
    EXPECT_EQ(problems.size(), std::size(expected)) << ::testing::PrintToString(problems);
    EXPECT_FALSE(TextManager::IsInitialized());  // checking loads nothing into the table
}

}  // namespace
