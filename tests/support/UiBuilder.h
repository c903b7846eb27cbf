#pragma once
// Hand-built screens for UI tests: a canvas root filling the screen, and widgets placed by
// their centre and size inside a parent's top-left corner, as the scene files place them.

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

inline engine::GameObject& MakeCanvas(engine::World& world, const char* name, int sortingOrder) {
    engine::GameObject& o = world.CreateGameObject(name);
    o.AddComponent<engine::RectTransform>().Stretch();
    o.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return o;
}

// A widget of the given size (canvas units) centred at (x, y) of its parent's top-left corner.
inline engine::GameObject& MakeWidget(engine::World& world, const char* name, engine::GameObject& parent, float x,
                                      float y, float w, float h) {
    engine::GameObject& o = world.CreateGameObject(name, &parent.GetTransform());
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.sizeDelta = {w, h};
    rt.SetAnchoredPosition({x, y});
    return o;
}

}  // namespace testing_support
