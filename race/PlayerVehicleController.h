#pragma once
// PlayerVehicleController: the player's car in the race. The race scene puts it on the car it
// builds from a player vehicle template (the templates themselves stay plain cars that the
// galleries, thumbnails and tools share), beside the physics vehicle, and hands it its
// catalogue row (SetRace) before it starts; it then switches the car's running mode and reads
// the race time and the two goal flags at the finish. The vehicle run test drives it too.
//
// It coordinates the car's parts, each with one job:
//   - the controls: the race screen's throttle, brake and shift buttons bound to the physics
//     (the game holds the throttle while racing, the brake before the start);
//   - LaunchJudge: the car's launch band, measured over the first frames at the line and
//     shown on the meter while it waits there, and the start judged at GO by its revs;
//   - ShiftJudge: every up-shift judged against the zones of the gear just entered and what
//     it earned applied (a boost of 1.5 × the engine's power, a cut, or a tire slip on ice);
//   - PlayerHud: the shift zones on the RPM meter, the judgement picture, the slipping
//     warning and the flash of a hit, on the race canvas;
//   - RoofGun: the attack button's gun and its interval;
//   - CameraFollow: the chase camera and the sound listener riding with the car;
//   - LaneKeeper: the car kept straight down its lane.
// It reports the finish line and zombie contacts itself. Without the race scene's
// "CommonVehicleProcess" object the component stays passive (a car on show).

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "progression/TimeSlip.h"
#include "race/CameraFollow.h"
#include "race/LaneKeeper.h"
#include "race/LaunchJudge.h"
#include "race/PlayerHud.h"
#include "race/RoofGun.h"
#include "race/ShiftDownCue.h"
#include "race/ShiftJudge.h"
#include "race/ShiftZoneMeter.h"
#include "race/VehicleRunningMode.h"
#include "vehicles/ShiftChangeTiming.h"
#include "vehicles/ShiftJudgement.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class Collider;
class GameObject;
class Slider;
}  // namespace engine
namespace vp {
class PressButton;
class VehicleController;
struct ShiftEvent;
}  // namespace vp
class CommonVehicleProcess;
class RunRecording;
class VehicleInfo;

class PlayerVehicleController : public engine::Component {
public:
    static constexpr float SHIFT_CHANGE_POWER_UP_RATIO = ShiftJudgement::POWER_UP_RATIO;
    static constexpr float SHIFT_CHANGE_POWER_DOWN_RATIO = ShiftJudgement::POWER_DOWN_RATIO;
    static constexpr float SHIFT_CHANGE_SLIP_SEC_LV_1 = ShiftJudgement::SLIP_SEC_LV_1;
    static constexpr float SHIFT_CHANGE_SLIP_SEC_LV_2 = ShiftJudgement::SLIP_SEC_LV_2;
    static constexpr float PLAYER_VEHICLE_DEFAULT_SOUND_VOLUME = 2.0f;
    static constexpr float PLAYER_VEHICLE_DEFAULT_ENGINE_VOLUME = 1.0f;
    static constexpr float DAMAGE_SHAKE_SEC = 0.5f;
    static constexpr float DAMAGE_SHAKE_STRENGTH = 0.2f;

    // Set by the race scene right after creating the car, before it starts: the catalogue
    // row driven (the tutorial car in the tutorial), whether this is the tutorial, and
    // whether the stage's sky is RAIN (wet tires all race).
    void SetRace(VehicleInfo& vehicle, bool tutorialMode, bool useRainTire);
    // The race starts this car from the line with a count-down: its launch band is measured
    // and shown until GO, and the start judged then. (The vehicle run test has no start.)
    void ExpectStandingStart() { standingStart = true; }
    // The opponent's car, which the camera takes in past the finish line when it is near.
    void SetRival(engine::Handle<engine::GameObject> car) { rivalCar = car; }

