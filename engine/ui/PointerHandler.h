#pragma once
// What a control does with the pointer. The event system sends a press to the nearest
// handler at or above the widget hit, a drag to the nearest one that wants drags (a scroll
// view around a button), and a click when the pointer is released over the control it
// pressed without having dragged.

#include "engine/math/Vector2.h"
#include "engine/platform/InputEvent.h"

namespace engine {

struct PointerEventData {
    Vector2 position;       // canvas units
    Vector2 pressPosition;  // where the pointer went down
    Vector2 delta;          // since the last event
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool WantsClicks() const { return true; }
    virtual bool WantsDrags() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(Vector2 /*amount*/) {}
    // Keyboard and text while this control is selected (input fields).
    virtual void OnKey(Key /*key*/) {}
    virtual void OnTextInput(const std::string& /*utf8*/) {}
    virtual bool WantsTextInput() const { return false; }
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

}  // namespace engine
