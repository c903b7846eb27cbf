#pragma once
// The common base of the controls (Button, Toggle, Slider, InputField): interactable, and
// the tint of its target graphic for the normal, pressed and disabled looks. A control that
// is not interactable (itself, or through a canvas group above it) shows the disabled look
// and ignores the pointer, but still blocks it.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  // tinted by state; none: nothing is tinted
    Color normalColor = Color::White();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.55f, 0.55f, 0.55f, 0.6f);

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void LateUpdate() override;  // applies the look
    void OnPointerDown(const PointerEventData&) override { pressed = IsInteractable(); }
    void OnPointerUp(const PointerEventData&) override { pressed = false; }
    void OnDisable() override { pressed = false; }
    // interactable, normalColor, pressedColor, disabledColor; targetGraphic by path (absent:
    // the graphic on the control's own object, if any).
    void ReadFields(FieldReader& fields) override;
    void LinkFields(FieldReader& fields) override;

protected:
    bool pressed = false;
};

}  // namespace engine
