#include "core/KeyBindings.h"

#include <stdexcept>

engine::Key KeyBindings::DefaultKey(RaceAction action) {
    switch (action) {
    case RaceAction::SHIFT_UP: return engine::Key::Up;
    case RaceAction::SHIFT_DOWN: return engine::Key::Down;
    case RaceAction::FIRE: return engine::Key::Space;
    case RaceAction::THROTTLE: return engine::Key::Right;
    }
    throw std::invalid_argument("Invalid RaceAction");
}

std::string_view KeyBindings::ActionName(RaceAction action) {
    switch (action) {
    case RaceAction::SHIFT_UP: return "SHIFT_UP";
    case RaceAction::SHIFT_DOWN: return "SHIFT_DOWN";
    case RaceAction::FIRE: return "FIRE";
    case RaceAction::THROTTLE: return "THROTTLE";
    }
    throw std::invalid_argument("Invalid RaceAction");
}

bool KeyBindings::CanBind(engine::Key key) {
    using engine::Key;
    return key != Key::Unknown && key != Key::Escape && key != Key::Return && key != Key::Tab;
}

std::optional<RaceAction> KeyBindings::ActionOf(engine::Key key) const {
    for (RaceAction a : ALL_ACTIONS)
        if (Get(a) == key) return a;
    return std::nullopt;
}

std::optional<RaceAction> KeyBindings::Bind(RaceAction action, engine::Key key) {
    if (!CanBind(key)) return std::nullopt;
    const std::optional<RaceAction> other = ActionOf(key);
    if (other == action) return std::nullopt;
    if (other) keys[static_cast<std::size_t>(*other)] = Get(action);
    keys[static_cast<std::size_t>(action)] = key;
    return other;
}

bool KeyBindings::Assign(const std::array<engine::Key, 4>& stored) {
    std::array<engine::Key, 4> next{};
    for (std::size_t i = 0; i < next.size(); ++i) {
        next[i] = stored[i] == engine::Key::Unknown ? DefaultKey(ALL_ACTIONS[i]) : stored[i];
        if (!CanBind(next[i])) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (next[j] == next[i]) return false;
    }
    keys = next;
    return true;
}

void KeyBindings::ResetToDefaults() {
    for (RaceAction a : ALL_ACTIONS) keys[static_cast<std::size_t>(a)] = DefaultKey(a);
}
