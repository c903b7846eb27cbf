#pragma once
// KeyShortcut: lets a control answer keys on a desktop and a game controller's buttons.
// Sits on a control's object with the keys it answers (template field "keys": ["Up", "W"]),
// the controller buttons ("pads": ["rightshoulder", "dpup"], SDL's names) and at most one
// controller axis that works as a button past halfway ("padAxis": "righttrigger"); an input
// going down presses the object's Button when it is interactable, as a click would, and
// counts as held until it goes up, for controls that act while held (the race's throttle
// and shift buttons read IsHeld()). A controller button a shortcut on screen answers is the
// shortcut's; the others move the menus' focus. A control under an open dialog's dimmer is
// not pressed by its shortcut (the race's controls under the result dialog). The event system hands every key to the shortcuts of the current
// world, except while a text field is selected (typing "w" into a name never shifts).
// Owned by its object; inactive or disabled shortcuts ignore keys and are never held.

#include "engine/platform/InputEvent.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class World;

class KeyShortcut : public Component {
public:
    std::vector<Key> keys;
    std::vector<PadButton> pads;
    PadAxis padAxis = PadAxis::Unknown;

    bool Answers(Key key) const;
    // True while one of its keys is down.
    bool IsHeld() const { return heldCount > 0 || !heldPads.empty() || axisHeld; }

    // A key went down or up (the event system calls this for every shortcut of the world).
    void OnKeyDown(Key key, bool repeat);
    void OnKeyUp(Key key);
    // Every active shortcut of the world that answers the key.
    static void Dispatch(World& world, const InputEvent& event);
    // Whether an active shortcut of the world answers the key (then it is not the focus's).
    static bool AnyAnswers(World& world, Key key);
    static bool AnyAnswers(World& world, PadButton button);

    void ReadFields(FieldReader& fields) override;
    void OnDisable() override {
        heldCount = 0;
        held.clear();
        heldPads.clear();
        axisHeld = false;
    }

private:
    void OnPad(const InputEvent& event);
    void Click();
    std::vector<PadButton> heldPads;
    bool axisHeld = false;
    std::vector<Key> held;  // its keys now down
    int heldCount = 0;
};

}  // namespace engine
