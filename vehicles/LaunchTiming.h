#pragma once
// How a start went, judged by the engine's RPM at the moment the light turns green against
// the car's launch band (see LaunchBand): too few revs and the engine bogs as the clutch
// takes up, too many and the clutch's bite spins the tires; in the band the car pulls away
// clean, and in its middle as quickly as it can.

enum class LaunchTiming {
    BOG = 0,
    GOOD = 1,
    PERFECT = 2,
    WHEELSPIN = 3,
};
