#include "engine/time/Clock.h"

#include "engine/time/TimeSource.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(double unscaledSeconds) {
    // Everything the frame's time makes of it comes from the one step the frame reports (and
    // a race's run writes down): a replay that hands the frame the same step gets the same
    // real time, game time and physics, whatever more precision the device's clock had.
    unscaledDelta = static_cast<float>(std::max(0.0, unscaledSeconds));
    const double real = unscaledDelta;
    realTime += real;
    delta = static_cast<float>(std::min(real, static_cast<double>(MAX_FRAME_DELTA)) * timeScale);
    gameTime += delta;
    ++frameCount;
}

DateTime Clock::Now() const { return source ? source->LocalNow() : DateTime::Now(); }

}  // namespace engine
