/*
 * Takes the player's car through a race: Start finds the scene's controls and binds the helper
 * parts, and the running mode then decides what each frame does. BEFORE holds the brake and
 * measures the launch, DURING holds the throttle and runs the gun and the down-shift cue, and
 * AFTER follows the car past the finish. Gear changes arrive in OnShift as transmission events, to
 * be judged, recorded and shown on the meter. The frame and trigger callbacks do nothing while the
 * common handle is empty, and SetRace has to come before Start for the car to race at all.
 */
#include "race/PlayerVehicleController.h"

#include "core/CO.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "presentation/AudioManager.h"
#include "presentation/MarroEffect.h"
#include "presentation/world/ParticleEffect.h"
#include "race/CommonVehicleProcess.h"
#include "race/RunRecording.h"
#include "race/SceneLookup.h"
#include "race/ZombieController.h"
#include "vehiclephysics/Units.h"
#include "vehiclephysics/Vehicle.h"
#include "vehiclephysics/components/PressButton.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehiclephysics/sound/VehicleSound.h"
#include "vehicles/VehicleInfo.h"


// Only a pointer to the row is kept, so the row must outlive this component. Start hands it on to
// the judge and the gun.
void PlayerVehicleController::SetRace(VehicleInfo& vehicle, bool tutorial, bool useRainTire) {
    vehicleInfo = &vehicle;
    tutorialMode = tutorial;
    isUseRainTire = useRainTire;
}

float PlayerVehicleController::EngineRPM() const { return physics ? physics->EngineRPM() : 0.0f; }

// 0 also stands for neutral, so a car whose physics is not bound yet looks like one in neutral.
int PlayerVehicleController::GearPos() const { return physics ? physics->GearPos() : 0; }

void PlayerVehicleController::Start() {
    engine::World& world = GetWorld();
    common = FindComponentAnywhere<CommonVehicleProcess>(world, "CommonVehicleProcess");
    physics = GetComponent<vp::VehicleController>();
    // Emptying the common handle is what makes InRace false, so a car without the race object, the
    // physics or a catalogue row has its frame and trigger callbacks return at once instead of
    // reaching unbound parts.
    if (!InRace() || !physics || !vehicleInfo) {
        common.Reset();  // a car on show, not in a race
        return;
    }
    hud.Resolve(world);
    camera.Bind(FindAnywhere(world, "Main Camera"), FindAnywhere(world, "AudioListener"));
    buttonThrottle = FindComponentAnywhere<vp::PressButton>(world, "ButtonThrottle");
    throttleObject = FindAnywhere(world, "ButtonThrottle");
    buttonShiftUp = FindComponentAnywhere<vp::PressButton>(world, "ButtonShiftUp");
    buttonShiftDown = FindComponentAnywhere<vp::PressButton>(world, "ButtonShiftDown");
    buttonShiftUpClick = FindComponentAnywhere<engine::Button>(world, "ButtonShiftUp");
    buttonShiftDownClick = FindComponentAnywhere<engine::Button>(world, "ButtonShiftDown");
    buttonBrake = FindComponentAnywhere<vp::PressButton>(world, "ButtonBrake");
    buttonAttack = FindComponentAnywhere<engine::Button>(world, "ButtonAttack");
    recording = world.FindObjectOfType<RunRecording>();
    judge.Bind(*this, physics, *vehicleInfo, tutorialMode, isUseRainTire,
               FindComponentAnywhere<ParticleEffect>(world, "NovaLife"));

    physics->BindButtons(buttonThrottle.Get(), buttonBrake.Get(), buttonShiftUp.Get(), buttonShiftDown.Get());
    gun.Bind(GetGameObject(), *vehicleInfo, buttonAttack, FindComponentAnywhere<engine::Slider>(world, "SliderAttackInterval"));

    RaceTimeSec = 0.0f;
    IsPerfectShift = true;
    IsDefeatAllZombie = true;
    ZombiesTouched = 0;
    upShifts.clear();
    gun.Reload();
    lane.Record(GetTransform());

    physics->MasterVolume = PLAYER_VEHICLE_DEFAULT_SOUND_VOLUME;
    physics->EngineRunningBaseVolume = PLAYER_VEHICLE_DEFAULT_ENGINE_VOLUME;
    StartTask(CommonVehicleProcess::TurboSoundOff(engine::Handle<vp::VehicleSound>(GetComponent<vp::VehicleSound>())));

    // The callbacks hold a handle rather than a bare this, and test it, so one that fires after
    // the component is gone does nothing.
    engine::Handle<PlayerVehicleController> self(this);
    shiftListener = physics->GetVehicle()->GetTransmission().AddShiftListener([self](const vp::ShiftEvent& e) {
        if (self) self->OnShift(e);
    });
    if (buttonAttack) buttonAttack->onClick.AddListener([self] {
        if (self) self->OnClickAttack();
    });
    StartTask(judge.TireSetupProcess());
    // The mode may have been set before the buttons were found, so it is applied again now. Old
    // and new mode are equal here, so the launch branch cannot run.
    ChangeVehicleRunningMode(runningMode);
}

