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
        if (wanted >= 0.0f) return wanted;
    }
    if (auto* group = o.GetComponent<LayoutGroup>(); group && group->fitContent && group->IsVertical() == vertical) {
        return group->PreferredLength();
    }
    return vertical ? child.Size().y : child.Size().x;
}

}  // namespace

void LayoutGroup::OnEnable() { GetWorld().Enabled<LayoutGroup>().Add(this); }

void LayoutGroup::OnDisable() { GetWorld().Enabled<LayoutGroup>().Remove(this); }

void LayoutGroup::RebuildAll(World& world) {
    std::vector<LayoutGroup*> groups = world.Enabled<LayoutGroup>().All();
    std::stable_sort(groups.begin(), groups.end(), [](const LayoutGroup* a, const LayoutGroup* b) {
        return Depth(a->GetTransform()) < Depth(b->GetTransform());
    });
    for (LayoutGroup* g : groups) {
        if (g->IsActiveAndEnabled()) g->Rebuild();
    }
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
    if (fitContent) {
        // Grow from the top (left): the content of a scroll view hangs from its top edge.
        const float length = PreferredLength();
        if (vertical) {
            own->sizeDelta.y = length - (own->anchorMax.y - own->anchorMin.y) *
                                            (own->ParentRect() ? own->ParentRect()->Size().y : RectTransform::CanvasSize(GetWorld()).y);
        } else {
            own->sizeDelta.x = length - (own->anchorMax.x - own->anchorMin.x) *
                                            (own->ParentRect() ? own->ParentRect()->Size().x : RectTransform::CanvasSize(GetWorld()).x);
        }
    }
    const Vector2 size = own->Size();
    const float crossStart = vertical ? paddingLeft : paddingTop;
    const float crossSpace = vertical ? size.x - paddingLeft - paddingRight : size.y - paddingTop - paddingBottom;
    float along = vertical ? paddingTop : paddingLeft;
    for (RectTransform* child : LaidOutChildren()) {
        const float length = ChildLength(*child, vertical);
        float cross = vertical ? child->Size().x : child->Size().y;
        if (controlChildCross) cross = crossSpace;
        child->anchorMin = {0.0f, 0.0f};
        child->anchorMax = {0.0f, 0.0f};
        float crossAt = crossStart;
        if (!controlChildCross) {
            if (childAlignment == Align::Center) crossAt += (crossSpace - cross) * 0.5f;
            if (childAlignment == Align::End) crossAt += crossSpace - cross;
        }
        if (vertical) {
            child->sizeDelta = {cross, length};
            child->SetAnchoredPosition({crossAt + child->pivot.x * cross, along + child->pivot.y * length});
        } else {
            child->sizeDelta = {length, cross};
            child->SetAnchoredPosition({along + child->pivot.x * length, crossAt + child->pivot.y * cross});
        }
        along += length + spacing;
    }
}

void LayoutGroup::ReadFields(FieldReader& fields) {
    if (std::array<float, 4> p{}; ui_fields::ReadMargins(fields, "padding", p)) {
        paddingLeft = p[0];
        paddingTop = p[1];
        paddingRight = p[2];
        paddingBottom = p[3];
    }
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
