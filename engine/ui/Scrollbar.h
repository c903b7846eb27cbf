#pragma once
// The vertical bar beside a scroll view: its handle's length shows how much of the content
// is visible and its place the normalised position (1 top, 0 bottom). Dragging the handle
// scrolls the view it belongs to.

#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ScrollRect;

class Scrollbar : public Selectable {
public:
    Handle<RectTransform> handleRect;
    Handle<ScrollRect> scrollRect;

    float Value() const { return value; }
    float HandleSize() const { return size; }
    void Show(float normalizedPosition, float visibleShare);

    bool WantsDrags() const override { return true; }
    void OnDrag(const PointerEventData& e) override;
    // handleRect and scrollRect by path (a scroll view also ties its own bar to itself).
    void ReadFields(FieldReader& fields) override;
    void LinkFields(FieldReader& fields) override;

private:
    float value = 1.0f;
    float size = 1.0f;
};

}  // namespace engine
