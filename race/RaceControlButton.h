#pragma once
// RaceControlButton: makes an on-screen race control a press-state button of the vehicle
// physics. It sits beside a Button, the physics package's PressButton and, on desktops, a
// KeyShortcut, and every frame reports the finger on the button, or one of its keys held
// down, as the PressButton's touch. The throttle, shift-up and shift-down controls of the
// race canvas carry one each, and report what they hand the physics to the race's run
// (RunRecording), which in a replay hands them the run's instead. Owned by its control.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/RunFile.h"

#include <optional>

namespace engine {
class Button;
class KeyShortcut;
}  // namespace engine
namespace vp {
class PressButton;
}

class RunRecording;

class RaceControlButton : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::KeyShortcut> shortcut;
    engine::Handle<vp::PressButton> press;
    engine::Handle<RunRecording> recording;
    std::optional<runfile::EventKind> control;  // which of the race's held controls, by its name
};