    float RaceTimeSec = 0.0f;       // s, advanced by the race scene while DURING
    bool IsPerfectShift = true;     // no judged up-shift other than PERFECT yet
    bool IsDefeatAllZombie = true;  // no zombie has touched the car yet
    int ZombiesTouched = 0;         // zombies that have touched the car
    // The race's up-shifts out of first gear and above, in order, with their judgements.
    const std::vector<TimeSlip::UpShift>& UpShifts() const { return upShifts; }
    int ZombiesShot() const { return gun.ZombiesShot(); }
    ::VehicleRunningMode VehicleRunningMode() const { return runningMode; }
    std::function<void()> playerVehicleOverFinishLine;

    float EngineRPM() const;
    int GearPos() const;
    void ChangeVehicleRunningMode(::VehicleRunningMode mode);
    void SwitchHeadLight(bool on);
    // The PERFECT range of that gear, RPM.
    void GetPerfectShiftZoneRPM(int gearPos, float& min, float& max);
    // Redraws on the meter the GOOD and PERFECT zones the next up-shift is judged on (the gear
    // above the current one); none in the top gear. At the line, before the start, the meter
    // shows the launch band instead (its GOOD span and its PERFECT middle).
    void AssignShiftChangeTimingToMeter();

    // The needle is inside the PERFECT zone the meter shows (the next up-shift's, or at the
    // line the launch band's).
    bool IsNeedleInJudgedPerfectZone() const;
    // The meter shows the launch band (the car waits at the line).
    bool IsShowingLaunchBand() const { return showingLaunchBand; }
    const LaunchBand& GetLaunchBand() const { return launch.Band(); }
    // How the start went; none before GO.
    std::optional<LaunchTiming> LaunchResult() const { return launch.Result(); }
    float LaunchStartRPM() const { return launch.StartRPM(); }  // RPM at GO
    // A down-shift would bring the needle back into the zones after the car was slowed.
    bool IsShiftDownCued() const { return shiftDownCue.IsShown(); }
    bool IsPenaltySlipping() const { return judge.IsPenaltySlipping(); }
    ShiftChangeTiming LastShiftTiming() const { return judge.LastTiming(); }
    int JudgedShiftCount() const { return judge.JudgedCount(); }
    int JudgedShiftCount(ShiftChangeTiming timing) const { return judge.JudgedCount(timing); }
    bool IsAttackReady() const { return gun.IsReady(); }
    vp::VehicleController* Physics() const { return physics.Get(); }
    VehicleInfo* Vehicle() const { return vehicleInfo; }

    // The attack button's handler: fires when the interval has passed.
    void OnClickAttack();
    // A transmission shift event (from the physics vehicle).
    void OnShift(const vp::ShiftEvent& shift);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

private:
    bool InRace() const { return static_cast<bool>(common); }
    void SetControlsInteractable(bool value);

    VehicleInfo* vehicleInfo = nullptr;  // the catalogue's row, owned by the game's records
    bool tutorialMode = false;
    bool isUseRainTire = false;
    ::VehicleRunningMode runningMode = ::VehicleRunningMode::BEFORE;
    int shiftListener = 0;
    bool hasJudgedZone = false;               // the meter shows a next up-shift's zones
    bool standingStart = false;               // the race starts the car with a count-down
    bool showingLaunchBand = false;           // ... or, at the line, the launch band
    float judgedPerfectMin = 0.0f, judgedPerfectMax = 0.0f;  // RPM, that PERFECT zone
    std::vector<TimeSlip::UpShift> upShifts;

    engine::Handle<vp::VehicleController> physics;
    engine::Handle<CommonVehicleProcess> common;
    engine::Handle<vp::PressButton> buttonThrottle, buttonShiftUp, buttonShiftDown, buttonBrake;
    engine::Handle<engine::Button> buttonAttack, buttonShiftUpClick, buttonShiftDownClick;
    engine::Handle<engine::GameObject> throttleObject;
    engine::Handle<RunRecording> recording;  // the race's run: the fire taps and zombie touches
    engine::Handle<engine::GameObject> rivalCar;

    PlayerHud hud;
    LaunchJudge launch;
    ShiftJudge judge;
    RoofGun gun;
    CameraFollow camera;
    LaneKeeper lane;
    ShiftDownCue shiftDownCue;
};
