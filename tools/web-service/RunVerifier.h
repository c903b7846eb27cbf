#pragma once
// The leaderboards' verifier: every run a player sends in is played again by the game itself
// ("deadshift --replay FILE --headless --fast"), and only a run that replays to the time it
// claims is ranked, with the replayed time. The replay is a separate process: a pool of worker
// threads each runs one at a time, a bounded queue holds what waits, and a request thread only
// ever reserves a place in the queue (never waits for a replay).
//
// The run comes from outside, so the replay is started without a shell (the program and its
// arguments as a list, the run file's path in place of "{run}"), on a file the service wrote
// itself (mode 0600, in a folder of its own), under a time limit after which the replay's whole
// process group is killed. Its last line of standard output is the result:
//   replay-result status=same|differs|refused time=<s> claimed=<s> stage=<ID> difficulty=<NAME>
//                 car=<ID> goals=<4 digits> shifts=<p>/<g>/<o> shot=<n> touched=<n>
// with exit code 0 (same), 4 (differs) or 2 (refused, unreadable, another build's content).
//
// A run stays queued in the store until its verdict is recorded, claimed by the verifier that
// took it. When a service stops (or dies) with runs still queued, any verifier takes them up
// again once their claim is older than staleAfterSeconds: nothing sent in is lost, and a run
// verified twice is recorded once.

#include "tools/web-service/WebStore.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace webservice {

// The difficulties' names as the replay prints them, by their stored number.
inline constexpr std::string_view DIFFICULTY_NAMES[] = {"EASY", "NORMAL", "HARD", "EXPERT"};
// The stored number of a difficulty's name, or -1.
int DifficultyNumber(std::string_view name);

// The replay's result line, read.
struct ReplayReport {
    std::string status;  // "same", "differs" or "refused"
    std::optional<std::int64_t> timeMs;     // nothing for "-"
    std::optional<std::int64_t> claimedMs;
    std::string stage, difficulty, car;
};
// The report in a "replay-result ..." line; nothing for any other line.
std::optional<ReplayReport> ParseReplayResult(std::string_view line);
// "17.800" -> 17800; nothing for anything but digits, a point and up to three decimals.
std::optional<std::int64_t> ParseMilliseconds(std::string_view text);

struct VerifierSettings {
    // The replay program and its arguments; an argument "{run}" (or one containing it) gets the
    // run file's path.
    std::vector<std::string> command;
    std::size_t workers = 2;
    std::size_t queueCapacity = 64;
    std::chrono::milliseconds timeout{60'000};
    std::filesystem::path spoolDir;  // where the run files for the replays are written
    std::int64_t staleAfterSeconds = 900;
    std::chrono::milliseconds staleScanInterval{30'000};
};

// What one replay decided.
struct Verdict {
    bool verified = false;
    std::int64_t timeMs = 0;  // the replayed time, when verified
    std::string reason;       // why not, when refused
};

class RunVerifier {
public:
    // Starts the workers. Throws std::runtime_error when the command is empty or the spool
    // folder cannot be made.
    RunVerifier(WebStore& store, VerifierSettings settings, std::function<std::int64_t()> nowUnixSeconds);
    // Stops the workers; replays under way are killed, their runs stay queued in the store.
    ~RunVerifier();
    RunVerifier(const RunVerifier&) = delete;
    RunVerifier& operator=(const RunVerifier&) = delete;

    // Holds a place in the queue for a run about to be stored; false when the queue is full.
    bool Reserve();
    // Gives a reserved place back (the run could not be stored).
    void Cancel();
    // Puts a stored run into its reserved place.
    void Enqueue(RunSubmission run);

    // Replays one run and decides (the workers' step; public for tests).
    Verdict Verify(const RunSubmission& run);

    // Waits until nothing is queued, reserved or being replayed; false on timeout.
    bool WaitIdle(std::chrono::milliseconds timeout);

    struct Counts {
        std::size_t verified = 0, refused = 0, storeFailures = 0;
    };
    Counts Done() const;
    // How many replays are under way.
    std::size_t Replaying() const;
    const VerifierSettings& Settings() const { return settings; }

private:
    void Work();
    void TakeUpStaleRuns(std::unique_lock<std::mutex>& guard);

    WebStore& store;
    VerifierSettings settings;
    std::function<std::int64_t()> now;

    mutable std::mutex lock;
    std::condition_variable changed;
    std::deque<RunSubmission> queue;
    std::size_t reserved = 0;
    std::size_t busy = 0;
    bool stopping = false;
    std::chrono::steady_clock::time_point nextStaleScan{};
    bool scanning = false;
    std::set<pid_t> running;  // process groups of the replays under way
    Counts counts;
    std::uint64_t fileCounter = 0;
    std::vector<std::thread> workers;
};

}  // namespace webservice
