#pragma once
// Crash trials for code that writes the save: a forked child does some work and is killed by
// its own interval timer (SIGALRM, not caught: the process dies at once, as under SIGKILL),
// and the parent, having waited for it, reads the save file to see what survived. Also a
// copy of a save file with its write-ahead log, to start every trial from the same save.

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// Copies a save store (the file, its -wal and -shm) over another.
inline void CopyStore(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(to.string() + suffix);
        if (std::filesystem::exists(from.string() + suffix)) std::filesystem::copy_file(from.string() + suffix, to.string() + suffix);
    }
}

// Forks; the child runs `prepare`, arms a timer of killAfterUs microseconds (none when 0) and
// runs `work`, then leaves with 0 when it returned true, 3 otherwise, without any clean-up of
// the parent's. Returns the child's wait status.
inline int RunKilledChild(const std::function<void()>& prepare, const std::function<bool()>& work, long killAfterUs) {
    const pid_t pid = fork();
    if (pid == 0) {
        prepare();
        if (killAfterUs > 0) {
            std::signal(SIGALRM, SIG_DFL);
            itimerval timer{};
            timer.it_value.tv_sec = killAfterUs / 1'000'000;
            timer.it_value.tv_usec = killAfterUs % 1'000'000;
            setitimer(ITIMER_REAL, &timer, nullptr);
        }
        _exit(work() ? 0 : 3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

}  // namespace testing_support
