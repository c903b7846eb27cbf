/*
 * Plays a recorded run through a race scene built in a world of its own and checks whether it
 * comes out the same. Prepare builds the world, its records and the scene, and keeps them only
 * when it succeeds; Step then advances the manual clock by one recorded step per frame until the
 * race has an outcome or the overtime is used up. Outcome, ReplayedRun and Same read the scene's
 * RunRecording, and give an empty result or false while no scene is kept.
 */
#include "race/RunReplay.h"

#include "core/CO.h"
#include "core/ConfigManager.h"
#include "engine/frontend/Frontend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "progression/StageInfo.h"
#include "progression/StageInfoListManager.h"
#include "progression/TutorialManager.h"
#include "race/PlayerVehicleController.h"
#include "race/RaceScene.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehicles/Difficulty.h"
#include "vehicles/VehicleInfo.h"
#include "vehicles/VehicleInfoListManager.h"

#include <cstdio>
#include <cstring>

namespace {

// Must match the order in which RunRecording::BeginRace fills header.levels, or a level would land
// on another part: index 1 is the tire in both.
constexpr VehicleParameterType LEVEL_ORDER[runfile::LEVEL_COUNT] = {
    VehicleParameterType::ENGINE, VehicleParameterType::TIRE, VehicleParameterType::TRANSMISSION,
    VehicleParameterType::ATTACK_POWER, VehicleParameterType::ATTACK_SPEED};

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Compares representations, not values: 0.0 and -0.0 differ here, while a NaN matches an identical
// NaN. memcpy reads the bits without breaking the aliasing rules.
bool SameBits(float a, float b) {
    std::uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// The replay's world is the current one while it plays, and the one current before comes back
// after (a ghost replays beside the race it is shown in).
class CurrentWorldScope {
public:
    CurrentWorldScope() : before(engine::World::Current()) {}
    explicit CurrentWorldScope(engine::World& world) : CurrentWorldScope() { world.MakeCurrent(); }
    ~CurrentWorldScope() {
        if (before) before->MakeCurrent();
    }

private:
    engine::World* before;
};

}  // namespace

// The replay's world and the records its race reads.
struct RunReplay::Scene {
    // Declaration order matters: world is constructed on clock and input on frontend, so each has
    // to follow what it refers to.
    engine::ManualClock clock;
    engine::World world{clock};
    engine::Frontend frontend{nullptr};
    RunReplayInput input{&frontend};
    std::unique_ptr<VehicleInfoListManager> players, enemies;
    std::unique_ptr<StageInfoListManager> stages;
    TutorialManager tutorial;
    RaceSceneManager* race = nullptr;
    RunRecording* recording = nullptr;
    std::unique_ptr<ConfigManager> quietConfig;  // music, sound and rumble off
};

RunReplay::RunReplay(runfile::Run run_) : run(std::move(run_)) {}

RunReplay::~RunReplay() = default;

// Checks the run's form, its content identity and the car's levels. An unknown car or stage shows
// up only in Prepare, once the lists are loaded.
std::string RunReplay::Refusal() const {
    if (const std::string fault = runfile::Fault(run); !fault.empty()) return "the run is malformed: " + fault;
    const std::uint64_t content = RunRecording::BuildContentIdentity();
    if (run.contentHash != content)
        return "this run was recorded on another build's content (its content identity is " + Hex(run.contentHash) +
               ", this build's is " + Hex(content) + ")";
    for (std::size_t i = 0; i < runfile::LEVEL_COUNT; ++i)
        if (run.levels[i] < 1 || run.levels[i] > MAX_PARAMETER_LEVEL)
            return "the car's level " + std::to_string(run.levels[i]) + " is not one a car can have (1 to " +
                   std::to_string(MAX_PARAMETER_LEVEL) + ")";
    return {};
}

bool RunReplay::Prepare(std::string& why) {
    why = Refusal();
    if (!why.empty()) return false;
    // Declared before s, so on an early return the half-built world is destroyed first and the
    // previous world is made current last.
    const CurrentWorldScope current;  // a new world makes itself the current one
    auto s = std::make_unique<Scene>();
    s->players = std::make_unique<VehicleInfoListManager>(std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST));
    s->enemies = std::make_unique<VehicleInfoListManager>(std::string(CO::FILE_PATH_ENEMY_VEHICLE_LIST));
    s->stages = std::make_unique<StageInfoListManager>(std::string(CO::FILE_PATH_STAGE_LIST));
    s->players->LoadVehicleInfo();
    s->stages->LoadStageInfo();

    // Points at the list's own element, so the levels set below reach the record the race reads.
    // The loop has no break: with duplicate IDs the last match wins.
    VehicleInfo* car = nullptr;
    for (VehicleInfo& info : s->players->VehicleInfoList)
        if (info.ID == run.vehicleID) car = &info;
    if (!car) {
        why = "this build has no player car \"" + run.vehicleID + "\"";
        return false;
    }
    StageInfo* stage = nullptr;
    for (StageInfo& info : s->stages->StageInfoList)
        if (info.ID == run.stageID) stage = &info;
    if (!stage) {
        why = "this build has no stage \"" + run.stageID + "\"";
        return false;
    }
    // The run's car at its levels, its stage at its difficulty: in these records only, never
    // written to a save.
    for (std::size_t i = 0; i < runfile::LEVEL_COUNT; ++i) {
        // The transmission keeps a level per gear, so every gear gets the run's single
        // transmission level.
        if (LEVEL_ORDER[i] == VehicleParameterType::TRANSMISSION) {
            for (VehicleParameter& gear : car->ParameterGearRaito) gear.Level = run.levels[i];
        } else {
            car->GetVehicleParameter(LEVEL_ORDER[i]).Level = run.levels[i];
        }
    }
    s->players->LastUseVehicleID = run.vehicleID;
    s->stages->LastSelectStageID = run.stageID;
    stage->LastSelectDifficulty = static_cast<Difficulty>(run.difficulty);
    s->tutorial.IsTutorialMode = false;

