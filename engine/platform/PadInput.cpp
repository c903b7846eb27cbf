/*
 * Translates controller buttons and axes to and from their names through two tables indexed by the
 * enum value. A table's order must therefore follow its enum.
 */
#include "engine/platform/PadInput.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<const char*, 15> BUTTON_NAMES{"a",         "b",          "x",         "y",
                                                   "back",      "guide",      "start",     "leftstick",
                                                   "rightstick", "leftshoulder", "rightshoulder", "dpup",
                                                   "dpdown",    "dpleft",     "dpright"};
constexpr std::array<const char*, 6> AXIS_NAMES{"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

}  // namespace

const char* PadButtonName(PadButton button) {
    // Unknown is 15, one past the last index, so it falls through to "unknown"; the size check
    // covers other stray values too.
    const auto i = static_cast<std::size_t>(button);
    return i < BUTTON_NAMES.size() ? BUTTON_NAMES[i] : "unknown";
}

PadButton PadButtonFromName(std::string_view name) {
    // The match is exact and case-sensitive: "dpup" is found at 11 and gives DPadUp, while "DpUp"
    // gives Unknown.
    for (std::size_t i = 0; i < BUTTON_NAMES.size(); ++i)
        if (name == BUTTON_NAMES[i]) return static_cast<PadButton>(i);
    return PadButton::Unknown;
}

const char* PadAxisName(PadAxis axis) {
    const auto i = static_cast<std::size_t>(axis);
    return i < AXIS_NAMES.size() ? AXIS_NAMES[i] : "unknown";
}

PadAxis PadAxisFromName(std::string_view name) {
    for (std::size_t i = 0; i < AXIS_NAMES.size(); ++i)
        if (name == AXIS_NAMES[i]) return static_cast<PadAxis>(i);
    return PadAxis::Unknown;
}

}  // namespace engine
