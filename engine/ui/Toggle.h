#pragma once
// An on/off switch. Clicking flips isOn and raises onValueChanged; SetIsOnWithoutNotify sets
// it silently (a screen showing saved options). Its look is a small animation between the
// off and on states (the knob slides, the on picture fades in) over SWITCH_SECONDS of real
// time; SkipAnimation puts it at the end of its current state at once, without playing.

#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    static constexpr float SWITCH_SECONDS = 0.15f;

    UiEvent<bool> onValueChanged;
    Handle<Graphic> onGraphic;         // shown in proportion to the state (a check mark)
    Handle<RectTransform> knob;        // slides between knobOffX and knobOnX
    float knobOffX = -30.0f;           // canvas units, anchored x
    float knobOnX = 30.0f;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    // 0 off … 1 on: where the switch's animation stands.
    float AnimationPosition() const { return position; }
    void SkipAnimation();

    void OnPointerClick(const PointerEventData&) override;
    void Update() override;
    // isOn (shown at its end, no event), knobOffX, knobOnX; onGraphic and knob by path.
    void ReadFields(FieldReader& fields) override;
    void LinkFields(FieldReader& fields) override;

private:
    void ApplyLook();
    bool isOn = false;
    float position = 0.0f;
};

}  // namespace engine
