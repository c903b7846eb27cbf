/*
 * Keeps the texts of one display language in a shared table and answers lookups by key. Init
 * chooses the language's row, sets the default font face, then loads and parses the file into the
 * table. Get searches that table, then an English one read at the first miss, and finally gives
 * back the key itself. Choosing a language from the device's locales and checking the language
 * files leave the shared table alone; the check reads the files afresh and returns a list of
 * problems.
 */
#include "core/TextManager.h"

#include "engine/app/SystemLocale.h"
#include "engine/resources/Resources.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "core/CO.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace {

// KeyName and FindKey convert by position, so the order of this list has to match the numbers of
// KEY.
constexpr std::array<std::string_view, TextManager::KEY_COUNT> KEY_NAMES{
#define DEADSHIFT_TEXT_KEY_NAME(name) #name,
    DEADSHIFT_TEXT_KEYS(DEADSHIFT_TEXT_KEY_NAME)
#undef DEADSHIFT_TEXT_KEY_NAME
};

struct LanguageRow {
    std::string_view filePath;
    std::string_view prefix;
};

// Indexed by the LANGUAGE number.
constexpr std::array<LanguageRow, TextManager::LANGUAGE_COUNT> LANGUAGE_ROWS{{
    {"Texts/Languages/ja", CO::PRIFIX_FILE_NAME_JAPANESE},
    {"Texts/Languages/en", CO::PRIFIX_FILE_NAME_ENGLISH},
    {"Texts/Languages/kr", CO::PRIFIX_FILE_NAME_KOREAN},
    {"Texts/Languages/han", CO::PRIFIX_FILE_NAME_CHINESE_TRANDITIONAL},
    {"Texts/Languages/kan", CO::PRIFIX_FILE_NAME_CHINESE_SIMPLIFIED},
    {"Texts/Languages/pt", CO::PRIFIX_FILE_NAME_PORTUGUESE},
    {"Texts/Languages/ru", CO::PRIFIX_FILE_NAME_RUSSIAN},
}};

constexpr int ENGLISH_INDEX = static_cast<int>(TextManager::LANGUAGE::ENGLISH);

// Shared by the static methods. Before the first Init the dictionary is empty and the language
// reads as English, so lookups already work through the fallback.
struct TableState {
    std::unordered_map<std::string, std::string> dictionary;
    bool isInitialized = false;
    TextManager::LANGUAGE language = TextManager::LANGUAGE::ENGLISH;
    // The English file, read the first time a lookup misses.
    std::unordered_map<std::string, std::string> englishFallback;
    bool englishFallbackLoaded = false;
};

TableState& State() {
    static TableState state;
    return state;
}

// A number outside the table gets the English row instead of reading past the array.
const LanguageRow& RowOf(TextManager::LANGUAGE lang) {
    const int index = static_cast<int>(lang);
    return (index >= 0 && index < TextManager::LANGUAGE_COUNT) ? LANGUAGE_ROWS[index] : LANGUAGE_ROWS[ENGLISH_INDEX];
}

// Changes only a to z, whatever the C locale; the bytes of multi-byte UTF-8 characters pass
// through as they are.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string AsciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiUpper(c);
    return out;
}

// Language and the rest of a locale's subtags ("zh", "Hant", "TW"), upper-cased.
std::vector<std::string> Subtags(const engine::Locale& locale) {
    std::vector<std::string> tags;
    const auto split = [&tags](std::string_view text) {
        std::size_t start = 0;
        // The bound includes text.size(): after a trailing separator start equals the size, substr
        // gives an empty part, which is dropped, and the loop ends.
        while (start <= text.size()) {
            const std::size_t end = text.find_first_of("-_", start);
            const std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
            if (!part.empty()) tags.push_back(AsciiUpper(part));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    };
    split(locale.Language);
    split(locale.Country);
    return tags;
}

// Index 0 is the language itself, so both loops start at 1. Scripts are searched in a loop of
// their own so that they outweigh the region: ZH, HANS, HK gives simplified although HK alone
// would give traditional. With neither, simplified is the answer.
TextManager::LANGUAGE ChineseVariant(const std::vector<std::string>& tags) {
    // A script subtag says it outright; otherwise the region tells which script is used there.
    for (std::size_t i = 1; i < tags.size(); ++i) {
        if (tags[i] == "HANT") return TextManager::LANGUAGE::CHINESE_TRANDITIONAL;
        if (tags[i] == "HANS") return TextManager::LANGUAGE::CHINESE_SIMPLIFIED;
    }
    for (std::size_t i = 1; i < tags.size(); ++i)
        if (tags[i] == "TW" || tags[i] == "HK" || tags[i] == "MO") return TextManager::LANGUAGE::CHINESE_TRANDITIONAL;
    return TextManager::LANGUAGE::CHINESE_SIMPLIFIED;
}

// The placeholders a text holds, each with its count; a "#" left over marks a misspelt one.
std::map<std::string, int> PlaceholdersOf(std::string text) {
    std::map<std::string, int> found;
    for (const std::string_view mark : {CO::MSG_REPLACE_KEY_NUMBER, CO::MSG_REPLACE_KEY_STRING}) {
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            ++found[std::string(mark)];
            text.erase(at, mark.size());
        }
    }
    if (text.find('#') != std::string::npos) ++found["#"];
    return found;
}

