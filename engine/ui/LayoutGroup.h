#pragma once
// Places the active children of its object one after another, top to bottom (vertical) or
// left to right (horizontal), with padding and spacing; across the axis children are
// aligned, or stretched to the group's width (height) when controlChildCross is set. With
// fitContent the group's own length along its axis becomes what its children need (the
// content of a scroll view). Children keep their pivots; only anchors, positions and the
// controlled sizes change. Groups lay themselves out once a frame before the UI is drawn
// or hit, parents before the groups inside them; Rebuild does it at once.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    enum class Align { Start, Center, End };

    float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;  // canvas units
    float spacing = 0;  // canvas units between children
    Align childAlignment = Align::Start;  // across the axis
    bool controlChildCross = true;
    bool fitContent = false;

    bool IsVertical() const { return vertical; }
    void Rebuild();
    // The length along the axis the children need, padding included.
    float PreferredLength();

    void OnEnable() override;
    void OnDisable() override;
    // padding [left, top, right, bottom] (or paddingLeft…), spacing, childAlignment
    // (Start, Center, End), controlChildCross, fitContent.
    void ReadFields(FieldReader& fields) override;

    // Every enabled group of the world, parents first.
    static void RebuildAll(World& world);

protected:
    explicit LayoutGroup(bool vertical_) : vertical(vertical_) {}

private:
    std::vector<RectTransform*> LaidOutChildren() const;
    bool vertical;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
