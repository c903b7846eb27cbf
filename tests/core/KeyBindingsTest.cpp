// The race's keys: binding a key another action has swaps the two; keys that work the menus
// cannot be bound; a stored set that gives one key two actions is refused whole.
#include "core/KeyBindings.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

std::string Shown(const KeyBindings& keys) {
    std::string out;
    for (RaceAction a : KeyBindings::ALL_ACTIONS) out += std::string(out.empty() ? "" : " ") + engine::KeyName(keys.Get(a));
    return out;
}

TEST(KeyBindingsTest, BindingSwapsWithTheActionThatHadTheKeyAndRefusesMenuKeys) {
    struct Case {
        RaceAction action;
        Key key;
        const char* swapped;  // the action that gave the key up, "" for none
        const char* after;    // shift up, shift down, fire, throttle
    };
    const Case cases[] = {
        {RaceAction::SHIFT_UP, Key::Q, "", "Q Down Space Right"},
        {RaceAction::SHIFT_UP, Key::Space, "FIRE", "Space Down Q Right"},   // fire takes the old Q
        {RaceAction::SHIFT_UP, Key::Space, "", "Space Down Q Right"},       // its own key: nothing moves
        {RaceAction::THROTTLE, Key::Down, "SHIFT_DOWN", "Space Right Q Down"},
        {RaceAction::FIRE, Key::Escape, "", "Space Right Q Down"},          // the menus' keys stay theirs
        {RaceAction::FIRE, Key::Return, "", "Space Right Q Down"},
        {RaceAction::FIRE, Key::Tab, "", "Space Right Q Down"},
        {RaceAction::FIRE, Key::Digit7, "", "Space Right 7 Down"},
    };
    KeyBindings keys;
    EXPECT_EQ(Shown(keys), "Up Down Space Right");
    for (const Case& c : cases) {
        const std::optional<RaceAction> swapped = keys.Bind(c.action, c.key);
        EXPECT_EQ(swapped ? std::string(KeyBindings::ActionName(*swapped)) : "", c.swapped) << engine::KeyName(c.key);
        EXPECT_EQ(Shown(keys), c.after) << engine::KeyName(c.key);
    }
    keys.ResetToDefaults();
    EXPECT_EQ(Shown(keys), "Up Down Space Right");
}

TEST(KeyBindingsTest, AStoredSetIsTakenWholeOrRefusedWhole) {
    KeyBindings keys;
    EXPECT_TRUE(keys.Assign({Key::Down, Key::Up, Key::Unknown, Key::D}));  // a swap, and one never saved
    EXPECT_EQ(Shown(keys), "Down Up Space D");
    EXPECT_FALSE(keys.Assign({Key::W, Key::W, Key::Space, Key::Right}));  // one key, two actions
    EXPECT_FALSE(keys.Assign({Key::W, Key::S, Key::Escape, Key::Right}));
    EXPECT_EQ(Shown(keys), "Down Up Space D");
}

}  // namespace
