#pragma once
// The root of a tree of widgets drawn in screen space over the world view. Canvases draw in
// order of sortingOrder (lower first; equal orders in the order they were enabled), and the
// event system hit-tests them in the reverse order. A canvas inside another one is drawn as
// part of it unless overrideSorting gives it its own place in the order. Canvases register
// themselves in their world while enabled, so the UI pass never searches the world for them.

#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(FieldReader& fields) override;

    // The world's enabled canvases that start a drawing tree (roots and overriding ones), sorted.
    static std::vector<Canvas*> DrawOrder(World& world);
};

}  // namespace engine
