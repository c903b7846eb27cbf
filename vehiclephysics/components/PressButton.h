#pragma once
// An on-screen control with a press state (throttle, brake, shift up, shift down). A finger
// or the mouse held on the widget (through the event system) keeps it touched, and so does
// SetTouched from code; the game may force a press for the current frame
// with ForcePress. At the end of each frame the button re-reads its real touch state, so a
// forced press is released one frame after the game stops forcing it. Lives on a UI object;
// the vehicle controller it is bound to only reads it.

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace vp {

class PressButton : public engine::Component, public engine::PointerHandler {
public:
    void OnPointerDown(const engine::PointerEventData&) override { touched = true; }
    void OnPointerUp(const engine::PointerEventData&) override { touched = false; }
    void OnDisable() override { touched = false; }

    void SetTouched(bool touched_) { touched = touched_; }
    void ForcePress() { forced = true; }
    // Pressed by a finger, forced this frame, or still held over from last frame's forcing.
    bool IsPressed() const { return touched || forced || heldOver; }
    bool IsTouched() const { return touched; }

    void LateUpdate() override;

private:
    bool touched = false;
    bool forced = false;
    bool heldOver = false;   // last frame's state, until this frame's end
};

}  // namespace vp
