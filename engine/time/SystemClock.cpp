/*
 * Reads the steady clock as fractional seconds since its own epoch.
 */
#include "engine/time/SystemClock.h"

#include <chrono>

namespace engine {

double SystemClock::Seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
