#pragma once
// How widgets read the shapes of their own from a template's JSON, on top of the
// FieldReader: canvas vectors as [x, y], margins as [left, top, right, bottom], colours as
// [r, g, b(, a)] in 0-1 or as "#RRGGBB" / "#RRGGBBAA" text, and links to other widgets of
// the same subtree written as a path from the component's own object ("." is the object
// itself, ".." its parent, "Viewport/Content" a descendant). A link is checked for its
// form in ReadFields (MarkLink) and found in LinkFields (Link), once the subtree exists;
// a path that names no object, or an object without the wanted component, is a
// TemplateError with the file, object path, component and field.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <array>
#include <string>
#include <string_view>

namespace engine::ui_fields {

void ReadVector2(FieldReader& fields, std::string_view name, Vector2& out);
// Four numbers; false when the field is absent.
bool ReadMargins(FieldReader& fields, std::string_view name, std::array<float, 4>& out);
void ReadColor(FieldReader& fields, std::string_view name, Color& out);

// The object a path leads to from `from`, or nullptr.
GameObject* FollowPath(GameObject& from, std::string_view path);

// ReadFields side: the field, when present, must be a path string.
void MarkLink(FieldReader& fields, std::string_view name);

// LinkFields side: sets out to the named object's component T; absent fields keep out.
template <typename T>
void Link(FieldReader& fields, GameObject& self, std::string_view name, Handle<T>& out) {
    if (!fields.Has(name)) return;
    std::string path;
    fields.Read(name, path);
    GameObject* target = FollowPath(self, path);
    if (!target) fields.Fail(name, "no object at \"" + path + "\" from \"" + self.Name() + "\"");
    T* component = target->GetComponent<T>();
    if (!component) fields.Fail(name, "object \"" + target->Name() + "\" has no component of the linked kind");
    out = component;
}

}  // namespace engine::ui_fields
