#pragma once
// RunRecording: the race's run, written down while it is played, or played from a file. It
// sits on its own object "RunRecording" of the race scene for the life of the scene.
//
// Recording (every race but the tutorial): the race scene begins it at its start, before the
// stage is built (it draws the race's seed and seeds engine::GameRandom with it); the race's
// input path reports to it: the held controls as RaceControlButton hands them to the physics,
// the fire taps as they reach the gun, the pause dialog opening and the resume button. At the
// finish line it takes the race time and, when that time is the stage's new best at its
// difficulty, saves the run atomically as "runs/<STAGE>_<DIFFICULTY>.run" beside the save
// store.
//
// Replaying (Replay() before the race starts): the race takes the run's seed, the held
// controls read the run's state instead of the player's fingers, and the run's taps are
// delivered at the start of their frames, where a player's taps arrive (RunReplayInput). The
// replay records what it plays the same way, so the run it plays and the run it records can
// be compared, and it never saves a file. Frames are counted from the race scene's first.

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FramePhases.h"
#include "engine/scene/Handle.h"
#include "race/RunFile.h"
#include "race/RunRecorder.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class RaceResult;
class StageInfo;
class VehicleInfo;
class PlayerVehicleController;

// What a finished race (played or replayed) came to, as the replay reports it.
struct RunOutcome {
    float timeSec = 0.0f;                 // the race time at the finish line
    std::array<bool, 4> goals{};          // STAGE_CLEAR, GOAL_TIME, PERFECT_SHIFT, DEFEAT_ZOMBIE
    int perfectShifts = 0, goodShifts = 0, otherShifts = 0;  // judged up-shifts
    int zombiesShot = 0;                  // zombies the player's gun killed
    int zombiesTouched = 0;               // zombies that touched the player's car
    engine::Vector3 finalPosition;        // the player's car at the finish line
    std::uint32_t finishFrame = 0;        // the frame the car crossed the line in
};

class RunRecording : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "RunRecording";

    // The race's own handlers for the run's taps, set by the race scene when it begins.
    struct Taps {
        std::function<void()> fire, pause, resume;
    };

    // The build's content identity, worked out once per process from the resource root.
    static std::uint64_t BuildContentIdentity();

    // Before the race starts: play this run instead of the player's inputs.
    void Replay(runfile::Run run);
    bool IsReplay() const { return replay.has_value(); }

    // The race begins (its first frame): the seed (the run's in a replay, a fresh one drawn
    // from the device's generator otherwise) goes into engine::GameRandom and the header is
    // written. The tutorial records nothing.
    void BeginRace(const StageInfo& stage, const VehicleInfo& car, bool tutorial, Taps taps);
    bool IsRecording() const { return recorder.IsRecording(); }
    // Frames since the race began (0 in its first frame).
    std::uint32_t FrameIndex() const;

    // A tap reached the race (fire, pause, resume).
    void Report(runfile::EventKind kind);
    // A held control this frame: returns what the race is to see (the player's own state,
    // or in a replay the run's, where the control is `available`: shown and switched on, as
    // a finger needs it) and writes down its press or release.
    bool Held(runfile::EventKind press, bool playerHeld, bool available);
    // A replay's taps of the current frame, handed to the race's handlers; the input phase
    // calls it, after the frame's own input events.
    void DeliverTaps();
    // The finish line: the outcome, and the run written down (saved on a new best).
    void FinishRace(const RaceResult& result, const PlayerVehicleController& player);
    const std::optional<RunOutcome>& Outcome() const { return outcome; }
    // The run as this race played it (available after the finish).
    const std::optional<runfile::Run>& RecordedRun() const { return recorded; }
    // Where the last new best was saved, and why not when it was not.
    const std::filesystem::path& SavedFile() const { return savedFile; }
    const std::string& SaveError() const { return saveError; }

    void Update() override;

private:
    void CatchUp();
    bool* ReplayHeldState(runfile::EventKind press);
    void AdvanceHeld();

    RunRecorder recorder;
    std::optional<runfile::Run> replay;
    std::size_t nextReplayEvent = 0;     // the first tap of the replay not yet delivered
    std::size_t nextHeldEvent = 0;       // the first press or release not yet applied
    bool replayThrottle = false, replayShiftUp = false, replayShiftDown = false;
    Taps taps;
    bool began = false;
    std::uint64_t startFrameCount = 0;   // the clock's frame count in the race's first frame
    std::uint32_t recordedFrames = 0;
    std::string stageID, difficultyName;
    std::optional<RunOutcome> outcome;
    std::optional<runfile::Run> recorded;
    std::filesystem::path savedFile;
    std::string saveError;
};

// The input phase of a world that replays a run: the frame's own input (the frontend's, when
// there is one), then the run's taps of that frame, so they reach the race where a player's
// taps do: before the frame's physics steps. Draw passes through.
class RunReplayInput : public engine::FramePhases {
public:
    explicit RunReplayInput(engine::FramePhases* inner_ = nullptr) : inner(inner_) {}
    void Input(engine::World& world) override;
    void Draw(engine::World& world) override;

private:
    engine::FramePhases* inner;
    engine::Handle<RunRecording> recording;
};
