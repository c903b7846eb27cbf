#pragma once
// The race's keys as the player set them: one key for each action that a key may be chosen
// for (shift up, shift down, fire, throttle; pause stays on Escape, which also backs out of
// every dialog). Binding a key that another action has swaps the two, so no key ever does two
// things and no action is left without one. Kept in the configuration record
// (ConfigManager::Keys); the race gives its controls these keys, the controls dialog changes them.

#include "engine/platform/InputEvent.h"

#include <array>
#include <optional>
#include <string_view>

enum class RaceAction { SHIFT_UP = 0, SHIFT_DOWN = 1, FIRE = 2, THROTTLE = 3 };

class KeyBindings {
public:
    static constexpr std::array<RaceAction, 4> ALL_ACTIONS{RaceAction::SHIFT_UP, RaceAction::SHIFT_DOWN,
                                                           RaceAction::FIRE, RaceAction::THROTTLE};

    KeyBindings() { ResetToDefaults(); }

    static engine::Key DefaultKey(RaceAction action);
    // "SHIFT_UP", …: the action's part of its save key.
    static std::string_view ActionName(RaceAction action);
    // Keys a player may choose: letters, digits, the arrows, Space and the editing keys. Not
    // Escape, Return or Tab, which work the menus, and not Unknown.
    static bool CanBind(engine::Key key);

    engine::Key Get(RaceAction action) const { return keys[static_cast<std::size_t>(action)]; }
    // The action the key is bound to, if any.
    std::optional<RaceAction> ActionOf(engine::Key key) const;
    // Binds the key; another action that had it takes this action's old key, and is returned.
    // A key that cannot be bound changes nothing (returns nothing).
    std::optional<RaceAction> Bind(RaceAction action, engine::Key key);
    // Takes the stored keys, one an action in ALL_ACTIONS order (Unknown: that action's
    // default); a set that gives one key two actions or holds a key that cannot be bound (a
    // damaged save) is refused whole and the defaults stay. False when refused.
    bool Assign(const std::array<engine::Key, 4>& stored);
    void ResetToDefaults();
    bool operator==(const KeyBindings&) const = default;

private:
    std::array<engine::Key, 4> keys{};
};
