#pragma once
// Turns the pointer, keys and typed text into what the widgets do. The pointer hits the
// topmost graphic under it in drawing order (raycast targets only, inside their masks, not
// under a canvas group that lets the pointer through); the hit graphic takes the pointer
// even when nothing above it handles it, so a dialog's dimmer blocks the screen below.
// A press goes to the nearest control at or above the graphic hit, a drag past
// DRAG_THRESHOLD to the nearest one that drags (a scroll view), cancelling the press; a
// click needs release over the control that was pressed. Pressing a control selects it
// (keys and text go to it); pressing elsewhere deselects it. Escape and Return also press
// the topmost dialog's close, cancel or OK button (DialogKeys).
// One per frontend or test; it keeps only weak handles, so destroyed widgets are skipped.

#include "engine/platform/InputEvent.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerHandler.h"

#include <functional>

namespace engine {

class Component;
class GameObject;
class Graphic;

class EventSystem {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;  // canvas units

    void Process(const InputEvent& event);
    // The topmost graphic that takes the pointer at this point, or null.
    static Graphic* HitTest(Vector2 canvasPoint);
    // The control a press on this object goes to: the nearest enabled handler at or above
    // it that takes clicks (or, with drags, that drags), or null.
    static Component* PressTargetFor(GameObject& object, bool drags = false);

    PointerHandler* Selected() const;
    void Deselect();
    bool IsPointerDown() const { return pointerDown; }
    Vector2 PointerPosition() const { return pointer; }

    // Told true when a control that takes text is selected and false when it is not (the
    // frontend opens and closes the platform's text input).
    std::function<void(bool)> onTextInputWanted;

private:
    void Select(Component* handlerComponent);
    void PointerDown(Vector2 at);
    void PointerMove(Vector2 at);
    void PointerUp(Vector2 at);

    bool pointerDown = false;
    bool dragging = false;
    Vector2 pointer;
    Vector2 pressAt;
    Handle<Component> pressTarget;
    Handle<Component> dragTarget;
    Handle<Component> selected;
};

}  // namespace engine
