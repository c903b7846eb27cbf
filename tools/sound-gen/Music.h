#pragma once
// Music: the three background tracks and the rain loop. Each is composed as whole bars at
// a fixed tempo and rendered into a wrapping mix, so its last frame runs straight into its
// first and the music source can loop it with no seam.

#include "Synth.h"

namespace soundgen {

Mix MusicOpening();  // the opening story: slow, dark, a lone chime over a pad and a heartbeat
Mix MusicTop();      // the menu: bright synth-pop groove in a steady 120 BPM
Mix MusicRace();     // the race: fast, driving minor-key rock at 150 BPM
Mix AmbientRain();   // rain on the road: filtered noise with drops

}  // namespace soundgen
