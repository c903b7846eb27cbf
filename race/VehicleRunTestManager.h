#pragma once
// VehicleRunTestManager: the development scene "VehicleRunTest" for tuning cars. One player
// car from the real catalogue and template drives alone down a test track with the race's
// own controller and physics set-up, so what is tuned here is what a race plays. Buttons
// switch the car, raise or lower each parameter level (kept for this scene only, never
// saved), change the sky; with "ToggleAT" on the car shifts up by itself at the middle of each
// gear's PERFECT zone and the run is timed from the shift out of neutral to the finish
// line. Read-outs show the car's name and mass, its levels and its tires' friction presets.
// Key "1" switches the low beams. Not reachable from the menus: `deadshift --scene
// VehicleRunTest`.
//
// A scene object of that scene; the scene's set-up hands it the game's records before it
// starts (the player's catalogue and the stage catalogue). It reads them and changes none of
// them: it tunes copies of the cars of its own, and the car and sky it shows are not the
// player's selections, so the player's save is left as the scene found it.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tasks/Task.h"
#include "progression/SkyBoxType.h"
#include "race/RaceMode.h"
#include "race/RaceRecords.h"
#include "vehicles/VehicleInfo.h"
#include "vehicles/VehicleParameterType.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace engine
namespace vp {
class Dashboard;
class VehicleController;
}  // namespace vp
class ParticleEffect;
class PlayerVehicleController;
class WorldSky;

class VehicleRunTestManager : public engine::Component {
public:
    // The ambient light this scene names for its skies; the sky it shows is the race's own
    // (WorldSky), so the light is the race's too.
    static constexpr engine::Color AMBIENT_COLOR_SKY_BOX_SUNSET{113 / 255.0f, 47 / 255.0f, 35 / 255.0f, 1.0f};
    static constexpr engine::Color AMBIENT_COLOR_SKY_BOX_NIGHT{0 / 255.0f, 1 / 255.0f, 2 / 255.0f, 1.0f};
    static constexpr engine::Color AMBIENT_COLOR_SKY_BOX_RAINY{21 / 255.0f, 38 / 255.0f, 56 / 255.0f, 1.0f};
    static constexpr engine::Vector3 CAMERA_OFFSET_POS{0.0f, 10.52f, -16.91f};  // m from the car
    static constexpr float CAMERA_PITCH_DEG = 15.53f;
    // Where a car is built: in the test track's player lane, a little above the road.
    static constexpr engine::Vector3 VEHICLE_START_POS{14.0f, 1.0f, 0.0f};
    static constexpr float VEHICLE_REBUILD_WAIT_SEC = 1.0f;  // s of real time after the scene starts
    static constexpr float AUTO_SHIFT_POINT = 0.5f;          // of the PERFECT zone

    void SetRecords(RaceRecords value) { records = value; }

    void ChangeSkyBox(SkyBoxType type);
    void ChangeVehicle(int delta);
    void ChangeParameterLevel(VehicleParameterType type, int delta);
    void ChangeAllParameterLevels(int delta);
    void SwitchLowBeam();

    int VehicleIndex() const { return vehicleIndex; }
    RaceMode Mode() const { return raceMode; }
    engine::GameObject* VehicleObject() const { return vehicleObject.Get(); }
    PlayerVehicleController* Controller() const { return playerVehicleController.Get(); }
    // The scene's own copy of the shown car, with the levels tuned here; nullptr before Start.
    const VehicleInfo* TunedVehicle() const;

    void Start() override;
    void Update() override;

private:
    engine::Task RebuildAfterStart();
    VehicleInfo* ShownVehicle();
    void ShowReadouts();
    void Wire(const char* buttonName, std::function<void(VehicleRunTestManager&)> action);

    RaceRecords records;
    std::vector<VehicleInfo> vehicles;  // copies of the player's cars, tuned here and never saved
    int vehicleIndex = 0;
    RaceMode raceMode = RaceMode::COUNT_DOWN;
    bool lowBeamOn = false;

    engine::Handle<engine::GameObject> cameraMain;
    engine::Handle<engine::GameObject> vehicleObject;
    engine::Handle<PlayerVehicleController> playerVehicleController;
    engine::Handle<vp::VehicleController> vehicleController;
    engine::Handle<engine::Toggle> toggleAT;
    engine::Handle<engine::Text> textRaceTime, textParameterLevel, textVehicleInfo, textTireInfo;
    engine::Handle<engine::GameObject> imageShiftChangeResult, imageSlipping;
    engine::Handle<engine::Button> buttonAttack;
    engine::Handle<ParticleEffect> psShiftPerfect;
    engine::Handle<WorldSky> sky;
};
