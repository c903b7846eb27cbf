/*
 * Turns key and controller events into presses of the Button on the same object. Dispatch drops
 * unknown keys, holds presses back from controls under a dialog and routes the rest to OnKeyDown,
 * OnKeyUp or OnPad, which record what is held and call Click on a fresh press. The two AnyAnswers
 * apply similar tests without pressing anything.
 */
#include "engine/ui/KeyShortcut.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/DialogKeys.h"

#include <algorithm>
#include <string>

namespace engine {

bool KeyShortcut::Answers(Key key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

void KeyShortcut::OnKeyDown(Key key, bool repeat) {
    if (!Answers(key) || !IsActiveAndEnabled()) return;
    // Recorded before the repeat check, so a key already down when the shortcut became active
    // counts as held from its next repeat on. The search keeps a key from being listed twice.
    if (std::find(held.begin(), held.end(), key) == held.end()) {
        held.push_back(key);
        heldCount = static_cast<int>(held.size());
    }
    if (repeat) return;  // a held key clicks once
    Click();
}

void KeyShortcut::Click() {
    // The callers record the held state first, so an object with no Button, or one that is not
    // interactable, still reports IsHeld.
    if (Button* button = GetComponent<Button>(); button && button->IsActiveAndEnabled() && button->IsInteractable())
        button->Press();
}

void KeyShortcut::OnPad(const InputEvent& e) {
    // Handled ahead of the active check, so a release is taken in any state; erasing a button that
    // is not in the list does nothing.
    if (e.type == InputEvent::Type::PadButtonUp) {
        std::erase(heldPads, e.padButton);
        return;
    }
    if (!IsActiveAndEnabled()) return;
    if (e.type == InputEvent::Type::PadButtonDown) {
        if (std::find(pads.begin(), pads.end(), e.padButton) == pads.end()) return;
        // A second down without an up in between does not click again.
        if (std::find(heldPads.begin(), heldPads.end(), e.padButton) != heldPads.end()) return;
        heldPads.push_back(e.padButton);
        Click();
    } else if (e.type == InputEvent::Type::PadAxisMoved && e.padAxis == padAxis && padAxis != PadAxis::Unknown) {
        // Past halfway it goes down, back under a third it comes up: a trigger resting
        // near a border does not chatter.
        if (!axisHeld && e.axisValue >= PAD_AXIS_PRESS) {
            axisHeld = true;
            Click();
        } else if (axisHeld && e.axisValue < PAD_AXIS_RELEASE) {
            axisHeld = false;
        }
    }
}

void KeyShortcut::OnKeyUp(Key key) {
    // Does nothing for a key that is not held, so Dispatch can pass a release to shortcuts that do
    // not answer it.
    held.erase(std::remove(held.begin(), held.end(), key), held.end());
    heldCount = static_cast<int>(held.size());
}

void KeyShortcut::Dispatch(World& world, const InputEvent& event) {
    const bool pad = event.type == InputEvent::Type::PadButtonDown || event.type == InputEvent::Type::PadButtonUp ||
                     event.type == InputEvent::Type::PadAxisMoved;
    // Controller events are matched by padButton or padAxis, so the test on key applies only to
    // the other events.
    if (!pad && event.key == Key::Unknown) return;
    // Collected first: a click may load a scene or destroy the control, which takes effect
    // only at the frame's safe point, so the list stays valid while it is walked.
    const bool press = event.type == InputEvent::Type::KeyDown || event.type == InputEvent::Type::PadButtonDown ||
                       event.type == InputEvent::Type::PadAxisMoved;
    for (KeyShortcut* shortcut : world.FindObjectsOfType<KeyShortcut>(true)) {
        // A control under an open dialog (the race's, under its result) is not pressed; a
        // key or button let go always lets it go.
        if (press && shortcut->IsActiveAndEnabled() && !DialogKeys::IsOnTop(world, shortcut->GetGameObject())) {
            // An axis move counts as a press here even when the trigger is coming back up, so
            // OnPad would miss that release; the held state is dropped instead.
            if (event.type == InputEvent::Type::PadAxisMoved) shortcut->axisHeld = false;
            continue;
        }
        if (pad) shortcut->OnPad(event);
        else if (event.type == InputEvent::Type::KeyDown) shortcut->OnKeyDown(event.key, event.repeat);
        else if (event.type == InputEvent::Type::KeyUp) shortcut->OnKeyUp(event.key);
    }
}

// The Button is not asked whether it is interactable, so a key whose control is greyed out still
// counts as answered.
bool KeyShortcut::AnyAnswers(World& world, Key key) {
    for (KeyShortcut* shortcut : world.FindObjectsOfType<KeyShortcut>())
        if (shortcut->IsActiveAndEnabled() && shortcut->Answers(key) && DialogKeys::IsOnTop(world, shortcut->GetGameObject()))
            return true;
    return false;
}

bool KeyShortcut::AnyAnswers(World& world, PadButton button) {
    for (KeyShortcut* shortcut : world.FindObjectsOfType<KeyShortcut>())
        if (shortcut->IsActiveAndEnabled() && std::find(shortcut->pads.begin(), shortcut->pads.end(), button) != shortcut->pads.end() &&
            DialogKeys::IsOnTop(world, shortcut->GetGameObject()))
            return true;
    return false;
}

void KeyShortcut::ReadFields(FieldReader& fields) {
    std::vector<std::string> names;
    fields.Read("keys", names);
    // The list is rebuilt from the names read, so keys set earlier do not survive.
    keys.clear();
    for (const std::string& name : names) {
        const Key key = KeyFromName(name);
        if (key == Key::Unknown) fields.Fail("keys", "unknown key \"" + name + "\"");
        keys.push_back(key);
    }
    std::vector<std::string> padNames;
    fields.Read("pads", padNames);
    pads.clear();
    for (const std::string& name : padNames) {
        const PadButton button = PadButtonFromName(name);
        if (button == PadButton::Unknown) fields.Fail("pads", "unknown controller button \"" + name + "\"");
        pads.push_back(button);
    }
    std::string axisName;
    fields.Read("padAxis", axisName);
    // Unknown stands for no axis; OnPad tests for it, so an event with an unrecognised axis does
    // not match a shortcut without one.
    padAxis = axisName.empty() ? PadAxis::Unknown : PadAxisFromName(axisName);
    if (!axisName.empty() && padAxis == PadAxis::Unknown) fields.Fail("padAxis", "unknown controller axis \"" + axisName + "\"");
}

}  // namespace engine
