/*
 * Stores scenes in a map for look-up and their names in a list for order. Put alone writes to
 * both, which keeps them in step.
 */
#include "engine/scene/SceneRegistry.h"

namespace engine {

void SceneRegistry::RegisterFile(std::string name, std::string resourcePath, Builder afterBuild) {
    Put(std::move(name), Entry{std::move(resourcePath), std::move(afterBuild)});
}

void SceneRegistry::Register(std::string name, Builder build) {
    Put(std::move(name), Entry{{}, std::move(build)});
}

// A name registered again keeps its first place in the order.
void SceneRegistry::Put(std::string name, Entry entry) {
    // Must come before the map is written, or a new name would already be found and never listed.
    if (!Contains(name)) names.push_back(name);
    scenes[std::move(name)] = std::move(entry);
}

bool SceneRegistry::Contains(std::string_view name) const { return scenes.find(name) != scenes.end(); }

const SceneRegistry::Entry* SceneRegistry::Get(std::string_view name) const {
    const auto it = scenes.find(name);
    return it == scenes.end() ? nullptr : &it->second;
}

}  // namespace engine
