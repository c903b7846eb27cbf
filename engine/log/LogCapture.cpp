/*
 * Collects log lines by installing itself as the log's sink. Readers work on a copy taken under
 * the mutex, so a line logged meanwhile neither blocks on them nor disturbs their loop.
 */
#include "engine/log/LogCapture.h"

namespace engine {

LogCapture::LogCapture() {
    previous = Log::SetSink([this](LogLevel level, std::string_view area, std::string_view message) {
        std::lock_guard lock(mutex);
        lines.push_back({level, std::string(area), std::string(message)});
    });
}

// Nested captures must die in reverse order, since each puts back the sink it replaced.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

std::string LogCapture::Text() const {
    std::string text;
    for (const Line& line : Lines()) text += Log::Format(line.level, line.area, line.message) + "\n";
    return text;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const Line& line : Lines())
        if (line.message.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
}

}  // namespace engine
