#pragma once
// Judges the player's up-shifts and makes them count: every judged shift (ShiftJudgement)
// is classified against the zones of the gear just entered, shown on the dashboard, and its
// consequence applied to the car — the boost or cut of the engine's power easing back to the
// catalogue value, or a tire slip without throttle on icy grip, with the PERFECT burst and
// the sounds. The tires' normal grip (dry, or wet all race under rain) comes back after a
// slip and is set once the wheels first touch the road. Owned by the player's controller;
// its tasks and tweens run on that controller and die with the car.

#include "engine/scene/Handle.h"
#include "engine/tasks/Task.h"
#include "vehicles/ShiftChangeTiming.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Component;
class Tween;
}  // namespace engine
namespace vp {
class FrictionPreset;
class VehicleController;
struct ShiftEvent;
}  // namespace vp
class ParticleEffect;
class PlayerHud;
class VehicleInfo;

class ShiftJudge {
public:
    static constexpr float TIRE_SETUP_CHECK_SEC = 1.0f;  // s between looks for the wheels' surfaces

    void Bind(engine::Component& owner, engine::Handle<vp::VehicleController> physics, VehicleInfo& vehicle,
              bool tutorialMode, bool useRainTire, engine::Handle<ParticleEffect> perfectBurst);
    // The timing of a judged up-shift (against the zones of `currentGear`, the gear it went
    // into), shown on the HUD and applied; nothing for a shift that is not judged.
    std::optional<ShiftChangeTiming> OnShift(const vp::ShiftEvent& shift, int currentGear, PlayerHud& hud);
    bool IsPenaltySlipping() const { return penaltySlipping; }
    ShiftChangeTiming LastTiming() const { return lastTiming; }
    int JudgedCount() const { return judged; }
    int JudgedCount(ShiftChangeTiming timing) const { return judgedByTiming[static_cast<std::size_t>(timing)]; }
    // The task that gives the tires their race grip once every wheel has found the road.
    engine::Task TireSetupProcess();
    void Stop();

private:
    void Apply(ShiftChangeTiming effective);
    void SetPowerFor(float ratio, float easeBackSec);
    void StartPenaltySlip(float seconds);
    engine::Task PenaltySlipProcess(float seconds);
    const vp::FrictionPreset& DefaultPreset() const;

    engine::Handle<engine::Component> owner;  // the controller that owns this part, for its tasks
    engine::Handle<vp::VehicleController> physics;
    VehicleInfo* vehicleInfo = nullptr;
    bool tutorialMode = false;
    bool useRainTire = false;
    engine::Handle<ParticleEffect> perfectBurst;
    bool penaltySlipping = false;
    ShiftChangeTiming lastTiming = ShiftChangeTiming::GOOD;
    int judged = 0;
    std::array<int, 6> judgedByTiming{};  // by ShiftChangeTiming's value
    std::shared_ptr<engine::Tween> powerTween;
};
