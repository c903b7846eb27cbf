#pragma once
// How a start's judgement reads and looks wherever the game shows it: under GO! in the race and
// on the result's time slip. The words are the race's ("PERFECT LAUNCH!"), in the player's
// language; the colours are the shift zones' gold and green for a clean start, a dull amber for
// a bog and the dial's red line for wheelspin.

#include "engine/math/Color.h"
#include "vehicles/LaunchTiming.h"

#include <string>

namespace launch_look {

std::string Caption(LaunchTiming timing);
engine::Color Color(LaunchTiming timing);

}  // namespace launch_look
