#pragma once
// The scenes a world can load, by name ("TopScene", "RaceScene", test scenes). A scene is
// either a scene file under resources/ (a JSON object list, loaded through
// engine::Resources, e.g. "Scenes/TopScene") or a function that builds the objects in code.
// Owned by the World; the game registers its scenes at start-up. The registry remembers the
// order names were first registered in (development menus list the scenes that way).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class SceneRegistry {
public:
    using Builder = std::function<void(World&)>;

    struct Entry {
        std::string resourcePath;  // scene file, when not empty
        Builder build;             // runs after the file's objects are built, if set
    };

    // Registering a name again replaces the earlier entry.
    void RegisterFile(std::string name, std::string resourcePath, Builder afterBuild = {});
    void Register(std::string name, Builder build);
    bool Contains(std::string_view name) const;
    const Entry* Get(std::string_view name) const;
    // Every registered name, in the order each was first registered.
    const std::vector<std::string>& Names() const { return names; }

private:
    void Put(std::string name, Entry entry);

    std::map<std::string, Entry, std::less<>> scenes;
    std::vector<std::string> names;
};

}  // namespace engine
