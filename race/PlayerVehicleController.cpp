/*
 * Runs the player's car in a race: it binds the on-screen controls to the physics vehicle, judges
 * upshifts and rewards or punishes them, fires the gun and moves the camera along. SetRace must
 * come before Start, which looks up the scene objects, registers the listeners and launches the
 * tyre setup. From then on runningMode steers Update and LateUpdate, while shift events pass
 * through OnShift to ShowJudgement and ApplyTiming, which changes engine power or wheel friction
 * for a while. common is non-null only for a car in a race, and the frame, physics and trigger
 * callbacks depend on it.
 */
#include "race/PlayerVehicleController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "presentation/AudioManager.h"
#include "core/CO.h"
#include "presentation/MarroEffect.h"
#include "core/TextManager.h"
#include "presentation/world/ParticleEffect.h"
#include "race/CommonVehicleProcess.h"
#include "race/SceneLookup.h"
#include "race/ZombieController.h"
#include "engine/time/WallClock.h"
#include "vehiclephysics/Wheel.h"
#include "vehiclephysics/WheelFriction.h"
#include "vehiclephysics/components/GroundDetection.h"
#include "vehiclephysics/components/PressButton.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehiclephysics/components/WheelController.h"
#include "vehiclephysics/sound/VehicleSound.h"
#include "vehicles/VehicleInfo.h"

#include <cstdio>
#include <string>

namespace {

// The switch covers the judgements by name; the return after it gives any other value the GOOD
// picture.
std::string_view JudgementPictureName(ShiftChangeTiming timing) {
    switch (timing) {
    case ShiftChangeTiming::TOO_EARLY: return CO::BASE_FILE_NAME_SHIFT_CHANGE_RESULT_TOO_EARLY;
    case ShiftChangeTiming::EARLY: return CO::BASE_FILE_NAME_SHIFT_CHANGE_RESULT_EARLY;
    case ShiftChangeTiming::GOOD: return CO::BASE_FILE_NAME_SHIFT_CHANGE_RESULT_GOOD;
    case ShiftChangeTiming::PERFECT: return CO::BASE_FILE_NAME_SHIFT_CHANGE_RESULT_PERFECT;
    case ShiftChangeTiming::LATE: return CO::BASE_FILE_NAME_SHIFT_CHANGE_RESULT_LATE;
    case ShiftChangeTiming::TOO_LATE: return CO::BASE_FILE_NAME_SHIFT_CHANGE_RESULT_TOO_LATE;
    }
    return CO::BASE_FILE_NAME_SHIFT_CHANGE_RESULT_GOOD;
}

engine::Handle<engine::GameObject> FindObject(const engine::World& world, std::string_view name) {
    return engine::Handle<engine::GameObject>(FindAnywhere(world, name));
}

// A meter zone drawn as a radial arc of the half dial: 0 RPM at the left end (180° in the
// widgets' clockwise convention), ENGINE_METER_MAX_RPM at the right end.
void PlaceZone(engine::GameObject* zone, float minRPM, float maxRPM) {
    if (!zone) return;
    auto* image = zone->GetComponent<engine::Image>();
    if (!image) return;
    const float full = PlayerVehicleController::ENGINE_METER_MAX_RPM;
    // Both values are shares of the full scale. If the scale ended at 10000 RPM, a zone from 6000
    // to 7000 would start at 180 + 180 * 0.6 = 288 degrees and have a fill amount of 0.1.
    image->fillOriginDegrees = 180.0f + 180.0f * minRPM / full;
    image->fillAmount = (maxRPM - minRPM) / full;
}

}  // namespace

// Keeps a pointer to the vehicle, not a copy, so the caller's object must outlive its use here.
void PlayerVehicleController::SetRace(VehicleInfo& vehicle, bool tutorial, bool useRainTire) {
    vehicleInfo = &vehicle;
    tutorialMode = tutorial;
    isUseRainTire = useRainTire;
}

// Reads 0 until Start has found the physics vehicle, as does GearPos, so both can be asked at any
// time.
float PlayerVehicleController::EngineRPM() const { return physics ? physics->EngineRPM() : 0.0f; }

