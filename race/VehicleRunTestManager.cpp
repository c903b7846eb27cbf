/*
 * Runs a scene in which one car at a time is driven, swapped and retuned by buttons. Start clones
 * the catalogue's rows, looks up the widgets and wires the buttons, whose handlers then work on
 * the clones. ChangeVehicle builds every car and fills the handles that Update relies on for
 * shifting, timing and read-outs. The level buttons edit the clone and push it into the car
 * already standing there. vehicleIndex ties these together: the row it selects is the one built,
 * tuned and shown.
 */
#include "race/VehicleRunTestManager.h"

#include "core/CO.h"
#include "core/MarroUtil.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "presentation/world/ParticleEffect.h"
#include "presentation/world/WorldSky.h"
#include "progression/StageInfoListManager.h"
#include "race/PlayerVehicleController.h"
#include "race/RaceSceneManager.h"
#include "race/SceneLookup.h"
#include "vehiclephysics/Vehicle.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehiclephysics/components/WheelController.h"
#include "vehiclephysics/dashboard/Dashboard.h"
#include "vehicles/VehicleInfoListManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A widget the scene lacks leaves its handle empty; the text is then dropped, so each read-out is
// optional.
void SetText(const engine::Handle<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->text = std::move(value);
}

// Clamping makes a step past either end do nothing: +1 on a row at VEHICLE_LEVEL_MAX leaves it
// there.
void AdjustLv(VehicleParameter& parameter, int delta) {
    parameter.Level = std::clamp(parameter.Level + delta, CO::VEHICLE_LEVEL_MIN, CO::VEHICLE_LEVEL_MAX);
}

}  // namespace

// A missing button is logged and skipped, and the remaining ones are still wired. Listeners are
// added, not replaced, so wiring the same button twice would run its action twice per press.
void VehicleRunTestManager::Wire(const char* buttonName, std::function<void(VehicleRunTestManager&)> action) {
    engine::GameObject* object = FindAnywhere(GetWorld(), buttonName);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Error("VehicleRunTest", std::string("the scene has no button \"") + buttonName + "\"");
        return;
    }
    // The listener belongs to the button, which may outlive this component, so it holds a handle
    // and tests it on each press instead of keeping a bare this.
    engine::Handle<VehicleRunTestManager> self(this);
    button->onClick.AddListener([self, action] {
        if (self) action(*self.Get());
    });
}

