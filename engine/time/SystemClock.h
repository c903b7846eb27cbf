#pragma once
// The real time source of the game binary: the operating system's steady clock.

#include "engine/time/TimeSource.h"

namespace engine {

class SystemClock : public TimeSource {
public:
    double Seconds() const override;
    DateTime LocalNow() const override { return DateTime::Now(); }
};

}  // namespace engine
