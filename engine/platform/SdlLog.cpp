/*
 * Hands SDL's log output to the game's log by installing a callback that maps SDL's priorities to
 * LogLevel.
 */
#include "engine/platform/SdlLog.h"

#include "engine/log/Log.h"

#include <SDL.h>

namespace engine {

namespace {

void ToGameLog(void*, int, SDL_LogPriority priority, const char* message) {
    LogLevel level = LogLevel::Info;
    switch (priority) {
    case SDL_LOG_PRIORITY_VERBOSE:
    case SDL_LOG_PRIORITY_DEBUG: level = LogLevel::Debug; break;
    case SDL_LOG_PRIORITY_INFO: level = LogLevel::Info; break;
    case SDL_LOG_PRIORITY_WARN: level = LogLevel::Warning; break;
    // Takes both ERROR and CRITICAL, and a priority not listed above is reported as an error too.
    default: level = LogLevel::Error; break;
    }
    Log::Write(level, "sdl", message != nullptr ? message : "");
}

}  // namespace

void SdlLog::Route() { SDL_LogSetOutputFunction(&ToGameLog, nullptr); }

}  // namespace engine