int PlayerVehicleController::GearPos() const { return physics ? physics->GearPos() : 0; }

void PlayerVehicleController::Start() {
    engine::World& world = GetWorld();
    engine::GameObject* commonObject = FindAnywhere(world, "CommonVehicleProcess");
    common = commonObject ? commonObject->GetComponent<CommonVehicleProcess>() : nullptr;
    physics = GetComponent<vp::VehicleController>();
    // After this check, code behind InRace() may use common, physics and vehicleInfo without
    // testing them again.
    if (!InRace() || !physics || !vehicleInfo) {
        common = nullptr;  // a car on show, not in a race
        return;
    }
    playerCamera = FindObject(world, "Main Camera");
    audioListenerObject = FindObject(world, "AudioListener");
    buttonThrottle = FindComponentAnywhere<vp::PressButton>(world, "ButtonThrottle");
    throttleObject = FindObject(world, "ButtonThrottle");
    buttonShiftUp = FindComponentAnywhere<vp::PressButton>(world, "ButtonShiftUp");
    buttonShiftDown = FindComponentAnywhere<vp::PressButton>(world, "ButtonShiftDown");
    // The shift buttons are looked up twice because each object is used through two components:
    // PressButton feeds the physics input, while Button carries the enabled and interactable
    // state.
    buttonShiftUpClick = FindComponentAnywhere<engine::Button>(world, "ButtonShiftUp");
    buttonShiftDownClick = FindComponentAnywhere<engine::Button>(world, "ButtonShiftDown");
    buttonBrake = FindComponentAnywhere<vp::PressButton>(world, "ButtonBrake");
    buttonAttack = FindComponentAnywhere<engine::Button>(world, "ButtonAttack");
    sliderAttackInterval = FindComponentAnywhere<engine::Slider>(world, "SliderAttackInterval");
    imageShiftChangeResult = FindObject(world, "ImageShiftChangeResult");
    // The result picture and the perfect-shift burst start hidden and appear once a shift calls
    // for them.
    if (imageShiftChangeResult) imageShiftChangeResult->SetActive(false);
    if (engine::GameObject* canvas = FindAnywhere(world, "CanvasRace"))
        imageDamageEffect = engine::Handle<engine::GameObject>(FindInTree(canvas->GetTransform(), "ImageDamageEffect"));
    imageSlipping = FindObject(world, "ImageSlipping");
    if (engine::GameObject* g = FindInTree(GetTransform(), "GunPoint")) gunPoint = &g->GetTransform();
    if (engine::GameObject* g = FindInTree(GetTransform(), "GunBody")) gunBody = &g->GetTransform();
    perfectShiftEffect = FindComponentAnywhere<ParticleEffect>(world, "NovaLife");
    if (perfectShiftEffect) perfectShiftEffect->GetGameObject().SetActive(false);

    // The buttons must have been looked up by now, since the physics vehicle receives whatever the
    // handles hold at this moment.
    physics->BindButtons(buttonThrottle.Get(), buttonBrake.Get(), buttonShiftUp.Get(), buttonShiftDown.Get());

    // The slider shows the seconds since the last shot, from 0 up to the attack interval. It
    // starts full, so the gauge does not hold back the first shot.
    const float interval = vehicleInfo->GetVehicleParameter(VehicleParameterType::ATTACK_SPEED).AttackIntervalSec();
    if (sliderAttackInterval) {
        sliderAttackInterval->minValue = 0.0f;
        sliderAttackInterval->maxValue = interval;
        sliderAttackInterval->SetValueWithoutNotify(interval);
    }
    if (gunPoint && gunBody) CommonVehicleProcess::AdjustGunBodyPosY(*gunPoint, *gunBody);
    bulletTemplate = engine::Template::Load(vehicleInfo->GetPathBulletTemplate());

    RaceTimeSec = 0.0f;
    // Both goals count as met until something spoils them: a judged shift that is not PERFECT
    // clears the first, touching a living zombie the second.
    IsPerfectShift = true;
    IsDefeatAllZombie = true;
    cameraDistance = 0.0f;
    cameraDistanceTaken = false;
    isPenaltySlipping = false;
    lastFireProjectileWallSec = engine::WallClock::Seconds();
    initialPosition = GetTransform().Position();
    initialRotation = GetTransform().Rotation();

    physics->MasterVolume = PLAYER_VEHICLE_DEFAULT_SOUND_VOLUME;
    physics->EngineRunningBaseVolume = PLAYER_VEHICLE_DEFAULT_ENGINE_VOLUME;
    StartTask(CommonVehicleProcess::TurboSoundOff(engine::Handle<vp::VehicleSound>(GetComponent<vp::VehicleSound>())));

    // The callbacks capture a handle instead of this, so one that fires after the component is
    // gone finds it empty and does nothing. The listener id is kept for OnDestroy.
    engine::Handle<PlayerVehicleController> self(this);
    shiftListener = physics->GetVehicle()->GetTransmission().AddShiftListener([self](const vp::ShiftEvent& e) {
        if (self) self->OnShift(e);
    });
    if (buttonAttack) buttonAttack->onClick.AddListener([self] {
        if (self) self->OnClickAttack();
    });
    targetZombieManager.emplace(world, true);
    StartTask(TireSetupProcess());
    // Applies the stored mode again, because a change made before Start had no throttle object or
    // buttons to act on. As old and new mode are equal here, no gear is engaged.
    ChangeVehicleRunningMode(runningMode);
}

