#pragma once
// Places the active children of its object one after another, top to bottom (vertical) or
// left to right (horizontal), with padding and spacing; across the axis children are
// aligned, or stretched to the group's width (height) when controlChildCross is set. With
// fitContent the group's own length along its axis becomes what its children need (the
// content of a scroll view). Children keep their pivots; only anchors, positions and the
// controlled sizes change. Groups lay themselves out before the UI is drawn or hit, parents
// before the groups inside them, and only when something the layout reads has changed since
// (the group's settings and rectangle, its parent's size, the children, their order, active
// flags, layout wishes, pivots and rectangles, a nested content's length); Rebuild does it at
// once.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class LayoutElement;
class RectTransform;
class Transform;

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
    // True when something the layout reads differs from when it was last laid out.
    bool NeedsRebuild();
    // How many times it has been laid out (tests, benchmarks).
    std::uint64_t RebuildCount() const { return rebuilds; }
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
    // What the last layout read and wrote, to tell whether another would change anything.
    struct ChildState {
        Transform* transform = nullptr;
        bool active = false;
        RectTransform* rect = nullptr;      // none: not a widget, never laid out
        LayoutElement* element = nullptr;
        LayoutGroup* nested = nullptr;      // a content that sizes itself along our axis
        bool ignore = false;
        float preferredWidth = 0, preferredHeight = 0, nestedLength = 0;
        Vector2 anchorMin, anchorMax, sizeDelta, position, pivot;
    };
    struct Snapshot {
        bool valid = false;
        std::uint64_t structure = 0;
        float padding[4] = {}, spacing = 0;
        Align alignment = Align::Start;
        bool controlChildCross = true, fitContent = false;
        Vector2 anchorMin, anchorMax, sizeDelta, parentSize;
        std::vector<ChildState> children;
    };
    std::vector<RectTransform*> LaidOutChildren() const;
    void TakeSnapshot(RectTransform& own);
    Vector2 ParentSize(const RectTransform& own) const;
    bool vertical;
    Snapshot snapshot;
    std::uint64_t rebuilds = 0;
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
