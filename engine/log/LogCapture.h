#pragma once
// Collects the log's lines while it lives instead of writing them out, for tests that check
// what was logged (or keep an expected error out of the output). Puts the sink before it back
// when it dies; captures nest. Lines from any thread are collected.

#include "engine/log/Log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string area;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    // Every line as standard error would have shown it, each ended by a line break.
    std::string Text() const;
    // True when some line's message holds the text.
    bool Contains(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Line> lines;
    Log::Sink previous;
};

}  // namespace engine
