#pragma once
// Builds game objects from template and scene-file JSON for the World: creates each node's
// object, its components by registered type name with their fields, and its children. The
// world runs the built tree's Awake/OnEnable afterwards. Internal to the engine.
//
// One instantiator serves one instantiation (a template, or a whole scene file) and holds it
// within bounds a broken or hostile file cannot pass: objects nest at most MAX_DEPTH levels
// (children and template references together), templates name templates at most
// MAX_TEMPLATE_NESTING deep, and one instantiation makes at most MAX_OBJECTS objects. Each
// bound is a TemplateError naming the file and the limit.

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class GameObject;
class Transform;
class World;

class TemplateInstantiator {
public:
    static constexpr int MAX_DEPTH = 64;             // object levels, children and references alike
    static constexpr int MAX_TEMPLATE_NESTING = 16;  // templates naming templates; deeper means a cycle
    static constexpr int MAX_OBJECTS = 10000;        // a whole stage with its zombies is a few thousand

    explicit TemplateInstantiator(World& world_) : world(world_) {}

    // Builds one node (and its subtree) under parent; throws TemplateError, leaving the
    // partly built tree for the caller to discard.
    GameObject& Build(const nlohmann::json& node, const std::string& file, const std::string& parentPath,
                      Transform* parent) {
        if (rootFile.empty()) rootFile = file;
        return Build(node, file, parentPath, parent, 0, 0);
    }
    // Removes a tree that never woke up (a failed build) at once.
    void Discard(GameObject& root);

private:
    GameObject& Build(const nlohmann::json& node, const std::string& file, const std::string& parentPath,
                      Transform* parent, int depth, int templateNesting);

    World& world;
    int objectsMade = 0;   // by this instantiation so far
    std::string rootFile;  // the file being instantiated, which the object bound names
};

}  // namespace engine
