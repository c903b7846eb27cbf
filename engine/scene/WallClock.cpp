/*
 * Answers time queries from the current world's wall clock, or from one shared SystemClock when no
 * world is alive, choosing the source afresh at every call.
 */
#include "engine/scene/WallClock.h"

#include "engine/scene/World.h"
#include "engine/time/SystemClock.h"
#include "engine/time/TimeSource.h"

namespace engine {

namespace {

const TimeSource& Active() {
    static const SystemClock system;
    const TimeSource* source = WallClock::Source();
    return source ? *source : system;
}

}  // namespace

DateTime WallClock::Now() { return Active().LocalNow(); }

double WallClock::Seconds() { return Active().Seconds(); }

const TimeSource* WallClock::Source() {
    const World* world = World::Current();
    return world ? &world->WallTime() : nullptr;
}

}  // namespace engine
