#pragma once
// RunReplay: plays a run through the race scene, in a world of its own on a manual clock
// advanced by the run's frame steps, with the catalogues read afresh and the car at the run's
// levels. The race takes the run's seed and its inputs (RunRecording) and nothing else: no
// player, no driver, no menus. Used by `deadshift --replay`, the ghost, the tests and the
// benchmarks.
//
// The caller registers the game's components (RegisterAllComponents) and gives the replay a
// save store of its own (EncryptedPrefs) before Prepare: the race writes its selection and
// result into whatever store is in use, and a replay must never write into a player's save.
// Construction and every call on the game thread; Step can be called a few frames at a time
// so a replay never holds up a frame loop for long.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "race/RunFile.h"
#include "race/RunRecording.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class RunReplay {
public:
    // Frames a replay plays past the run's last one to see where a run that did not finish
    // in its frames would have finished (at 1/60 s a frame): a minute of race time.
    static constexpr std::uint32_t OVERTIME_FRAMES = 60 * 60;
    static constexpr float OVERTIME_STEP_SEC = 1.0f / 60.0f;
    static constexpr int MAX_PARAMETER_LEVEL = 10;

    // The player's car after a frame: for a ghost.
    struct Pose {
        std::uint32_t frame = 0;       // the race scene's frame
        float raceTimeSec = 0.0f;      // s, the race time so far
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    using PoseListener = std::function<void(const Pose&)>;

    explicit RunReplay(runfile::Run run);
    ~RunReplay();
    RunReplay(const RunReplay&) = delete;
    RunReplay& operator=(const RunReplay&) = delete;

    // Why this build cannot play the run (another build's content, a stage or car it does not
    // have, a level past the highest), or empty when it can.
    std::string Refusal() const;
    // Reads the catalogues, selects the run's stage, difficulty and car at its levels, and
    // builds the race scene; false (with the reason) when the run is refused.
    bool Prepare(std::string& why);
    void SetPoseListener(PoseListener listener) { onPose = std::move(listener); }
    // Before Prepare: the replay is heard and felt nowhere (music, effects, engines, rumble off),
    // for a replay that runs beside a race the player is in (the ghost).
    void SetQuiet(bool value) { quiet = value; }

    // Plays at most `frames` frames; true once the replay is over (the car crossed the line,
    // or the overtime ran out).
    bool Step(std::uint32_t frames);
    // Plays the whole run.
    void PlayToEnd();
    bool Done() const { return done; }
    std::uint32_t FramesPlayed() const { return framesPlayed; }

    // The race's outcome at the finish line; nothing when the car never got there.
    const std::optional<RunOutcome>& Outcome() const;
    // The replay came out as the run claims: the same race time bit for bit, the car over the
    // line in the run's last frame, and the inputs taken as the run has them.
    bool Same() const;
    // The run as the replayed race wrote it down.
    const std::optional<runfile::Run>& ReplayedRun() const;
    const runfile::Run& Run() const { return run; }

private:
    struct Scene;
    runfile::Run run;
    std::unique_ptr<Scene> scene;
    PoseListener onPose;
    bool quiet = false;
    std::uint32_t framesPlayed = 0;
    bool done = false;
};
