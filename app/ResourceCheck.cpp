#include "app/ResourceCheck.h"

#include "app/AllComponents.h"
#include "progression/CatalogueCheck.h"

#include "core/EncryptedPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateError.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "core/CO.h"
#include "core/TextManager.h"
#include "progression/CreditManager.h"
#include "progression/StageInfoListManager.h"
#include "race/StageBuilder.h"
#include "core/CatalogueTable.h"
#include "vehicles/VehicleInfoListManager.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Line (from 1) and column of a byte offset of the text.
std::pair<int, int> LineAndColumn(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// Where the failing field most likely is written: the first `"field":` inside the node whose
// "name" is the object path's last name (wherever in the node its name is written), or after
// the start when the object has no name. 0 when it cannot be found; errors then carry object
// and field only. One pass over the text, however large the file and however often the name
// recurs in it.
int LineOfField(const std::string& text, const std::string& objectPath, const std::string& field) {
    std::size_t from = 0;
    bool nodeFound = objectPath.empty();
    if (!nodeFound) {
        const std::size_t slash = objectPath.rfind('/');
        const std::string name = objectPath.substr(slash == std::string::npos ? 0 : slash + 1);
        // Walk the JSON's strings and braces; a "name" key whose value is that name gives the
        // start of the object holding it.
        std::vector<std::size_t> openObjects;
        bool expectNameValue = false;
        for (std::size_t i = 0; i < text.size() && !nodeFound; ++i) {
            const char c = text[i];
            if (c == '{') {
                openObjects.push_back(i);
            } else if (c == '}') {
                if (!openObjects.empty()) openObjects.pop_back();
            } else if (c == '"') {
                const std::size_t open = i++;
                while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
                if (i >= text.size()) break;
                const std::string_view value(text.data() + open + 1, i - open - 1);
                const std::size_t next = text.find_first_not_of(" \t\r\n", i + 1);
                const bool isKey = next != std::string::npos && text[next] == ':';
                if (expectNameValue && !isKey && value == name) {
                    from = openObjects.empty() ? 0 : openObjects.back();
                    nodeFound = true;
                }
                expectNameValue = isKey && value == "name";
            } else if (c != ':' && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                expectNameValue = false;
            }
        }
    }
    if (field.empty()) return nodeFound && !objectPath.empty() ? LineAndColumn(text, from).first : 0;
    const std::string quoted = "\"" + field + "\"";
    for (std::size_t at = text.find(quoted, from); at != std::string::npos; at = text.find(quoted, at + 1)) {
        const std::size_t next = text.find_first_not_of(" \t\r\n", at + quoted.size());
        if (next != std::string::npos && text[next] == ':') return LineAndColumn(text, at).first;
    }
    return 0;
}

// "Prefabs/UI/Dialog.json line 12: object "Dialog/Ok", component "Button", field "interactable": ..."
std::string Describe(const engine::TemplateError& e) {
    std::string message = e.what();
    if (message.rfind(e.file, 0) == 0) message.erase(0, e.file.size());
    if (message.rfind(": ", 0) == 0) message.erase(0, 2);
    std::string where = e.file + ".json";
    // The text is loaded again just to find the line; if that fails, the message goes out without
    // one.
    if (const auto text = engine::Resources::LoadText(e.file)) {
        if (const int line = LineOfField(*text, e.objectPath, e.field); line > 0) where += " line " + std::to_string(line);
    }
    return where + ": " + message;
}

// The engine sample tool's own content: its component types live in that tool, which builds
// these files itself on every test run.
constexpr std::string_view TOOL_ONLY_FOLDERS[] = {"Prefabs/Sample/", "Scenes/Sample/"};

bool ToolOnly(const std::string& resourcePath) {
    // rfind at position 0 is a prefix test. The folders end in a slash, so "Prefabs/SampleOther/X"
    // would not count as tool content.
    return std::any_of(std::begin(TOOL_ONLY_FOLDERS), std::end(TOOL_ONLY_FOLDERS),
                       [&](std::string_view folder) { return resourcePath.rfind(folder, 0) == 0; });
}

// Resource paths ("Prefabs/UI/Dashboard") of every .json file under a folder of the root.
std::vector<std::string> JsonResources(const std::string& folder) {
    std::vector<std::string> found;
    const std::filesystem::path root = engine::Resources::Root();
    std::error_code ec;
    if (!std::filesystem::is_directory(root / folder, ec)) return found;
    for (auto it = std::filesystem::recursive_directory_iterator(
             root / folder, std::filesystem::directory_options::follow_directory_symlink, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // Taken apart by name only: a root made of symbolic links keeps its own paths.
        std::filesystem::path relative = it->path().lexically_relative(root);
        relative.replace_extension();
        if (!ToolOnly(relative.generic_string())) found.push_back(relative.generic_string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// What the shipped catalogues refer to: the other shipped catalogues and templates.
const CatalogueReferences& ShippedReferences() {
    static const CatalogueReferences REFERENCES{
        [](const std::string& resource) -> std::optional<std::string> {
            try {
                return CatalogueTable::LoadDecoded(resource);
            } catch (const CatalogueError&) {
                return std::nullopt;
            }
        },
        [](const std::string& path) {
            const auto file = engine::Resources::Find(path);
            return file && file->extension() == ".json";
        },
    };
    return REFERENCES;
}

}  // namespace

void ResourceCheck::RunAll() {
    CheckLanguageFiles();
    CheckCatalogues();
    CheckTemplates();
    CheckScenes();
}

void ResourceCheck::CheckLanguageFiles() {
    for (int i = 0; i < TextManager::LANGUAGE_COUNT; ++i) {
        // Counts files that exist, whatever their content; the call after the loop judges the
        // content.
        if (engine::Resources::Find(TextManager::LanguageFilePath(static_cast<TextManager::LANGUAGE>(i)))) ++languageFiles;
    }
    for (std::string& problem : TextManager::CheckLanguageFiles()) errors.push_back(std::move(problem));
}

void ResourceCheck::CheckCatalogues() {
    for (const std::string& resource : CatalogueCheck::ShippedCatalogues()) {
        std::vector<std::string> problems;
        try {
            const std::string text = CatalogueTable::LoadDecoded(resource);
            problems = CatalogueCheck::Problems(resource, text);
            for (std::string& problem : CatalogueCheck::ReferenceProblems(resource, text, ShippedReferences()))
                problems.push_back(std::move(problem));
        } catch (const CatalogueError& e) {
            problems = e.Lines();
        }
        if (problems.empty()) ++catalogues;
        for (std::string& problem : problems) errors.push_back(std::move(problem));
    }
    CheckZombieLayouts();
}

void ResourceCheck::CheckZombieLayouts() {
    // The build makes the layouts after it has encrypted the catalogues, so only the shipped
    // resources can show that every stage has one at every difficulty.
    const std::string resource(CO::FILE_PATH_STAGE_LIST);
    std::optional<StageInfoListManager> stages;
    try {
        stages.emplace(resource);
    } catch (const std::exception&) {
        return;  // the catalogue's own problems are reported above
    }
    for (const StageInfo& stage : stages->StageInfoList) {
        for (Difficulty difficulty : ALL_DIFFICULTIES) {
            const std::string path = StageBuilder::ZombieLayoutPath(stage, difficulty);
            if (!ShippedReferences().templateExists(path))
                errors.push_back(CatalogueError::SourceFileOf(resource) + ": stage " + stage.ID + " has no zombie layout " + path);
        }
    }
}

void ResourceCheck::CheckTemplates() { CheckJsonFiles("Prefabs", false); }
void ResourceCheck::CheckScenes() { CheckJsonFiles("Scenes", true); }

void ResourceCheck::CheckJsonFiles(const std::string& folder, bool sceneFiles) {
    RegisterAllComponents();

    // Scene objects that load saved state when they wake (the wallet) read a throwaway save
    // store here, never the player's own.
    std::error_code ec;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path(ec) / ("deadshift-check-" + std::to_string(::getpid()));
    struct ScratchStore {
        std::filesystem::path dir;
        EncryptedPrefs::StoreChoice choice{dir / "prefs.sqlite"};
        ~ScratchStore() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    } scratchStore{scratch};

    engine::ManualClock clock;
    engine::World world(clock);
    world.MakeCurrent();
    world.Scenes().Register("ResourceCheck.Empty", [](engine::World&) {});
    for (const std::string& path : JsonResources(folder)) {
        const auto text = engine::Resources::LoadText(path);
        if (!text) {
            errors.push_back(path + ".json: cannot be read");
            continue;
        }
        try {
            const nlohmann::json parsed = nlohmann::json::parse(*text);
            (void)parsed;
        } catch (const nlohmann::json::parse_error& e) {
            const auto [line, column] = LineAndColumn(*text, e.byte == 0 ? 0 : e.byte - 1);
            errors.push_back(path + ".json line " + std::to_string(line) + ", column " + std::to_string(column) +
                             ": not valid JSON");
            continue;
        }
        try {
            if (sceneFiles) {
                world.Scenes().RegisterFile("ResourceCheck.Scene", path);
            } else {
                const auto loaded = engine::Template::FromText(*text, path);
                world.Scenes().Register("ResourceCheck.Scene", [loaded](engine::World& w) { w.Instantiate(*loaded); });
            }
            world.LoadSceneNow("ResourceCheck.Scene");
            ++(sceneFiles ? scenes : templates);
        } catch (const engine::TemplateError& e) {
            errors.push_back(Describe(e));
        } catch (const std::exception& e) {
            errors.push_back(path + ".json: " + e.what());
        }
    }
    world.LoadSceneNow("ResourceCheck.Empty");
}

std::string ResourceCheck::Summary() const {
    // The counts appear only when there are no errors at all; otherwise the text gives just the
    // number of problems.
    if (!errors.empty()) {
        return std::to_string(errors.size()) + (errors.size() == 1 ? " resource problem" : " resource problems");
    }
    return "all resources loaded: " + std::to_string(languageFiles) + " language files, " + std::to_string(catalogues) +
           " catalogues, " + std::to_string(templates) + " templates, " + std::to_string(scenes) + " scenes";
}
