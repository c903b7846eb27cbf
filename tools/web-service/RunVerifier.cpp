/*
 * Decides whether submitted runs are genuine by replaying each in a child process and recording
 * the outcome in the store. A caller reserves a queue place, stores the run, then enqueues it or
 * cancels. A worker thread takes the run from the queue, writes its bytes to a spool file, starts
 * the replay, collects its output until both pipes close or time runs out, and turns the last
 * output line and exit code into a verdict. Idle workers also scan the store for runs whose claim
 * went stale. The queue, the counters and the set of live process groups share one mutex, which is
 * released during replays and store calls.
 */
#include "tools/web-service/RunVerifier.h"

#include "tools/web-service/StoreError.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace webservice {

namespace {

constexpr std::size_t MAX_OUTPUT_BYTES = 64 * 1024;
constexpr std::size_t MAX_REASON_BYTES = 300;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n')) text.remove_prefix(1);
    return text;
}

// The rear trim comes first, so a closing line break does not make the last line empty: "a\nb\n"
// gives "b". Text without a line break is returned whole.
std::string_view LastLine(std::string_view text) {
    text = Trim(text);
    const auto newline = text.rfind('\n');
    return newline == std::string_view::npos ? text : text.substr(newline + 1);
}

// A reason for the operator's list: printable, one line, bounded.
std::string Reason(std::string_view text) {
    // The cut to 300 bytes happens before the copy, and each byte yields one byte, so the result
    // cannot exceed the limit. Control characters, line breaks among them, become spaces; bytes
    // with the high bit set are kept so that UTF-8 text survives.
    std::string out;
    for (char c : text.substr(0, MAX_REASON_BYTES)) out += (c >= 0x20 && c != 0x7f) || (c & 0x80) ? c : ' ';
    return out;
}

// The remainder is padded to three digits, without which 17050 ms would read as "17.50" instead of
// "17.050".
std::string Seconds(std::int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(ms / 1000), static_cast<long long>(ms % 1000));
    return text;
}

// One replay's process: its output, how it ended.
struct ReplayRun {
    std::string out, err;
    bool timedOut = false;
    bool started = false;
    int status = 0;
    std::string startError;
};

}  // namespace

// The position in DIFFICULTY_NAMES is the number, so "HARD" gives 2. The match is exact and
// case-sensitive.
int DifficultyNumber(std::string_view name) {
    for (std::size_t i = 0; i < std::size(DIFFICULTY_NAMES); ++i)
        if (DIFFICULTY_NAMES[i] == name) return static_cast<int>(i);
    return -1;
}

std::optional<std::int64_t> ParseMilliseconds(std::string_view text) {
    // Twelve characters bound the value: even twelve nines times 1000 stays far inside 64 bits, so
    // the sums below need no overflow check.
    if (text.empty() || text.size() > 12) return std::nullopt;
    std::int64_t whole = 0, fraction = 0;
    std::size_t i = 0, decimals = 0;
    for (; i < text.size() && text[i] != '.'; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        whole = whole * 10 + (text[i] - '0');
    }
    if (i == 0) return std::nullopt;
    if (i < text.size()) {
        // The first step skips the point itself. A fourth decimal is refused rather than rounded,
        // and "17." is refused after the loop because no decimal followed.
        for (++i; i < text.size(); ++i, ++decimals) {
            if (text[i] < '0' || text[i] > '9' || decimals >= 3) return std::nullopt;
            fraction = fraction * 10 + (text[i] - '0');
        }
        if (decimals == 0) return std::nullopt;
    }
    // Missing decimals are filled with zeros: "17.8" has fraction 8 after one decimal, becomes
    // 800, and the result is 17800.
    for (; decimals < 3; ++decimals) fraction *= 10;
    return whole * 1000 + fraction;
}

