/*
 * Shared car work for the race's vehicle controllers: lane correction, zombie braking, gun aiming
 * and firing, and turbo muting. A shot first turns the gun body, then casts a ray from it through
 * the muzzle, and only a ray that passes the tests creates a bullet. The gun body's height is not
 * touched by firing, so AdjustGunBodyPosY has to run beforehand. Brakes run as tasks that count
 * themselves in activeBrakes.
 */
#include "race/CommonVehicleProcess.h"

#include "core/CO.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tasks/Wait.h"
#include "engine/time/Clock.h"
#include "race/BulletInfo.h"
#include "race/TargetZombieManager.h"
#include "race/ZombieController.h"
#include "vehiclephysics/sound/VehicleSound.h"
#include "vehicles/VehicleInfo.h"

void CommonVehicleProcess::AdjustVehiclePosition(engine::Transform& vehicle, const engine::Vector3& initialPosition,
                                                 const engine::Quaternion& initialRotation) {
    engine::Vector3 position = vehicle.Position();
    position.x = initialPosition.x;
    vehicle.SetPosition(position);
    engine::Quaternion rotation = vehicle.Rotation();
    rotation.y = initialRotation.y;
    vehicle.SetRotation(rotation);
}

void CommonVehicleProcess::VehicleHitZombie(ZombieController& zombie, const VehicleInfo& vehicleInfo,
                                            engine::Rigidbody& body) {
    zombie.TakeDamage(CO::INSTANT_DEATH_DAMAGE);
    StartZombieBrake(vehicleInfo, body);
}

void CommonVehicleProcess::StartZombieBrake(const VehicleInfo& vehicleInfo, engine::Rigidbody& body) {
    // The task outlives this call, so it holds a handle and stops once the body is gone.
    // Overlapping contacts each run a task, and their pushes add up.
    StartTask(BrakeProcess(engine::Handle<engine::Rigidbody>(&body), vehicleInfo.GetZombieCollisionBrakeTimeSec()));
}

engine::Task CommonVehicleProcess::BrakeProcess(engine::Handle<engine::Rigidbody> body, float brakeSec) {
    ++activeBrakes;
    const engine::Clock& clock = GetWorld().GetClock();
    const double start = clock.RealTime();
    // Every frame of the brake time, however the game's time scale runs: the push is
    // proportional to the car's speed, so a car at rest feels nothing.
    while (body && clock.RealTime() - start < brakeSec) {
        body->AddForce({0.0f, 0.0f, -body->velocity.z * CO::ZOMBIE_COLLISION_BRAKE_FORCE});
        co_await engine::NextFrame();
    }
    --activeBrakes;
}

bool CommonVehicleProcess::AttackProcess(double& lastFireWallSec, const VehicleInfo& vehicleInfo,
                                         const std::shared_ptr<const engine::Template>& bulletTemplate,
                                         engine::Transform& gunPoint, engine::Transform& gunBody,
                                         const TargetZombieManager& targets, bool onlyAtZombies) {
    const double now = GetWorld().GetClock().RealTime();
    const float interval = vehicleInfo.GetVehicleParameter(VehicleParameterType::ATTACK_SPEED).AttackIntervalSec();
    // Strictly greater: a frame exactly one interval after the last shot does not fire.
    if (!(now - lastFireWallSec > interval)) return false;

    // The gun body is turned even if no shot follows, because the ray below depends on its new
    // position.
    const ZombieController* target = targets.GetTarget(gunPoint.Position().z);
    AdjustGunBodyPosX(gunPoint, gunBody, target ? &target->GetTransform() : nullptr);
    const engine::Vector3 from = gunBody.Position();
    const engine::Vector3 direction = (gunPoint.Position() - from).Normalized();
    const auto hit = GetWorld().Physics().Raycast(from, direction, CO::BULLET_IMPACT_DISTANCE * 2.0f);
    // Each refusal from here on leaves lastFireWallSec alone, so the gun tries again on the next
    // call instead of waiting out another interval.
    if (!hit) return false;
    if (onlyAtZombies) {
        if (!hit->object || !hit->object->CompareTag(CO::TAG_ZOMBIE)) return false;
        if (hit->object->GetTransform().Position().x < CO::CENTER_LINE_OF_ROAD_POS_X) return false;
        if (hit->point.y < CO::ZOMBIE_WAIST_POS_Y) return false;
    }
    // Stamped before the template check, so a blank uses up the interval like a real shot.
    lastFireWallSec = now;
    if (!bulletTemplate) return true;  // a car without a bullet template fires blanks

    engine::GameObject& bullet = GetWorld().Instantiate(*bulletTemplate, gunPoint.Position());
    // Written after Instantiate because BulletInfo::Awake sets Damage to 0.
    if (auto* info = bullet.GetComponent<BulletInfo>())
        info->Damage = vehicleInfo.GetVehicleParameter(VehicleParameterType::ATTACK_POWER).Value();
    // The bullet starts at the muzzle, so it is turned from there to the hit point. This must
    // precede the push, which goes along the bullet's forward axis.
    bullet.GetTransform().SetRotation(engine::Quaternion::LookRotation(hit->point - bullet.GetTransform().Position()));
    if (auto* body = bullet.GetComponent<engine::Rigidbody>())
        body->AddForce(bullet.GetTransform().Forward() * CO::BULLET_SPEED);
    return true;
}

void CommonVehicleProcess::AdjustGunBodyPosX(const engine::Transform& gunPoint, engine::Transform& gunBody,
                                             const engine::Transform* target) {
    const engine::Vector3 p = gunPoint.Position();
    engine::Vector3 b = gunBody.Position();
    if (target) {
        const engine::Vector3 t = target->Position();
        // Similar triangles seen from above. Muzzle at x 2, z 10, body at z 9 and target at x 4, z
        // 20: (2 - 4) / (10 / 1) + 2 = 1.8. The line from 1.8 through 2 gains 0.2 per metre and
        // reaches x 4 at z 20.
        b.x = (p.x - t.x) / ((t.z - p.z) / (p.z - b.z)) + p.x;
    } else {
        b.x = p.x;
    }
    gunBody.SetPosition(b);
}

void CommonVehicleProcess::AdjustGunBodyPosY(const engine::Transform& gunPoint, engine::Transform& gunBody) {
    const engine::Vector3 p = gunPoint.Position();
    engine::Vector3 b = gunBody.Position();
    const engine::Vector3 aim{p.x, 0.0f, p.z + CO::BULLET_IMPACT_DISTANCE};
    // The body ends up slightly above the muzzle, so the line slopes down to y 0. If the impact
    // distance were 50 m, a muzzle 1.5 m high with the body 1 m behind it would give 51 / 50 * 1.5
    // = 1.53.
    b.y = ((aim.z - b.z) / (aim.z - p.z)) * p.y;
    gunBody.SetPosition(b);
}

engine::Task CommonVehicleProcess::TurboSoundOff(engine::Handle<vp::VehicleSound> sound) {
    while (sound && !sound->HasTurboWhistleSource()) co_await engine::WaitSeconds(TURBO_SOUND_CHECK_SEC);
    // The wait also ends when the sound component disappears, so the handle is checked again
    // before use.
    if (!sound) co_return;
    sound->SetTurboWhistleOn(false);
    while (sound && !sound->HasTurboFlutterSource()) co_await engine::WaitSeconds(TURBO_SOUND_CHECK_SEC);
    if (sound) sound->SetTurboFlutterOn(false);
}
