/*
 * Keeps a list of keys for each race action and turns those lists into display text and save text.
 * Saved text passes through Parse, which checks names and count, and then Assign, which checks the
 * four lists against each other before replacing any. Bind changes one action at a time and uses
 * ActionOf to find the key's present owner, so both paths keep a key from serving two actions.
 */
#include "core/KeyBindings.h"

#include <algorithm>
#include <stdexcept>

// The first key matters: Bind hands it to an action that loses its own. The lists must share no
// key, since Assign checks defaults like stored keys.
std::vector<engine::Key> KeyBindings::DefaultKeys(RaceAction action) {
    using engine::Key;
    switch (action) {
    case RaceAction::SHIFT_UP: return {Key::Up, Key::W};
    case RaceAction::SHIFT_DOWN: return {Key::Down, Key::S};
    case RaceAction::FIRE: return {Key::Space};
    case RaceAction::THROTTLE: return {Key::Right, Key::D};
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

std::string KeyBindings::Shown(RaceAction action) const {
    std::string out;
    for (engine::Key k : Get(action)) out += (out.empty() ? "" : " / ") + std::string(engine::KeyName(k));
    return out;
}

std::string KeyBindings::Stored(RaceAction action) const {
    std::string out;
    for (engine::Key k : Get(action)) out += (out.empty() ? "" : ",") + std::string(engine::KeyName(k));
    return out;
}

std::optional<std::vector<engine::Key>> KeyBindings::Parse(std::string_view stored) {
    std::vector<engine::Key> out;
    std::size_t start = 0;
    // With "Up,W" the pieces start at 0 and 3, then start becomes 5, past the size of 4, and the
    // loop ends.
    while (start <= stored.size()) {
        std::size_t end = stored.find(',', start);
        if (end == std::string_view::npos) end = stored.size();
        const engine::Key key = engine::KeyFromName(stored.substr(start, end - start));
        if (key == engine::Key::Unknown) return std::nullopt;
        out.push_back(key);
        start = end + 1;
    }
    // A repeated or unbindable key still passes here; Assign refuses it.
    if (out.empty() || out.size() > MAX_KEYS) return std::nullopt;
    return out;
}

std::optional<RaceAction> KeyBindings::ActionOf(engine::Key key) const {
    for (RaceAction a : ALL_ACTIONS) {
        const std::vector<engine::Key>& k = Get(a);
        if (std::find(k.begin(), k.end(), key) != k.end()) return a;
    }
    return std::nullopt;
}

std::optional<RaceAction> KeyBindings::Bind(RaceAction action, engine::Key key) {
    if (!CanBind(key)) return std::nullopt;
    // Looked up before this action's list is overwritten, while the old owner can still be found.
    const std::optional<RaceAction> other = ActionOf(key);
    std::vector<engine::Key>& mine = keys[static_cast<std::size_t>(action)];
    const engine::Key oldFirst = mine.front();
    mine = {key};
    if (!other || *other == action) return std::nullopt;
    std::vector<engine::Key>& theirs = keys[static_cast<std::size_t>(*other)];
    // From the defaults, binding S to SHIFT_UP leaves it {S} and turns SHIFT_DOWN's {Down, S} into
    // {Down, Up}.
    std::replace(theirs.begin(), theirs.end(), key, oldFirst);
    // This action's old key may already be theirs (their second): then they keep one.
    theirs.erase(std::unique(theirs.begin(), theirs.end()), theirs.end());
    return other;
}

bool KeyBindings::Assign(const std::array<std::vector<engine::Key>, 4>& stored) {
    std::array<std::vector<engine::Key>, 4> next;
    std::vector<engine::Key> used;
    for (std::size_t i = 0; i < next.size(); ++i) {
        // Filled-in defaults count as used too: an empty SHIFT_UP list takes Up and W, so a stored
        // W for FIRE refuses the set.
        next[i] = stored[i].empty() ? DefaultKeys(ALL_ACTIONS[i]) : stored[i];
        if (next[i].size() > MAX_KEYS) return false;
        for (engine::Key k : next[i]) {
            if (!CanBind(k) || std::find(used.begin(), used.end(), k) != used.end()) return false;
            used.push_back(k);
        }
    }
    keys = next;
    return true;
}

void KeyBindings::ResetToDefaults() {
    for (RaceAction a : ALL_ACTIONS) keys[static_cast<std::size_t>(a)] = DefaultKeys(a);
}