void PlayerVehicleController::Update() {
    if (!InRace()) return;
    switch (runningMode) {
    case ::VehicleRunningMode::BEFORE:
        if (audioListenerObject) audioListenerObject->GetTransform().SetPosition(GetTransform().Position());
        // The press is renewed every frame to hold the car at the start until the mode changes.
        if (buttonBrake) buttonBrake->ForcePress();
        break;
    case ::VehicleRunningMode::DURING:
        // The game holds the throttle; a penalty slip lets it go.
        if (buttonThrottle && !isPenaltySlipping) buttonThrottle->ForcePress();
        if (sliderAttackInterval) {
            // With an interval of 2 s, a shot fired 0.5 s ago puts the slider at 0.5. Once the
            // value reaches the maximum this branch stops, and the next frame takes the other one
            // and frees the attack button.
            if (sliderAttackInterval->Value() < sliderAttackInterval->maxValue) {
                sliderAttackInterval->SetValueWithoutNotify(
                    static_cast<float>(engine::WallClock::Seconds() - lastFireProjectileWallSec));
            } else if (buttonAttack) {
                buttonAttack->interactable = true;  // usable once enabled (the tutorial enables it late)
            }
        }
        break;
    case ::VehicleRunningMode::AFTER: break;
    }
    if (imageSlipping) {
        // The warning covers real wheel spin as well as the penalty after a late shift. The state
        // is compared first so that SetActive is called only on a change.
        const bool slipping = physics->IsWheelSpinning() || isPenaltySlipping;
        if (imageSlipping->ActiveSelf() != slipping) imageSlipping->SetActive(slipping);
    }
}

void PlayerVehicleController::LateUpdate() {
    if (!InRace() || runningMode != ::VehicleRunningMode::DURING || !playerCamera) return;
    engine::Transform& camera = playerCamera->GetTransform();
    const engine::Vector3 car = GetTransform().Position();
    // The distance is taken on the first DURING frame rather than in Start, so wherever the camera
    // stands at that moment is what gets kept. With the camera at z = -6 and the car at z = 0, a
    // car at z = 100 puts the camera at z = 94; its x and y are left as they are.
    if (!cameraDistanceTaken) {
        cameraDistance = camera.Position().z - car.z;
        cameraDistanceTaken = true;
    }
    if (audioListenerObject) audioListenerObject->GetTransform().SetPosition(car);
    engine::Vector3 at = camera.Position();
    at.z = car.z + cameraDistance;
    camera.SetPosition(at);
}

