#pragma once
// Hand-built screens for UI tests: a canvas root filling the screen, widgets placed by their
// centre and size inside a parent's top-left corner, as the scene files place them, and a
// masked scrolling list whose rows stack from the top.

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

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

// A scroll view of that size at (x, y) with a mask, and its "Content" below it, which grows
// with the rows added to it (a vertical layout group fitting its content).
inline engine::ScrollRect& MakeScrollList(engine::World& world, const char* name, engine::GameObject& parent, float x,
                                          float y, float w, float h) {
    engine::GameObject& view = MakeWidget(world, name, parent, x, y, w, h);
    view.AddComponent<engine::Image>();
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    engine::GameObject& content = world.CreateGameObject("Content", &view.GetTransform());
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    contentRect.anchorMin = {0, 0};
    contentRect.anchorMax = {1, 0};
    contentRect.pivot = {0.5f, 0};
    content.AddComponent<engine::VerticalLayoutGroup>().fitContent = true;
    scroll.content = &contentRect;
    return scroll;
}

}  // namespace testing_support
