/*
 * Advances the frame times and count; negative input counts as zero, and only game time is capped
 * and scaled.
 */
#include "engine/time/Clock.h"

#include "engine/time/TimeSource.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(double unscaledSeconds) {
    const double real = std::max(0.0, unscaledSeconds);
    unscaledDelta = static_cast<float>(real);
    realTime += real;
    // Capped before scaling: a 2 s hitch at scale 0.5 adds about 0.167 s.
    delta = static_cast<float>(std::min(real, static_cast<double>(MAX_FRAME_DELTA)) * timeScale);
    gameTime += delta;
    ++frameCount;
}

DateTime Clock::Now() const { return source ? source->LocalNow() : DateTime::Now(); }

}  // namespace engine