void PlayerVehicleController::Update() {
    if (!InRace()) return;
    switch (runningMode) {
    case ::VehicleRunningMode::BEFORE:
        camera.PlaceListener(GetTransform());
        if (buttonBrake) buttonBrake->ForcePress();
        // Measuring is spread over several frames, so the meter is redrawn from here when
        // ContinueMeasuring returns true; until a band exists AssignShiftChangeTimingToMeter
        // leaves it hidden.
        if (launch.ContinueMeasuring()) AssignShiftChangeTimingToMeter();
        break;
    case ::VehicleRunningMode::DURING:
        // The game holds the throttle; a penalty slip lets it go.
        if (buttonThrottle && !judge.IsPenaltySlipping()) buttonThrottle->ForcePress();
        gun.Update();
        if (const vp::Vehicle* car = physics->GetVehicle()) {
            float wheelRadPerSec = 0.0f;  // the driven wheels turned by the road
            for (const vp::Wheel& wheel : car->Wheels())
                if (wheel.Settings().Driven) wheelRadPerSec = wheel.AngularVelocity();
            // The engine speed the road alone would give in this gear: driven wheels at 60 rad/s
            // with a drive ratio of 10 make 600 rad/s, about 5730 RPM. The cue gets it beside the
            // real engine RPM.
            const float roadRPM = vp::RadPerSecToRpm(wheelRadPerSec * car->GetTransmission().DriveRatio());
            shiftDownCue.Update(GetWorld().GetClock().DeltaTime(), car->SpeedMps(), EngineRPM(), roadRPM, GearPos(),
                                *vehicleInfo, car->GetTransmission().Settings().ForwardGearRatios);
        }
        break;
    case ::VehicleRunningMode::AFTER: shiftDownCue.Reset(); break;
    }
    hud.ShowSlipping(physics->IsWheelSpinning() || judge.IsPenaltySlipping());
}

void PlayerVehicleController::LateUpdate() {
    if (!InRace()) return;
    if (runningMode == ::VehicleRunningMode::DURING) camera.Follow(GetTransform());
    else if (runningMode == ::VehicleRunningMode::AFTER)
        camera.FollowFinish(GetTransform(), rivalCar ? &rivalCar->GetTransform() : nullptr,
                            GetWorld().GetClock().DeltaTime());
}

void PlayerVehicleController::FixedUpdate() {
    if (!InRace()) return;
    lane.Keep(GetTransform());
}

void PlayerVehicleController::OnTriggerEnter(engine::Collider& other) {
    if (!InRace()) return;
    engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag("FinishLine")) {
        if (engine::GameObject* tape = FindInTree(object.GetTransform(), "PoliceTape")) tape->SetActive(false);
        if (playerVehicleOverFinishLine) playerVehicleOverFinishLine();
    } else if (object.CompareTag(CO::TAG_ZOMBIE)) {
        auto* zombie = object.GetComponentInParent<ZombieController>();
        if (!zombie || zombie->IsDead()) return;  // already exploding: it is gone
        IsDefeatAllZombie = false;
        ++ZombiesTouched;
        if (engine::GameObject* view = camera.Camera())
            StartTask(MarroEffect::DoShake(engine::Handle<engine::GameObject>(view),
                                           engine::Handle<engine::GameObject>(&GetGameObject()), hud.DamageFlash(),
                                           DAMAGE_SHAKE_SEC, DAMAGE_SHAKE_STRENGTH));
        if (AudioManager* audio = AudioManager::In(GetWorld())) audio->PlaySound(SoundType::HitZombie);
        if (auto* body = GetComponent<engine::Rigidbody>()) common->VehicleHitZombie(*zombie, *vehicleInfo, *body);
    }
}

// A listener id of 0 means none was added, as for a car on show that returned early from Start.
void PlayerVehicleController::OnDestroy() {
    if (physics && physics->GetVehicle() && shiftListener)
        physics->GetVehicle()->GetTransmission().RemoveShiftListener(shiftListener);
    judge.Stop();
}

// The launch is judged only on the step from BEFORE to DURING, so setting DURING again does not
// start the car twice. The revs have to be read before first gear goes in, because engaging it
// loads the engine and changes them.
void PlayerVehicleController::ChangeVehicleRunningMode(::VehicleRunningMode mode) {
    if (mode == ::VehicleRunningMode::DURING && runningMode == ::VehicleRunningMode::BEFORE && physics &&
        physics->GetVehicle()) {
        // GO: the start is judged by the revs it is made at, then first gear goes in.
        launch.OnStart(EngineRPM(), AudioManager::In(GetWorld()));
        physics->GetVehicle()->ShiftInto(1);
    }
    runningMode = mode;
    // The throttle shows only at the line, since Update presses it during the race. The tutorial
    // keeps the other buttons off here even in DURING.
    if (throttleObject) throttleObject->SetActive(mode == ::VehicleRunningMode::BEFORE);
    SetControlsInteractable(mode == ::VehicleRunningMode::DURING && !tutorialMode);
}

