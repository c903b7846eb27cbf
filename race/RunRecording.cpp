#include "race/RunRecording.h"

#include "core/EncryptedPrefs.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/GameRandom.h"
#include "progression/RaceResult.h"
#include "progression/StageInfo.h"
#include "race/PlayerVehicleController.h"
#include "vehicles/Difficulty.h"
#include "vehicles/VehicleInfo.h"

#include <map>

std::uint64_t RunRecording::BuildContentIdentity() {
    // Reading the race's content takes a few milliseconds: once per resource root.
    static std::map<std::filesystem::path, std::uint64_t> known;
    const std::filesystem::path root = engine::Resources::Root();
    auto it = known.find(root);
    if (it == known.end()) it = known.emplace(root, runfile::ContentIdentity(root)).first;
    return it->second;
}

void RunRecording::Replay(runfile::Run run) {
    replay = std::move(run);
    nextReplayEvent = 0;
    nextHeldEvent = 0;
    replayThrottle = replayShiftUp = replayShiftDown = false;
}

void RunRecording::BeginRace(const StageInfo& stage, const VehicleInfo& car, bool tutorial, Taps taps_) {
    taps = std::move(taps_);
    began = true;
    startFrameCount = GetWorld().GetClock().FrameCount();
    recordedFrames = 0;
    if (tutorial) return;
    runfile::Run header;
    header.contentHash = BuildContentIdentity();
    header.stageID = stage.ID;
    header.difficulty = static_cast<std::uint8_t>(stage.LastSelectDifficulty);
    header.vehicleID = car.ID;
    const VehicleParameterType order[] = {VehicleParameterType::ENGINE, VehicleParameterType::TIRE,
                                          VehicleParameterType::TRANSMISSION, VehicleParameterType::ATTACK_POWER,
                                          VehicleParameterType::ATTACK_SPEED};
    for (std::size_t i = 0; i < runfile::LEVEL_COUNT; ++i)
        header.levels[i] = static_cast<std::uint8_t>(car.GetVehicleParameter(order[i]).Level);
    // The race's chance: the run's own in a replay, else a fresh seed from the generator the
    // device seeded (a fixed one in a fast run, so a play script leaves the same run).
    header.seed = replay ? replay->seed : static_cast<std::uint32_t>(engine::GameRandom::Engine()());
    engine::GameRandom::Seed(header.seed);
    stageID = stage.ID;
    difficultyName = std::string(DifficultyName(stage.LastSelectDifficulty));
    recorder.Begin(std::move(header));
    CatchUp();
}

std::uint32_t RunRecording::FrameIndex() const {
    if (!began) return 0;
    return static_cast<std::uint32_t>(GetWorld().GetClock().FrameCount() - startFrameCount);
}

void RunRecording::CatchUp() {
    if (!began) return;
    // One step a frame, the frame's unscaled step as the clock began it; called at least once
    // a frame (Update) and before anything is written into the frame.
    const std::uint32_t frames = FrameIndex() + 1;
    while (recordedFrames < frames) {
        recorder.BeginFrame(GetWorld().GetClock().UnscaledDeltaTime());
        ++recordedFrames;
    }
}

void RunRecording::Report(runfile::EventKind kind) {
    CatchUp();
    recorder.Report(kind);
}

bool* RunRecording::ReplayHeldState(runfile::EventKind press) {
    using runfile::EventKind;
    switch (press) {
    case EventKind::THROTTLE_PRESS: return &replayThrottle;
    case EventKind::SHIFT_UP_PRESS: return &replayShiftUp;
    case EventKind::SHIFT_DOWN_PRESS: return &replayShiftDown;
    default: return nullptr;
    }
}

