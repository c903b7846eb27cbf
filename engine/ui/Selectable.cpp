/*
 * Works out whether a control may be used and tints its target graphic to match. LateUpdate asks
 * IsInteractable afresh, so a change in a group above needs no notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFields.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) {
        return false;
    }
    // Starts at the control's own object, so a group there counts too; one blocking group anywhere
    // up the chain is enough.
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (const auto* group = t->GetGameObject().GetComponent<CanvasGroup>(); group && !group->interactable) {
            return false;
        }
    }
    return true;
}

void Selectable::LateUpdate() {
    if (Graphic* g = targetGraphic.Get()) {
        // Disabled is tested first, so it wins over a press still being held.
        const Color look = !IsInteractable() ? disabledColor : pressed ? pressedColor : normalColor;
        g->stateTint = look;
    }
}

void Selectable::ReadFields(FieldReader& fields) {
    fields.Read("interactable", interactable);
    ui_fields::ReadColor(fields, "normalColor", normalColor);
    ui_fields::ReadColor(fields, "pressedColor", pressedColor);
    ui_fields::ReadColor(fields, "disabledColor", disabledColor);
    ui_fields::MarkLink(fields, "targetGraphic");
}

void Selectable::LinkFields(FieldReader& fields) {
    if (fields.Has("targetGraphic")) ui_fields::Link(fields, GetGameObject(), "targetGraphic", targetGraphic);
    else targetGraphic = GetComponent<Graphic>();
}

}  // namespace engine
