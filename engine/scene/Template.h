#pragma once
// A template: a JSON tree of objects under resources/ ("Prefabs/Vehicles/Vehicle_FamilyCar"),
// instantiated by World::Instantiate at a pose. Loaded templates are shared and cached by
// their file; a Template is immutable once loaded.
//
// One object node:
//   { "name": "Vehicle_FamilyCar", "tag": "Player", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": [pitch, yaw, roll], "scale": [x, y, z],
//     "components": [ { "type": "SphereCollider", "radius": 0.5, "isTrigger": true } ],
//     "children": [ ...nodes... ] }
// A node may instead name another template, { "template": "Prefabs/Zombie", "name": ... },
// whose root it builds with the node's own fields laid over it. A scene file is
// { "objects": [ ...nodes... ] }.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Template {
public:
    // The template at a resource path; nullptr when there is no such resource. A file that
    // is not a valid template raises TemplateError.
    static std::shared_ptr<const Template> Load(std::string_view resourcePath);
    // A template from JSON text (tests, generated content); sourceName appears in errors.
    static std::shared_ptr<const Template> FromText(std::string_view text, std::string sourceName);
    static void ClearCache();

    const std::string& Source() const { return source; }
    const nlohmann::json& Root() const { return root; }

private:
    Template(std::string source_, nlohmann::json root_) : source(std::move(source_)), root(std::move(root_)) {}

    std::string source;
    nlohmann::json root;
};

}  // namespace engine
