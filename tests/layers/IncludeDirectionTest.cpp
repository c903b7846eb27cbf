// Reads every #include "folder/..." in the source tree and fails, naming the file, the line
// and the include, on any that goes against the layer graph of cmake/Layers.cmake (and on any
// SDL include outside the platform and the render backend): a layer may
// include only the layers it uses and, through them, what they use (tools, tests and
// benchmarks may include any layer; no layer includes them), and within engine/,
// vehiclephysics/ and screens/ a subfolder only subfolders below it in their own lists there.
// The graph comes from that file through the build, so it is written once.
#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> SplitList(const std::string& list, char separator = ',') {
    std::vector<std::string> items;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, separator);) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

std::map<std::string, int> Ranks(const std::vector<std::string>& bottomToTop) {
    std::map<std::string, int> rank;
    for (std::size_t i = 0; i < bottomToTop.size(); ++i) rank[bottomToTop[i]] = static_cast<int>(i);
    return rank;
}

// The layers, what each uses directly, and the users of the layers.
struct LayerOrder {
    std::map<std::string, std::vector<std::string>> uses;
    std::vector<std::string> users;
    // Packages whose subfolders have an order of their own: package → subfolder → rank,
    // "." for the files directly in the package folder.
    std::map<std::string, std::map<std::string, int>> packages;

    static LayerOrder FromBuild() {
        LayerOrder order;
        for (const auto& entry : SplitList(DEADSHIFT_LAYER_GRAPH, '|')) {
            const auto colon = entry.find(':');
            order.uses[entry.substr(0, colon)] = SplitList(entry.substr(colon + 1));
        }
        order.users = SplitList(DEADSHIFT_LAYER_USERS);
        for (const auto& package : SplitList(DEADSHIFT_PACKAGE_LAYERS, '|')) {
            const auto equals = package.find('=');
            order.packages[package.substr(0, equals)] = Ranks(SplitList(package.substr(equals + 1)));
        }
        return order;
    }
    bool IsUser(const std::string& folder) const {
        return std::find(users.begin(), users.end(), folder) != users.end();
    }
    bool IsLayer(const std::string& folder) const { return uses.contains(folder); }
    // Whether `from` reaches `to` through what it uses (a layer reaches itself).
    bool MayUse(const std::string& from, const std::string& to) const {
        std::vector<std::string> pending{from};
        std::set<std::string> seen;
        while (!pending.empty()) {
            const std::string layer = pending.back();
            pending.pop_back();
            if (layer == to) return true;
            if (!seen.insert(layer).second || !uses.contains(layer)) continue;
            for (const auto& used : uses.at(layer)) pending.push_back(used);
        }
        return false;
    }
    std::string UsesText(const std::string& layer) const {
        std::string text;
        for (const auto& used : uses.at(layer)) text += (text.empty() ? "" : ", ") + used;
        return text.empty() ? "no other layer" : text;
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

// The subfolder of a path inside its package ("engine/scene/World.h" → "scene"), "." for a
// file directly in the package folder.
std::string SubfolderOf(const std::string& path) {
    const auto first = path.find('/');
    const auto second = path.find('/', first + 1);
    return second == std::string::npos ? "." : path.substr(first + 1, second - first - 1);
}

// Why an include between two subfolders of one package goes against its order, or "".
std::string PackageFault(const std::string& package, const std::map<std::string, int>& rank,
                         const std::string& fromSub, const std::string& toSub) {
    for (const auto* sub : {&fromSub, &toSub}) {
        if (rank.contains(*sub)) continue;
        if (*sub == ".")
            return "a file directly in " + package + "/ is in no subfolder of the " + package +
                   " layer list of cmake/Layers.cmake";
        return package + "/" + *sub + "/ is not in the " + package + " layer list of cmake/Layers.cmake";
    }
    if (rank.at(toSub) > rank.at(fromSub)) return package + "/" + fromSub + " lies below " + package + "/" + toSub;
    return "";
}

// Calls visit(path relative to root, its top folder, path) for every source file of a layer
// (files of the layers' users, at the top of the tree and in build trees are not visited).
template <typename Visit>
void ForEachLayerFile(const fs::path& root, const LayerOrder& order, Visit&& visit) {
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            if (IsSkippedFolder(it->path())) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsSourceFile(it->path())) continue;
        const auto relative = fs::relative(it->path(), root).generic_string();
        const auto from = relative.substr(0, relative.find('/'));
        if (from == relative) continue;  // a file at the top of the tree belongs to no folder
        if (!order.IsLayer(from)) continue;  // a user of the layers, or not code of the game
        visit(relative, from, it->path());
    }
}

