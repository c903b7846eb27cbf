#pragma once
// CommonVehicleProcess: what the player's car and the opponent share, on the race scene's
// object "CommonVehicleProcess": holding a car straight in its lane, the hard brake when a
// zombie is run into (by the car's weight class, timed on the wall clock), aiming the roof
// gun and firing bullets at zombies, and muting the turbo sounds. The vehicle controllers
// find it at their start and call it; its brake tasks run on this component and end with
// the scene.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tasks/Task.h"

#include <memory>

namespace engine {
class Rigidbody;
class Template;
class Transform;
}  // namespace engine
namespace vp {
class VehicleSound;
}
class TargetZombieManager;
class VehicleInfo;
class ZombieController;

class CommonVehicleProcess : public engine::Component {
public:
    static constexpr float TURBO_SOUND_CHECK_SEC = 1.0f;  // s between looks for the turbo sources

    // Lane keeping, every physics step: x back to the start x, and the yaw part of the
    // rotation back to the start's.
    static void AdjustVehiclePosition(engine::Transform& vehicle, const engine::Vector3& initialPosition,
                                      const engine::Quaternion& initialRotation);

    // A car touched a zombie: the zombie dies and the car brakes for its weight class's
    // brake time (each contact its own brake).
    void VehicleHitZombie(ZombieController& zombie, const VehicleInfo& vehicleInfo, engine::Rigidbody& body);
    // The brake alone: a task on this component pushes against the body's z speed every frame
    // for the weight class's brake time, measured on the wall clock.
    //
    // "The wall clock" here and for the gun is the world clock's real time as the frame began
    // (it runs while the tutorial holds the game's time still), never the device's clock read
    // mid-frame: a race must come out the same when its frames are played again.
    void StartZombieBrake(const VehicleInfo& vehicleInfo, engine::Rigidbody& body);

    // Fires when the attack interval has strictly passed on the wall clock and the gun's ray
    // meets something within 2 × BULLET_IMPACT_DISTANCE (with onlyAtZombies, a zombie on the
    // opponent's side at waist height or above). It aims at the targets' first zombie, or
    // straight ahead when there is none. Returns whether a bullet left the gun;
    // lastFireWallSec (real seconds as the frame began) is then now.
    bool AttackProcess(double& lastFireWallSec, const VehicleInfo& vehicleInfo,
                       const std::shared_ptr<const engine::Template>& bulletTemplate, engine::Transform& gunPoint,
                       engine::Transform& gunBody, const TargetZombieManager& targets, bool onlyAtZombies);

    // Turns the gun body sideways so that body, muzzle and target line up seen from above;
    // straight ahead without a target.
    static void AdjustGunBodyPosX(const engine::Transform& gunPoint, engine::Transform& gunBody,
                                  const engine::Transform* target);
    // Sets the gun body's height so the line from it through the muzzle meets the road
    // BULLET_IMPACT_DISTANCE ahead.
    static void AdjustGunBodyPosY(const engine::Transform& gunPoint, engine::Transform& gunBody);

    // A task for the car's own controller: waits until each turbo source exists, then
    // switches it off. The turbo still works; it is never heard.
    static engine::Task TurboSoundOff(engine::Handle<vp::VehicleSound> sound);

    // How many brake tasks run now (for the tests and the tuning tools).
    int ActiveBrakeCount() const { return activeBrakes; }

private:
    engine::Task BrakeProcess(engine::Handle<engine::Rigidbody> body, float brakeSec);

    int activeBrakes = 0;
};