void RunRecording::AdvanceHeld() {
    // The run's presses and releases up to this frame, in their order; frames only go forward.
    const std::uint32_t frame = FrameIndex();
    using runfile::EventKind;
    while (nextHeldEvent < replay->events.size() && replay->events[nextHeldEvent].frame <= frame) {
        const EventKind kind = replay->events[nextHeldEvent++].kind;
        switch (kind) {
        case EventKind::THROTTLE_PRESS: replayThrottle = true; break;
        case EventKind::THROTTLE_RELEASE: replayThrottle = false; break;
        case EventKind::SHIFT_UP_PRESS: replayShiftUp = true; break;
        case EventKind::SHIFT_UP_RELEASE: replayShiftUp = false; break;
        case EventKind::SHIFT_DOWN_PRESS: replayShiftDown = true; break;
        case EventKind::SHIFT_DOWN_RELEASE: replayShiftDown = false; break;
        default: break;  // taps are delivered at the frame's start
        }
    }
}

bool RunRecording::Held(runfile::EventKind press, bool playerHeld, bool available) {
    CatchUp();
    bool held = playerHeld;
    if (replay && began) {
        AdvanceHeld();
        const bool* state = ReplayHeldState(press);
        // As a finger's: a control that is hidden or switched off is not held.
        held = state && *state && available;
    }
    if (recorder.IsRecording()) recorder.ReportHeld(press, held);
    return held;
}

void RunRecording::DeliverTaps() {
    if (!replay || !began) return;
    const std::uint32_t frame = FrameIndex();
    using runfile::EventKind;
    while (nextReplayEvent < replay->events.size() && replay->events[nextReplayEvent].frame <= frame) {
        const runfile::Event e = replay->events[nextReplayEvent++];
        // A tap of a frame already past cannot be played where it came; the frames are
        // played in order, so this happens only to a tap of the race's first frame, which
        // came before the race could take it.
        if (e.frame < frame) continue;
        switch (e.kind) {
        case EventKind::FIRE: if (taps.fire) taps.fire(); break;
        case EventKind::PAUSE: if (taps.pause) taps.pause(); break;
        case EventKind::RESUME: if (taps.resume) taps.resume(); break;
        default: break;  // held controls are read by the controls themselves
        }
    }
}

void RunRecording::Update() { CatchUp(); }

void RunRecording::FinishRace(const RaceResult& result, const PlayerVehicleController& player) {
    CatchUp();
    RunOutcome out;
    out.timeSec = player.RaceTimeSec;
    out.goals = {result.IsDoneStageClear, result.IsDoneGoalTime(), result.IsDonePerfectShift, result.IsDoneDefeatZombie};
    out.perfectShifts = player.JudgedShiftCount(ShiftChangeTiming::PERFECT);
    out.goodShifts = player.JudgedShiftCount(ShiftChangeTiming::GOOD);
    out.otherShifts = player.JudgedShiftCount() - out.perfectShifts - out.goodShifts;
    out.zombiesTouched = player.ZombiesTouched;
    out.zombiesShot = player.ZombiesShot();
    out.finalPosition = player.GetTransform().Position();
    out.finishFrame = FrameIndex();
    outcome = out;

    recorded = recorder.Finish(player.RaceTimeSec);
    if (!recorded || replay || !result.IsGoalTimeNewRecord) return;
    try {
        savedFile = runfile::BestRunPath(EncryptedPrefs::Store().RequestedFile(), stageID, difficultyName);
    } catch (const std::exception& e) {
        saveError = e.what();
        engine::Log::Error("RunRecording", "the best run has no place: " + saveError);
        return;
    }
    saveError = runfile::Save(savedFile, *recorded);
    if (!saveError.empty()) {
        engine::Log::Error("RunRecording", "the best run was not saved: " + saveError);
        savedFile.clear();
    }
}

void RunReplayInput::Input(engine::World& world) {
    if (inner) inner->Input(world);
    if (!recording) recording = world.FindObjectOfType<RunRecording>();
    if (RunRecording* r = recording.Get()) r->DeliverTaps();
}

void RunReplayInput::Draw(engine::World& world) {
    if (inner) inner->Draw(world);
}
