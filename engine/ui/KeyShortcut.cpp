#include "engine/ui/KeyShortcut.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <string>

namespace engine {

bool KeyShortcut::Answers(Key key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

void KeyShortcut::OnKeyDown(Key key, bool repeat) {
    if (!Answers(key) || !IsActiveAndEnabled()) return;
    if (std::find(held.begin(), held.end(), key) == held.end()) {
        held.push_back(key);
        heldCount = static_cast<int>(held.size());
    }
    if (repeat) return;  // a held key clicks once
    if (Button* button = GetComponent<Button>(); button && button->IsActiveAndEnabled() && button->IsInteractable())
        button->Press();
}

void KeyShortcut::OnKeyUp(Key key) {
    held.erase(std::remove(held.begin(), held.end(), key), held.end());
    heldCount = static_cast<int>(held.size());
}

void KeyShortcut::Dispatch(World& world, const InputEvent& event) {
    if (event.key == Key::Unknown) return;
    // Collected first: a click may load a scene or destroy the control, which takes effect
    // only at the frame's safe point, so the list stays valid while it is walked.
    for (KeyShortcut* shortcut : world.FindObjectsOfType<KeyShortcut>(true)) {
        if (event.type == InputEvent::Type::KeyDown) shortcut->OnKeyDown(event.key, event.repeat);
        else if (event.type == InputEvent::Type::KeyUp) shortcut->OnKeyUp(event.key);
    }
}

bool KeyShortcut::AnyAnswers(World& world, Key key) {
    for (KeyShortcut* shortcut : world.FindObjectsOfType<KeyShortcut>())
        if (shortcut->IsActiveAndEnabled() && shortcut->Answers(key)) return true;
    return false;
}

void KeyShortcut::ReadFields(FieldReader& fields) {
    std::vector<std::string> names;
    fields.Read("keys", names);
    keys.clear();
    for (const std::string& name : names) {
        const Key key = KeyFromName(name);
        if (key == Key::Unknown) fields.Fail("keys", "unknown key \"" + name + "\"");
        keys.push_back(key);
    }
}

}  // namespace engine
