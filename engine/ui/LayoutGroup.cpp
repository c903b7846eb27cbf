/*
 * Stacks child rectangles along one axis and redoes the work only when an input has changed.
 * RebuildAll walks the groups by depth, NeedsRebuild compares the live values with the snapshot,
 * and Rebuild writes anchors, sizes and positions before it ends with TakeSnapshot. Parents go
 * first because their layout can set the size that a group inside them works from. PreferredLength
 * and ChildLength call each other down through nested groups that fit their content, so a change
 * of length deep in the tree can reach the outer group in the same pass.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Counts the ancestors: 0 for a root, 2 for a grandchild. A child's depth is greater than its
// parent's, so sorting upwards puts parents first.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

// What a child wants along the axis.
float ChildLength(RectTransform& child, bool vertical) {
    GameObject& o = child.GetGameObject();
    if (const auto* e = o.GetComponent<LayoutElement>()) {
        const float wanted = vertical ? e->preferredHeight : e->preferredWidth;
        // Zero is a real wish and gives the child no length; only a negative value falls through
        // to the next source.
        if (wanted >= 0.0f) return wanted;
    }
    // The nested group's length is worked out from its children now, because its own rectangle is
    // resized only at its turn later in the pass. A group running along the other axis counts with
    // its current size.
    if (auto* group = o.GetComponent<LayoutGroup>(); group && group->fitContent && group->IsVertical() == vertical) {
        return group->PreferredLength();
    }
    return vertical ? child.Size().y : child.Size().x;
}

}  // namespace

void LayoutGroup::OnEnable() { GetWorld().Enabled<LayoutGroup>().Add(this); }

void LayoutGroup::OnDisable() { GetWorld().Enabled<LayoutGroup>().Remove(this); }

namespace {

// The world's enabled groups, parents first, sorted again only when the tree changes shape.
struct GroupOrder {
    std::uint64_t structure = 0;
    // Without this flag, a world whose StructureVersion is still 0 would match the default above
    // and its empty list would be taken as sorted.
    bool built = false;
    std::vector<LayoutGroup*> groups;
};

}  // namespace

void LayoutGroup::RebuildAll(World& world) {
    GroupOrder& order = world.Local<GroupOrder>();
    if (!order.built || order.structure != world.StructureVersion()) {
        order.groups = world.Enabled<LayoutGroup>().All();
        // Stable, so groups at the same depth keep the order in which the world lists them.
        std::stable_sort(order.groups.begin(), order.groups.end(), [](const LayoutGroup* a, const LayoutGroup* b) {
            return Depth(a->GetTransform()) < Depth(b->GetTransform());
        });
        order.structure = world.StructureVersion();
        order.built = true;
    }
    // A group's layout moves only its children, never another group's list, so the order
    // stays good through the pass.
    for (LayoutGroup* g : order.groups) {
        // NeedsRebuild is asked at the group's own turn, not for all groups up front, so it sees
        // the sizes its ancestors have just written.
        if (g->IsActiveAndEnabled() && g->NeedsRebuild()) g->Rebuild();
    }
}

// A group without a parent rectangle uses the canvas size, so resizing the canvas shows up as a
// change in its snapshot.
Vector2 LayoutGroup::ParentSize(const RectTransform& own) const {
    const RectTransform* parent = own.ParentRect();
    return parent ? parent->Size() : RectTransform::CanvasSize(GetWorld());
}

// Runs after the layout has written its results. If a child's sizeDelta went from 100 to 40 and
// 100 were stored, the next check would see a difference and lay out again for nothing.
void LayoutGroup::TakeSnapshot(RectTransform& own) {
    Snapshot& s = snapshot;
    s.valid = true;
    s.structure = GetWorld().StructureVersion();
    s.padding[0] = paddingLeft;
    s.padding[1] = paddingTop;
    s.padding[2] = paddingRight;
    s.padding[3] = paddingBottom;
    s.spacing = spacing;
    s.alignment = childAlignment;
    s.controlChildCross = controlChildCross;
    s.fitContent = fitContent;
    s.anchorMin = own.anchorMin;
    s.anchorMax = own.anchorMax;
    s.sizeDelta = own.sizeDelta;
    s.parentSize = ParentSize(own);
    s.children.clear();
    // Inactive, ignored and rectangle-less children are stored too, so index i here matches index
    // i of Children() in NeedsRebuild, and switching one on is noticed.
    for (Transform* t : GetTransform().Children()) {
        GameObject& o = t->GetGameObject();
        ChildState c;
        c.transform = t;
        c.active = o.ActiveSelf();
        c.rect = o.GetComponent<RectTransform>();
        c.element = o.GetComponent<LayoutElement>();
        // The same condition as in ChildLength: only a group that fits its content along our axis
        // has a length worth watching.
        if (auto* g = o.GetComponent<LayoutGroup>(); g && g->fitContent && g->IsVertical() == vertical) c.nested = g;
        if (c.element) {
            c.ignore = c.element->ignoreLayout;
            c.preferredWidth = c.element->preferredWidth;
            c.preferredHeight = c.element->preferredHeight;
        }
        if (c.nested) c.nestedLength = c.nested->PreferredLength();
        if (c.rect) {
            c.anchorMin = c.rect->anchorMin;
            c.anchorMax = c.rect->anchorMax;
            c.sizeDelta = c.rect->sizeDelta;
            c.position = c.rect->AnchoredPosition();
            c.pivot = c.rect->pivot;
        }
        s.children.push_back(c);
    }
}

bool LayoutGroup::NeedsRebuild() {
    const Snapshot& s = snapshot;
    if (!s.valid) return true;
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return false;  // nothing to lay out in
    if (s.padding[0] != paddingLeft || s.padding[1] != paddingTop || s.padding[2] != paddingRight ||
        s.padding[3] != paddingBottom || s.spacing != spacing || s.alignment != childAlignment ||
        s.controlChildCross != controlChildCross || s.fitContent != fitContent)
        return true;
    if (s.anchorMin != own->anchorMin || s.anchorMax != own->anchorMax || s.sizeDelta != own->sizeDelta ||
        s.parentSize != ParentSize(*own))
        return true;
    const std::vector<Transform*>& children = GetTransform().Children();
    // Equal counts also make the index into s.children valid in the loop below.
    if (children.size() != s.children.size()) return true;
    // The components found last time are still the children's unless the tree changed shape
    // since (a component added or destroyed); then they are looked up again.
    const bool recheck = s.structure != GetWorld().StructureVersion();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const ChildState& c = s.children[i];
        // With equal counts, this catches reordered children and one child swapped for another.
        if (children[i] != c.transform) return true;
        GameObject& o = children[i]->GetGameObject();
        if (o.ActiveSelf() != c.active) return true;
        if (recheck) {
            LayoutGroup* nested = o.GetComponent<LayoutGroup>();
            // Filtered as in TakeSnapshot, so that a nested group which does not count compares
            // equal to the stored null.
            if (nested && !(nested->fitContent && nested->IsVertical() == vertical)) nested = nullptr;
            if (o.GetComponent<RectTransform>() != c.rect || o.GetComponent<LayoutElement>() != c.element || nested != c.nested)
                return true;
        }
        // Comes before the skip below, since turning ignoreLayout off has to bring the child back
        // into the layout.
        if (c.element && (c.element->ignoreLayout != c.ignore || c.element->preferredWidth != c.preferredWidth ||
                          c.element->preferredHeight != c.preferredHeight))
            return true;
        // The rectangles of these children do not enter the layout, so moving an ignored child
        // causes no rebuild.
        if (!c.rect || !c.active || c.ignore) continue;  // not laid out
        const RectTransform& r = *c.rect;
        if (r.anchorMin != c.anchorMin || r.anchorMax != c.anchorMax || r.sizeDelta != c.sizeDelta ||
            r.AnchoredPosition() != c.position || r.pivot != c.pivot)
            return true;
        if (c.nested && c.nested->PreferredLength() != c.nestedLength) return true;
    }
    // Everything matched, so the new version is accepted; otherwise the component lookups would be
    // repeated on every check from now on.
    if (recheck) snapshot.structure = GetWorld().StructureVersion();
    return false;
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : GetTransform().Children()) {
        GameObject& o = t->GetGameObject();
        if (!o.ActiveSelf()) continue;
        if (const auto* e = o.GetComponent<LayoutElement>(); e && e->ignoreLayout) continue;
        if (auto* rt = o.GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

// Spacing goes between children, not after the last: paddings of 10 and 10, spacing 5 and three
// children of 20 give 20 + 60 + 10 = 90. With no children it is the padding alone.
float LayoutGroup::PreferredLength() {
    float total = vertical ? paddingTop + paddingBottom : paddingLeft + paddingRight;
    const auto children = LaidOutChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        total += ChildLength(*children[i], vertical) + (i > 0 ? spacing : 0.0f);
    }
    return total;
}

void LayoutGroup::Rebuild() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    ++rebuilds;
    if (fitContent) {
        // Grow from the top (left): the content of a scroll view hangs from its top edge.
        const float length = PreferredLength();
        // Size() adds the anchored share of the parent to sizeDelta, so that share is taken off
        // here. For a length of 300 with anchors 0 to 1 in a parent of 200, sizeDelta becomes 100
        // and the size comes out as 300.
        if (vertical) {
            own->sizeDelta.y = length - (own->anchorMax.y - own->anchorMin.y) *
                                            (own->ParentRect() ? own->ParentRect()->Size().y : RectTransform::CanvasSize(GetWorld()).y);
        } else {
            own->sizeDelta.x = length - (own->anchorMax.x - own->anchorMin.x) *
                                            (own->ParentRect() ? own->ParentRect()->Size().x : RectTransform::CanvasSize(GetWorld()).x);
        }
    }
    // Read after the fitting above, so it includes the new length.
    const Vector2 size = own->Size();
    const float crossStart = vertical ? paddingLeft : paddingTop;
    // Room left across the axis: a vertical group 200 wide with paddings of 10 and 30 leaves 160.
    const float crossSpace = vertical ? size.x - paddingLeft - paddingRight : size.y - paddingTop - paddingBottom;
    float along = vertical ? paddingTop : paddingLeft;
    for (RectTransform* child : LaidOutChildren()) {
        // Both sizes are measured before the anchors are overwritten below; a child stretched by
        // its anchors would lose the parent's share of its size once they are zero.
        const float length = ChildLength(*child, vertical);
        float cross = vertical ? child->Size().x : child->Size().y;
        if (controlChildCross) cross = crossSpace;
        child->anchorMin = {0.0f, 0.0f};
        child->anchorMax = {0.0f, 0.0f};
        float crossAt = crossStart;
        if (!controlChildCross) {
            // With 160 of room and a child of 100, Center shifts it by 30 and End by 60.
            if (childAlignment == Align::Center) crossAt += (crossSpace - cross) * 0.5f;
            if (childAlignment == Align::End) crossAt += crossSpace - cross;
        }
        if (vertical) {
            child->sizeDelta = {cross, length};
            // With both anchors at the group's top-left corner, the position is where the pivot
            // lands. A child of length 40 with pivot 0.5, starting at 10, gets 30 and so covers 10
            // to 50.
            child->SetAnchoredPosition({crossAt + child->pivot.x * cross, along + child->pivot.y * length});
        } else {
            child->sizeDelta = {length, cross};
            child->SetAnchoredPosition({along + child->pivot.x * length, crossAt + child->pivot.y * cross});
        }
        along += length + spacing;
    }
    TakeSnapshot(*own);
}

void LayoutGroup::ReadFields(FieldReader& fields) {
    if (std::array<float, 4> p{}; ui_fields::ReadMargins(fields, "padding", p)) {
        paddingLeft = p[0];
        paddingTop = p[1];
        paddingRight = p[2];
        paddingBottom = p[3];
    }
    // Read after the combined padding, so a single side given here overrides its value from the
    // array.
    fields.Read("paddingLeft", paddingLeft);
    fields.Read("paddingTop", paddingTop);
    fields.Read("paddingRight", paddingRight);
    fields.Read("paddingBottom", paddingBottom);
    fields.Read("spacing", spacing);
    fields.ReadEnum("childAlignment", childAlignment,
                    {{"Start", Align::Start}, {"Center", Align::Center}, {"End", Align::End}});
    fields.Read("controlChildCross", controlChildCross);
    fields.Read("fitContent", fitContent);
}

}  // namespace engine