std::optional<ReplayReport> ParseReplayResult(std::string_view line) {
    constexpr std::string_view PREFIX = "replay-result ";
    line = Trim(line);
    if (line.substr(0, PREFIX.size()) != PREFIX) return std::nullopt;
    line.remove_prefix(PREFIX.size());
    ReplayReport report;
    while (!line.empty()) {
        const auto space = line.find(' ');
        // With no space left, find gives npos and substr takes the whole remainder as the last
        // field.
        const std::string_view field = line.substr(0, space);
        line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        const auto equals = field.find('=');
        // Words without an equals sign, including the empty ones from doubled spaces, are passed
        // over, as are unknown names below. The replay can therefore print further fields without
        // breaking the reader.
        if (equals == std::string_view::npos) continue;
        const std::string_view name = field.substr(0, equals), value = field.substr(equals + 1);
        if (name == "status") report.status = value;
        else if (name == "time") report.timeMs = ParseMilliseconds(value);
        else if (name == "claimed") report.claimedMs = ParseMilliseconds(value);
        else if (name == "stage") report.stage = value;
        else if (name == "difficulty") report.difficulty = value;
        else if (name == "car") report.car = value;
    }
    // The status is the only field that must be there. The others stay empty when missing, and
    // Verify compares or checks the ones it relies on.
    if (report.status != "same" && report.status != "differs" && report.status != "refused") return std::nullopt;
    return report;
}

RunVerifier::RunVerifier(WebStore& store, VerifierSettings settings, std::function<std::int64_t()> nowUnixSeconds)
    : store(store), settings(std::move(settings)), now(std::move(nowUnixSeconds)) {
    // The parameter hides the member of the same name and has been moved from by now, hence this->
    // throughout the body.
    if (this->settings.command.empty()) throw std::runtime_error("verifier: no replay command");
    if (this->settings.workers == 0) this->settings.workers = 1;
    // The error codes are not read; the folder check below decides whether the setup worked, which
    // also accepts a folder that existed before.
    std::error_code ec;
    std::filesystem::create_directories(this->settings.spoolDir, ec);
    std::filesystem::permissions(this->settings.spoolDir, std::filesystem::perms::owner_all, ec);
    if (!std::filesystem::is_directory(this->settings.spoolDir))
        throw std::runtime_error("verifier: cannot make the folder " + this->settings.spoolDir.string());
    // The threads start last because Work uses the other members at once.
    for (std::size_t i = 0; i < this->settings.workers; ++i) workers.emplace_back([this] { Work(); });
}

RunVerifier::~RunVerifier() {
    {
        std::lock_guard guard(lock);
        stopping = true;
        // A negative id addresses the whole process group. Killing the replays closes their pipe
        // ends, so workers blocked in Verify return and can be joined without waiting out the time
        // limit.
        for (pid_t group : running) ::kill(-group, SIGKILL);
    }
    changed.notify_all();
    for (auto& worker : workers) worker.join();
}

bool RunVerifier::Reserve() {
    std::lock_guard guard(lock);
    // Reserved places count like queued runs: with a capacity of 64, 60 queued and 4 reserved
    // refuse the next caller. A successful call must be followed by one Enqueue or one Cancel, or
    // the place stays taken and WaitIdle cannot succeed.
    if (stopping || queue.size() + reserved >= settings.queueCapacity) return false;
    ++reserved;
    return true;
}

void RunVerifier::Cancel() {
    {
        std::lock_guard guard(lock);
        if (reserved > 0) --reserved;
    }
    changed.notify_all();
}

void RunVerifier::Enqueue(RunSubmission run) {
    {
        std::lock_guard guard(lock);
        // The place turns into a queued run under one lock, so no other Reserve can slip in
        // between and overfill the queue.
        if (reserved > 0) --reserved;
        queue.push_back(std::move(run));
    }
    // Workers and WaitIdle callers wait on the same condition, so all are woken; waking just one
    // might pick a thread that cannot use the run.
    changed.notify_all();
}

std::size_t RunVerifier::Replaying() const {
    std::lock_guard guard(lock);
    return busy;
}

bool RunVerifier::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, timeout, [this] { return queue.empty() && reserved == 0 && busy == 0; });
}

RunVerifier::Counts RunVerifier::Done() const {
    std::lock_guard guard(lock);
    return counts;
}

