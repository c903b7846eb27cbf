#include "race/RaceDriver.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "race/PlayerVehicleController.h"
#include "race/RaceSceneManager.h"
#include "race/SceneLookup.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehicles/ShiftChangeRPMManager.h"
#include "vehicles/VehicleInfo.h"

std::optional<RaceDriver::Skill> RaceDriver::SkillFromName(std::string_view name) {
    if (name == "perfect") return Skill::PERFECT;
    if (name == "good") return Skill::GOOD;
    if (name == "early") return Skill::EARLY;
    if (name == "late") return Skill::LATE;
    return std::nullopt;
}

void RaceDriver::Start() {
    race = GetWorld().FindObjectOfType<RaceSceneManager>();
    shiftUp = FindAnywhere(GetWorld(), "ButtonShiftUp");
    attack = FindAnywhere(GetWorld(), "ButtonAttack");
}

float RaceDriver::TargetRPM(int fromGear) const {
    PlayerVehicleController* player = race ? race->Player() : nullptr;
    const VehicleInfo* info = player ? player->Vehicle() : nullptr;
    if (!info) return 0.0f;
    // A copy of the zones: the car's own are the meter's and the judgement's.
    ShiftChangeRPMManager zones = info->ShiftZones();
    zones.Init(info->EngineMaxRPM(), info->EnginePeakPowerRPM(), info->EnginePeakTorqueRPM(), fromGear + 1);
    auto middle = [](float a, float b) { return (a + b) * 0.5f; };
    switch (skill) {
    case Skill::PERFECT: return middle(zones.PerfectFrom, zones.PerfectTo);
    case Skill::GOOD: return middle(zones.Good_2_From, zones.Good_2_To);
    case Skill::EARLY: return middle(zones.EarlyFrom, zones.EarlyTo);
    case Skill::LATE: return middle(zones.LateFrom, zones.LateTo);
    }
    return zones.PerfectFrom;
}

void RaceDriver::Tap(engine::GameObject& button) {
    auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect || !inject) return;
    const engine::RectF r = rect->CanvasRect();
    const engine::Vector2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    inject(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerDown, at));
    pendingRelease = &button;
}

void RaceDriver::Update() {
    // A finger stays on the button for one frame, so the press is seen while it is down.
    if (pendingRelease) {
        if (auto* rect = pendingRelease->GetComponent<engine::RectTransform>(); rect && inject) {
            const engine::RectF r = rect->CanvasRect();
            inject(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerUp, {r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
        }
        pendingRelease = nullptr;
        waitFrames = 2;
        return;
    }
    if (waitFrames > 0) {
        --waitFrames;
        return;
    }
    PlayerVehicleController* player = race ? race->Player() : nullptr;
    if (!player || player->VehicleRunningMode() != VehicleRunningMode::DURING || !player->Physics()) return;
    vp::Vehicle* vehicle = player->Physics()->GetVehicle();
    const float rpm = player->EngineRPM();
    const float risePerFrame = rpm - lastRPM;
    lastRPM = rpm;
    const int gear = player->GearPos();
    // As a driver watching the needle would, it waits for the clutch to hold after a shift:
    // while the clutch still slips the engine runs ahead of the wheels, and its RPM says
    // nothing about the gear (without this it ran through every gear in a second).
    const bool driveCaughtUp = vehicle && vehicle->GetClutch().IsLocked();
    const bool canShift = vehicle && !vehicle->GetTransmission().IsShifting() && driveCaughtUp && gear >= 1 &&
                          gear < vehicle->GetTransmission().ForwardGearCount() && !player->IsPenaltySlipping();
    // The press reaches the gearbox on the next frame: aim one frame's rise early.
    if (canShift && shiftUp && rpm + risePerFrame >= TargetRPM(gear)) {
        Tap(*shiftUp);
        ++shiftPresses;
        return;
    }
    if (attack && player->IsAttackReady()) {
        Tap(*attack);
        ++firePresses;
    }
}
