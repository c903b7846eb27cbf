#pragma once
// Turns the pointer, keys and typed text into what the widgets do. The pointer hits the
// topmost graphic under it in drawing order (raycast targets only, inside their masks, not
// under a canvas group that lets the pointer through); the hit graphic takes the pointer
// even when nothing above it handles it, so a dialog's dimmer blocks the screen below.
// A press goes to the nearest control at or above the graphic hit, a drag past
// DRAG_THRESHOLD to the nearest one that drags (a scroll view), cancelling the press; a
// click needs release over the control that was pressed. Pressing a control selects it
// (keys and text go to it); pressing elsewhere deselects it. Tab and the arrows move the
// focus (FocusNavigator; an arrow only when no shortcut on screen answers it), Return presses
// the focused control; Escape and Return also press the topmost dialog's close, cancel or
// OK button (DialogKeys); keys no dialog took go to the world's key shortcuts (KeyShortcut)
// unless the selected control takes text. A pointer press hides the focus. A controller's
// buttons go to the shortcuts that answer them (the race's), the others to the focus: the
// D-pad and left stick move it, A presses, B backs out as Escape does.
// One per frontend or test, working on one world (the frontend's, or the current one when none
// is set); it keeps only weak handles, so destroyed widgets are skipped. The hit-test order and
// each graphic's controls come from the UI pass's walk (UiSystem::Collect), made once a frame.

#include "engine/platform/InputEvent.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiSystem.h"

#include <functional>

namespace engine {

class Component;
class GameObject;
class Graphic;
class World;

class EventSystem {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;  // canvas units

    explicit EventSystem(World* world = nullptr) : world(world) {}
    // The world whose widgets the events go to; null means World::Current().
    void SetWorld(World* target) { world = target; }

    void Process(const InputEvent& event);
    // The topmost graphic of the world that takes the pointer at this point, or null.
    static Graphic* HitTest(World& world, Vector2 canvasPoint);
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
    // A control held across events: the handle says whether it still exists.
    struct HeldTarget {
        Handle<Component> component;
        PointerHandler* handler = nullptr;
        HeldTarget() = default;
        HeldTarget(const PointerTarget& target) : component(target.component), handler(target.handler) {}
        PointerHandler* Get() const { return component ? handler : nullptr; }
        Component* GetComponent() const { return component.Get(); }
    };

    World& TheWorld() const;
    // The item on top at the point that takes the pointer, or null.
    const UiDrawItem* HitItem(Vector2 at) const;
    void Select(const HeldTarget& target);
    void PointerDown(Vector2 at);
    void PointerMove(Vector2 at);
    void PointerUp(Vector2 at);
    // Return on the shown focus: presses it, or selects a field; false when nothing is focused.
    bool PressFocused();
    // A controller in the menus: the D-pad and the left stick (one step each time it is
    // pushed past halfway) move the focus, A presses it, B backs out as Escape does.
    void PadNavigate(PadButton button);
    void StickNavigate(PadAxis axis, float value);

    bool pointerDown = false;
    bool dragging = false;
    bool stickXLatched = false;
    bool stickYLatched = false;
    Vector2 pointer;
    Vector2 pressAt;
    World* world = nullptr;
    HeldTarget pressTarget;
    HeldTarget dragTarget;
    HeldTarget selected;
};

}  // namespace engine
