/*
 * Builds widgets in code by creating a child object, adding its RectTransform and setting the
 * fields directly. The returned references are to objects created in the world, not handed over to
 * the caller.
 */
#include "engine/ui/WidgetBuilding.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

GameObject& CreateWidget(World& world, std::string name, GameObject& parent, float x, float y, float w, float h) {
    GameObject& o = world.CreateGameObject(std::move(name), &parent.GetTransform());
    auto& rt = o.AddComponent<RectTransform>();
    // With both anchors and the pivot on the same corner, sizeDelta is the full size and the
    // anchored position is the plain offset from the parent's corner.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.pivot = {0, 0};
    rt.sizeDelta = {w, h};
    rt.SetAnchoredPosition({x, y});
    return o;
}

Text& CreateFillingLabel(World& world, GameObject& parent, std::string text, int fontSize, std::string name) {
    GameObject& o = world.CreateGameObject(std::move(name), &parent.GetTransform());
    o.AddComponent<RectTransform>().Stretch();
    auto& label = o.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.bold = true;
    label.wrap = false;
    label.raycastTarget = false;
    return label;
}

}  // namespace engine
