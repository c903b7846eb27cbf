/*
 * Keeps the state, isOn, apart from position, the drawn state, which Update moves towards it and
 * ApplyLook turns into the picture's alpha and the knob's x. The setters leave position alone, so
 * a change plays as an animation unless SkipAnimation follows.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/World.h"
#include "engine/ui/UiFields.h"

#include <algorithm>

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    // Set before the event, so a listener that asks IsOn() gets the new value.
    isOn = value;
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) { isOn = value; }

void Toggle::SkipAnimation() {
    position = isOn ? 1.0f : 0.0f;
    ApplyLook();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Update() {
    const float target = isOn ? 1.0f : 0.0f;
    if (position != target) {
        // A frame of 0.03 s moves 0.03 / 0.15 = 0.2 of the way; the min and max below land exactly
        // on the target, which ends the movement.
        const float step = GetWorld().GetClock().UnscaledDeltaTime() / SWITCH_SECONDS;
        position = target > position ? std::min(target, position + step) : std::max(target, position - step);
    }
    ApplyLook();
}

void Toggle::ApplyLook() {
    if (Graphic* g = onGraphic.Get()) g->color.a = position;
    if (RectTransform* k = knob.Get()) {
        const Vector2 p = k->AnchoredPosition();
        k->SetAnchoredPosition({knobOffX + (knobOnX - knobOffX) * position, p.y});
    }
}

void Toggle::ReadFields(FieldReader& fields) {
    Selectable::ReadFields(fields);
    fields.Read("isOn", isOn);
    fields.Read("knobOffX", knobOffX);
    fields.Read("knobOnX", knobOnX);
    ui_fields::MarkLink(fields, "onGraphic");
    ui_fields::MarkLink(fields, "knob");
}

void Toggle::LinkFields(FieldReader& fields) {
    Selectable::LinkFields(fields);
    ui_fields::Link(fields, GetGameObject(), "onGraphic", onGraphic);
    ui_fields::Link(fields, GetGameObject(), "knob", knob);
    SkipAnimation();
}

}  // namespace engine
