/*
 * Keeps a number within a range and maps it to and from a place along the control. Presses and
 * drags go through SetFromPointer to SetValue, which raises onValueChanged on a change, while
 * loading takes the silent SetValueWithoutNotify. LateUpdate places the fill and handle from the
 * current value, so they follow either route.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiFields.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamped(float v) const {
    // std::clamp needs its lower limit first, and minValue may be the larger one in a reversed
    // slider.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamped(v);
    if (v == value) return;
    value = v;
    onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) { value = Clamped(v); }

float Slider::NormalizedValue() const {
    // Reversed limits work because both signs flip: from 10 to 0, value 4 gives -6 / -10 = 0.6.
    return maxValue == minValue ? 0.0f : std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vector2 p) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Affine2D m = rt->LocalToCanvas();
    // A widget scaled to zero has no inverse map, so the value stays as it is.
    if (m.Determinant() == 0.0f) return;
    const Vector2 local = m.Inverse().Apply(p);
    const RectF r = rt->LocalRect();
    // r.x is the left edge relative to the pivot: at width 200 with a centred pivot it is -100, so
    // local.x 50 gives 150 / 200 = 0.75.
    const float t = r.w > 0 ? std::clamp((local.x - r.x) / r.w, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin.x = t;
        handle->anchorMax.x = t;
    }
}

void Slider::ReadFields(FieldReader& fields) {
    Selectable::ReadFields(fields);
    fields.Read("minValue", minValue);
    fields.Read("maxValue", maxValue);
    fields.Read("wholeNumbers", wholeNumbers);
    float v = value;
    fields.Read("value", v);
    // Must come after the limits and wholeNumbers are read, because clamping uses them.
    SetValueWithoutNotify(v);
    ui_fields::MarkLink(fields, "fillRect");
    ui_fields::MarkLink(fields, "handleRect");
}

void Slider::LinkFields(FieldReader& fields) {
    Selectable::LinkFields(fields);
    ui_fields::Link(fields, GetGameObject(), "fillRect", fillRect);
    ui_fields::Link(fields, GetGameObject(), "handleRect", handleRect);
}

}  // namespace engine
