/*
 * Searches the scene tree by name with a plain recursive walk, root by root, so one look-up may
 * visit every object in the world.
 */
#include "race/SceneLookup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

engine::GameObject* FindInTree(engine::Transform& root, std::string_view name) {
    // An object already marked for destruction is passed over, but its children are still
    // searched.
    if (root.GetGameObject().Name() == name && !root.GetGameObject().IsDestroyRequested()) return &root.GetGameObject();
    for (engine::Transform* child : root.Children())
        if (engine::GameObject* found = FindInTree(*child, name)) return found;
    return nullptr;
}

engine::GameObject* FindAnywhere(const engine::World& world, std::string_view name) {
    for (engine::Transform* root : world.Roots())
        if (engine::GameObject* found = FindInTree(*root, name)) return found;
    return nullptr;
}
