// The one log: levels, the standard-error form of a line, capture in tests, masking of
// identifiers, and lines from many threads arriving whole.
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

// Restores the level a test changes.
struct ScopedLogLevel {
    // The old level is read in the initialiser, before the body sets the new one.
    explicit ScopedLogLevel(LogLevel level) : before(Log::Level()) { Log::SetLevel(level); }
    // Also runs when a failed assertion leaves the test early, so the level does not leak into
    // later tests.
    ~ScopedLogLevel() { Log::SetLevel(before); }
    LogLevel before;
};

TEST(Log, LinesReadAsAreaLevelAndMessage) {
    struct Case {
        LogLevel level;
        const char* expected;
    };
    // An Info line is the plain case and carries no level word; the other three name theirs.
    for (const Case& c : {Case{LogLevel::Error, "[prefs] error: disk full"},
                          Case{LogLevel::Warning, "[prefs] warning: disk full"},
                          Case{LogLevel::Info, "[prefs] disk full"},
                          Case{LogLevel::Debug, "[prefs] debug: disk full"}}) {
        EXPECT_EQ(Log::Format(c.level, "prefs", "disk full"), c.expected);
    }
}

TEST(Log, TheLevelLetsThroughItselfAndWhatMattersMore) {
    LogCapture captured;
    {
        ScopedLogLevel level(LogLevel::Warning);
        Log::Error("a", "1");
        Log::Warning("a", "2");
        Log::Info("a", "3");
        Log::Debug("a", "4");
    }
    {
        ScopedLogLevel level(LogLevel::Debug);
        Log::Debug("a", "5");
    }
    Log::Debug("a", "6");  // the default holds debug lines back
    EXPECT_EQ(captured.Text(), "[a] error: 1\n[a] warning: 2\n[a] debug: 5\n");
}

TEST(Log, CapturesNestAndPutTheSinkBeforeThemBack) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("web", "inner");
        EXPECT_TRUE(inner.Contains("inner"));
    }
    Log::Info("web", "outer");
    // One line only: what was logged while the inner capture was active did not reach the outer
    // one as well.
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].message, "outer");
    EXPECT_EQ(outer.Lines()[0].area, "web");
}

TEST(Log, LinesFromManyThreadsArriveWhole) {
    LogCapture captured;
    std::vector<std::thread> threads;
    // The thread number is copied into each lambda, since the loop variable changes and ends while
    // the threads still run.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i) Log::Info("thread", std::to_string(t) + ":" + std::to_string(i));
        });
    // All threads have to finish before the lines are read, or fewer than 4 times 500 would be
    // there.
    for (auto& thread : threads) thread.join();
    const auto lines = captured.Lines();
    ASSERT_EQ(lines.size(), 2000u);
    // Thread numbers have one digit, so in an unbroken message the colon stands at index 1.
    for (const auto& line : lines) EXPECT_EQ(line.message.find(':'), 1u) << line.message;
}

TEST(Log, MaskedShowsEnoughToTellIdentifiersApartAndNoMore) {
    // A long identifier shows its first four characters and its length, a short one only the
    // length, as four of six would give most of it away.
    EXPECT_EQ(Log::Masked("3f2a9c1d0b8e4f6a7c5d"), "3f2a…(20)");
    EXPECT_EQ(Log::Masked("short1"), "…(6)");
    EXPECT_EQ(Log::Masked(""), "(empty)");
}

}  // namespace
