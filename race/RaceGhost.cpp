#include "race/RaceGhost.h"

#include "core/EncryptedPrefs.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/util/GameRandom.h"
#include "presentation/world/VehicleModel.h"
#include "race/PlayerVehicleController.h"
#include "vehicles/VehicleInfo.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

std::filesystem::path RaceGhost::BestRunFile(std::string_view stageID, std::string_view difficultyName) {
    return runfile::BestRunPath(EncryptedPrefs::Store().RequestedFile(), stageID, difficultyName);
}

bool RaceGhost::Show(const runfile::Run& run, PlayerVehicleController& player_, std::string& why) {
    // The replay's race writes its selection and result somewhere: into a scratch save of its
    // own, never the player's.
    std::string pattern = (std::filesystem::temp_directory_path() / "deadshift-ghost-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        why = "no temporary folder for the ghost's save";
        return false;
    }
    scratchFolder = pattern;
    scratchStore = engine::PrefsStore::Open(scratchFolder / "ghost.sqlite");
    replay = std::make_unique<RunReplay>(run);
    replay->SetQuiet(true);
    replay->SetPoseListener([this](const RunReplay::Pose& pose) {
        // The start line while the run's car waits, then every racing frame.
        if (pose.raceTimeSec <= 0.0f) {
            poses.assign(1, pose);
        } else if (poses.empty() || pose.raceTimeSec > poses.back().raceTimeSec) {
            poses.push_back(pose);
        }
    });
    bool prepared = false;
    {
        const EncryptedPrefs::StoreChoice scratch(scratchStore);
        const std::mt19937 chance = engine::GameRandom::Engine();
        prepared = replay->Prepare(why);
        engine::GameRandom::Engine() = chance;
    }
    if (!prepared) {
        replay.reset();
        return false;
    }
    player = engine::Handle<PlayerVehicleController>(&player_);
    // The run's car as the chase view draws it, see-through, on an object with nothing else.
    engine::GameObject& ghost = GetWorld().CreateGameObject(CAR_NAME);
    VehicleModel& model = ghost.AddComponent<VehicleModel>();
    const VehicleModel* playerModel = player_.GetComponent<VehicleModel>();
    VehicleLooks looks = playerModel && player_.Vehicle() && player_.Vehicle()->ID == run.vehicleID
                             ? playerModel->Looks()
                             : VehicleLooks::ForVehicleId(run.vehicleID);
    // The run's car in its shape, in a pale glow of its own: a dark car over dark asphalt would
    // vanish when seen through.
    looks.color = BODY_COLOR;
    looks.accentColor = looks.cabinColor = TRIM_COLOR;
    model.SetLooks(looks);
    model.Tint = TINT;
    ghost.GetTransform().SetPosition(player_.GetTransform().Position());
    ghost.GetTransform().SetRotation(player_.GetTransform().Rotation());
    car = &ghost;
    return true;
}

void RaceGhost::StepReplay(std::uint32_t frames) {
    if (!replay || posesReady) return;
    const EncryptedPrefs::StoreChoice scratch(scratchStore);
    // The player's race draws on the game's chance; the ghost's replay must not move it.
    const std::mt19937 chance = engine::GameRandom::Engine();
    const bool done = replay->Step(frames);
    engine::GameRandom::Engine() = chance;
    if (!done) return;
    posesReady = true;
    if (const std::optional<RunOutcome>& outcome = replay->Outcome()) runTime = outcome->timeSec;
    if (!replay->Same())
        engine::Log::Warning("RaceGhost", "the ghost's run does not replay to its own time on this build");
    replay.reset();  // the poses are all it needed
}

void RaceGhost::Update() { StepReplay(REPLAY_FRAMES_PER_FRAME); }

void RaceGhost::LateUpdate() {
    const PlayerVehicleController* driver = player.Get();
    if (!driver || !car) return;
    // A ghost still being worked out at the start (a very slow device) catches up first.
    if (!posesReady && driver->RaceTimeSec > 0.0f) StepReplay(static_cast<std::uint32_t>(-1));
    Place(driver->RaceTimeSec);
}

void RaceGhost::Place(float raceTimeSec) {
    if (poses.empty()) return;
    // The last pose at or before the race time, and the one after it.
    const auto after = std::upper_bound(poses.begin(), poses.end(), raceTimeSec,
                                        [](float t, const RunReplay::Pose& p) { return t < p.raceTimeSec; });
    engine::Transform& t = car->GetTransform();
    if (after == poses.begin()) {
        t.SetPosition(poses.front().position);
        t.SetRotation(poses.front().rotation);
        return;
    }
    const RunReplay::Pose& a = *(after - 1);
    if (after == poses.end()) {
        t.SetPosition(a.position);
        t.SetRotation(a.rotation);
        return;
    }
    const RunReplay::Pose& b = *after;
    const float span = b.raceTimeSec - a.raceTimeSec;
    const float k = span > 0.0f ? std::clamp((raceTimeSec - a.raceTimeSec) / span, 0.0f, 1.0f) : 0.0f;
    t.SetPosition(engine::Vector3::Lerp(a.position, b.position, k));
    t.SetRotation(k < 0.5f ? a.rotation : b.rotation);
}

void RaceGhost::OnDestroy() {
    if (replay) {
        const EncryptedPrefs::StoreChoice scratch(scratchStore);
        replay.reset();
    }
    scratchStore.reset();
    std::error_code ignored;
    if (!scratchFolder.empty()) std::filesystem::remove_all(scratchFolder, ignored);
}