// Runs queued long ago whose verifier never finished them (it stopped, or died) fill the free
// places of the queue; one worker looks at a time.
void RunVerifier::TakeUpStaleRuns(std::unique_lock<std::mutex>& guard) {
    const std::size_t taken = queue.size() + reserved + busy;
    if (taken >= settings.queueCapacity) return;
    // The count is also capped by the number of workers: with 64 places, 1 taken and 2 workers,
    // one scan claims at most 2 runs.
    const int room = static_cast<int>(std::min(settings.queueCapacity - taken, settings.workers));
    // The caller's lock is dropped for the store call, and this flag keeps other workers from
    // scanning meanwhile. The guard is locked again on return, as Work expects.
    scanning = true;
    guard.unlock();
    std::vector<RunSubmission> stale;
    try {
        const std::int64_t at = now();
        stale = store.ClaimStaleRuns(at, at - settings.staleAfterSeconds, room);
    } catch (const std::exception&) {
        // The store is away; the next scan tries again.
    }
    guard.lock();
    scanning = false;
    for (auto& run : stale) queue.push_back(std::move(run));
    if (!stale.empty()) changed.notify_all();
}

void RunVerifier::Work() {
    // The lock is held at the top of each turn of the loop and given up only while waiting,
    // scanning, replaying or recording.
    std::unique_lock guard(lock);
    while (!stopping) {
        if (queue.empty() && !scanning && std::chrono::steady_clock::now() >= nextStaleScan) {
            // The next scan is set before this one runs, so workers that go to wait meanwhile
            // sleep until the new time rather than one already past.
            nextStaleScan = std::chrono::steady_clock::now() + settings.staleScanInterval;
            TakeUpStaleRuns(guard);
            continue;
        }
        if (queue.empty()) {
            changed.wait_until(guard, nextStaleScan, [this] { return stopping || !queue.empty(); });
            continue;
        }
        RunSubmission run = std::move(queue.front());
        queue.pop_front();
        // Counted under the same lock as the removal, so WaitIdle cannot see an empty queue while
        // this run is still in hand.
        ++busy;
        guard.unlock();
        const Verdict verdict = Verify(run);
        {
            // A replay the stop killed decided nothing: the run stays queued for the next start.
            std::lock_guard check(lock);
            if (stopping) {
                --busy;
                break;
            }
        }
        bool recorded = true;
        try {
            // The store's answer is not used: a verified run that is slower than the player's
            // ranked one still counts as verified below.
            if (verdict.verified) store.RecordVerifiedRun(run.id, verdict.timeMs, now());
            else store.RecordRefusedRun(run.id, verdict.reason, now());
        } catch (const std::exception&) {
            // Left queued in the store: a later scan takes it up again.
            recorded = false;
        }
        guard.lock();
        --busy;
        if (!recorded) ++counts.storeFailures;
        else if (verdict.verified) ++counts.verified;
        else ++counts.refused;
        changed.notify_all();
    }
}

