#pragma once
// The race's keys as the player set them: one or two keys for each action that keys may be
// chosen for (shift up, shift down, fire, throttle; pause stays on Escape, which also backs
// out of every dialog). Out of the box an action has an arrow (or Space) and a letter, "Up / W";
// choosing a key for an action gives it that one key. A key that another action had moves
// over, and that action takes this one's old first key in its place, so no key ever does two
// things and no action is left without one. Kept in the configuration record
// (ConfigManager::Keys); the race gives its controls these keys, the controls dialog changes them.

#include "engine/platform/InputEvent.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class RaceAction { SHIFT_UP = 0, SHIFT_DOWN = 1, FIRE = 2, THROTTLE = 3 };

class KeyBindings {
public:
    static constexpr std::array<RaceAction, 4> ALL_ACTIONS{RaceAction::SHIFT_UP, RaceAction::SHIFT_DOWN,
                                                           RaceAction::FIRE, RaceAction::THROTTLE};
    static constexpr std::size_t MAX_KEYS = 2;  // an action's keys

    KeyBindings() { ResetToDefaults(); }

    static std::vector<engine::Key> DefaultKeys(RaceAction action);
    // "SHIFT_UP", …: the action's part of its save key.
    static std::string_view ActionName(RaceAction action);
    // Keys a player may choose: letters, digits, the arrows, Space and the editing keys. Not
    // Escape, Return or Tab, which work the menus, and not Unknown.
    static bool CanBind(engine::Key key);

    const std::vector<engine::Key>& Get(RaceAction action) const { return keys[static_cast<std::size_t>(action)]; }
    // "Up / W": the keys as the hints and the controls dialog show them.
    std::string Shown(RaceAction action) const;
    // "Up,W": the keys as the configuration stores them; Parse reads it back (nothing when
    // it is not one or two known keys).
    std::string Stored(RaceAction action) const;
    static std::optional<std::vector<engine::Key>> Parse(std::string_view stored);

    // The action the key is bound to, if any.
    std::optional<RaceAction> ActionOf(engine::Key key) const;
    // Binds the key alone to the action; another action that had it takes this action's old
    // first key in its place, and is returned. A key that cannot be bound changes nothing.
    std::optional<RaceAction> Bind(RaceAction action, engine::Key key);
    // Takes stored keys, one list an action in ALL_ACTIONS order (empty: that action's
    // defaults); a set that gives one key two actions or holds a key that cannot be bound (a
    // damaged save) is refused whole and the defaults stay. False when refused.
    bool Assign(const std::array<std::vector<engine::Key>, 4>& stored);
    void ResetToDefaults();
    bool operator==(const KeyBindings&) const = default;

private:
    std::array<std::vector<engine::Key>, 4> keys;
};