// A file that is not found gives an empty table, and parse errors are dropped, so a failed
// fallback shows the key on screen instead of throwing out of Get.
std::unordered_map<std::string, std::string> LoadEnglishFallback() {
    const auto text = engine::Resources::LoadText(LANGUAGE_ROWS[ENGLISH_INDEX].filePath);
    if (!text) return {};
    return TextManager::ParseLanguageFile(*text).Texts;
}

}  // namespace

// Inserted text is not searched again, as the view moves on behind each match. The searched text
// must not be empty: it would match at 0 each time and the loop would not end.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
        out.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return out.append(text);
}

void TextManager::Init(LANGUAGE lang) {
    TableState& state = State();
    const std::string_view path = RowOf(lang).filePath;
    // Set before the load, as is the font face, so both name the requested language even when
    // loading throws. The old texts are gone by then too, and lookups fall back to English.
    state.language = lang;
    state.dictionary.clear();
    state.isInitialized = false;
    // Every text is drawn in the language's own forms of the CJK characters.
    engine::FontLibrary::Shared().SetDefaultFace(FontFaceOf(lang));

    const auto text = engine::Resources::LoadText(path);
    if (!text) throw std::runtime_error("Language file " + std::string(path) + " not found");

    ParsedFile parsed = ParseLanguageFile(*text);
    // The readable lines are kept before the errors are raised: after the exception Get still
    // finds them, while IsInitialized stays false.
    state.dictionary = std::move(parsed.Texts);
    if (!parsed.Errors.empty()) {
        std::string message = "Language file " + std::string(path) + ":";
        for (const FileError& error : parsed.Errors)
            message += " line " + std::to_string(error.Line) + ": " + error.Message + ";";
        // Removes the ";" behind the last error.
        message.pop_back();
        throw std::runtime_error(message);
    }
    state.isInitialized = true;
}

engine::FontFace TextManager::FontFaceOf(LANGUAGE lang) {
    switch (lang) {
    case LANGUAGE::KOREAN: return engine::FontFace::Korean;
    case LANGUAGE::CHINESE_SIMPLIFIED: return engine::FontFace::SimplifiedChinese;
    case LANGUAGE::CHINESE_TRANDITIONAL: return engine::FontFace::TraditionalChinese;
    default: return engine::FontFace::Japanese;  // Japanese, and the face Latin and Cyrillic are drawn in
    }
}

std::string TextManager::Get(KEY key) { return Get(KeyName(key)); }

// Only the key asked for is upper-cased; keys from the file are stored as written and must be
// upper case to be found. An empty text in the table counts as found and does not lead to the
// English one.
std::string TextManager::Get(std::string_view key) {
    TableState& state = State();
    std::string upper = AsciiUpper(key);
    if (const auto found = state.dictionary.find(upper); found != state.dictionary.end()) return found->second;
    if (!state.englishFallbackLoaded) {
        state.englishFallback = LoadEnglishFallback();
        // Set even when nothing could be loaded, so the file is tried once and not at each miss.
        state.englishFallbackLoaded = true;
    }
    if (const auto found = state.englishFallback.find(upper); found != state.englishFallback.end())
        return found->second;
    return upper;
}

TextManager::LANGUAGE TextManager::GetSystemLanguage() {
    return LanguageForLocales(engine::SystemLocale::PreferredLocales());
}

// Follows the language last given to Init, even if that call threw.
std::string_view TextManager::GetFileNamePrifix() { return RowOf(State().language).prefix; }

bool TextManager::IsInitialized() { return State().isInitialized; }

TextManager::LANGUAGE TextManager::InitialzedLanguage() { return State().language; }

// A key out of range gives an empty name, for which Get returns an empty string, since the parser
// stores no empty key.
std::string_view TextManager::KeyName(KEY key) {
    const auto index = static_cast<std::size_t>(key);
    return index < KEY_NAMES.size() ? KEY_NAMES[index] : std::string_view{};
}

// Compares letter case exactly, unlike Get, so the file check reports a lower-case key as unknown.
std::optional<TextManager::KEY> TextManager::FindKey(std::string_view name) {
    for (std::size_t i = 0; i < KEY_NAMES.size(); ++i)
        if (KEY_NAMES[i] == name) return static_cast<KEY>(i);
    return std::nullopt;
}

std::string_view TextManager::LanguageFilePath(LANGUAGE lang) { return RowOf(lang).filePath; }

