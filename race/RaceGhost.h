#pragma once
// RaceGhost: a run raced beside the player as a see-through car: the player's best run of the
// stage at its difficulty, or a run from elsewhere (one downloaded from a board). Its poses
// come from replaying the run (RunReplay) in a world of its own, quiet and on a scratch save,
// a slice of frames in each of the race's frames from the fly-in on, so the whole run is known
// well before the count-down ends; the car is then placed, every frame, where the run's car
// was at the player's race time.
//
// The ghost is only a look: a VehicleModel with a see-through tint and no body, collider, gun
// or controller, so it never touches, shoots or slows anything, and its replay keeps the
// player's race untouched (its own world, its own save, the game's chance put back after
// each slice). Lives on its own object of the race scene, made by the race when it starts.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/RunFile.h"
#include "race/RunReplay.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class PrefsStore;
}  // namespace engine
class PlayerVehicleController;

class RaceGhost : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "RaceGhost";
    static constexpr const char* CAR_NAME = "GhostCar";
    // A pale, see-through car: its body and trim colours, and the wash that lets the road show.
    static constexpr engine::Color BODY_COLOR{0.75f, 0.95f, 1.0f};
    static constexpr engine::Color TRIM_COLOR{0.45f, 0.7f, 0.85f};
    static constexpr engine::Color TINT{1.0f, 1.0f, 1.0f, 0.45f};
    static constexpr std::uint32_t REPLAY_FRAMES_PER_FRAME = 90;  // about 0.8 ms of a frame

    // The run file a ghost is read from: the player's best run of the stage at the difficulty
    // beside the save store in use.
    static std::filesystem::path BestRunFile(std::string_view stageID, std::string_view difficultyName);

    // Races the run as the ghost beside `player`; false (with why, and no ghost) when the run
    // cannot be played on this build.
    bool Show(const runfile::Run& run, PlayerVehicleController& player, std::string& why);
    // Every pose of the run is known.
    bool PosesReady() const { return posesReady; }
    std::size_t PoseCount() const { return poses.size(); }
    engine::GameObject* Car() const { return car.Get(); }
    // The run's race time at the finish line, when its replay got there.
    std::optional<float> RunTime() const { return runTime; }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StepReplay(std::uint32_t frames);
    void Place(float raceTimeSec);

    std::unique_ptr<RunReplay> replay;
    std::vector<RunReplay::Pose> poses;  // the start, then the racing frames, race time ascending
    bool posesReady = false;
    std::optional<float> runTime;
    engine::Handle<engine::GameObject> car;
    engine::Handle<PlayerVehicleController> player;
    std::filesystem::path scratchFolder;
    std::shared_ptr<engine::PrefsStore> scratchStore;
};
