#pragma once
// The judgement of one up-shift, from far too early to far too late, by the RPM at which it
// was made (see ShiftChangeRPMManager).

enum class ShiftChangeTiming {
    TOO_EARLY = 0,
    EARLY = 1,
    GOOD = 2,
    PERFECT = 3,
    LATE = 4,
    TOO_LATE = 5,
};
