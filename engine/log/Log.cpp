/*
 * Writes log lines to standard error or to a replaceable sink. Write drops levels that are not
 * enabled, then hands the sink the unformatted parts or, without a sink, prints one formatted
 * line. The shared state's mutex guards the sink and the output, while the level is atomic and
 * needs no lock.
 */
#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace engine {
namespace {

LogLevel LevelFromEnvironment() {
    const char* value = std::getenv("DEADSHIFT_LOG");
    const std::string_view text = value ? value : "";
    if (text == "error") return LogLevel::Error;
    if (text == "warning") return LogLevel::Warning;
    if (text == "debug") return LogLevel::Debug;
    return LogLevel::Info;
}

struct LogState {
    std::mutex mutex;
    Log::Sink sink;  // empty: standard error
    std::atomic<LogLevel> level{LevelFromEnvironment()};
};

LogState& State() {
    // Built on first use, so logging also works from constructors of other static objects; the
    // environment is read at that moment.
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view area, std::string_view message) {
    if (!Enabled(level)) return;
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.sink) {
        // Runs with the mutex held, so a sink must not call Write or SetSink itself.
        state.sink(level, area, message);
        return;
    }
    const std::string line = Format(level, area, message) + "\n";
    std::fputs(line.c_str(), stderr);
}

void Log::SetLevel(LogLevel level) { State().level = level; }

LogLevel Log::Level() { return State().level; }

Log::Sink Log::SetSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    Sink before = std::move(state.sink);
    state.sink = std::move(sink);
    return before;
}

std::string Log::Format(LogLevel level, std::string_view area, std::string_view message) {
    std::string line = "[";
    line += area;
    line += "] ";
    switch (level) {
        case LogLevel::Error: line += "error: "; break;
        case LogLevel::Warning: line += "warning: "; break;
        case LogLevel::Info: break;
        case LogLevel::Debug: line += "debug: "; break;
    }
    line += message;
    return line;
}

// Gives the length in bytes and at most the first four: 16 characters starting with "abcd" give
// "abcd…(16)", 8 give "…(8)".
std::string Log::Masked(std::string_view secret) {
    if (secret.empty()) return "(empty)";
    // Short identifiers show nothing of themselves: four characters of eight would be half.
    std::string shown = secret.size() >= 12 ? std::string(secret.substr(0, 4)) : std::string();
    return shown + "…(" + std::to_string(secret.size()) + ")";
}

}  // namespace engine
