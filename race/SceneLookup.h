#pragma once
// Finding the race's scene objects by name, hidden ones included (the judgement picture,
// the damage flash and the tutorial cursors wait inactive until they are shown). The
// world's own look-ups see active objects only.

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <string_view>

namespace engine {
class Transform;
class World;
}  // namespace engine

// The first object of that name in the subtree (depth first, the root included), or null.
engine::GameObject* FindInTree(engine::Transform& root, std::string_view name);
// The first object of that name in the world, active or not, or null.
engine::GameObject* FindAnywhere(const engine::World& world, std::string_view name);
// Its T, held by handle (empty when there is no such object or it has no T).
template <typename T>
engine::Handle<T> FindComponentAnywhere(const engine::World& world, std::string_view name) {
    engine::GameObject* object = FindAnywhere(world, name);
    return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}
