// Language files: any text read as a language table either gives entries or lists broken
// lines with their line numbers; the line a key was read from lies within the file.

#include "fuzz/FuzzTarget.h"

#include "core/TextManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const TextManager::ParsedFile parsed = TextManager::ParseLanguageFile(text);
    // Lines end at LF, at CR, and at CR LF taken together, as the language files are read.
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\n' || text[i] == '\r') ++lines;
    }
    for (const auto& [key, line] : parsed.LineOfKey) {
        fuzz::Expect(line >= 1 && line <= lines, "a key's line is a line of the file");
        fuzz::Expect(parsed.Texts.contains(key), "a key with a line has a text");
    }
    return 0;
}
