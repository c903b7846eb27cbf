#pragma once
// The plain catalogue sources (resources/Texts/**/*.tsv) as the content tools read them.
// Editors may keep notes in them on lines that begin with '#'; the build drops those lines
// before it encrypts a catalogue, so every tool that reads a source drops them the same way
// and then hands the text to the game's own readers.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace content_tools {

// The source text without its note lines; line ends become "\n".
inline std::string WithoutEditorNotes(std::string_view source) {
    std::string kept;
    std::istringstream lines{std::string(source)};
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '#') continue;
        kept += line;
        kept += '\n';
    }
    return kept;
}

// The whole file, or a runtime_error naming it.
inline std::string ReadSourceFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

}  // namespace content_tools
