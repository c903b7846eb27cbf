#pragma once
// Crash trials for code that writes the save: a forked child does some work and is killed by
// its own interval timer (SIGALRM, not caught: the process dies at once, as under SIGKILL),
// and the parent, having waited for it, reads the save file to see what survived; or the
// built game, run by a shell command, is killed with SIGKILL the moment its output shows a
// line. Also a copy of a save file with its write-ahead log, to start every trial from the
// same save.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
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

// Runs `shellCommand` (which should `exec` the game, so that its process is the game's) and
// kills it with SIGKILL as soon as the file `output` holds `text`: true when it was killed
// there, false when it ended first or went 60 s without writing it (then it is killed too).
inline bool KillWhenPrinted(const std::string& shellCommand, const std::filesystem::path& output, const std::string& text) {
    std::filesystem::remove(output);
    const pid_t game = fork();
    if (game == 0) {
        execl("/bin/sh", "sh", "-c", shellCommand.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    bool killed = false;
    for (int polls = 0; polls < 30000 && !killed; ++polls) {
        std::ifstream in(output, std::ios::binary);
        std::ostringstream written;
        written << in.rdbuf();
        if (written.str().find(text) != std::string::npos) {
            killed = kill(game, SIGKILL) == 0;
        } else if (waitpid(game, nullptr, WNOHANG) == game) {
            return false;
        } else {
            usleep(2000);
        }
    }
    if (!killed) kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    return killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace testing_support