void PlayerVehicleController::FixedUpdate() {
    if (!InRace()) return;
    CommonVehicleProcess::AdjustVehiclePosition(GetTransform(), initialPosition, initialRotation);
}

void PlayerVehicleController::OnTriggerEnter(engine::Collider& other) {
    if (!InRace()) return;
    engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag("FinishLine")) {
        // The tape is optional: without one the finish is still reported through the callback.
        if (engine::GameObject* tape = FindInTree(object.GetTransform(), "PoliceTape")) tape->SetActive(false);
        if (playerVehicleOverFinishLine) playerVehicleOverFinishLine();
    } else if (object.CompareTag(CO::TAG_ZOMBIE)) {
        auto* zombie = object.GetComponentInParent<ZombieController>();
        if (!zombie || zombie->IsDead()) return;  // already exploding: it is gone
        IsDefeatAllZombie = false;
        if (playerCamera) {
            // The image may be missing, and the shake then starts with an empty image handle.
            engine::Image* damage = imageDamageEffect ? imageDamageEffect->GetComponent<engine::Image>() : nullptr;
            StartTask(MarroEffect::DoShake(playerCamera, engine::Handle<engine::GameObject>(&GetGameObject()),
                                           engine::Handle<engine::Image>(damage), DAMAGE_SHAKE_SEC,
                                           DAMAGE_SHAKE_STRENGTH));
        }
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::HitZombie);
        if (auto* body = GetComponent<engine::Rigidbody>()) common->VehicleHitZombie(*zombie, *vehicleInfo, *body);
    }
}

void PlayerVehicleController::OnDestroy() {
    // The transmission belongs to the physics vehicle, so the listener is taken off it explicitly.
    // The power tween is stopped too, as it would otherwise keep writing to the engine.
    if (physics && physics->GetVehicle() && shiftListener)
        physics->GetVehicle()->GetTransmission().RemoveShiftListener(shiftListener);
    if (powerTween) powerTween->Kill();
}

// Changes the mode and brings the controls in line with it. First gear is engaged only when going
// from BEFORE to DURING; that shift does not start from a gear, so OnShift redraws the meter zones
// without judging it.
void PlayerVehicleController::ChangeVehicleRunningMode(::VehicleRunningMode mode) {
    if (mode == ::VehicleRunningMode::DURING && runningMode == ::VehicleRunningMode::BEFORE && physics &&
        physics->GetVehicle())
        physics->GetVehicle()->ShiftInto(1);
    runningMode = mode;
    // The throttle object is shown only before the start, since Update presses the throttle itself
    // during the race.
    if (throttleObject) throttleObject->SetActive(mode == ::VehicleRunningMode::BEFORE);
    // In a tutorial this leaves the buttons locked even in DURING, so they have to be released
    // separately.
    SetControlsInteractable(mode == ::VehicleRunningMode::DURING && !tutorialMode);
}

// Both flags are needed. Update sets interactable on the attack button whenever the slider is
// full, so the enabled flag is what keeps a locked button unusable.
void PlayerVehicleController::SetControlsInteractable(bool value) {
    for (engine::Button* button : {buttonShiftUpClick.Get(), buttonShiftDownClick.Get(), buttonAttack.Get()}) {
        if (!button) continue;
        button->interactable = value;
        button->SetEnabled(value);
    }
}

void PlayerVehicleController::SwitchHeadLight(bool on) {
    if (physics) physics->SwitchLowBeam(on);
}

// Without a vehicle min and max stay untouched, so the caller should give them starting values.
void PlayerVehicleController::GetPerfectShiftZoneRPM(int gearPos, float& min, float& max) {
    if (vehicleInfo) vehicleInfo->GetShiftZoneRange(gearPos, ShiftChangeTiming::PERFECT, min, max);
}

