// A stand-in for "deadshift --replay FILE --headless --fast" in the verifier's tests: it reads
// the run file with the game's reader and speaks the replay's result contract, but its "race"
// is only the sum of the run's frame steps (the time a race of those frames would end at), so
// a run is honest when it claims exactly that sum. DEADSHIFT_STANDIN_CONTENT (hex) is the
// build's content identity it accepts. A few stage names make it misbehave as a broken replay
// could: HANG never ends, CRASH aborts, NOISE prints no result, LIAR reports another race.
#include "race/RunFile.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr const char* NAMES[] = {"EASY", "NORMAL", "HARD", "EXPERT"};

int Refuse(const std::string& why) {
    std::printf("replay-result status=refused time=- claimed=- stage=- difficulty=- car=- goals=- shifts=- shot=- "
                "touched=-\n");
    std::fprintf(stderr, "replay: %s\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* file = nullptr;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--replay") == 0) file = argv[i + 1];
    if (!file) return Refuse("no --replay FILE");
    std::printf("replaying %s\n", file);
    const auto loaded = runfile::Load(file);
    if (!loaded) return Refuse(loaded.Error());
    const runfile::Run& run = loaded.Value();
    if (const char* content = std::getenv("DEADSHIFT_STANDIN_CONTENT");
        content && std::strtoull(content, nullptr, 16) != run.contentHash)
        return Refuse("this run was recorded on another build's content");
    if (run.stageID == "HANG") std::this_thread::sleep_for(std::chrono::hours(1));
    if (run.stageID == "CRASH") std::abort();
    if (run.stageID == "NOISE") {
        std::printf("the race went fine\n");
        return 0;
    }
    float time = 0.0f;
    for (float step : run.steps) time += step;
    const bool same = time == run.claimedTimeSec;
    std::printf("replay-result status=%s time=%.3f claimed=%.3f stage=%s difficulty=%s car=%s goals=1000 "
                "shifts=5/0/0 shot=3 touched=0\n",
                same ? "same" : "differs", time, run.claimedTimeSec, run.stageID == "LIAR" ? "S_999" : run.stageID.c_str(),
                NAMES[run.difficulty & 3], run.vehicleID.c_str());
    return same ? 0 : 4;
}
