// The game binary's command line: the input split at line breaks into the arguments after the
// program's name. Promises: no argument list crashes the reader; one it accepts is a run the
// game can start (a fast run is headless, a play script takes no --seconds or --screenshot,
// a picture comes with seconds, the seconds lie within a day, --vehicle comes with --race).

#include "fuzz/FuzzTarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/CatalogueTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words = CatalogueTable::Split(fuzz::AsText(data, size), '\n');
    if (words.size() > 64) words.resize(64);
    std::vector<std::string> args{"deadshift"};
    for (std::string& word : words) args.push_back(word.substr(0, word.find('\0')));
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The messages of a refused line would fill the fuzzer's log: standard error goes nowhere
    // while the line is read.
    static const int nowhere = ::open("/dev/null", O_WRONLY);
    std::fflush(stderr);
    const int kept = ::dup(STDERR_FILENO);
    ::dup2(nowhere, STDERR_FILENO);
    bool help = false;
    const std::optional<command_line::Options> o = command_line::Parse(static_cast<int>(args.size()), argv.data(), help);
    std::fflush(stderr);
    ::dup2(kept, STDERR_FILENO);
    ::close(kept);
    if (!o) return 0;
    fuzz::Expect(!o->fast || o->headless, "a fast run is headless");
    fuzz::Expect(!o->playScript || (!o->seconds && !o->screenshot), "a play script takes its own pictures");
    fuzz::Expect(!o->screenshot || o->seconds, "a picture is taken after some seconds");
    fuzz::Expect(!o->seconds || (std::isfinite(*o->seconds) && *o->seconds >= 0 && *o->seconds <= 86400),
                 "a run lasts at most a day");
    fuzz::Expect(o->vehicle.empty() || o->race, "a chosen car goes with a chosen race");
    fuzz::Expect(!o->race || o->scene.empty(), "a race starts the race scene");
    return 0;
}
