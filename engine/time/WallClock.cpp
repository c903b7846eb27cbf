/*
 * Forwards each reading to the installed time source, or to a system clock while none is
 * installed.
 */
#include "engine/time/WallClock.h"

#include "engine/time/SystemClock.h"
#include "engine/time/TimeSource.h"

namespace engine {

namespace {

// The pointer is borrowed, so a source must be withdrawn with Use(nullptr) before it is destroyed.
const TimeSource*& Installed() {
    static const TimeSource* source = nullptr;
    return source;
}

const TimeSource& Active() {
    static const SystemClock system;
    const TimeSource* source = Installed();
    return source ? *source : system;
}

}  // namespace

DateTime WallClock::Now() { return Active().LocalNow(); }

double WallClock::Seconds() { return Active().Seconds(); }

void WallClock::Use(const TimeSource* source) { Installed() = source; }

const TimeSource* WallClock::Source() { return Installed(); }

}  // namespace engine
