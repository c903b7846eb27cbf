#pragma once
// The state of the guided first race: whether the race scene runs as the tutorial, which
// prompt it has reached, the throttle presses counted at the first prompt and the first
// gear's perfect zone (raised by 2 %) that the shift prompt waits for. Created once at boot
// and kept by GameManager; the race scene drives it, the top scene starts and ends it.
// Nothing of it is saved: the tutorial runs once because the first-launch flag is.

#include "progression/TutorialStep.h"

class TutorialManager {
public:
    bool IsTutorialMode = false;
    ::TutorialStep TutorialStep = ::TutorialStep::THROTTLE;
    int ThrottleTapCount = 0;   // presses of the throttle button during the first prompt
    float PerfectZoneMin = 0;   // RPM, lower border of gear 1's perfect zone × 1.02
    float PerfectZoneMax = 0;   // RPM, upper border × 1.02; kept for tuning, not used by the race

    void IncThrottleTapCount() { ++ThrottleTapCount; }
};
