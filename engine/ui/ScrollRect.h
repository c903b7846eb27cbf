#pragma once
// A vertically scrolling view: the content rectangle moves inside the viewport (which clips
// it) when the pointer drags or the wheel turns. The position is normalised like a scroll
// bar: 1 shows the top of the content, 0 its bottom. onValueChanged reports the normalised
// position (x, y) whenever it changes, by the player or by code. An optional vertical
// scrollbar shows and sets the same position.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar;

class ScrollRect : public Component, public PointerHandler {
public:
    Handle<RectTransform> content;   // anchored to the viewport's top, pivot at its top
    Handle<RectTransform> viewport;  // none: this object's own rectangle
    Handle<Scrollbar> verticalScrollbar;
    bool vertical = true;
    float scrollSensitivity = 1.0f;
    UiEvent<Vector2> onValueChanged;

    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    Vector2 NormalizedPosition() const { return {0.0f, VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value) { SetVerticalNormalizedPosition(value.y); }
    // How far the content can move (content height beyond the viewport), canvas units.
    float ScrollRange() const;

    bool WantsClicks() const override { return false; }
    bool WantsDrags() const override { return true; }
    void OnDrag(const PointerEventData& e) override;
    void OnScroll(Vector2 amount) override;
    void LateUpdate() override;
    // vertical, scrollSensitivity; content, viewport and verticalScrollbar by path (the bar
    // is tied back to this view).
    void ReadFields(FieldReader& fields) override;
    void LinkFields(FieldReader& fields) override;

private:
    RectTransform* Viewport() const;
    void SetContentOffset(float offset);  // canvas units the content is moved up
    float lastReported = -1.0f;
};

}  // namespace engine