// SetRecords must have run before this. With a catalogue missing or empty it returns before any
// lookup or wiring; vehicles stays empty, ChangeVehicle refuses to build, and Update stops at its
// handle test each frame.
void VehicleRunTestManager::Start() {
    engine::World& world = GetWorld();
    if (!records.playerVehicles || !records.stages || records.playerVehicles->VehicleInfoList.empty() ||
        records.stages->StageInfoList.empty()) {
        engine::Log::Error("VehicleRunTest", "no vehicle or stage catalogue: nothing to drive");
        return;
    }
    // The vector is filled only here. ShownVehicle and TunedVehicle hand out pointers into it, so
    // adding or removing rows later would invalidate them.
    vehicles.clear();
    for (const VehicleInfo& car : records.playerVehicles->VehicleInfoList) vehicles.push_back(car.Clone());
    // 1. The scene's objects, and the buttons wired.
    cameraMain = FindAnywhere(world, "Main Camera");
    // Any of these handles may stay empty, and the code that uses them tests each one first.
    toggleAT = FindComponentAnywhere<engine::Toggle>(world, "ToggleAT");
    textRaceTime = FindComponentAnywhere<engine::Text>(world, "TextRaceTime");
    textParameterLevel = FindComponentAnywhere<engine::Text>(world, "TextParameterLevel");
    textVehicleInfo = FindComponentAnywhere<engine::Text>(world, "TextVehicleInfo");
    textTireInfo = FindComponentAnywhere<engine::Text>(world, "TextTireInfo");
    imageShiftChangeResult = FindAnywhere(world, "ImageShiftChangeResult");
    imageSlipping = FindAnywhere(world, "ImageSlipping");
    buttonAttack = FindComponentAnywhere<engine::Button>(world, "ButtonAttack");
    psShiftPerfect = FindComponentAnywhere<ParticleEffect>(world, "NovaLife");
    sky = world.FindObjectOfType<WorldSky>(true);

    using M = VehicleRunTestManager;
    using P = VehicleParameterType;
    // A delta of 0 keeps the index and builds the same row afresh at the start position. The
    // levels tuned so far survive, because they live in the row and not in the car.
    Wire("ButtonResetCar", [](M& m) { m.ChangeVehicle(0); });
    Wire("ButtonPrevCar", [](M& m) { m.ChangeVehicle(-1); });
    Wire("ButtonNextCar", [](M& m) { m.ChangeVehicle(+1); });
    Wire("ButtonEngineLvUP", [](M& m) { m.ChangeParameterLevel(P::ENGINE, +1); });
    Wire("ButtonEngineLvDown", [](M& m) { m.ChangeParameterLevel(P::ENGINE, -1); });
    Wire("ButtonGearLvUP", [](M& m) { m.ChangeParameterLevel(P::TRANSMISSION, +1); });
    Wire("ButtonGearLvDown", [](M& m) { m.ChangeParameterLevel(P::TRANSMISSION, -1); });
    Wire("ButtonTireLvUP", [](M& m) { m.ChangeParameterLevel(P::TIRE, +1); });
    Wire("ButtonTireLvDown", [](M& m) { m.ChangeParameterLevel(P::TIRE, -1); });
    Wire("ButtonAttackPowerLvUP", [](M& m) { m.ChangeParameterLevel(P::ATTACK_POWER, +1); });
    Wire("ButtonAttackPowerLvDown", [](M& m) { m.ChangeParameterLevel(P::ATTACK_POWER, -1); });
    Wire("ButtonAttackSpeedLvUP", [](M& m) { m.ChangeParameterLevel(P::ATTACK_SPEED, +1); });
    Wire("ButtonAttackSpeedLvDown", [](M& m) { m.ChangeParameterLevel(P::ATTACK_SPEED, -1); });
    Wire("ButtonAllLvUP", [](M& m) { m.ChangeAllParameterLevels(+1); });
    Wire("ButtonAllLvDown", [](M& m) { m.ChangeAllParameterLevels(-1); });
    Wire("ButtonSunset", [](M& m) { m.ChangeSkyBox(SkyBoxType::SUNSET); });
    Wire("ButtonNight", [](M& m) { m.ChangeSkyBox(SkyBoxType::NIGHT); });
    Wire("ButtonRain", [](M& m) { m.ChangeSkyBox(SkyBoxType::RAIN); });
    Wire("ButtonDebug", [](M&) {});
    Wire("KeyLowBeam", [](M& m) { m.SwitchLowBeam(); });

    // 2.-3. The last stage's sky, the first car, and that car once more a second later.
    ChangeSkyBox(records.stages->GetLastSelectStageInfo().GetSkyBoxType());
    vehicleIndex = 0;
    StartTask(RebuildAfterStart());
    // The run's clock stands still in this mode; Update adds time only while RACING, which the
    // first shift out of neutral sets.
    raceMode = RaceMode::COUNT_DOWN;
}

// A car picked during the wait stays picked, since a delta of 0 rebuilds whatever vehicleIndex
// holds by then.
engine::Task VehicleRunTestManager::RebuildAfterStart() {
    co_await engine::WaitRealSeconds(VEHICLE_REBUILD_WAIT_SEC);
    ChangeVehicle(0);
}

void VehicleRunTestManager::ChangeSkyBox(SkyBoxType type) {
    if (!records.stages) return;
    WorldSky* shown = sky.Get();
    // A scene without a sky gets one on this object; the handle is stored, so later calls reuse
    // it.
    if (!shown) sky = shown = &GetGameObject().AddComponent<WorldSky>();
    // Throws "Invalid SkyboxType" before anything changes; the rain and its sound follow the sky.
    shown->SetSky(type);
    // The controller is told about rain only while a car is being built, so a new sky reaches it
    // by a rebuild. SetSky has to come first, because ChangeVehicle reads the sky's current type.
    ChangeVehicle(0);
}

// Null while no rows are loaded: index 0 is not below size 0. Once a car has been built the index
// is in range, which is why ChangeVehicle and Update dereference the result directly.
VehicleInfo* VehicleRunTestManager::ShownVehicle() {
    return vehicleIndex >= 0 && vehicleIndex < static_cast<int>(vehicles.size()) ? &vehicles[static_cast<size_t>(vehicleIndex)]
                                                                                 : nullptr;
}

const VehicleInfo* VehicleRunTestManager::TunedVehicle() const {
    return vehicleIndex >= 0 && vehicleIndex < static_cast<int>(vehicles.size()) ? &vehicles[static_cast<size_t>(vehicleIndex)]
                                                                                 : nullptr;
}