// Both flags matter to RaceControlButton: it ignores a finger on a disabled button, and a key
// unless the button is enabled and interactable too. Buttons the scene lacks are skipped.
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

// Without a vehicle min and max are left as they came in, so the caller must set them first.
void PlayerVehicleController::GetPerfectShiftZoneRPM(int gearPos, float& min, float& max) {
    if (vehicleInfo) vehicleInfo->GetShiftZoneRange(gearPos, ShiftChangeTiming::PERFECT, min, max);
}

void PlayerVehicleController::AssignShiftChangeTimingToMeter() {
    if (!vehicleInfo) return;
    // The race scene draws the first zones before this car starts.
    hud.Resolve(GetWorld());
    // This can run before Start has set physics, hence the direct lookup; a car with no vehicle
    // built yet counts as gear 0.
    vp::VehicleController* body = physics ? physics.Get() : GetComponent<vp::VehicleController>();
    const int gear = body && body->GetVehicle() ? body->GearPos() : 0;
    // At the line the meter shows where to hold the revs for the start.
    showingLaunchBand = false;
    if (standingStart && gear == 0 && runningMode == ::VehicleRunningMode::BEFORE && body && body->GetVehicle()) {
        // Measured over the first frames at the line (the fly-in is long done before GO); the
        // band shows once it is known.
        launch.BeginMeasuring(body->Settings(), *vehicleInfo, isUseRainTire);
        // With no band yet the flag is cleared along with the meter, so that
        // IsNeedleInJudgedPerfectZone cannot answer from an older zone. The redraw from Update
        // passes through here again.
        if (!launch.HasBand()) {
            hasJudgedZone = false;
            hud.Zones().Hide();
            return;
        }
        const LaunchBand& band = launch.Band();
        showingLaunchBand = hasJudgedZone = true;
        judgedPerfectMin = band.perfectMin;
        judgedPerfectMax = band.perfectMax;
        hud.Zones().Show(band.goodMin, band.goodMax, band.perfectMin, band.perfectMax);
        return;
    }
    // The zones the next up-shift will be judged on: those of the gear above. In the top gear
    // there is no up-shift left to judge, and the meter shows none.
    const int judged = ShiftJudgement::NextJudgedGear(gear, vehicleInfo->TotalGearCount);
    // Zero means nothing is left to judge: with five gears, second gives 3 and fifth gives 0.
    hasJudgedZone = judged != 0;
    if (!hasJudgedZone) {
        hud.Zones().Hide();
        return;
    }
    float goodMin = 0.0f, goodMax = 0.0f, perfectMin = 0.0f, perfectMax = 0.0f;
    vehicleInfo->GetShiftZoneRange(judged, ShiftChangeTiming::GOOD, goodMin, goodMax);
    vehicleInfo->GetShiftZoneRange(judged, ShiftChangeTiming::PERFECT, perfectMin, perfectMax);
    judgedPerfectMin = perfectMin;
    judgedPerfectMax = perfectMax;
    hud.Zones().Show(goodMin, goodMax, perfectMin, perfectMax);
}

// Both ends count as inside: with a zone of 6000 to 6500 RPM, 6500 is in and 6501 is out.
bool PlayerVehicleController::IsNeedleInJudgedPerfectZone() const {
    if (!hasJudgedZone) return false;
    const float rpm = EngineRPM();
    return rpm >= judgedPerfectMin && rpm <= judgedPerfectMax;
}

void PlayerVehicleController::OnClickAttack() {
    if (!InRace()) return;
    // The tap is reported before the gun decides whether it may fire, so taps made during the
    // interval reach the run as well.
    if (RunRecording* run = recording.Get()) run->Report(runfile::EventKind::FIRE);
    gun.Fire(*common);
}

void PlayerVehicleController::OnShift(const vp::ShiftEvent& shift) {
    // Judged against the gear the car is in now, the one it shifted into; then the meter
    // shows the zones of the next up-shift.
    const std::optional<ShiftChangeTiming> timing = judge.OnShift(shift, GearPos(), hud);
    // An empty timing means the shift was not judged and leaves the flag alone, yet such an
    // up-shift is still recorded below. A shift from 1 to 2 is stored; 0 to 1 and 3 to 2 are not.
    if (timing && *timing != ShiftChangeTiming::PERFECT) IsPerfectShift = false;
    // The shift out of neutral at the start is the launch, not one of the race's up-shifts.
    if (shift.IsUpShift && shift.FromGear >= 1) upShifts.push_back({shift.FromGear, shift.ToGear, shift.FromRPM, timing});
    AssignShiftChangeTimingToMeter();
}
