/*
 * Translates between Key values and the names that scripts and logs use. Letters and digits go by
 * arithmetic on the enum, which relies on A to Z and Digit0 to Digit9 each being declared in one
 * run; the other keys are looked up in NAMED_KEYS.
 */
#include "engine/platform/InputEvent.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

// The count must equal the rows: a larger one would leave a null name for KeyFromName to compare
// with.
constexpr std::array<std::pair<Key, const char*>, 15> NAMED_KEYS{{
    {Key::Backspace, "Backspace"},
    {Key::Delete, "Delete"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Home, "Home"},
    {Key::End, "End"},
    {Key::Return, "Return"},
    {Key::Escape, "Escape"},
    {Key::Space, "Space"},
    {Key::Tab, "Tab"},
    {Key::F1, "F1"},
    {Key::F12, "F12"},
    {Key::Unknown, "Unknown"},
}};

constexpr const char* LETTERS[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                   "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr const char* DIGITS[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

}  // namespace

const char* KeyName(Key key) {
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z)) return LETTERS[k - static_cast<int>(Key::A)];
    if (k >= static_cast<int>(Key::Digit0) && k <= static_cast<int>(Key::Digit9))
        return DIGITS[k - static_cast<int>(Key::Digit0)];
    for (const auto& [named, name] : NAMED_KEYS)
        if (named == key) return name;
    return "Unknown";
}

Key KeyFromName(std::string_view name) {
    if (name.size() == 1) {
        // std::isalpha is undefined for a negative char, which a UTF-8 byte can be.
        const unsigned char c = static_cast<unsigned char>(name[0]);
        // "q" becomes 'Q' - 'A' = 16, so Key::A + 16, which is Key::Q.
        if (std::isalpha(c)) return static_cast<Key>(static_cast<int>(Key::A) + (std::toupper(c) - 'A'));
        if (std::isdigit(c)) return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
        return Key::Unknown;
    }
    // Longer names must match in case too: "escape" gives Key::Unknown.
    for (const auto& [key, keyName] : NAMED_KEYS)
        if (key != Key::Unknown && name == keyName) return key;
    return Key::Unknown;
}

}  // namespace engine
