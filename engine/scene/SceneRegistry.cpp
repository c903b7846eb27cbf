#include "engine/scene/SceneRegistry.h"

namespace engine {

void SceneRegistry::RegisterFile(std::string name, std::string resourcePath, Builder afterBuild) {
    scenes[std::move(name)] = Entry{std::move(resourcePath), std::move(afterBuild)};
}

void SceneRegistry::Register(std::string name, Builder build) {
    scenes[std::move(name)] = Entry{{}, std::move(build)};
}

bool SceneRegistry::Contains(std::string_view name) const { return scenes.find(name) != scenes.end(); }

const SceneRegistry::Entry* SceneRegistry::Get(std::string_view name) const {
    const auto it = scenes.find(name);
    return it == scenes.end() ? nullptr : &it->second;
}

}  // namespace engine