// Replaces the car in a fixed order: pick the row, remove the old car, instantiate the template,
// apply the row, then attach a controller that knows the row and the weather.
void VehicleRunTestManager::ChangeVehicle(int delta) {
    if (vehicles.empty()) return;
    engine::World& world = GetWorld();
    const int count = static_cast<int>(vehicles.size());
    vehicleIndex += delta;
    // Wraps at both ends. With three cars, index 2 and +1 gives 3, then 0; index 0 and -1 gives
    // -1, then 2. A larger step does not wrap by remainder but lands on the first or last car.
    if (vehicleIndex >= count) vehicleIndex = 0;
    if (vehicleIndex < 0) vehicleIndex = count - 1;

    if (engine::GameObject* old = vehicleObject.Get()) {
        // Out of the way at once: the new car is built in the same place this frame.
        old->SetActive(false);
        world.Destroy(*old);
    }
    for (const auto& shown : {imageShiftChangeResult, imageSlipping}) if (shown) shown->SetActive(true);
    if (ParticleEffect* burst = psShiftPerfect.Get()) burst->GetGameObject().SetActive(true);

    VehicleInfo& row = *ShownVehicle();
    engine::GameObject* car = world.Instantiate(row.GetPathVehicleTemplate(), VEHICLE_START_POS);
    vehicleObject = car;
    auto* physics = car ? car->GetComponent<vp::VehicleController>() : nullptr;
    // Stored before the test, so a failed build also clears the old car's handle and Update does
    // nothing. An object without the physics component stays in vehicleObject and is removed by
    // the next call.
    vehicleController = physics;
    if (!physics) {
        engine::Log::Error("VehicleRunTest", "no vehicle template \"" + std::string(row.GetPathVehicleTemplate()) + "\"");
        playerVehicleController = nullptr;
        return;
    }
    // Set once per car, unlike the texts in ShowReadouts. The mass is rounded to the nearest whole
    // number first: 1234.6 becomes 1235.
    SetText(textVehicleInfo, car->Name() + "\n" + MarroUtil::WithCommma(static_cast<int>(std::lround(physics->MassKg()))) + "kg");

    vp::Dashboard* dashboard = nullptr;
    if (engine::GameObject* canvas = FindAnywhere(world, "CanvasRace"))
        dashboard = canvas->GetComponentInChildren<vp::Dashboard>(true);
    // The dashboard sits in the scene's canvas and outlasts the cars, so each new car has to be
    // bound to it and give it its own RPM scale.
    if (dashboard) dashboard->Bind(physics);
    RaceSceneManager::InitVehicleObject(row, *car, false);
    if (dashboard) dashboard->SetMaxRPM(row.EngineMeterMaxRPM);

    auto& controller = car->AddComponent<PlayerVehicleController>();
    // Without a sky the rain flag is false.
    controller.SetRace(row, false, sky && sky->Sky() == SkyBoxType::RAIN);
    engine::Handle<VehicleRunTestManager> self(this);
    // Leaving RACING is what stops the clock, as Update adds no more time after that.
    controller.playerVehicleOverFinishLine = [self] {
        if (self) self->raceMode = RaceMode::RACE_FINISH;
    };
    controller.AssignShiftChangeTimingToMeter();
    playerVehicleController = &controller;
    // The switch state is kept here and not in the car, so it carries over to each replacement.
    if (lowBeamOn) physics->SwitchLowBeam(true);
}

void VehicleRunTestManager::ChangeParameterLevel(VehicleParameterType type, int delta) {
    VehicleInfo* row = ShownVehicle();
    if (!row) return;
    // Each gear has a level of its own, and all of them move together. The read-out shows entry 0
    // alone, so it stands for the rest only while they are in step.
    if (type == VehicleParameterType::TRANSMISSION) {
        for (VehicleParameter& gear : row->ParameterGearRaito) AdjustLv(gear, delta);
    } else {
        AdjustLv(row->GetVehicleParameter(type), delta);
    }
    // The car on the road takes its new values; it is not rebuilt and nothing is saved.
    if (engine::GameObject* car = vehicleObject.Get()) RaceSceneManager::InitVehicleObject(*row, *car, false);
}

// Each type is clamped by itself, so up and then down need not restore the old levels: MAX and
// MAX-1 become MAX and MAX, then MAX-1 and MAX-1.
void VehicleRunTestManager::ChangeAllParameterLevels(int delta) {
    for (VehicleParameterType type : {VehicleParameterType::ENGINE, VehicleParameterType::TRANSMISSION,
                                      VehicleParameterType::TIRE, VehicleParameterType::ATTACK_POWER,
                                      VehicleParameterType::ATTACK_SPEED})
        ChangeParameterLevel(type, delta);
}

void VehicleRunTestManager::SwitchLowBeam() {
    // Flipped even when no car stands there; the next one built takes it over.
    lowBeamOn = !lowBeamOn;
    if (vp::VehicleController* physics = vehicleController.Get()) physics->SwitchLowBeam(lowBeamOn);
}

