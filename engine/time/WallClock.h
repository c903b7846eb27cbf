#pragma once
// The one wall clock game code reads: the device's local date-time and a monotonic count of
// real seconds, both from the time source of the running World. In the game that is the
// operating system's clock; in a headless --fast run and in tests it is the manual clock
// that advances one frame at a time, so stamina refills, the gun's shot interval and the
// zombie brake measure the same time as frames, tweens and tasks do.
//
// Read it here, never through DateTime::Now() or std::chrono, wherever a rule of the game
// depends on the time of day or on real seconds passing. The World installs its source when
// it is created or made current and takes it away when it goes; with no World the system's
// clock answers.

#include "engine/time/DateTime.h"

namespace engine {

class TimeSource;

class WallClock {
public:
    WallClock() = delete;

    // The local date-time now.
    static DateTime Now();
    // Monotonic real seconds since an arbitrary start; never goes backwards.
    static double Seconds();

    // Called by the World (tests that run without one may install a ManualClock); null
    // returns to the system's clock.
    static void Use(const TimeSource* source);
    static const TimeSource* Source();
};

}  // namespace engine
