#pragma once
// How a dialog's controller (every screen's dialog, the message boxes) reaches the widgets of
// its own template: by the fixed child paths the screens are built with
// ("CanvasOptionDialog/ImageBG/ImageDialog/ButtonClose").
// A path that names nothing, or an object without the wanted component, is an error naming
// the dialog and the path, so a template edited out of step with its controller fails at
// once rather than leaving a dead button. Found whether the objects are active or not
// (dialogs start hidden).

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace dialog_parts {

inline engine::GameObject& RequireObject(engine::GameObject& root, std::string_view path) {
    engine::Transform* found = path.empty() ? &root.GetTransform() : root.GetTransform().Find(path);
    if (!found)
        throw std::runtime_error(root.Name() + ": no object at \"" + std::string(path) + "\"");
    return found->GetGameObject();
}

// `what` names the wanted kind in the error ("Button", "Text").
template <typename T>
T& Require(engine::GameObject& root, std::string_view path, std::string_view what) {
    engine::GameObject& object = RequireObject(root, path);
    T* component = object.GetComponent<T>();
    if (!component)
        throw std::runtime_error(root.Name() + ": \"" + std::string(path) + "\" has no " + std::string(what));
    return *component;
}

}  // namespace dialog_parts