void VehicleRunTestManager::Update() {
    engine::GameObject* car = vehicleObject.Get();
    PlayerVehicleController* controller = playerVehicleController.Get();
    vp::VehicleController* physics = vehicleController.Get();
    // Everything below dereferences these. They are empty before the first build and after a
    // failed one.
    if (!car || !controller || !physics || !physics->GetVehicle()) return;
    // 1. The run's time, from the shift out of neutral to the finish line.
    if (raceMode == RaceMode::RACING) controller->RaceTimeSec += GetWorld().GetClock().DeltaTime();
    // 2. The camera rides behind the car.
    if (engine::GameObject* camera = cameraMain.Get()) {
        // The offset is added in world axes and only the pitch is set, so the camera does not
        // swing round when the car turns.
        camera->GetTransform().SetPosition(car->GetTransform().Position() + CAMERA_OFFSET_POS);
        camera->GetTransform().SetRotation(engine::Quaternion::Euler(CAMERA_PITCH_DEG, 0.0f, 0.0f));
    }
    // 3. Until the top gear: the automatic shift and the read-outs.
    const vp::Transmission& gearbox = physics->GetVehicle()->GetTransmission();
    const int gear = gearbox.Gear();
    // With five forward gears, 4 is the last that can still shift up. In gear 5 the frame ends
    // here, so the read-outs keep their last values.
    if (gear >= gearbox.ForwardGearCount()) return;
    VehicleInfo& row = *ShownVehicle();
    vp::Vehicle& vehicle = *physics->GetVehicle();
    // Like the physics' own automatic box, the next shift waits for the clutch to hold: while
    // it still slips after a shift the engine runs ahead of the wheels, and its RPM says
    // nothing about the gear.
    const bool driveCaughtUp = gear == 0 || vehicle.GetClutch().IsLocked();
    // Neutral is exempt from the clutch test, since no gear ties the engine to the wheels there.
    if (engine::Toggle* at = toggleAT.Get(); at && at->IsOn() && !gearbox.IsShifting() && driveCaughtUp) {
        float min = 0.0f, max = 0.0f;
        row.GetShiftZoneRange(gear, ShiftChangeTiming::PERFECT, min, max);
        // For a zone of 6000 to 6400 RPM the shift comes at 6000 + 400 * 0.5 = 6200. The test is
        // "at least", so an engine that jumps past the point within one frame still shifts.
        if (physics->EngineRPM() >= min + (max - min) * AUTO_SHIFT_POINT) {
            // ShiftInto has to stand first in the condition: it must run in every gear, while gear
            // == 0 only decides whether the clock starts. With the two swapped, only the shift out
            // of neutral would happen.
            if (vehicle.GetTransmission().ShiftInto(gear + 1, physics->EngineRPM(), vehicle.GetClutch()) && gear == 0) {
                // Zeroed here because ChangeVehicle leaves raceMode alone: after a swap in mid-run
                // it may still be RACING, and the new car's time already counting.
                controller->RaceTimeSec = 0.0f;
                raceMode = RaceMode::RACING;
            }
        }
    }
    // Comes after the shift, so the frame that starts the run already shows the zeroed time.
    ShowReadouts();
    if (engine::Button* attack = buttonAttack.Get()) {
        // Written each frame below top gear, so the button becomes usable again even if something
        // switched it off in between.
        attack->interactable = true;
        attack->SetEnabled(true);
    }
}

void VehicleRunTestManager::ShowReadouts() {
    VehicleInfo& row = *ShownVehicle();
    PlayerVehicleController* controller = playerVehicleController.Get();
    SetText(textRaceTime, MarroUtil::ConvertSecToRaceTimeFormat(controller ? controller->RaceTimeSec : 0.0f));
    using P = VehicleParameterType;
    SetText(textParameterLevel, "ENGINE Lv " + std::to_string(row.GetVehicleParameter(P::ENGINE).Level) +
                                    "\nGEAR Lv " + std::to_string(row.GetVehicleParameter(P::TRANSMISSION, 0).Level) +
                                    "\nTIRE Lv " + std::to_string(row.GetVehicleParameter(P::TIRE).Level) +
                                    "\nATTACK POWER Lv " + std::to_string(row.GetVehicleParameter(P::ATTACK_POWER).Level) +
                                    "\nATTACK SPEED Lv " + std::to_string(row.GetVehicleParameter(P::ATTACK_SPEED).Level));
    std::string tires;
    if (vp::VehicleController* physics = vehicleController.Get()) {
        for (vp::WheelController* wheel : physics->WheelControllers()) {
            // The separator goes before each entry but the first. A wheel without an active preset
            // adds "-", which keeps one line per wheel, in the order of WheelControllers().
            if (!tires.empty()) tires += "\n";
            const vp::WheelFriction* friction = wheel->Friction();
            tires += friction && friction->ActivePreset ? friction->ActivePreset->Name() : std::string("-");
        }
    }
    SetText(textTireInfo, tires);
}