// Every include that goes against the order, one line each: "file:line: #include "x": why".
std::vector<std::string> BackwardIncludes(const fs::path& root, const LayerOrder& order) {
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"(([^"/]+)/[^"]*)")re");
    std::vector<std::string> faults;
    ForEachLayerFile(root, order, [&](const std::string& relative, const std::string& from, const fs::path& path) {
        std::ifstream in(path);
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            std::smatch match;
            if (!std::regex_search(line, match, includeLine)) continue;
            const std::string included = match[1];
            const std::string to = match[2];
            const auto quoted = line.substr(line.find('"'), line.rfind('"') - line.find('"') + 1);
            std::string why;
            if (order.IsUser(to)) {
                why = "no layer includes " + to + "/";
            } else if (order.IsLayer(to) && !order.MayUse(from, to)) {
                why = from + " does not use " + to + " (it uses " + order.UsesText(from) + ")";
            } else if (const auto package = order.packages.find(from); to == from && package != order.packages.end()) {
                why = PackageFault(from, package->second, SubfolderOf(relative), SubfolderOf(included));
            }
            if (!why.empty()) {
                faults.push_back(relative + ":" + std::to_string(lineNumber) + ": #include " + quoted + ": " + why);
            }
        }
    });
    std::sort(faults.begin(), faults.end());
    return faults;
}

// SDL and its libraries (SDL_image, SDL_mixer, SDL_ttf) stay behind the platform: only
// engine/platform/ and the backends' files (engine/render/Sdl*, the mixer's engine/audio/Sdl*
// and the font engine's engine/text/Sdl*, directly in those folders) include them; any other
// layer file that includes SDL is named, with its line.
bool BehindThePlatform(const std::string& relative) {
    if (relative.starts_with("engine/platform/")) return true;
    for (const std::string folder : {"engine/render/", "engine/audio/", "engine/text/"}) {
        if (relative.starts_with(folder + "Sdl") && relative.find('/', folder.size()) == std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> PlatformIncludesOutsideThePlatform(const fs::path& root, const LayerOrder& order) {
    static const std::regex sdlInclude(R"re(^\s*#\s*include\s*[<"](SDL[^>"]*)[>"])re");
    std::vector<std::string> faults;
    ForEachLayerFile(root, order, [&](const std::string& relative, const std::string&, const fs::path& path) {
        if (BehindThePlatform(relative)) return;
        std::ifstream in(path);
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            std::smatch match;
            if (std::regex_search(line, match, sdlInclude))
                faults.push_back(relative + ":" + std::to_string(lineNumber) + ": #include <" + std::string(match[1]) +
                                 ">: SDL only behind engine/platform/ and the backends (engine/render/Sdl*, "
                                 "engine/audio/Sdl*, engine/text/Sdl*)");
        }
    });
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

TEST(IncludeDirection, SdlIsIncludedOnlyBehindThePlatform) {
    const auto faults = PlatformIncludesOutsideThePlatform(DEADSHIFT_SOURCE_DIR, LayerOrder::FromBuild());
    EXPECT_TRUE(faults.empty()) << "SDL outside the platform:\n" << Joined(faults);
}

// The SDL checker on a small tree: the platform's files and the backends' (render, mixer, font
// engine) may include SDL, tools and tests too; any other layer file is named with its line, a
// file of the mixer or the font engine that is not its backend too.
TEST(IncludeDirection, NamesEachSdlIncludeOutsideThePlatform) {
    testing_support::TempDir tree("sdl-edge");
    LayerOrder order;
    order.uses = {{"engine", {}}, {"core", {"engine"}}};
    order.users = {"tools", "tests"};
    WriteFile(tree.Path() / "engine/platform/Display.cpp", "#include <SDL.h>\n");
    WriteFile(tree.Path() / "engine/render/SdlRenderBackend.cpp", "#include <SDL.h>\n#include <SDL_image.h>\n");
    WriteFile(tree.Path() / "engine/render/Renderer.cpp", "#include \"engine/render/Renderer.h\"\n  #  include <SDL.h>\n");
    WriteFile(tree.Path() / "engine/render/sdl/Nested.cpp", "#include <SDL.h>\n");
    WriteFile(tree.Path() / "engine/audio/Mixer.cpp", "#include \"SDL_mixer.h\"\n");
    WriteFile(tree.Path() / "engine/text/Fonts.cpp", "#include <SDL_ttf.h>\n");
    WriteFile(tree.Path() / "engine/audio/SdlMixer.cpp", "#include <SDL_mixer.h>\n");
    WriteFile(tree.Path() / "engine/text/SdlFontEngine.cpp", "#include <SDL.h>\n#include <SDL_ttf.h>\n");
    WriteFile(tree.Path() / "engine/text/sdl/Nested.cpp", "#include <SDL_ttf.h>\n");
    WriteFile(tree.Path() / "engine/ui/SdlButton.cpp", "#include <SDL.h>\n");
    WriteFile(tree.Path() / "core/Boot.cpp", "#include <vector>\n#include <SDL_timer.h>\n");
    WriteFile(tree.Path() / "tools/gen/main.cpp", "#include <SDL.h>\n");
    WriteFile(tree.Path() / "tests/engine/SdlLogTest.cpp", "#include <SDL.h>\n");

    const auto faults = PlatformIncludesOutsideThePlatform(tree.Path(), order);

    const std::string why =
        ": SDL only behind engine/platform/ and the backends (engine/render/Sdl*, engine/audio/Sdl*, engine/text/Sdl*)";
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "core/Boot.cpp:2: #include <SDL_timer.h>" + why,
                          "engine/audio/Mixer.cpp:1: #include <SDL_mixer.h>" + why,
                          "engine/render/Renderer.cpp:2: #include <SDL.h>" + why,
                          "engine/render/sdl/Nested.cpp:1: #include <SDL.h>" + why,
                          "engine/text/Fonts.cpp:1: #include <SDL_ttf.h>" + why,
                          "engine/text/sdl/Nested.cpp:1: #include <SDL_ttf.h>" + why,
                          "engine/ui/SdlButton.cpp:1: #include <SDL.h>" + why,
                      }));
}

