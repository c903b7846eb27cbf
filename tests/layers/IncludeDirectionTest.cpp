// Reads every #include "folder/..." in the source tree and fails, naming the file, the line
// and the include, on any that reaches up: a layer may include only layers below it in
// cmake/Layers.cmake (tools, tests and benchmarks may include any layer; no layer includes
// them). The order comes from that file through the build, so it is written once.
#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> items;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

// Where a top-level folder stands: its rank among the layers, or a user of them.
struct LayerOrder {
    std::map<std::string, int> rank;
    std::vector<std::string> users;

    static LayerOrder FromBuild() {
        LayerOrder order;
        const auto layers = SplitList(DEADSHIFT_LAYERS);
        for (std::size_t i = 0; i < layers.size(); ++i) order.rank[layers[i]] = static_cast<int>(i);
        order.users = SplitList(DEADSHIFT_LAYER_USERS);
        return order;
    }
    bool IsUser(const std::string& folder) const {
        return std::find(users.begin(), users.end(), folder) != users.end();
    }
    std::optional<int> RankOf(const std::string& folder) const {
        const auto it = rank.find(folder);
        if (it == rank.end()) return std::nullopt;
        return it->second;
    }
};

bool IsSourceFile(const fs::path& path) {
    const auto ext = path.extension();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

// Build trees (anything holding a CMake cache) and hidden folders are not sources.
bool IsSkippedFolder(const fs::path& dir) {
    const auto name = dir.filename().string();
    return name.starts_with(".") || fs::exists(dir / "CMakeCache.txt");
}

// Every include that goes against the order, one line each: "file:line: #include "x": why".
std::vector<std::string> BackwardIncludes(const fs::path& root, const LayerOrder& order) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"/]+)/[^"]*")");
    std::vector<std::string> faults;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            if (IsSkippedFolder(it->path())) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsSourceFile(it->path())) continue;
        const auto relative = fs::relative(it->path(), root).generic_string();
        const auto from = relative.substr(0, relative.find('/'));
        if (from == relative) continue;  // a file at the top of the tree belongs to no folder
        const auto fromRank = order.RankOf(from);
        if (!fromRank) continue;  // a user of the layers, or not code of the game
        std::ifstream in(it->path());
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            std::smatch match;
            if (!std::regex_search(line, match, includeLine)) continue;
            const std::string to = match[1];
            const auto quoted = line.substr(line.find('"'), line.rfind('"') - line.find('"') + 1);
            std::string why;
            if (order.IsUser(to)) {
                why = "no layer includes " + to + "/";
            } else if (const auto toRank = order.RankOf(to); toRank && *toRank > *fromRank) {
                why = from + " lies below " + to;
            }
            if (!why.empty()) {
                faults.push_back(relative + ":" + std::to_string(lineNumber) + ": #include " + quoted + ": " + why);
            }
        }
    }
    std::sort(faults.begin(), faults.end());
    return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(IncludeDirection, EveryIncludeOfTheTreeGoesDownTheLayers) {
    const auto faults = BackwardIncludes(DEADSHIFT_SOURCE_DIR, LayerOrder::FromBuild());
    EXPECT_TRUE(faults.empty()) << "includes against the layer order (cmake/Layers.cmake):\n" << Joined(faults);
}

// The checker itself, on a small tree: each backward edge is named with its file and line,
// includes down the layers, within a folder, of tools and of outside libraries pass.
TEST(IncludeDirection, NamesEachBackwardIncludeWithItsLine) {
    testing_support::TempDir tree("layers");
    LayerOrder order;
    order.rank = {{"engine", 0}, {"core", 1}, {"screens", 2}};
    order.users = {"tools", "tests"};
    WriteFile(tree.Path() / "engine/scene/World.h", "#pragma once\n#include \"engine/util/Result.h\"\n");
    WriteFile(tree.Path() / "core/Fader.cpp",
              "#include \"core/Fader.h\"\n#include \"engine/scene/World.h\"\n#include <nlohmann/json.hpp>\n"
              "  #  include \"screens/Top.h\"\n");
    WriteFile(tree.Path() / "engine/ui/Button.cpp", "#include \"tests/support/TempDir.h\"\n");
    WriteFile(tree.Path() / "tools/prefs/main.cpp", "#include \"screens/Top.h\"\n");
    WriteFile(tree.Path() / "screens/Top.cpp", "#include \"core/Fader.h\"\n");
    WriteFile(tree.Path() / "build/CMakeCache.txt", "");
    WriteFile(tree.Path() / "build/generated/x.cpp", "#include \"screens/Top.h\"\n");

    const auto faults = BackwardIncludes(tree.Path(), order);

    EXPECT_EQ(faults, (std::vector<std::string>{
                          "core/Fader.cpp:4: #include \"screens/Top.h\": core lies below screens",
                          "engine/ui/Button.cpp:1: #include \"tests/support/TempDir.h\": no layer includes tests/",
                      }));
}

}  // namespace
