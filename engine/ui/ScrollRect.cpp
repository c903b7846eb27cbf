/*
 * Turns drags, wheel steps and normalised positions into one number, the distance the content is
 * moved up, and keeps it between 0 and ScrollRange. They all go through SetContentOffset, so
 * clamping and the change event sit in one place. LateUpdate pulls the content back after a size
 * change, then pushes the position and visible share to the scrollbar, whose drags come back
 * through SetVerticalNormalizedPosition.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

namespace engine {

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::ScrollRange() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = Viewport();
    if (!c || !v) return 0.0f;
    return std::max(0.0f, c->Size().y - v->Size().y);
}

float ScrollRect::VerticalNormalizedPosition() const {
    const RectTransform* c = content.Get();
    const float range = ScrollRange();
    // Content that fits counts as being at the top, which also avoids dividing by a zero range.
    if (!c || range <= 0.0f) return 1.0f;
    // Moving up means a negative y, so -y is the offset: with a range of 300 and y at -75 the
    // result is 1 - 75 / 300 = 0.75.
    return std::clamp(1.0f - (-c->AnchoredPosition().y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetContentOffset((1.0f - std::clamp(value, 0.0f, 1.0f)) * ScrollRange());
}

void ScrollRect::SetContentOffset(float offset) {
    RectTransform* c = content.Get();
    if (!c) return;
    offset = std::clamp(offset, 0.0f, ScrollRange());
    c->SetAnchoredPosition({c->AnchoredPosition().x, -offset});
    const float now = VerticalNormalizedPosition();
    // lastReported starts at -1, outside [0, 1], so the first call that has content raises the
    // event even if nothing moved.
    if (now != lastReported) {
        lastReported = now;
        onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!vertical || !content) return;
    // Dragging the content up (negative delta) scrolls further down the list.
    SetContentOffset(-content->AnchoredPosition().y - e.delta.y);
}

void ScrollRect::OnScroll(Vector2 amount) {
    if (!vertical || !content) return;
    SetContentOffset(-content->AnchoredPosition().y + amount.y * scrollSensitivity);
}

void ScrollRect::LateUpdate() {
    // Content that changed size (rows added, text relaid) must stay within range.
    if (RectTransform* c = content.Get()) {
        const float offset = -c->AnchoredPosition().y;
        // Checking first leaves content that is already in range untouched and raises no event for
        // it.
        if (offset != std::clamp(offset, 0.0f, ScrollRange())) SetContentOffset(offset);
    }
    if (Scrollbar* bar = verticalScrollbar.Get()) {
        const RectTransform* c = content.Get();
        const RectTransform* v = Viewport();
        const float size = c && v && c->Size().y > 0 ? std::min(1.0f, v->Size().y / c->Size().y) : 1.0f;
        bar->Show(VerticalNormalizedPosition(), size);
    }
}

void ScrollRect::ReadFields(FieldReader& fields) {
    fields.Read("vertical", vertical);
    fields.Read("scrollSensitivity", scrollSensitivity);
    ui_fields::MarkLink(fields, "content");
    ui_fields::MarkLink(fields, "viewport");
    ui_fields::MarkLink(fields, "verticalScrollbar");
}

void ScrollRect::LinkFields(FieldReader& fields) {
    ui_fields::Link(fields, GetGameObject(), "content", content);
    ui_fields::Link(fields, GetGameObject(), "viewport", viewport);
    ui_fields::Link(fields, GetGameObject(), "verticalScrollbar", verticalScrollbar);
    // The bar ignores drags while its scrollRect is empty, so this link is what makes it work.
    if (Scrollbar* bar = verticalScrollbar.Get()) bar->scrollRect = this;
}

}  // namespace engine
