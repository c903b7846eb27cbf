#pragma once
// The one wall clock game code reads: the device's local date-time and a monotonic count of
// real seconds, both from the wall clock of the running World. In the game that is the
// operating system's clock; in a headless --fast run and in tests it is the manual clock
// that advances one frame at a time, so stamina refills, the gun's shot interval and the
// zombie brake measure the same time as frames, tweens and tasks do.
//
// Read it here, never through DateTime::Now() or std::chrono, wherever a rule of the game
// depends on the time of day or on real seconds passing. Each World has its own wall clock
// (its frame clock's source unless it was given another, World::SetWallClock); this reads the
// current world's, and with no World the system's clock answers.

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
    // The source read now: the current world's wall clock, or nullptr for the system's.
    static const TimeSource* Source();
};

}  // namespace engine
