/*
 * Shows a scroll position as a handle on a track and turns handle drags back into positions. Show
 * stores the value and size and places the handle; OnDrag reads both and asks the view to move,
 * leaving value alone until the view calls Show again.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

namespace engine {

void Scrollbar::Show(float normalizedPosition, float visibleShare) {
    value = std::clamp(normalizedPosition, 0.0f, 1.0f);
    size = std::clamp(visibleShare, 0.05f, 1.0f);
    if (RectTransform* h = handleRect.Get()) {
        // The handle spans [top, top + size] of the track, top at (1 - value) of the rest.
        const float top = (1.0f - value) * (1.0f - size);
        // With value 0.25 and size 0.4, top is 0.75 * 0.6 = 0.45 and the handle spans 0.45 to
        // 0.85.
        h->anchorMin = {0.0f, top};
        h->anchorMax = {1.0f, top + size};
        h->sizeDelta = {0.0f, 0.0f};
        h->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    ScrollRect* view = scrollRect.Get();
    RectTransform* track = GetComponent<RectTransform>();
    if (!view || !track || !IsInteractable()) return;
    const float free = track->Size().y * (1.0f - size);
    if (free <= 0.0f) return;
    // Dragging down lowers the value: 25 units over a free length of 100 takes off 0.25.
    view->SetVerticalNormalizedPosition(value - e.delta.y / free);
}

void Scrollbar::ReadFields(FieldReader& fields) {
    Selectable::ReadFields(fields);
    ui_fields::MarkLink(fields, "handleRect");
    ui_fields::MarkLink(fields, "scrollRect");
}

void Scrollbar::LinkFields(FieldReader& fields) {
    Selectable::LinkFields(fields);
    ui_fields::Link(fields, GetGameObject(), "handleRect", handleRect);
    ui_fields::Link(fields, GetGameObject(), "scrollRect", scrollRect);
}

}  // namespace engine
