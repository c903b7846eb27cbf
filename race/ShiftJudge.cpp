/*
 * Turns an up-shift into a verdict and lets the car feel it. Bind hands over the car and must run
 * before anything else does useful work. OnShift asks ShiftJudgement for the timing, counts it,
 * shows it and passes it to Apply, which plays the effects and starts a power change, a tire slip
 * or both. The slip flag feeds back into OnShift, where it takes part in deciding whether the next
 * shift is judged. TireSetupProcess is a separate task that sets the grip PenaltySlipProcess later
 * returns to.
 */
#include "race/ShiftJudge.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/tween/TweenManager.h"
#include "presentation/AudioManager.h"
#include "presentation/world/ParticleEffect.h"
#include "race/PlayerHud.h"
#include "vehiclephysics/Wheel.h"
#include "vehiclephysics/WheelFriction.h"
#include "vehiclephysics/components/GroundDetection.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehiclephysics/components/WheelController.h"
#include "vehicles/ShiftJudgement.h"
#include "vehicles/VehicleInfo.h"

void ShiftJudge::Bind(engine::Component& ownerComponent, engine::Handle<vp::VehicleController> body, VehicleInfo& vehicle,
                      bool tutorial, bool rainTire, engine::Handle<ParticleEffect> burst) {
    owner = &ownerComponent;
    physics = body;
    vehicleInfo = &vehicle;
    tutorialMode = tutorial;
    useRainTire = rainTire;
    perfectBurst = burst;
    penaltySlipping = false;
    // The burst's object stays inactive until Apply switches it on for a PERFECT.
    if (perfectBurst) perfectBurst->GetGameObject().SetActive(false);
}

std::optional<ShiftChangeTiming> ShiftJudge::OnShift(const vp::ShiftEvent& shift, int currentGear, PlayerHud& hud) {
    // Before Bind there is no vehicle to judge against, so a shift yields nothing and leaves the
    // counts alone.
    if (!vehicleInfo || !ShiftJudgement::IsJudged(shift, penaltySlipping)) return std::nullopt;
    const ShiftChangeTiming timing = ShiftJudgement::Judge(*vehicleInfo, currentGear, shift.FromRPM);
    lastTiming = timing;
    ++judged;
    ++judgedByTiming[static_cast<std::size_t>(timing)];
    hud.ShowJudgement(timing);
    // The unmodified timing goes to the counts, the HUD and the caller. Only the consequence uses
    // the effective one, which also depends on the tutorial mode.
    Apply(ShiftJudgement::Effective(timing, tutorialMode));
    return timing;
}

void ShiftJudge::Apply(ShiftChangeTiming effective) {
    const ShiftConsequence consequence = ShiftJudgement::ConsequenceOf(effective);
    AudioManager* audio = owner ? AudioManager::In(owner->GetWorld()) : nullptr;
    if (effective == ShiftChangeTiming::PERFECT) {
        if (audio) audio->PlaySound(SoundType::ShiftPerfect);
        if (ParticleEffect* burst = perfectBurst.Get(); burst && owner) {
            // The burst goes off around the car, wherever it is on the track.
            burst->GetTransform().SetPosition(owner->GetTransform().Position());
            burst->GetGameObject().SetActive(true);
            // A burst still running from an earlier PERFECT is stopped first, so that this one
            // plays from its start.
            burst->Stop(true);
            burst->Play();
        }
    }
    if (consequence.ChangesPower()) SetPowerFor(consequence.powerRatio, consequence.powerEaseBackSec);
    if (consequence.slipSec > 0.0f) {
        if (audio) audio->PlaySound(SoundType::TireSlip);
        StartPenaltySlip(consequence.slipSec);
    }
}

// Jumps the engine to ratio times its catalogue power, then eases it back. With a catalogue value
// of 200 kW and a ratio of 1.1 it starts at 220 and returns to 200; a second such shift at 210 on
// the way down starts again at 220, not at 231.
void ShiftJudge::SetPowerFor(float ratio, float easeBackSec) {
    vp::VehicleController* body = physics.Get();
    if (!body || !body->GetVehicle() || !owner) return;
    vp::Engine& engine = body->GetVehicle()->GetEngine();
    const float e = vehicleInfo->GetVehicleParameter(VehicleParameterType::ENGINE).Value();
    // A new boost or cut replaces the one still easing back: the power is set from the
    // catalogue value, never from the current one, so two PERFECT shifts never compound.
    if (powerTween) powerTween->Kill();
    engine.SetMaxPowerKw(e * ratio);
    // The tween's callback holds its own handle to the car and checks it on each update, so a car
    // that has gone is skipped instead of being reached through a stale pointer.
    engine::Handle<vp::VehicleController> car = physics;
    powerTween = owner->GetWorld().Tweens().Float(e * ratio, e, easeBackSec, [car](float kw) {
        if (car && car->GetVehicle()) car->GetVehicle()->GetEngine().SetMaxPowerKw(kw);
    });
    powerTween->SetEase(ShiftJudgement::POWER_EASE);
    powerTween->SetLink(owner->GetGameObject());
}

