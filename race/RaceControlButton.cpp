/*
 * Folds pointer and keyboard input into one touched flag, rewritten every frame from the sibling
 * components that Awake looks up.
 */
#include "race/RaceControlButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "vehiclephysics/components/PressButton.h"

void RaceControlButton::Awake() {
    button = GetComponent<engine::Button>();
    shortcut = GetComponent<engine::KeyShortcut>();
    press = GetComponent<vp::PressButton>();
}

void RaceControlButton::Update() {
    if (!press) return;
    const bool finger = button && button->IsActiveAndEnabled() && button->IsPressed();
    // A held key obeys the button's active and interactable states; with no Button beside it, the
    // key alone is enough.
    const bool key = shortcut && shortcut->IsHeld() && (!button || (button->IsActiveAndEnabled() && button->IsInteractable()));
    press->SetTouched(finger || key);
}

// Update no longer runs once disabled, so a touch still held must be released here.
void RaceControlButton::OnDisable() {
    if (press) press->SetTouched(false);
}
