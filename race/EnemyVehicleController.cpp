/*
 * Drives the opponent's car from its running mode. Start gathers what the car needs, and the
 * common handle then doubles as the in-race flag that the update, physics and trigger callbacks
 * test first. Update writes the pedals and fires the gun, FixedUpdate holds the lane, and triggers
 * report the finish line or a zombie contact. SetRace has to come before Start, or the car stays
 * passive.
 */
#include "race/EnemyVehicleController.h"

#include "core/CO.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "race/CommonVehicleProcess.h"
#include "race/SceneLookup.h"
#include "race/ZombieController.h"
#include "engine/time/Clock.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehiclephysics/sound/VehicleSound.h"
#include "vehicles/VehicleInfo.h"

void EnemyVehicleController::Start() {
    common = FindComponentAnywhere<CommonVehicleProcess>(GetWorld(), "CommonVehicleProcess");
    physics = GetComponent<vp::VehicleController>();
    if (!InRace() || !physics || !vehicleInfo) {
        // Clearing common makes InRace false, which keeps the callbacks from using a missing
        // physics or vehicleInfo.
        common.Reset();
        return;
    }
    gunPoint = FindInTree(GetTransform(), "GunPoint");
    gunBody = FindInTree(GetTransform(), "GunBody");
    // Done once here: later aiming changes only the gun body's x.
    if (gunPoint && gunBody) CommonVehicleProcess::AdjustGunBodyPosY(gunPoint->GetTransform(), gunBody->GetTransform());
    bulletTemplate = engine::Template::Load(vehicleInfo->GetPathBulletTemplate());
    RaceTimeSec = 0.0f;
    // Counting from now makes the first shot wait a full attack interval instead of firing at
    // once.
    lastFireProjectileWallSec = GetWorld().GetClock().RealTime();
    // The pose at this moment is what FixedUpdate restores, so the car must already stand in its
    // lane.
    lane.Record(GetTransform());
    physics->MasterVolume = ENEMY_VEHICLE_DEFAULT_SOUND_VOLUME;
    physics->EngineRunningBaseVolume = ENEMY_VEHICLE_DEFAULT_ENGINE_VOLUME;
    targetZombieManager.emplace(GetWorld(), false);
    StartTask(CommonVehicleProcess::TurboSoundOff(engine::Handle<vp::VehicleSound>(GetComponent<vp::VehicleSound>())));
}

void EnemyVehicleController::ChangeVehicleRunningMode(::VehicleRunningMode mode) {
    // Only the step from BEFORE to DURING puts the car in first gear; repeating DURING does not
    // shift again. Before Start has found the physics, the mode changes without a shift.
    if (mode == ::VehicleRunningMode::DURING && runningMode == ::VehicleRunningMode::BEFORE && physics &&
        physics->GetVehicle())
        physics->GetVehicle()->ShiftInto(1);
    runningMode = mode;
}

void EnemyVehicleController::SwitchHeadLight(bool on) {
    if (physics) physics->SwitchLowBeam(on);
}

void EnemyVehicleController::Update() {
    if (!InRace()) return;
    vp::VehicleInputs& inputs = physics->Inputs();
    switch (runningMode) {
    case ::VehicleRunningMode::BEFORE:
        inputs.Throttle = 0.0f;
        inputs.Brake = 1.0f;
        break;
    case ::VehicleRunningMode::DURING:
        inputs.Throttle = 1.0f;
        inputs.Brake = 0.0f;
        if (gunPoint && gunBody && targetZombieManager &&
            common->AttackProcess(lastFireProjectileWallSec, *vehicleInfo, bulletTemplate, gunPoint->GetTransform(),
                                  gunBody->GetTransform(),
                                  *targetZombieManager, true))
            ++shots;
        break;
    case ::VehicleRunningMode::AFTER:
        // Brake is not written here, so it keeps the 0 that DURING set.
        inputs.Throttle = 0.0f;  // it coasts past the line
        break;
    }
}

void EnemyVehicleController::FixedUpdate() {
    if (!InRace()) return;
    lane.Keep(GetTransform());
}

void EnemyVehicleController::OnTriggerEnter(engine::Collider& other) {
    if (!InRace()) return;
    engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag("FinishLine")) {
        if (engine::GameObject* tape = FindInTree(object.GetTransform(), "PoliceTape")) tape->SetActive(false);
        if (enemyVehicleOverFinishLine) enemyVehicleOverFinishLine();
    } else if (object.CompareTag(CO::TAG_ZOMBIE)) {
        auto* zombie = object.GetComponentInParent<ZombieController>();
        // The collider may sit on a child of the zombie, hence the search through parents. One
        // that is already dead does not brake the car again.
        if (!zombie || zombie->IsDead()) return;
        if (auto* body = GetComponent<engine::Rigidbody>()) common->VehicleHitZombie(*zombie, *vehicleInfo, *body);
    }
}
