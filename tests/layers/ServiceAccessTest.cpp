// How code reaches the game's services, checked over the whole source tree:
// - a manager is found in the current world (`X::Instance()`) only by the game's root and its
//   boot (game/) and the executable (app/); everything else is handed it (the game's context,
//   a scene's records) or asks its own world (`X::In(world)`);
// - no static setter (`static void Use…` / `static void Set…`) holds process-wide state beyond
//   the few below, each with its reason: a new one is a service for the game's context or
//   state of a world.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folders whose code may find a manager in the current world.
const std::set<std::string> INSTANCE_FOLDERS = {"game", "app"};
// Single files that may too.
const std::map<std::string, std::string> INSTANCE_FILES = {
    {"core/SingletonComponent.h", "defines Instance()"},
    {"tests/core/SingletonAndFadeTest.cpp", "tests Instance() against the current world"},
};

// The process-wide setters that stay, "file:name", with why they are the process's and no
// world's.
const std::map<std::string, std::string> PROCESS_SETTERS = {
    {"engine/log/Log.h:SetLevel", "one log for the process"},
    {"engine/app/Application.h:SetIdentity", "the build's version, fixed at start"},
    {"engine/app/Application.h:SetUrlOpener", "the platform's way of opening a page"},
    {"engine/audio/AudioDevice.h:SetMasterVolume", "the one audio device"},
    {"engine/audio/AudioDevice.h:SetChannelVolume", "the one audio device"},
    {"engine/resources/Resources.h:SetRoot", "where the game's files are installed"},
    {"ads/AdManager.h:SetMasterVolume", "the advertising SDK's own volume, one per process"},
};

bool IsSourceFile(const fs::path& path) {
    const auto ext = path.extension();
    return ext == ".h" || ext == ".cpp";
}

bool IsSkippedFolder(const fs::path& dir) {
    const auto name = dir.filename().string();
    return name.starts_with(".") || name.starts_with("build") || fs::exists(dir / "CMakeCache.txt");
}

// The code of a line without its texts and its // comment (either may name what it does not do).
std::string CodeOf(const std::string& line) {
    static const std::regex text(R"re("(?:[^"\\]|\\.)*")re");
    std::string code = std::regex_replace(line, text, "\"\"");
    const auto comment = code.find("//");
    return comment == std::string::npos ? code : code.substr(0, comment);
}

// The manager a line finds in the current world ("GameManager"), or "".
std::string InstanceLookup(const std::string& line) {
    static const std::regex lookup(R"re(\b(\w+)::Instance\s*\(\s*\))re");
    std::smatch match;
    const std::string code = CodeOf(line);
    return std::regex_search(code, match, lookup) ? match[1].str() : "";
}

// The name of a static setter a line declares ("UseStore"), or "". One whose first parameter
// is a world sets that world's state, not the process's.
std::string StaticSetter(const std::string& line) {
    // (SetUp and SetUpTestSuite are a test's preparation, not setters.)
    static const std::regex setter(
        R"re(\bstatic\s+void\s+((Use|Set)(?!Up\b|UpTestSuite\b)\w*)\s*\((?!\s*(engine::)?World\s*&))re");
    std::smatch match;
    const std::string code = CodeOf(line);
    return std::regex_search(code, match, setter) ? match[1].str() : "";
}

struct Faults {
    std::vector<std::string> lookups;
    std::vector<std::string> setters;
};

Faults Scan(const fs::path& root) {
    Faults faults;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            if (IsSkippedFolder(it->path())) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsSourceFile(it->path())) continue;
        const std::string relative = fs::relative(it->path(), root).generic_string();
        const std::string folder = relative.substr(0, relative.find('/'));
        const bool mayLookUp = INSTANCE_FOLDERS.contains(folder) || INSTANCE_FILES.contains(relative);
        std::ifstream in(it->path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const std::string where = relative + ":" + std::to_string(number) + ": ";
            if (const std::string manager = InstanceLookup(line); !manager.empty() && !mayLookUp)
                faults.lookups.push_back(where + manager + "::Instance()");
            if (const std::string name = StaticSetter(line);
                !name.empty() && !PROCESS_SETTERS.contains(relative + ":" + name))
                faults.setters.push_back(where + "static void " + name);
        }
    }
    std::sort(faults.lookups.begin(), faults.lookups.end());
    std::sort(faults.setters.begin(), faults.setters.end());
    return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

TEST(ServiceAccess, OnlyTheGameAndTheExecutableFindManagersInTheCurrentWorld) {
    const Faults faults = Scan(DEADSHIFT_SOURCE_DIR);
    EXPECT_TRUE(faults.lookups.empty())
        << "hand these the service (the game's context, a scene's records) or ask their own world "
           "(X::In(GetWorld())):\n"
        << Joined(faults.lookups);
}

TEST(ServiceAccess, NoNewStaticSetterHoldsProcessWideState) {
    const Faults faults = Scan(DEADSHIFT_SOURCE_DIR);
    EXPECT_TRUE(faults.setters.empty())
        << "make these a service of the game's context (game/GameContext.h) or state of a world "
           "(World::Local):\n"
        << Joined(faults.setters);
}

TEST(ServiceAccess, TheRulesReadCodeNotComments) {
    struct Case {
        const char* line;
        const char* lookup;
        const char* setter;
    };
    const Case cases[] = {
        {"    GameManager* game = GameManager::Instance();", "GameManager", ""},
        {"if (AudioManager* a = AudioManager::Instance ( )) a->PlaySound(t);", "AudioManager", ""},
        {"    AudioManager* audio = AudioManager::In(GetWorld());", "", ""},
        {"// GameManager::Instance() is for game/ only", "", ""},
        {"    static T* Instance() {", "", ""},
        {"    static void UseStore(std::shared_ptr<engine::PrefsStore> store);", "", "UseStore"},
        {"    static void SetCanvasSize(Vector2 size);", "", "SetCanvasSize"},
        {"    static void SetCanvasSize(World& world, Vector2 size);", "", ""},
        {"    void UseWebService(std::shared_ptr<WebServiceClient> client);", "", ""},
        {"    static void Seed(std::uint32_t seed);", "", ""},
        {"    static void SetUpTestSuite() {", "", ""},
        {"    Log::Info(\"x\", \"GameManager::Instance() is gone\");", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InstanceLookup(c.line), c.lookup) << c.line;
        EXPECT_EQ(StaticSetter(c.line), c.setter) << c.line;
    }
}

}  // namespace
