#pragma once
// A value between min and max set by dragging along the control. The fill rectangle's right
// anchor follows the value (0 at min, 1 at max) and the handle sits at its end. Setting the
// value clamps it (and rounds it with wholeNumbers) and raises onValueChanged when it moved.

#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;

    bool WantsDrags() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void LateUpdate() override;
    // minValue, maxValue, wholeNumbers, value (no event); fillRect and handleRect by path.
    void ReadFields(FieldReader& fields) override;
    void LinkFields(FieldReader& fields) override;

private:
    void SetFromPointer(Vector2 canvasPoint);
    float Clamped(float v) const;
    float value = 0.0f;
};

}  // namespace engine
