#pragma once
// A game controller's buttons and axes in the engine's own words, named as SDL's game
// controller layer names them ("a", "dpup", "rightshoulder", "lefttrigger"), which is how
// play scripts and templates write them. The layout is the common one: A at the bottom of
// the four face buttons, B on the right, shoulders and triggers on top, a D-pad and two sticks.

#include <string_view>

namespace engine {

enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Unknown,
};

enum class PadAxis {
    LeftX, LeftY, RightX, RightY,  // [-1, 1]; +x right, +y down
    TriggerLeft, TriggerRight,     // [0, 1]
    Unknown,
};

// How far an axis must go to count as pressed, and how far back to count as let go.
inline constexpr float PAD_AXIS_PRESS = 0.5f;
inline constexpr float PAD_AXIS_RELEASE = 0.3f;

const char* PadButtonName(PadButton button);
PadButton PadButtonFromName(std::string_view name);  // Unknown for a name that is none
const char* PadAxisName(PadAxis axis);
PadAxis PadAxisFromName(std::string_view name);

}  // namespace engine