// Must be called without the lock held, since it takes the lock itself for the file counter and
// the set of running groups.
Verdict RunVerifier::Verify(const RunSubmission& run) {
    // The run file, written by the service itself: a name of its own, readable by nobody else.
    std::filesystem::path file;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        std::uint64_t serial;
        {
            std::lock_guard guard(lock);
            serial = ++fileCounter;
        }
        file = settings.spoolDir / ("run-" + std::to_string(::getpid()) + "-" + std::to_string(run.id) + "-" +
                                    std::to_string(serial) + ".run");
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        // O_EXCL makes open fail on an existing name, and only that failure is worth another try
        // with a new serial.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return {false, 0, "not replayed: the service could not write the run file"};
    std::size_t written = 0;
    while (written < run.runData.size()) {
        const ssize_t n = ::write(fd, run.runData.data() + written, run.runData.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // From here on the run file is deleted on every way out, after the child has been waited for
    // if one was started.
    struct Remove {
        std::filesystem::path path;
        ~Remove() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } remove{file};
    if (written != run.runData.size()) return {false, 0, "not replayed: the service could not write the run file"};

    // A copy is filled in, leaving the settings untouched for other workers. The argv pointers
    // lead into these strings, so they must not change or go away before the spawn.
    std::vector<std::string> arguments = settings.command;
    for (auto& argument : arguments)
        for (std::size_t at; (at = argument.find("{run}")) != std::string::npos;) argument.replace(at, 5, file.string());
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    ReplayRun replay;
    int outPipe[2], errPipe[2];
    // Close-on-exec keeps a replay started by another worker from inheriting these ends; a stray
    // write end would hold back the end of file awaited below. The dup2 actions give the child
    // copies that do stay open.
    if (::pipe2(outPipe, O_CLOEXEC) != 0) return {false, 0, "not replayed: no pipe"};
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return {false, 0, "not replayed: no pipe"};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own (killed whole on a timeout), no signal blocked or ignored: the service
    // blocks its stop signals in every thread, and a child must not inherit that.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // Zero makes the child's own pid its group id, which is why that pid can serve as the group in
    // kill.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    int spawned;
    {
        // Registered under the lock so that a stop never misses a replay just started.
        std::lock_guard guard(lock);
        if (stopping) {
            spawned = ECANCELED;
        } else {
            spawned = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
            if (spawned == 0) running.insert(pid);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // posix_spawnp returns its error number instead of setting errno, so the number itself goes to
    // strerror.
    if (spawned != 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        return {false, 0, std::string("not replayed: the replay could not start: ") + std::strerror(spawned)};
    }

    const auto deadline = std::chrono::steady_clock::now() + settings.timeout;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&replay.out, &replay.err};
    // Counts the pipes not yet at end of file. This can reach zero because the parent closed its
    // own write ends above.
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            replay.timedOut = true;
            break;
        }
        const int ready = ::poll(fds, 2, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(fds[i].fd);
                // poll skips negative descriptors, and the clean-up after the loop does too.
                fds[i].fd = -1;
                --open;
                continue;
            }
            // Only the end matters (the result is the last line): keep the newest bytes.
            sinks[i]->append(buffer, static_cast<std::size_t>(n));
            if (sinks[i]->size() > MAX_OUTPUT_BYTES) sinks[i]->erase(0, sinks[i]->size() - MAX_OUTPUT_BYTES);
        }
    }
    if (replay.timedOut) ::kill(-pid, SIGKILL);
    for (auto& fd : fds)
        if (fd.fd >= 0) ::close(fd.fd);
    while (::waitpid(pid, &replay.status, 0) < 0 && errno == EINTR) {
    }
    {
        std::lock_guard guard(lock);
        running.erase(pid);
    }

    // Checked before the signal, because a replay killed for its time also ends on SIGKILL and
    // would otherwise get the vaguer reason.
    if (replay.timedOut)
        return {false, 0, "the replay took longer than " + std::to_string(settings.timeout.count() / 1000) + " s"};
    if (WIFSIGNALED(replay.status))
        return {false, 0, "the replay ended on signal " + std::to_string(WTERMSIG(replay.status))};
    const int exitCode = WIFEXITED(replay.status) ? WEXITSTATUS(replay.status) : -1;
    const auto report = ParseReplayResult(LastLine(replay.out));
    if (!report) return {false, 0, "the replay gave no result (exit code " + std::to_string(exitCode) + ")"};
    // Either sign of a refusal is enough, so a "same" line with exit code 2 is still refused; the
    // "differs" case below works alike.
    if (report->status == "refused" || exitCode == 2) {
        const std::string_view why = LastLine(replay.err);
        return {false, 0, Reason("the replay refused the run" + (why.empty() ? std::string() : ": " + std::string(why)))};
    }
    if (report->status == "differs" || exitCode == 4) {
        return {false, 0,
                Reason("replayed to " + (report->timeMs ? Seconds(*report->timeMs) : std::string("-")) +
                       " s, not the claimed " + Seconds(run.claimedMs) + " s")};
    }
    // Only the status "same" gets this far, and it must come with exit code 0.
    if (exitCode != 0) return {false, 0, "the replay's exit code " + std::to_string(exitCode) + " and result disagree"};
    // The replay played what the service read from the file, or the result is not this run's.
    const bool sameRace = report->stage == run.stageId && report->car == run.vehicleId &&
                          DifficultyNumber(report->difficulty) == run.difficulty;
    if (!sameRace) return {false, 0, Reason("the replay raced " + report->stage + " " + report->difficulty + " " +
                                            report->car + ", not the run's race")};
    if (!report->timeMs) return {false, 0, "the replay gave no time"};
    // The time handed on is the replayed one, not the claimed one.
    return {true, *report->timeMs, {}};
}

}  // namespace webservice