// The checker itself, on a small tree: each backward edge is named with its file and line,
// between top-level folders and between a package's subfolders (an unlisted subfolder too);
// includes down the layers, within a folder, of tools and of outside libraries pass.
TEST(IncludeDirection, NamesEachBackwardIncludeWithItsLine) {
    testing_support::TempDir tree("layers");
    LayerOrder order;
    order.uses = {{"engine", {}}, {"sdk", {"engine"}}, {"core", {"engine"}}, {"screens", {"core"}}};
    order.users = {"tools", "tests"};
    order.packages["engine"] = {{"util", 0}, {"scene", 1}, {"ui", 2}};
    order.packages["screens"] = {{"Common", 0}, {"TopScene", 1}};
    WriteFile(tree.Path() / "engine/scene/World.h", "#pragma once\n#include \"engine/util/Result.h\"\n");
    WriteFile(tree.Path() / "core/Fader.cpp",
              "#include \"core/Fader.h\"\n#include \"engine/scene/World.h\"\n#include <nlohmann/json.hpp>\n"
              "  #  include \"screens/Top.h\"\n");
    WriteFile(tree.Path() / "engine/ui/Button.cpp",
              "#include \"tests/support/TempDir.h\"\n#include \"engine/scene/World.h\"\n#include \"engine/ui/Canvas.h\"\n");
    WriteFile(tree.Path() / "engine/scene/World.cpp",
              "#include \"engine/scene/World.h\"\n#include \"engine/util/Result.h\"\n#include \"engine/ui/Canvas.h\"\n"
              "#include \"engine/net/Http.h\"\n");
    WriteFile(tree.Path() / "tools/prefs/main.cpp", "#include \"screens/Top.h\"\n");
    WriteFile(tree.Path() / "screens/TopScene/Top.cpp",
              "#include \"core/Fader.h\"\n#include \"screens/Common/Parts.h\"\n#include \"engine/ui/Canvas.h\"\n"
              "#include \"sdk/ads/Network.h\"\n");
    WriteFile(tree.Path() / "sdk/ads/Network.cpp", "#include \"core/Fader.h\"\n#include \"engine/util/Result.h\"\n");
    WriteFile(tree.Path() / "screens/Common/Parts.cpp", "#include \"screens/TopScene/Top.h\"\n");
    WriteFile(tree.Path() / "screens/Stray.cpp", "#include \"screens/Common/Parts.h\"\n");
    WriteFile(tree.Path() / "build/CMakeCache.txt", "");
    WriteFile(tree.Path() / "build/generated/x.cpp", "#include \"screens/Top.h\"\n");

    const auto faults = BackwardIncludes(tree.Path(), order);

    EXPECT_EQ(faults, (std::vector<std::string>{
                          "core/Fader.cpp:4: #include \"screens/Top.h\": core does not use screens (it uses engine)",
                          "engine/scene/World.cpp:3: #include \"engine/ui/Canvas.h\": engine/scene lies below engine/ui",
                          "engine/scene/World.cpp:4: #include \"engine/net/Http.h\": engine/net/ is not in the engine "
                          "layer list of cmake/Layers.cmake",
                          "engine/ui/Button.cpp:1: #include \"tests/support/TempDir.h\": no layer includes tests/",
                          "screens/Common/Parts.cpp:1: #include \"screens/TopScene/Top.h\": screens/Common lies below "
                          "screens/TopScene",
                          "screens/Stray.cpp:1: #include \"screens/Common/Parts.h\": a file directly in screens/ is in "
                          "no subfolder of the screens layer list of cmake/Layers.cmake",
                          "screens/TopScene/Top.cpp:4: #include \"sdk/ads/Network.h\": screens does not use sdk (it "
                          "uses core)",
                          "sdk/ads/Network.cpp:1: #include \"core/Fader.h\": sdk does not use core (it uses engine)",
                      }));
}

}  // namespace