// Only the first preferred locale counts: a device set to French, then Japanese, gets English.
TextManager::LANGUAGE TextManager::LanguageForLocales(const std::vector<engine::Locale>& preferred) {
    if (preferred.empty()) return LANGUAGE::ENGLISH;
    const std::vector<std::string> tags = Subtags(preferred.front());
    if (tags.empty()) return LANGUAGE::ENGLISH;
    const std::string& language = tags.front();
    if (language == "JA") return LANGUAGE::JAPANESE;
    if (language == "KO") return LANGUAGE::KOREAN;
    if (language == "ZH") return ChineseVariant(tags);
    if (language == "PT") return LANGUAGE::PORTUGUESE;
    if (language == "RU") return LANGUAGE::RUSSIAN;
    return LANGUAGE::ENGLISH;
}

TextManager::ParsedFile TextManager::ParseLanguageFile(std::string_view text) {
    ParsedFile parsed;
    // An editor's byte-order mark would otherwise become part of the first key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Takes CR LF as one line end, or each such line would count twice in error reports. In
        // "A\r\nB" end is 1, start becomes 2 and then 3, the position of B.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
        ++lineNumber;

        const std::size_t keyEnd = line.find('\t');
        const std::string_view key = line.substr(0, keyEnd);
        // Comes before the TAB check, so blank lines and comments are no errors. They were counted
        // above, which keeps the numbers equal to those in an editor.
        if (key.empty() || key.starts_with("//")) continue;
        if (keyEnd == std::string_view::npos) {
            parsed.Errors.push_back({lineNumber, "key " + std::string(key) + " has no text (no TAB after the key)"});
            continue;
        }
        const std::size_t textEnd = line.find('\t', keyEnd + 1);
        // A second TAB ends the text, and what follows is ignored: "OK", TAB, "Yes", TAB, "note"
        // gives "Yes".
        const std::string_view field =
            line.substr(keyEnd + 1, textEnd == std::string_view::npos ? textEnd : textEnd - keyEnd - 1);
        std::string value = ReplaceAll(ReplaceAll(field, "\\n", "\n"), CO::MARK_BREAK, "\n");

        std::string keyText(key);
        // The first of two equal keys keeps its text and its line number.
        if (parsed.Texts.contains(keyText)) {
            parsed.Errors.push_back({lineNumber, "key " + keyText + " is written twice"});
            continue;
        }
        // Must come before the next line, which moves keyText away.
        parsed.LineOfKey.emplace(keyText, lineNumber);
        parsed.Texts.emplace(std::move(keyText), std::move(value));
    }
    return parsed;
}

std::vector<std::string> TextManager::CheckLanguageFiles() {
    std::vector<std::string> problems;
    // Stays empty when the English file is not found; the other files are then still checked,
    // except for the comparison of placeholders.
    std::optional<ParsedFile> english;
    // English first: the other files are compared with it.
    constexpr int ORDER[] = {ENGLISH_INDEX, 0, 2, 3, 4, 5, 6};
    for (const int index : ORDER) {
        const std::string path(LANGUAGE_ROWS[index].filePath);
        const auto report = [&](int line, std::string_view key, std::string_view what) {
            std::string message = path;
            if (line > 0) message += ": line " + std::to_string(line);
            if (!key.empty()) message += ": " + std::string(key);
            problems.push_back(message + ": " + std::string(what));
        };
        const auto text = engine::Resources::LoadText(path);
        if (!text) {
            report(0, "", "file not found");
            continue;
        }
        if (!engine::IsValidUtf8(*text)) report(0, "", "not valid UTF-8");
        ParsedFile parsed = ParseLanguageFile(*text);
        for (const FileError& error : parsed.Errors) report(error.Line, "", error.Message);
        for (const std::string_view name : KEY_NAMES)
            if (!parsed.Texts.contains(std::string(name))) report(0, name, "missing");
        std::vector<std::pair<int, std::string>> entries;  // in file order, for a readable report
        for (const auto& [key, line] : parsed.LineOfKey) entries.emplace_back(line, key);
        std::sort(entries.begin(), entries.end());
        for (const auto& [line, key] : entries) {
            // The parser fills Texts and LineOfKey with the same keys, so at() finds each one.
            const std::string& value = parsed.Texts.at(key);
            if (!FindKey(key)) report(line, key, "unknown key");
            if (value.empty()) report(line, key, "empty text");
            if (index == ENGLISH_INDEX) {
                // English has no reference, so a stray "#" is looked for directly. Elsewhere it
                // shows up as a difference, as does a placeholder used twice instead of once;
                // their order in the text does not matter.
                if (PlaceholdersOf(value).contains("#")) report(line, key, "stray \"#\" outside a placeholder");
                continue;
            }
            if (!english) continue;
            const auto reference = english->Texts.find(key);
            if (reference != english->Texts.end() && PlaceholdersOf(value) != PlaceholdersOf(reference->second))
                report(line, key, "placeholders differ from the English text");
        }
        // Moved only after the loop above has finished reading parsed.
        if (index == ENGLISH_INDEX) english = std::move(parsed);
    }
    return problems;
}

// Also drops the English fallback and its flag, so the next miss reads that file again.
void TextManager::ResetForTests() { State() = TableState{}; }
