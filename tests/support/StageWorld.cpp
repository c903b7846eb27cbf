/*
 * Sets up a world for stage tests and fills it with zombies, bullets and boxes. The constructor
 * registers the component types and makes the world current before a helper can build anything.
 * The helpers then add objects to that one shared world, and the counting methods read back what
 * it holds.
 */
#include "support/StageWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/registration/EngineComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Template.h"
#include "core/CO.h"
#include "presentation/world/WorldComponents.h"
#include "race/BulletInfo.h"
#include "race/StageComponents.h"
#include "race/ZombieController.h"
#include "vehiclephysics/registration/VehiclePhysicsComponents.h"

#include <nlohmann/json.hpp>

namespace testing_support {

StageWorld::StageWorld() {
    engine::RegisterEngineComponents();
    vp::RegisterVehiclePhysicsComponents();
    RegisterWorldComponents();
    RegisterStageComponents();
    world.MakeCurrent();
}

// Hit points go to both the look and the controller, so the two start out agreeing. The forward
// flag follows from the speed: 1.5 sets it, 0 leaves it false.
ZombieController& StageWorld::AddZombie(const engine::Vector3& feet, float hp, float speed) {
    const nlohmann::json node = {
        {"template", "Prefabs/Zombies/Zombie"},
        {"rotation", {0, 180, 0}},
        {"components",
         {{{"type", "ZombieLook"}, {"maxHitPoints", hp}},
          {{"type", "ZombieController"}, {"HP", hp}, {"speed", speed}, {"isMoveForwad", speed > 0.0f}}}}};
    const auto zombie = engine::Template::FromText(node.dump(), "test zombie");
    return *world.Instantiate(*zombie, feet, engine::Quaternion::Euler(0, 180, 0)).GetComponent<ZombieController>();
}

engine::GameObject& StageWorld::FireBullet(const std::string& templateName, const engine::Vector3& from,
                                           const engine::Vector3& towards, float damage) {
    engine::GameObject* bullet = world.Instantiate(std::string(CO::DIR_PATH_BULLET_TEMPLATE) + templateName, from);
    EXPECT_NE(bullet, nullptr) << templateName;
    bullet->GetComponent<BulletInfo>()->Damage = damage;
    // Turn first: the force below is taken along the bullet's own forward axis.
    bullet->GetTransform().LookAt(towards);
    bullet->GetComponent<engine::Rigidbody>()->AddForce(bullet->GetTransform().Forward() * BulletInfo::Speed());
    return *bullet;
}

// Adds a collider but no Rigidbody.
engine::GameObject& StageWorld::AddBox(const engine::Vector3& center, const engine::Vector3& size, const std::string& tag) {
    engine::GameObject& box = world.CreateGameObject("Box");
    box.SetTag(tag);
    box.GetTransform().SetPosition(center);
    box.AddComponent<engine::BoxCollider>().size = size;
    return box;
}

int StageWorld::CountTagged(const std::string& tag) const {
    return static_cast<int>(world.FindGameObjectsWithTag(tag).size());
}

// Looks at root objects only, so a child of that name is not counted, nor is a root already marked
// for destruction.
int StageWorld::CountNamed(const std::string& name) const {
    int n = 0;
    for (engine::Transform* root : world.Roots())
        if (root->GetGameObject().Name() == name && !root->GetGameObject().IsDestroyRequested()) ++n;
    return n;
}

}  // namespace testing_support
