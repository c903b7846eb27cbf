#pragma once
// The plain catalogue sources (resources/Texts/**/*.tsv) as the content tools read them.
// Editors may keep notes in them on lines that begin with '#'; the build blanks those lines
// before it encrypts a catalogue (the readers skip blank lines but count them, so a fault's
// line number is the line the editor sees), and every tool that reads a source blanks them
// the same way and then hands the text to the game's own readers.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace content_tools {

// The source text with its note lines left empty; line ends become "\n".
inline std::string WithoutEditorNotes(std::string_view source) {
    std::string kept;
    std::istringstream lines{std::string(source)};
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '#') line.clear();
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
