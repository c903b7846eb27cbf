#pragma once
// Effects: the one-shot sound effects, in the order of the game's SoundType. Each is
// built to read at once for what it is: beeps for the count-down, a click for buttons, a
// chime for paying, a fanfare and a sting for the result, a whoosh for the perfect shift, a
// screech for wheel spin and a wet thud for a zombie.

#include "Synth.h"

namespace soundgen {

Mix EffectCountDown1();   // short mid beep
Mix EffectCountDown2();   // the "go": a higher, longer tone
Mix EffectSelect();       // a crisp button click
Mix EffectGoToRace();     // engine roar rising into a power chord
Mix EffectGetStar();      // a sparkle of rising chimes
Mix EffectRaceWin();      // a brass fanfare ending on a major chord
Mix EffectRaceLose();     // a falling minor sting
Mix EffectRegister();     // cash register: drawer clunk and a bell "ka-ching"
Mix EffectShiftCue();     // a short dry wooden tick, clear over the engine
Mix EffectShiftPerfect(); // a swept noise whoosh with a shimmer on top
Mix EffectGetReward();    // a cascade of coins
Mix EffectTireSlip();     // a tire screech
Mix EffectHitZombie();    // a heavy thud with a wet splat
Mix EffectLaunchPerfect();  // a roar opening up off the line, two bells on top
Mix EffectLaunchGood();   // a short rising chirp
Mix EffectLaunchBog();    // a low, sagging, stuttering note over a dull thud

}  // namespace soundgen