// Hides both zones, places them for the current gear and fades them in again. It needs the vehicle
// from SetRace but not a finished Start, and a zone that is not in the scene is skipped.
void PlayerVehicleController::AssignShiftChangeTimingToMeter() {
    if (!vehicleInfo) return;
    // Looked up on every call: the race scene draws the first zones before this car starts.
    imageShiftZoneGood = FindObject(GetWorld(), "ImageShiftZoneGood");
    imageShiftZonePerfect = FindObject(GetWorld(), "ImageShiftZonePerfect");
    for (auto* zone : {imageShiftZoneGood.Get(), imageShiftZonePerfect.Get()})
        if (zone) zone->SetActive(false);
    // Before Start there is no physics vehicle, so the ranges are those of gear 0.
    const int gear = physics && physics->GetVehicle() ? GearPos() : 0;
    float min = 0.0f, max = 0.0f;
    vehicleInfo->GetShiftZoneRange(gear, ShiftChangeTiming::GOOD, min, max);
    PlaceZone(imageShiftZoneGood.Get(), min, max);
    vehicleInfo->GetShiftZoneRange(gear, ShiftChangeTiming::PERFECT, min, max);
    PlaceZone(imageShiftZonePerfect.Get(), min, max);
    for (auto* zone : {imageShiftZoneGood.Get(), imageShiftZonePerfect.Get()})
        if (zone) MarroEffect::FadeIn(*zone, SHIFT_ZONE_FADE_SEC, nullptr, 0.0f);
}

// Being enabled says the controls are released, being interactable says the gun has reloaded; both
// must hold.
bool PlayerVehicleController::IsAttackReady() const {
    return buttonAttack && buttonAttack->IsActiveAndEnabled() && buttonAttack->IsInteractable();
}

// Fires on a click and restarts the reload display. A click that fires nothing leaves the slider
// and the button as they were, so the player can try again at once. After a shot the button stays
// locked until Update sees the slider full.
void PlayerVehicleController::OnClickAttack() {
    if (!InRace() || !gunPoint || !gunBody || !targetZombieManager) return;
    const bool fired = common->AttackProcess(lastFireProjectileWallSec, *vehicleInfo, bulletTemplate, *gunPoint,
                                             *gunBody, *targetZombieManager, false);
    if (!fired) return;
    if (sliderAttackInterval) sliderAttackInterval->SetValueWithoutNotify(0.0f);
    if (buttonAttack) buttonAttack->interactable = false;
}

void PlayerVehicleController::OnShift(const vp::ShiftEvent& shift) {
    AssignShiftChangeTimingToMeter();  // also leaves the zones of the gear just entered
    // The race itself puts the car into first gear at the start; only the player's own
    // shifts, out of a gear, are judged (that first one would fail every PERFECT_SHIFT goal).
    if (!shift.IsUpShift || shift.FromGear < 1 || isPenaltySlipping || !vehicleInfo) return;
    // The shift is judged by the engine speed at which the old gear was left, not by the speed
    // after the change. A shift from gear 2 to 3 is judged; one from 3 to 2, or one made during a
    // penalty slip, only redraws the zones.
    const ShiftChangeTiming timing = vehicleInfo->GetShiftChangeTiming(shift.FromRPM);
    lastTiming = timing;
    ++judgedShifts;
    // The recorded timing, the goal flag and the picture use the true judgement, even in the
    // tutorial. A TOO_LATE shift there shows TOO_LATE and clears the flag, but is applied as GOOD
    // and costs nothing.
    if (timing != ShiftChangeTiming::PERFECT) IsPerfectShift = false;
    ShowJudgement(timing);
    // The tutorial teaches without punishing: anything short of PERFECT counts as GOOD.
    const ShiftChangeTiming effective =
        tutorialMode && timing != ShiftChangeTiming::PERFECT ? ShiftChangeTiming::GOOD : timing;
    ApplyTiming(effective);
}

