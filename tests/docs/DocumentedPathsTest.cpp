// Every repository path the documentation names exists, so a file that moves takes its
// mentions along. Read are README.md and every docs/*.md.
//
// What counts as a repository path: an inline code span (`…`, outside fenced code blocks)
// with no whitespace, holding a '/', whose first segment is a top-level folder of the
// repository (`race/RaceHud.cpp`, `engine/scene`, `tests/layers/`). A ":<line>" suffix is
// dropped. A unit named without its extension (`engine/platform/SdlLog`) exists when its .h
// or .cpp does. Not paths, and skipped:
// - spans with a placeholder in them: '<', '>', '{', '}', '*', '$', '…' or "...";
// - build outputs and machine paths: a first segment of "build", or a span starting with
//   '/', '~', '.', '-' or holding "://";
// - spans whose first segment is not a top-level folder (resource names such as
//   `Scenes/RaceScene`, fractions such as `1/60`);
// - everything under a "Changelog" heading up to the next heading of its level or higher,
//   which keeps the old paths of files that moved.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path ROOT = DEADSHIFT_SOURCE_DIR;

struct Mention {
    std::string file;
    int line;
    std::string path;
};

std::size_t HeadingLevel(const std::string& line) {
    std::size_t level = 0;
    while (level < line.size() && line[level] == '#') ++level;
    return level > 0 && level < line.size() && line[level] == ' ' ? level : 0;
}

bool IsRepositoryPath(std::string& span) {
    if (span.empty() || span.find_first_of(" \t") != std::string::npos) return false;
    if (span.find('/') == std::string::npos) return false;
    for (const char* placeholder : {"<", ">", "{", "}", "*", "$", "\xE2\x80\xA6", "...", "://"})
        if (span.find(placeholder) != std::string::npos) return false;
    if (std::string("/~.-").find(span[0]) != std::string::npos) return false;
    if (const std::size_t colon = span.find(':'); colon != std::string::npos) span.resize(colon);
    const std::string first = span.substr(0, span.find('/'));
    if (first == "build") return false;
    return fs::is_directory(ROOT / first);
}

bool Exists(const std::string& path) {
    return fs::exists(ROOT / path) || fs::exists(ROOT / (path + ".h")) || fs::exists(ROOT / (path + ".cpp"));
}

std::vector<Mention> MentionsIn(const fs::path& file) {
    std::vector<Mention> found;
    std::ifstream in(file);
    std::string line;
    int number = 0;
    bool fenced = false;
    std::size_t changelogLevel = 0;  // 0: not inside a changelog section
    while (std::getline(in, line)) {
        ++number;
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            continue;
        }
        if (fenced) continue;
        if (const std::size_t level = HeadingLevel(line)) {
            if (changelogLevel && level <= changelogLevel) changelogLevel = 0;
            if (line.find("Changelog") != std::string::npos) changelogLevel = level;
        }
        if (changelogLevel) continue;
        for (std::size_t open = line.find('`'); open != std::string::npos;) {
            const std::size_t close = line.find('`', open + 1);
            if (close == std::string::npos) break;
            std::string span = line.substr(open + 1, close - open - 1);
            if (IsRepositoryPath(span)) found.push_back({fs::relative(file, ROOT).string(), number, span});
            open = line.find('`', close + 1);
        }
    }
    return found;
}

std::vector<fs::path> DocumentationFiles() {
    std::vector<fs::path> files{ROOT / "README.md"};
    for (const auto& entry : fs::directory_iterator(ROOT / "docs"))
        if (entry.path().extension() == ".md") files.push_back(entry.path());
    return files;
}

TEST(DocumentedPathsTest, EveryRepositoryPathTheDocumentationNamesExists) {
    int checked = 0;
    for (const fs::path& file : DocumentationFiles()) {
        for (const Mention& m : MentionsIn(file)) {
            ++checked;
            EXPECT_TRUE(Exists(m.path)) << m.file << ":" << m.line << ": `" << m.path << "` does not exist";
        }
    }
    EXPECT_GT(checked, 0) << "no path was read: the rule or the files moved";
}

TEST(DocumentedPathsTest, PlaceholdersBuildOutputsAndOtherNamesAreNotPaths) {
    struct Case {
        std::string span;
        bool path;
    };
    const std::vector<Case> cases{
        {"race/RaceHud.cpp", true},
        {"race/RaceSceneManager.cpp:189-228", true},
        {"engine/scene", true},
        {"tests/engine/<subfolder>/<Name>Test.cpp", false},
        {"tests/core/\xE2\x80\xA6", false},
        {"build/deadshift", false},
        {"/work/main", false},
        {"Scenes/RaceScene", false},
        {"1/60", false},
        {"cmake --build build", false},
        {"http://127.0.0.1/", false},
    };
    for (Case c : cases) EXPECT_EQ(IsRepositoryPath(c.span), c.path) << c.span;
}

}  // namespace
