#pragma once
// Where the frame clock gets real time from: a monotonic count of seconds and the local wall
// clock. The game binary uses SystemClock; tests and headless tools use ManualClock and
// advance it by hand, so nothing ever sleeps in a test.

#include "engine/time/DateTime.h"

namespace engine {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Monotonic seconds since an arbitrary start; never goes backwards.
    virtual double Seconds() const = 0;
    // The device's local date-time (the stamina clock, the gun's shot interval).
    virtual DateTime LocalNow() const = 0;
};

}  // namespace engine