    // The hooks keep this pointer after s is moved into the scene member. The move transfers
    // ownership only; the Scene stays at the same heap address.
    Scene* raw = s.get();
    s->world.SetFramePhases(&s->input);
    if (quiet) {
        s->quietConfig = std::make_unique<ConfigManager>();
        s->quietConfig->IsUseMusic = s->quietConfig->IsUseSound = s->quietConfig->IsUseVibration = false;
        ConfigManager* config = s->quietConfig.get();
        ConfigManager::SourceOf(s->world) = [config] { return config; };
    }
    RaceSceneHooks hooks;
    hooks.records = [raw] {
        RaceRecords r;
        r.playerVehicles = raw->players.get();
        r.enemyVehicles = raw->enemies.get();
        r.stages = raw->stages.get();
        r.tutorial = &raw->tutorial;
        r.changeSceneToTop = [](bool) {};
        r.judgeLaunch = false;  // nothing on screen, and the start's judgement changes nothing
        return r;
    };
    // Points at the member itself. RunReplay can be neither copied nor moved, so the address holds
    // for the replay's whole life.
    const runfile::Run* played = &run;
    // Replay has to reach the RunRecording before its BeginRace, which takes the seed from the
    // run; without it a fresh seed would be drawn.
    hooks.afterBuild = [raw, played](engine::World& w) {
        if (auto* recording = w.FindObjectOfType<RunRecording>()) {
            recording->Replay(*played);
            raw->recording = recording;
        }
    };
    RegisterRaceScene(s->world.Scenes(), std::move(hooks));
    s->world.LoadSceneNow(CO::RACE_SCENE_NAME);
    s->race = s->world.FindObjectOfType<RaceSceneManager>();
    if (!s->race || !s->recording) {
        why = "the race scene did not build";
        return false;
    }
    scene = std::move(s);
    return true;
}

bool RunReplay::Step(std::uint32_t frames) {
    if (!scene || done) return done;
    Scene& s = *scene;
    CurrentWorldScope current(s.world);
    const std::uint32_t runFrames = static_cast<std::uint32_t>(run.steps.size());
    for (std::uint32_t n = 0; n < frames && !done; ++n) {
        // framesPlayed is still the zero-based index of the coming frame: with 100 steps, frames 0
        // to 99 use the recorded ones and frame 100 is the first of overtime.
        const float step = framesPlayed < runFrames ? run.steps[framesPlayed] : OVERTIME_STEP_SEC;
        // The clock moves before the frame runs, so that the frame sees its own recorded step.
        s.clock.Advance(step);
        s.world.RunFrame();
        ++framesPlayed;
        // The cars set their engines' volume as they start, in the first frame.
        if (quiet && framesPlayed <= 2)
            for (vp::VehicleController* car : s.world.FindObjectsOfType<vp::VehicleController>()) car->MasterVolume = 0.0f;
        if (onPose) {
            if (PlayerVehicleController* player = s.race ? s.race->Player() : nullptr) {
                const engine::Transform& t = player->GetTransform();
                // framesPlayed has already been incremented, so the frame just run is one less.
                onPose({framesPlayed - 1, player->RaceTimeSec, t.Position(), t.Rotation()});
            }
        }
        // Tested after the frame, so the finishing frame is counted and its pose delivered. A run
        // of 100 steps ends after 3700 frames at the latest.
        if (s.recording->Outcome() || framesPlayed >= runFrames + OVERTIME_FRAMES) done = true;
    }
    return done;
}

// Call it after a successful Prepare; the overtime limit then makes Step return true in the end.
// 600 is only the batch size.
void RunReplay::PlayToEnd() {
    while (!Step(600)) {
    }
}

const std::optional<RunOutcome>& RunReplay::Outcome() const {
    // The function returns a reference, so the empty case needs an object that outlives the call.
    static const std::optional<RunOutcome> none;
    return scene && scene->recording ? scene->recording->Outcome() : none;
}

const std::optional<runfile::Run>& RunReplay::ReplayedRun() const {
    static const std::optional<runfile::Run> none;
    return scene && scene->recording ? scene->recording->RecordedRun() : none;
}

bool RunReplay::Same() const {
    const std::optional<RunOutcome>& out = Outcome();
    if (!out || !SameBits(out->timeSec, run.claimedTimeSec)) return false;
    // finishFrame counts from zero: a run of 100 steps has to finish in frame 99.
    if (out->finishFrame + 1 != run.steps.size()) return false;
    const std::optional<runfile::Run>& replayed = ReplayedRun();
    // Events carry their frame as well as their kind, so an input taken one frame late makes the
    // lists differ.
    return replayed && replayed->events == run.events;
}