void ShiftJudge::StartPenaltySlip(float seconds) {
    vp::VehicleController* body = physics.Get();
    // Leaving before the flag is raised matters: without an owner no task would run to lower it
    // again.
    if (!body || !owner) return;
    penaltySlipping = true;
    // Only the preset and the two forward coefficients change, and PenaltySlipProcess puts back
    // exactly these three. Wheels without friction data are skipped in both places.
    for (vp::WheelController* wheel : body->WheelControllers()) {
        if (vp::WheelFriction* friction = wheel->Friction()) {
            friction->ActivePreset = &vp::FrictionPreset::Ice();
            friction->ForwardForceCoefficient = ShiftJudgement::SLIP_FORWARD_FORCE_COEFFICIENT;
            friction->ForwardSlipCoefficient = ShiftJudgement::SLIP_FORWARD_SLIP_COEFFICIENT;
        }
    }
    owner->StartTask(PenaltySlipProcess(seconds));
}

engine::Task ShiftJudge::PenaltySlipProcess(float seconds) {
    co_await engine::WaitSeconds(seconds);
    const float tire = vehicleInfo->GetVehicleParameter(VehicleParameterType::TIRE).Value();
    // The car is looked up after the wait because it may have gone in the meantime. The flag below
    // is lowered either way.
    if (vp::VehicleController* body = physics.Get()) {
        for (vp::WheelController* wheel : body->WheelControllers()) {
            if (vp::WheelFriction* friction = wheel->Friction()) {
                friction->ActivePreset = &DefaultPreset();
                friction->ForwardForceCoefficient = tire;
                friction->ForwardSlipCoefficient = ShiftJudgement::NORMAL_FORWARD_SLIP_COEFFICIENT;
            }
        }
    }
    penaltySlipping = false;
}

// Callers store the address of the result in the wheels, so it has to refer to a long-lived preset
// and never to a temporary.
const vp::FrictionPreset& ShiftJudge::DefaultPreset() const {
    return useRainTire ? vp::FrictionPreset::Sand() : vp::FrictionPreset::Tarmac();
}

// Polls until the wheels are ready, then fixes their surface and friction for the race. The first
// look comes before any wait, so a car that is ready at once is set up without delay.
engine::Task ShiftJudge::TireSetupProcess() {
    // The ground detection gives each wheel its surface on the first physics steps; a car
    // without one has nothing to wait for.
    auto allWheelsOnGround = [this] {
        vp::VehicleController* body = physics.Get();
        if (!body) return false;
        const bool detecting = body->GetGroundDetection() != nullptr;
        for (vp::WheelController* wheel : body->WheelControllers())
            if (!wheel->GetWheel() || (detecting && !wheel->GetWheel()->HasSurfacePreset())) return false;
        return true;
    };
    while (!allWheelsOnGround()) co_await engine::WaitSeconds(TIRE_SETUP_CHECK_SEC);
    // No null checks are needed for the car and its wheels here: the loop ends only when the last
    // look found them all, and nothing suspends the task in between.
    vp::VehicleController* body = physics.Get();
    // Detection goes off before the presets are written, otherwise it could assign a surface over
    // the one chosen here.
    if (vp::GroundDetection* ground = body->GetGroundDetection()) ground->SetEnabled(false);
    for (vp::WheelController* wheel : body->WheelControllers()) {
        wheel->GetWheel()->SetSurfacePreset(&DefaultPreset());
        if (vp::WheelFriction* friction = wheel->Friction()) {
            friction->ActivePreset = &DefaultPreset();
            friction->ForwardSlipCoefficient = ShiftJudgement::NORMAL_FORWARD_SLIP_COEFFICIENT;
            friction->SideSlipCoefficient = ShiftJudgement::NORMAL_SIDE_SLIP_COEFFICIENT;
            friction->SideForceCoefficient = ShiftJudgement::NORMAL_SIDE_FORCE_COEFFICIENT;
        }
    }
}

// Ends the easing of the engine's power. Before the first boost or cut there is no tween and
// nothing to do.
void ShiftJudge::Stop() {
    if (powerTween) powerTween->Kill();
}
