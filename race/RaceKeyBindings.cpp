/*
 * Walks a fixed table of race controls once, on Awake, and writes keys, controller buttons and a
 * trigger axis into the KeyShortcut each control already carries. The shortcuts must therefore
 * exist on the canvas beforehand; none is added here. Later changes to the bindings are not picked
 * up by this component.
 */
#include "race/RaceKeyBindings.h"

#include "core/ConfigManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>
#include <vector>

using engine::PadAxis;
using engine::PadButton;

namespace {

struct Control {
    const char* path;  // under the race canvas
    // Empty for a control the player cannot rebind; its keys and hint are then left alone.
    std::optional<RaceAction> action;
    std::vector<PadButton> pads;
    PadAxis axis = PadAxis::Unknown;
};

const std::array<Control, 5> CONTROLS{{
    {"VehicleButtonArea/ButtonShiftUp", RaceAction::SHIFT_UP, {PadButton::RightShoulder, PadButton::DPadUp}},
    {"VehicleButtonArea/ButtonShiftDown", RaceAction::SHIFT_DOWN, {PadButton::LeftShoulder, PadButton::DPadDown}},
    {"VehicleButtonArea/ButtonAttack", RaceAction::FIRE, {PadButton::A}},
    {"VehicleButtonArea/ButtonThrottle", RaceAction::THROTTLE, {}, PadAxis::TriggerRight},
    {"ButtonPause", std::nullopt, {PadButton::Start}},
}};

}  // namespace

void RaceKeyBindings::Awake() {
    const ConfigManager* config = ConfigManager::Of(GetWorld());
    // Without a ConfigManager in the world the default bindings apply.
    const KeyBindings keys = config ? config->Keys : KeyBindings();
    for (const Control& c : CONTROLS) {
        engine::Transform* found = GetTransform().Find(c.path);
        engine::KeyShortcut* shortcut = found ? found->GetGameObject().GetComponent<engine::KeyShortcut>() : nullptr;
        // A missing control or shortcut is logged and skipped, so the others still get their keys.
        if (!shortcut) {
            engine::Log::Error("race", std::string("the race control \"") + c.path + "\" has no key shortcut");
            continue;
        }
        // Set before the action test, so pause gets its controller button too.
        shortcut->pads = c.pads;
        shortcut->padAxis = c.axis;
        if (!c.action) continue;  // pause stays on Escape, the back key of every screen
        shortcut->keys = keys.Get(*c.action);
        if (engine::Transform* hint = found->Find("TextKeyHint"))
            if (engine::Text* text = hint->GetGameObject().GetComponent<engine::Text>()) text->text = keys.Shown(*c.action);
    }
}
