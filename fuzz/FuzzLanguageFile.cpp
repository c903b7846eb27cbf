// Language files: any text read as a language table either gives entries or lists broken
// lines with their line numbers; the line a key was read from lies within the file.

#include "fuzz/FuzzTarget.h"

#include <algorithm>

#include "core/TextManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const TextManager::ParsedFile parsed = TextManager::ParseLanguageFile(text);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const auto& [key, line] : parsed.LineOfKey) {
        fuzz::Expect(line >= 1 && line <= lines, "a key's line is a line of the file");
        fuzz::Expect(parsed.Texts.contains(key), "a key with a line has a text");
    }
    return 0;
}
