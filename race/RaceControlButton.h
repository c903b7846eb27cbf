#pragma once
// RaceControlButton: makes an on-screen race control a press-state button of the vehicle
// physics. It sits beside a Button, the physics package's PressButton and, on desktops, a
// KeyShortcut, and every frame reports the finger on the button, or one of its keys held
// down, as the PressButton's touch. The throttle, shift-up and shift-down controls of the
// race canvas carry one each. Owned by its control.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class KeyShortcut;
}  // namespace engine
namespace vp {
class PressButton;
}

class RaceControlButton : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::KeyShortcut> shortcut;
    engine::Handle<vp::PressButton> press;
};
