#pragma once
// PlayerVehicleController: the player's car in the race. The race scene puts it on the car
// it builds from a player vehicle template (the templates themselves stay plain cars that
// the galleries, thumbnails and tools share), beside the physics vehicle. It connects the race screen's controls to the car (the game
// holds the throttle while racing, the shift buttons change gear), judges every up-shift
// against the shift zones of the gear just entered and applies what it earned (a power
// boost of 1.5 × the engine's power, a power cut, or a tire slip on ice), draws the GOOD and
// PERFECT zones on the RPM meter, fires the roof gun from the attack button, keeps the car
// in its lane, and reports the finish line and zombie contacts. The race scene creates the
// car, hands it its catalogue row (SetRace) and switches its running mode; it reads the
// race time and the two goal flags at the finish. Without the race scene's
// "CommonVehicleProcess" object the component stays passive.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tasks/Task.h"
#include "race/TargetZombieManager.h"
#include "race/VehicleRunningMode.h"
#include "vehicles/ShiftChangeTiming.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Button;
class Collider;
class GameObject;
class Image;
class Slider;
class Template;
class Transform;
class Tween;
}  // namespace engine
namespace vp {
class FrictionPreset;
class PressButton;
class VehicleController;
struct ShiftEvent;
}  // namespace vp
class CommonVehicleProcess;
class ParticleEffect;
class VehicleInfo;

class PlayerVehicleController : public engine::Component {
public:
    static constexpr float SHIFT_CHANGE_POWER_UP_RATIO = 1.5f;
    static constexpr float SHIFT_CHANGE_POWER_DOWN_RATIO = 0.8f;
    static constexpr float SHIFT_CHANGE_POWER_CHANGE_SEC_LV_1 = 1.0f;  // s, EARLY's cut eases back
    static constexpr float SHIFT_CHANGE_POWER_CHANGE_SEC_LV_2 = 2.0f;  // s, TOO_EARLY's cut and PERFECT's boost
    static constexpr float SHIFT_CHANGE_FORCE_COEFFICIENT_SLIP_VALUE = 0.01f;
    static constexpr float SHIFT_CHANGE_SLIP_COEFFICIENT_SLIP_VALUE = 2.0f;
    static constexpr float SHIFT_CHANGE_LONGITUDINAL_SLIP_COEFFICIENT_NORMAL_VALUE = 0.3f;
    static constexpr float SHIFT_CHANGE_LATERAL_SLIP_COEFFICIENT_NORMAL_VALUE = 0.1f;
    static constexpr float SHIFT_CHANGE_LATERAL_FORCE_COEFFICIENT_NORMAL_VALUE = 4.0f;
    static constexpr float SHIFT_CHANGE_SLIP_SEC_LV_1 = 0.8f;  // s, after a LATE shift
    static constexpr float SHIFT_CHANGE_SLIP_SEC_LV_2 = 1.5f;  // s, after a TOO_LATE shift
    static constexpr float SHIFT_ZONE_FADE_SEC = 0.7f;
    static constexpr float ENGINE_METER_MAX_RPM = 8000.0f;
    static constexpr float PLAYER_VEHICLE_DEFAULT_SOUND_VOLUME = 2.0f;
    static constexpr float PLAYER_VEHICLE_DEFAULT_ENGINE_VOLUME = 1.0f;
    static constexpr float TIRE_SETUP_CHECK_SEC = 1.0f;   // s between looks for the wheels' surfaces
    static constexpr float DAMAGE_SHAKE_SEC = 0.5f;
    static constexpr float DAMAGE_SHAKE_STRENGTH = 0.2f;

    // Set by the race scene right after creating the car, before it starts: the catalogue
    // row driven (the tutorial car in the tutorial), whether this is the tutorial, and
    // whether the stage's sky is RAIN (wet tires all race).
    void SetRace(VehicleInfo& vehicle, bool tutorialMode, bool useRainTire);

    float RaceTimeSec = 0.0f;       // s, advanced by the race scene while DURING
    bool IsPerfectShift = true;     // no judged up-shift other than PERFECT yet
    bool IsDefeatAllZombie = true;  // no zombie has touched the car yet
    ::VehicleRunningMode VehicleRunningMode() const { return runningMode; }
    std::function<void()> playerVehicleOverFinishLine;

    float EngineRPM() const;
    int GearPos() const;
    void ChangeVehicleRunningMode(::VehicleRunningMode mode);
    void SwitchHeadLight(bool on);
    // The PERFECT range of that gear, RPM.
    void GetPerfectShiftZoneRPM(int gearPos, float& min, float& max);
    // Redraws the GOOD and PERFECT zones of the current gear on the meter.
    void AssignShiftChangeTimingToMeter();

    bool IsPenaltySlipping() const { return isPenaltySlipping; }
    ShiftChangeTiming LastShiftTiming() const { return lastTiming; }
    int JudgedShiftCount() const { return judgedShifts; }
    bool IsAttackReady() const;
    vp::VehicleController* Physics() const { return physics; }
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
    bool InRace() const { return common != nullptr; }
    void ApplyTiming(ShiftChangeTiming effective);
    void SetPowerFor(float ratio, float easeBackSec);
    void StartPenaltySlip(float seconds);
    engine::Task PenaltySlipProcess(float seconds);
    engine::Task TireSetupProcess();
    const vp::FrictionPreset& DefaultPreset() const;
    void ShowJudgement(ShiftChangeTiming timing);
    void SetControlsInteractable(bool value);

    VehicleInfo* vehicleInfo = nullptr;
    bool tutorialMode = false;
    bool isUseRainTire = false;
    ::VehicleRunningMode runningMode = ::VehicleRunningMode::BEFORE;
    bool isPenaltySlipping = false;
    ShiftChangeTiming lastTiming = ShiftChangeTiming::GOOD;
    int judgedShifts = 0;
    double lastFireProjectileWallSec = 0.0;   // s on the wall clock
    float cameraDistance = 0.0f;              // m, camera z − car z, taken on the first racing frame
    bool cameraDistanceTaken = false;
    engine::Vector3 initialPosition;
    engine::Quaternion initialRotation;
    int shiftListener = 0;
    std::shared_ptr<engine::Tween> powerTween;
    std::shared_ptr<const engine::Template> bulletTemplate;

    vp::VehicleController* physics = nullptr;
    CommonVehicleProcess* common = nullptr;
    engine::Handle<engine::GameObject> playerCamera;
    engine::Handle<engine::GameObject> audioListenerObject;
    engine::Handle<vp::PressButton> buttonThrottle, buttonShiftUp, buttonShiftDown, buttonBrake;
    engine::Handle<engine::Button> buttonAttack, buttonShiftUpClick, buttonShiftDownClick;
    engine::Handle<engine::GameObject> throttleObject;
    engine::Handle<engine::Slider> sliderAttackInterval;
    engine::Handle<engine::GameObject> imageShiftChangeResult, imageDamageEffect, imageSlipping;
    engine::Handle<engine::GameObject> imageShiftZoneGood, imageShiftZonePerfect;
    engine::Handle<ParticleEffect> perfectShiftEffect;
    engine::Transform* gunPoint = nullptr;
    engine::Transform* gunBody = nullptr;
    std::optional<TargetZombieManager> targetZombieManager;  // the zombies on the player's side
};