void PlayerVehicleController::ShowJudgement(ShiftChangeTiming timing) {
    if (!imageShiftChangeResult) return;
    if (auto* image = imageShiftChangeResult->GetComponent<engine::Image>()) {
        // The path is put together from the picture folder, the prefix supplied by TextManager and
        // the name of the judgement.
        std::string path(CO::DIR_PATH_UI_CHAR_IMAGE);
        path += TextManager::GetFileNamePrifix();
        path += JudgementPictureName(timing);
        image->SetSprite(path);
    }
    engine::TweenManager& tweens = GetWorld().Tweens();
    tweens.Kill(*imageShiftChangeResult);  // a new judgement replaces the one still flashing
    MarroEffect::Flashing(*imageShiftChangeResult, MarroEffect::OBJECT_FLASH_INTERAL, MarroEffect::OBJECT_FLASH_SEC,
                          nullptr, 0.0f);
}

// Shifting early costs engine power, shifting late costs grip, PERFECT adds power and GOOD changes
// nothing. The two early grades share the same cut and differ in how long the power takes to
// return; the two late grades differ in the length of the slip.
void PlayerVehicleController::ApplyTiming(ShiftChangeTiming effective) {
    switch (effective) {
    case ShiftChangeTiming::TOO_EARLY:
        SetPowerFor(SHIFT_CHANGE_POWER_DOWN_RATIO, SHIFT_CHANGE_POWER_CHANGE_SEC_LV_2);
        break;
    case ShiftChangeTiming::EARLY:
        SetPowerFor(SHIFT_CHANGE_POWER_DOWN_RATIO, SHIFT_CHANGE_POWER_CHANGE_SEC_LV_1);
        break;
    case ShiftChangeTiming::GOOD: break;
    case ShiftChangeTiming::PERFECT:
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::ShiftPerfect);
        if (perfectShiftEffect) {
            // The burst goes off around the car, wherever it is on the track.
            perfectShiftEffect->GetTransform().SetPosition(GetTransform().Position());
            perfectShiftEffect->GetGameObject().SetActive(true);
            // Stopping first makes the burst start afresh even if the one from the previous shift
            // is still playing.
            perfectShiftEffect->Stop(true);
            perfectShiftEffect->Play();
        }
        SetPowerFor(SHIFT_CHANGE_POWER_UP_RATIO, SHIFT_CHANGE_POWER_CHANGE_SEC_LV_2);
        break;
    case ShiftChangeTiming::LATE:
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::TireSlip);
        StartPenaltySlip(SHIFT_CHANGE_SLIP_SEC_LV_1);
        break;
    case ShiftChangeTiming::TOO_LATE:
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::TireSlip);
        StartPenaltySlip(SHIFT_CHANGE_SLIP_SEC_LV_2);
        break;
    }
}

// Sets the engine to a multiple of its catalogue power at once, then eases it back over the given
// seconds. With 200 kW and a ratio of 1.2 it jumps to 240 and sinks to 200; a second PERFECT at
// 220 on the way down goes to 240 again, not to 264. vehicleInfo must be set, which OnShift checks
// before it gets here.
void PlayerVehicleController::SetPowerFor(float ratio, float easeBackSec) {
    if (!physics || !physics->GetVehicle()) return;
    vp::Engine& engine = physics->GetVehicle()->GetEngine();
    const float e = vehicleInfo->GetVehicleParameter(VehicleParameterType::ENGINE).Value();
    // A new boost or cut replaces the one still easing back: the power is set from the
    // catalogue value, never from the current one, so two PERFECT shifts never compound.
    if (powerTween) powerTween->Kill();
    engine.SetMaxPowerKw(e * ratio);
    // The tween callback runs on later frames, so it holds a handle and checks both the controller
    // and its vehicle before each write.
    engine::Handle<vp::VehicleController> body(physics);
    powerTween = GetWorld().Tweens().Float(e * ratio, e, easeBackSec, [body](float kw) {
        if (body && body->GetVehicle()) body->GetVehicle()->GetEngine().SetMaxPowerKw(kw);
    });
    powerTween->SetLink(GetGameObject());
}

