/*
 * Each frame turns a finger or a held key into one held state, passes it through the race's run
 * when there is one, and hands the result to the physics button.
 */
#include "race/RaceControlButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/scene/World.h"
#include "race/RunRecording.h"
#include "vehiclephysics/components/PressButton.h"

void RaceControlButton::Awake() {
    button = GetComponent<engine::Button>();
    shortcut = GetComponent<engine::KeyShortcut>();
    press = GetComponent<vp::PressButton>();
    const std::string& name = GetGameObject().Name();
    if (name == "ButtonThrottle") control = runfile::EventKind::THROTTLE_PRESS;
    else if (name == "ButtonShiftUp") control = runfile::EventKind::SHIFT_UP_PRESS;
    else if (name == "ButtonShiftDown") control = runfile::EventKind::SHIFT_DOWN_PRESS;
}

void RaceControlButton::Start() {
    // Only a named control looks for the run, so whenever recording is set, control has a value
    // for Update to read.
    if (control) recording = GetWorld().FindObjectOfType<RunRecording>();
}

void RaceControlButton::Update() {
    if (!press) return;
    const bool finger = button && button->IsActiveAndEnabled() && button->IsPressed();
    const bool key = shortcut && shortcut->IsHeld() && (!button || (button->IsActiveAndEnabled() && button->IsInteractable()));
    bool held = finger || key;
    // The race's run writes the control down, or plays it from a run file.
    if (RunRecording* run = recording.Get()) held = run->Held(*control, held, !button || button->IsActiveAndEnabled());
    press->SetTouched(held);
}

// Update no longer runs once disabled, so without this release the last touch would stay held.
void RaceControlButton::OnDisable() {
    if (press) press->SetTouched(false);
}
