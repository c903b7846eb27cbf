/*
 * Turns one JSON node into an object tree by recursion. A node either makes a fresh object or,
 * when it names a template, first builds that template's root and then lays its own fields,
 * components and children over the result. Within a node the order is fixed: the object, its plain
 * fields, its components, its children, and last a second pass that links the components. The
 * object counter is shared by the whole recursion, while depth and template nesting are passed
 * down each branch.
 */
#include "engine/scene/TemplateInstantiator.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

// depth grows with both child and template steps, templateNesting with template steps alone. The
// first node has depth 0, so depth 63 still builds and depth 64 throws.
GameObject& TemplateInstantiator::Build(const nlohmann::json& node, const std::string& file,
                                        const std::string& parentPath, Transform* parent, int depth,
                                        int templateNesting) {
    if (!node.is_object()) throw TemplateError(file, parentPath, "", "", "an object node must be a JSON object");
    // Checked before anything is built, so a tree 2,000 levels deep fails on the way down
    // instead of exhausting the stack.
    if (depth >= MAX_DEPTH) {
        throw TemplateError(file, parentPath, "", "children",
                            "objects nest deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
    std::string name = "GameObject";
    // The name is needed before the other fields, for the error path and for creating the object.
    // With a template reference it serves the path only, since the object takes its name from the
    // template unless this node gives one.
    if (const auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    FieldReader fields(node, file, path, "");

    GameObject* built = nullptr;
    if (const auto* ref = fields.Raw("template")) {
        if (!ref->is_string()) fields.Fail("template", "expected a resource path");
        const std::string refPath = ref->get<std::string>();
        if (templateNesting >= MAX_TEMPLATE_NESTING) {
            fields.Fail("template", "templates name templates more than " + std::to_string(MAX_TEMPLATE_NESTING) +
                                        " deep (a cycle?)");
        }
        const auto nested = Template::Load(refPath);
        if (!nested) fields.Fail("template", "template \"" + refPath + "\" is missing");
        // The template's root stands in for this node, so it gets the same parent and parentPath.
        // The inner call counts the object and links its components before it returns, while
        // nested still holds the JSON they point into. A template that names itself is loaded 16
        // times, then the nesting check fails.
        built = &Build(nested->Root(), nested->Source(), parentPath, parent, depth + 1, templateNesting + 1);
    } else {
        // A template naming another eight times, ten levels down, would ask for 8^10 objects.
        if (++objectsMade > MAX_OBJECTS) {
            throw TemplateError(rootFile, "", "", "", "one instantiation would make more than " +
                                                          std::to_string(MAX_OBJECTS) + " objects (reached in " +
                                                          file + " at " + path + ")");
        }
        built = &world.CreateGameObject(name, parent);
    }
    GameObject& object = *built;
    Transform& t = object.GetTransform();

    // Each variable starts from the object's present value, so what a referenced template has set
    // is the starting point for this node's fields.
    std::string text = object.Name();
    fields.Read("name", text);
    object.SetName(text);
    text = object.Tag();
    fields.Read("tag", text);
    object.SetTag(text);
    int layer = object.Layer();
    fields.Read("layer", layer);
    if (layer < 0 || layer > 31) fields.Fail("layer", "layers are 0-31");
    object.SetLayer(layer);
    Vector3 v = t.LocalPosition();
    fields.Read("position", v);
    t.SetLocalPosition(v);
    Quaternion q = t.LocalRotation();
    fields.Read("rotation", q);
    t.SetLocalRotation(q);
    v = t.LocalScale();
    fields.Read("scale", v);
    t.SetLocalScale(v);
    bool active = object.ActiveSelf();
    fields.Read("active", active);
    object.SetActive(active);

    // Holds this node's own components with their JSON for the link pass. Those of a referenced
    // template were linked by the inner call.
    std::vector<std::pair<Component*, const nlohmann::json*>> builtComponents;
    if (const auto* list = fields.Raw("components")) {
        if (!list->is_array()) fields.Fail("components", "expected a list");
        for (const auto& entry : *list) {
            const auto type = entry.is_object() ? entry.find("type") : entry.end();
            if (!entry.is_object() || type == entry.end() || !type->is_string())
                throw TemplateError(file, path, "", "type", "each component needs a \"type\" name");
            const std::string typeName = type->get<std::string>();
            auto component = ComponentRegistry::Create(typeName);
            if (!component) throw TemplateError(file, path, typeName, "type", "unknown component type");
            Component& c = object.AddComponent(std::move(component));
            FieldReader componentFields(entry, file, path, typeName);
            c.ReadFields(componentFields);
            componentFields.CheckAllRead();
            builtComponents.emplace_back(&c, &entry);
        }
    }
    // After a template reference these children are added behind the ones the template brought
    // along.
    if (const auto* children = fields.Raw("children")) {
        if (!children->is_array()) fields.Fail("children", "expected a list");
        for (const auto& child : *children) Build(child, file, path, &t, depth + 1, templateNesting);
    }
    // Linking waits until the children exist, so a component can be tied to objects further down
    // its own tree.
    for (const auto& [component, entry] : builtComponents) {
        FieldReader linkFields(*entry, file, path, (*entry)["type"].get<std::string>());
        component->LinkFields(linkFields);
    }
    fields.CheckAllRead();
    return object;
}

void TemplateInstantiator::Discard(GameObject& root) { world.DiscardTree(root); }

}  // namespace engine