// Takes away the grip of the wheels for a time. While the flag is set, Update no longer presses
// the throttle and OnShift judges no shifts, so a second late shift cannot start an overlapping
// penalty.
void PlayerVehicleController::StartPenaltySlip(float seconds) {
    isPenaltySlipping = true;
    for (vp::WheelController* wheel : physics->WheelControllers()) {
        if (vp::WheelFriction* friction = wheel->Friction()) {
            friction->ActivePreset = &vp::FrictionPreset::Ice();
            friction->ForwardForceCoefficient = SHIFT_CHANGE_FORCE_COEFFICIENT_SLIP_VALUE;
            friction->ForwardSlipCoefficient = SHIFT_CHANGE_SLIP_COEFFICIENT_SLIP_VALUE;
        }
    }
    StartTask(PenaltySlipProcess(seconds));
}

// Ends the slip after the wait. The values are not saved beforehand but taken from the catalogue
// and the constants, and only the three settings that StartPenaltySlip changes are written back;
// the sideways ones were not touched.
engine::Task PlayerVehicleController::PenaltySlipProcess(float seconds) {
    co_await engine::WaitSeconds(seconds);
    const float tire = vehicleInfo->GetVehicleParameter(VehicleParameterType::TIRE).Value();
    for (vp::WheelController* wheel : physics->WheelControllers()) {
        if (vp::WheelFriction* friction = wheel->Friction()) {
            friction->ActivePreset = &DefaultPreset();
            friction->ForwardForceCoefficient = tire;
            friction->ForwardSlipCoefficient = SHIFT_CHANGE_LONGITUDINAL_SLIP_COEFFICIENT_NORMAL_VALUE;
        }
    }
    // Cleared last, when the wheels have their grip back, so that throttle and shift judgement
    // resume together.
    isPenaltySlipping = false;
}

// The tyre choice from SetRace picks the friction curve used outside a penalty. It is returned by
// reference because the callers store its address in the wheels.
const vp::FrictionPreset& PlayerVehicleController::DefaultPreset() const {
    return isUseRainTire ? vp::FrictionPreset::Sand() : vp::FrictionPreset::Tarmac();
}

// Waits until the wheels are ready, then fixes their surface and friction for the race. It polls
// instead of running straight from Start because wheels and surfaces may not exist yet at that
// point.
engine::Task PlayerVehicleController::TireSetupProcess() {
    // The ground detection gives each wheel its surface on the first physics steps; a car
    // without one has nothing to wait for.
    auto allWheelsOnGround = [this] {
        // A wheel is ready once it exists and, if detection is present, has received a surface.
        // One wheel that is not ready is enough to keep waiting.
        const bool detecting = physics->GetGroundDetection() != nullptr;
        for (vp::WheelController* wheel : physics->WheelControllers())
            if (!wheel->GetWheel() || (detecting && !wheel->GetWheel()->HasSurfacePreset())) return false;
        return true;
    };
    while (!allWheelsOnGround()) co_await engine::WaitSeconds(TIRE_SETUP_CHECK_SEC);
    // Detection is switched off before the race's own preset is written; left on, it could give
    // the wheels another surface afterwards.
    if (vp::GroundDetection* ground = physics->GetGroundDetection()) ground->SetEnabled(false);
    for (vp::WheelController* wheel : physics->WheelControllers()) {
        // GetWheel() needs no check here, because the wait above ends only when every controller
        // has its wheel.
        wheel->GetWheel()->SetSurfacePreset(&DefaultPreset());
        if (vp::WheelFriction* friction = wheel->Friction()) {
            friction->ActivePreset = &DefaultPreset();
            // The forward slip value is the same one PenaltySlipProcess restores, so a change to
            // it affects both places. The sideways values are set here alone in this class and
            // stay in force during a penalty.
            friction->ForwardSlipCoefficient = SHIFT_CHANGE_LONGITUDINAL_SLIP_COEFFICIENT_NORMAL_VALUE;
            friction->SideSlipCoefficient = SHIFT_CHANGE_LATERAL_SLIP_COEFFICIENT_NORMAL_VALUE;
            friction->SideForceCoefficient = SHIFT_CHANGE_LATERAL_FORCE_COEFFICIENT_NORMAL_VALUE;
        }
    }
}
