/*
 * Replays one recorded run and reports whether it comes out as claimed. Run sets up a quiet log
 * and dummy drivers, loads the file, switches to a temporary save, then hands the run to
 * RunReplay, which prepares it, plays it to the end and gives the outcome and the verdict. Each
 * way out prints one result line and returns the matching exit code; Refuse serves the ways out
 * before the race is played. The log sink and the save store are swapped for the length of the
 * call and put back by destructors, so the order of the locals in Run matters.
 */
#include "app/Replay.h"

#include "app/AllComponents.h"
#include "core/EncryptedPrefs.h"
#include "core/TextManager.h"
#include "engine/log/Log.h"
#include "race/RunReplay.h"
#include "vehicles/Difficulty.h"

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <system_error>

namespace replay_command {

namespace {

// A save store of the replay's own in a fresh temporary folder, removed when it ends; the
// store in use before comes back.
class ThrowawaySave {
public:
    ThrowawaySave() {
        std::string pattern = (std::filesystem::temp_directory_path() / "deadshift-replay-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's in pattern. On failure it returns
        // null, folder stays empty and choice unset, which Ready reports.
        if (char* made = mkdtemp(pattern.data())) {
            folder = made;
            choice.emplace(folder / "replay.sqlite");
        }
    }
    ~ThrowawaySave() {
        // The store choice ends before its folder is deleted; the destructor's body runs before
        // the members' own destruction, so without this reset the files would go first.
        choice.reset();
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
    bool Ready() const { return choice.has_value(); }

private:
    std::filesystem::path folder;
    std::optional<EncryptedPrefs::StoreChoice> choice;
};

// The race's log lines, each once: a replay runs without the menus, and what the race misses
// of them it says every frame.
class LogEachLineOnce {
public:
    explicit LogEachLineOnce(std::FILE* err) {
        // The sink captures this, so the object must stay where it was built until the destructor
        // restores the former sink.
        before = engine::Log::SetSink([this, err](engine::LogLevel level, std::string_view area, std::string_view message) {
            std::string line = engine::Log::Format(level, area, message);
            if (seen.insert(line).second) std::fprintf(err, "%s\n", line.c_str());
        });
    }
    ~LogEachLineOnce() { engine::Log::SetSink(before); }

private:
    engine::Log::Sink before;
    std::set<std::string> seen;
};

// 12.3456 gives "12.346". A value too long for the buffer is cut to 31 characters, not written
// past it.
std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(s));
    return text;
}

std::string DifficultyText(std::uint8_t value) {
    return value <= static_cast<std::uint8_t>(Difficulty::EXPERT) ? std::string(DifficultyName(static_cast<Difficulty>(value)))
                                                                  : std::string("-");
}

// A null run or outcome leaves its fields at "-". Goals reached except the third print as 1101; 5
// perfect, 2 good and 1 other shift print as 5/2/1.
void ResultLine(std::FILE* out, const char* status, const runfile::Run* run, const RunOutcome* outcome) {
    std::string goals = "-", shifts = "-", shot = "-", touched = "-", time = "-";
    if (outcome) {
        goals.clear();
        for (bool g : outcome->goals) goals += g ? '1' : '0';
        shifts = std::to_string(outcome->perfectShifts) + "/" + std::to_string(outcome->goodShifts) + "/" +
                 std::to_string(outcome->otherShifts);
        shot = std::to_string(outcome->zombiesShot);
        touched = std::to_string(outcome->zombiesTouched);
        time = Seconds(outcome->timeSec);
    }
    std::fprintf(out, "replay-result status=%s time=%s claimed=%s stage=%s difficulty=%s car=%s goals=%s shifts=%s shot=%s touched=%s\n",
                 status, time.c_str(), run ? Seconds(run->claimedTimeSec).c_str() : "-", run ? run->stageID.c_str() : "-",
                 run ? DifficultyText(run->difficulty).c_str() : "-", run ? run->vehicleID.c_str() : "-", goals.c_str(),
                 shifts.c_str(), shot.c_str(), touched.c_str());
    std::fflush(out);
}

int Refuse(std::FILE* out, std::FILE* err, const runfile::Run* run, const std::string& why) {
    std::fprintf(err, "deadshift: the run is refused: %s\n", why.c_str());
    ResultLine(out, "refused", run, nullptr);
    return EXIT_REFUSED;
}

}  // namespace

int Run(const std::filesystem::path& file, std::FILE* out, std::FILE* err) {
    // Declared first, hence destroyed last: lines logged while the replay and the save are torn
    // down still pass through it.
    const LogEachLineOnce log(err);
    // Nobody watches or hears a replay.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Result<runfile::Run> loaded = runfile::Load(file);
    if (!loaded) return Refuse(out, err, nullptr, loaded.Error());
    const runfile::Run run = std::move(loaded).Value();
    // Made only once the file has loaded, and before the replay, so that the replay is destroyed
    // while its store is still in place.
    ThrowawaySave save;
    if (!save.Ready()) return Refuse(out, err, &run, "no temporary folder for the replay's own save");
    TextManager::Init(TextManager::LANGUAGE::ENGLISH);
    RegisterAllComponents();

    RunReplay replay(run);
    std::string why;
    if (!replay.Prepare(why)) return Refuse(out, err, &run, why);
    std::fprintf(out, "replaying %s: %s at %s in %s, %zu frames, %zu inputs\n", file.string().c_str(), run.stageID.c_str(),
                 DifficultyText(run.difficulty).c_str(), run.vehicleID.c_str(), run.steps.size(), run.events.size());
    replay.PlayToEnd();
    const std::optional<RunOutcome>& outcome = replay.Outcome();
    const bool same = replay.Same();
    if (!outcome) {
        std::fprintf(out, "the car did not reach the finish line (claimed %s s)\n", Seconds(run.claimedTimeSec).c_str());
    } else {
        std::fprintf(out, "finished in %s s at frame %u (claimed %s s in %zu frames): %s\n", Seconds(outcome->timeSec).c_str(),
                     outcome->finishFrame, Seconds(run.claimedTimeSec).c_str(), run.steps.size(),
                     same ? "the same" : "it differs");
    }
    // The outcome pointer refers into replay, which is still alive here; without an outcome the
    // replayed fields print "-" beside the run's own claims.
    ResultLine(out, same ? "same" : "differs", &run, outcome ? &*outcome : nullptr);
    return same ? EXIT_SAME : EXIT_DIFFERS;
}

}  // namespace replay_command
