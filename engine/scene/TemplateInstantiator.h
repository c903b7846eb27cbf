#pragma once
// Builds game objects from template and scene-file JSON for the World: creates each node's
// object, its components by registered type name with their fields, and its children. The
// world runs the built tree's Awake/OnEnable afterwards. Internal to the engine.

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class GameObject;
class Transform;
class World;

class TemplateInstantiator {
public:
    explicit TemplateInstantiator(World& world_) : world(world_) {}

    // Builds one node (and its subtree) under parent; throws TemplateError, leaving the
    // partly built tree for the caller to discard.
    GameObject& Build(const nlohmann::json& node, const std::string& file, const std::string& parentPath,
                      Transform* parent, int nesting = 0);
    // Removes a tree that never woke up (a failed build) at once.
    void Discard(GameObject& root);

private:
    World& world;
};

}  // namespace engine
