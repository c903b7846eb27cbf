#pragma once
// A time source that moves only when told to: tests and headless tools call Advance() and
// then run a frame. Its wall clock starts at a fixed local date-time (settable) and moves
// with Advance, so wall-clock rules can be tested frame by frame too.

#include "engine/time/TimeSource.h"

namespace engine {

class ManualClock : public TimeSource {
public:
    double Seconds() const override { return seconds; }
    DateTime LocalNow() const override { return wallStart.AddSeconds(seconds - wallSetAt); }
    void Advance(double deltaSeconds) { if (deltaSeconds > 0.0) seconds += deltaSeconds; }
    // Sets the wall clock to this local date-time from now on (the monotonic count is kept).
    void SetLocalNow(const DateTime& now) {
        wallStart = now;
        wallSetAt = seconds;
    }

private:
    double seconds = 0.0;  // s
    DateTime wallStart = *DateTime::FromCalendar(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::Local);
    double wallSetAt = 0.0;  // s, monotonic count when wallStart was set
};

}  // namespace engine
