#pragma once
// A time source that moves only when told to: tests and headless tools call Advance() and
// then run a frame.

#include "engine/time/TimeSource.h"

namespace engine {

class ManualClock : public TimeSource {
public:
    double Seconds() const override { return seconds; }
    void Advance(double deltaSeconds) { if (deltaSeconds > 0.0) seconds += deltaSeconds; }

private:
    double seconds = 0.0;  // s
};

}  // namespace engine
