// The race's keys: binding a key another action has swaps the two; keys that work the menus
// cannot be bound; a stored set that gives one key two actions is refused whole.
#include "core/KeyBindings.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

std::string Shown(const KeyBindings& keys) {
    std::string out;
    for (RaceAction a : KeyBindings::ALL_ACTIONS) out += std::string(out.empty() ? "" : " | ") + keys.Shown(a);
    return out;
}

TEST(KeyBindingsTest, BindingSwapsWithTheActionThatHadTheKeyAndRefusesMenuKeys) {
    struct Case {
        RaceAction action;
        Key key;
        const char* swapped;  // the action that gave the key up, "" for none
        const char* after;    // shift up | shift down | fire | throttle
    };
    const Case cases[] = {
        {RaceAction::SHIFT_UP, Key::Q, "", "Q | Down / S | Space | Right / D"},
        {RaceAction::SHIFT_UP, Key::Space, "FIRE", "Space | Down / S | Q | Right / D"},  // fire takes the old Q
        {RaceAction::SHIFT_UP, Key::Space, "", "Space | Down / S | Q | Right / D"},      // its own key: nothing moves
        {RaceAction::THROTTLE, Key::S, "SHIFT_DOWN", "Space | Down / Right | Q | S"},    // the second key swaps too
        {RaceAction::SHIFT_DOWN, Key::Right, "", "Space | Right | Q | S"},               // its own second key alone
        {RaceAction::FIRE, Key::Escape, "", "Space | Right | Q | S"},                    // the menus' keys stay theirs
        {RaceAction::FIRE, Key::Return, "", "Space | Right | Q | S"},
        {RaceAction::FIRE, Key::Tab, "", "Space | Right | Q | S"},
        {RaceAction::FIRE, Key::Digit7, "", "Space | Right | 7 | S"},
    };
    KeyBindings keys;
    EXPECT_EQ(Shown(keys), "Up / W | Down / S | Space | Right / D");
    for (const Case& c : cases) {
        const std::optional<RaceAction> swapped = keys.Bind(c.action, c.key);
        EXPECT_EQ(swapped ? std::string(KeyBindings::ActionName(*swapped)) : "", c.swapped) << engine::KeyName(c.key);
        EXPECT_EQ(Shown(keys), c.after) << engine::KeyName(c.key);
    }
    keys.ResetToDefaults();
    EXPECT_EQ(Shown(keys), "Up / W | Down / S | Space | Right / D");
}

TEST(KeyBindingsTest, AStoredSetIsTakenWholeOrRefusedWhole) {
    KeyBindings keys;
    EXPECT_TRUE(keys.Assign({{{Key::Down}, {Key::Up, Key::S}, {}, {Key::D}}}));  // a swap, and one never saved
    EXPECT_EQ(Shown(keys), "Down | Up / S | Space | D");
    EXPECT_EQ(keys.Stored(RaceAction::SHIFT_DOWN), "Up,S");
    EXPECT_FALSE(keys.Assign({{{Key::W}, {Key::W}, {Key::Space}, {Key::Right}}}));  // one key, two actions
    EXPECT_FALSE(keys.Assign({{{Key::W}, {Key::S}, {Key::Escape}, {Key::Right}}}));
    EXPECT_EQ(Shown(keys), "Down | Up / S | Space | D");
    EXPECT_EQ(KeyBindings::Parse("Up,S"), (std::vector<Key>{Key::Up, Key::S}));
    EXPECT_FALSE(KeyBindings::Parse("Up,Hyper"));
    EXPECT_FALSE(KeyBindings::Parse("A,B,C"));
    EXPECT_FALSE(KeyBindings::Parse(""));
}

}  // namespace
