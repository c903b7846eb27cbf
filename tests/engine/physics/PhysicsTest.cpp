/*
 * Runs bodies, trigger contacts, rays and sphere sweeps in a small world and compares them with
 * values worked out by hand. The helpers place objects with one collider each; RunFor and Frame
 * then advance the time, while rays and sweeps are asked directly, with no frame in between.
 * Contact handlers write to one shared log, so a test can check the order of events across
 * objects.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/registration/EngineComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateError.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;

// Writes contacts as text. The log pointer has to be set before the first contact, as the handlers
// use it unchecked; several objects may share one log, which then holds their common order.
struct ContactLog : engine::Component {
    std::vector<std::string>* log = nullptr;
    bool destroyOther = false;
    void OnTriggerEnter(Collider& other) override {
        // The name of the other object is read before the object may be destroyed below.
        log->push_back(GetGameObject().Name() + " enter " + other.GetGameObject().Name());
        if (destroyOther) GetWorld().Destroy(other.GetGameObject());
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back(GetGameObject().Name() + " exit " + other.GetGameObject().Name());
    }
};

class PhysicsTest : public testing_support::WorldFixture {
protected:
    // The object belongs to the world, and the reference is good only until it is destroyed there.
    // Without a Rigidbody it counts as static.
    GameObject& Sphere(const std::string& name, const Vector3& at, float radius, bool trigger = false) {
        GameObject& o = world.CreateGameObject(name);
        o.GetTransform().SetPosition(at);
        auto& c = o.AddComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        return o;
    }
    // The size is the full edge length: a box of 2 at z = 10 reaches from 9 to 11.
    GameObject& Box(const std::string& name, const Vector3& at, const Vector3& size, bool trigger = false) {
        GameObject& o = world.CreateGameObject(name);
        o.GetTransform().SetPosition(at);
        auto& c = o.AddComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }
    // Can be initialised here because the base class, which owns the world, is constructed first.
    engine::PhysicsWorld& physics = world.Physics();
    std::vector<std::string> log;
};

TEST_F(PhysicsTest, BodiesIntegrateForcesImpulsesAndGravityOnTheFixedStep) {
    auto& falling = world.CreateGameObject("Falling").AddComponent<Rigidbody>();
    auto& pushed = world.CreateGameObject("Pushed").AddComponent<Rigidbody>();
    pushed.useGravity = false;
    pushed.mass = 1000.0f;  // kg
    struct Thrust : engine::Component {
        // Adds the force anew on each fixed step: 2000 N on 1000 kg gives 2 m/s².
        void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce({0.0f, 0.0f, 2000.0f}); }  // 2 m/s²
    };
    pushed.GetGameObject().AddComponent<Thrust>();
    RunFor(1.0f, 0.02f);
    EXPECT_NEAR(falling.velocity.y, -9.81f, 0.05f);
    // The exact fall after 1 s is 4.905 m. Adding up small steps deviates from it, for instance to
    // about 5.0 m with steps of 0.02 s and the speed updated first, hence the wider tolerance.
    EXPECT_NEAR(falling.GetTransform().Position().y, -4.9f, 0.15f);
    EXPECT_NEAR(pushed.velocity.z, 2.0f, 0.05f);
    EXPECT_NEAR(pushed.GetTransform().Position().z, 1.0f, 0.05f);

    pushed.AddForce({0.0f, 0.0f, 1000.0f}, engine::ForceMode::Impulse);
    // 1000 Ns on 1000 kg adds 1 m/s, and it shows without another frame being run.
    EXPECT_NEAR(pushed.velocity.z, 3.0f, 0.05f) << "an impulse acts at once";

    // The frames go on with a time scale of zero, but no physics time passes.
    world.GetClock().SetTimeScale(0.0f);
    const Vector3 before = falling.GetTransform().Position();
    RunFor(1.0f, 0.02f);
    EXPECT_EQ(falling.GetTransform().Position(), before) << "a paused game holds the physics";
}

TEST_F(PhysicsTest, TriggerContactsReachBothObjectsOnceOnEnterAndExit) {
    GameObject& car = Box("Car", {14.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 4.0f});
    auto& body = car.AddComponent<Rigidbody>();
    // A kinematic body is moved by its transform, not by forces or gravity. It still makes the car
    // count as moving, which a contact needs on at least one side.
    body.isKinematic = true;
    car.AddComponent<ContactLog>().log = &log;
    GameObject& zombie = Sphere("Zombie", {14.0f, 0.5f, 10.0f}, 0.5f, true);
    zombie.AddComponent<ContactLog>().log = &log;
    GameObject& sign = Box("Sign", {14.0f, 0.5f, 10.0f}, {1, 1, 1}, true);  // static, overlaps the zombie
    sign.AddComponent<ContactLog>().log = &log;

    for (int i = 0; i < 100; ++i) {  // drive 20 m through the zombie at 10 m/s
        car.GetTransform().Translate({0.0f, 0.0f, 0.2f});
        Frame(0.02f);
    }
    // The zombie and the sign both reach from z = 9.5 to 10.5, so the car, 4 m long, meets and
    // leaves both at the same moments. The expected order therefore also fixes how pairs of one
    // step are reported: pair by pair, the car's handler first.
    EXPECT_EQ(log, (std::vector<std::string>{"Car enter Zombie", "Zombie enter Car", "Car enter Sign", "Sign enter Car",
                                             "Car exit Zombie", "Zombie exit Car", "Car exit Sign", "Sign exit Car"}))
        << "one enter and one exit per pair; two static triggers never touch";
}

TEST_F(PhysicsTest, AContactHandlerMayDestroyWhatItHit) {
    GameObject& bullet = Sphere("Bullet", {0, 0, 0}, 0.1f, true);
    bullet.AddComponent<Rigidbody>().useGravity = false;
    // At 50 m/s the bullet moves 1 m in 0.02 s. The radii add up to 0.6 m, so the overlap lasts
    // for 1.2 m of the path and no step can jump across it.
    bullet.GetComponent<Rigidbody>()->velocity = {0, 0, 50};
    auto& logger = bullet.AddComponent<ContactLog>();
    logger.log = &log;
    logger.destroyOther = true;
    // The handle turns false once its object is destroyed, while a plain reference would dangle.
    engine::Handle<GameObject> target(&Sphere("Zombie", {0, 0, 5}, 0.5f));
    RunFor(0.5f, 0.02f);
    EXPECT_FALSE(target);
    // The destroyed object brings no exit event.
    EXPECT_EQ(log, std::vector<std::string>{"Bullet enter Zombie"});
}

TEST_F(PhysicsTest, RaycastFindsTheNearestHitWithPointNormalAndDistance) {
    Sphere("Far", {0, 0, 20}, 1.0f);
    Box("Near", {0, 0, 10}, {2, 2, 2});
    GameObject& turned = Box("Turned", {5, 0, 10}, {2, 2, 2});
    // Stands 5 m to the side, and its corners reach only to about x = 3.6, so it stays clear of
    // the rays along x = 0.
    turned.GetTransform().SetRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    GameObject& ghost = Sphere("Ghost", {0, 0, 5}, 1.0f, true);
    ghost.SetLayer(3);

    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &ghost) << "triggers are hit unless excluded";
    // The ghost's front lies at 5 - 1 = 4 m.
    EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);

    // The last argument leaves triggers out, so the ray passes through the ghost and meets the box
    // at 10 - 1 = 9 m. The normal points back towards the start of the ray.
    hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, engine::ALL_LAYERS, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Near");
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 9.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);

    // Layer 3 is bit 3 of the mask, so clearing that bit excludes the ghost while triggers still
    // count.
    hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, engine::ALL_LAYERS & ~(1u << 3));
    EXPECT_EQ(hit->object->Name(), "Near") << "the layer mask leaves the ghost out";
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 3.0f)) << "beyond the distance";
    // The start lies inside the near box, which is not reported from within. The far sphere begins
    // 9 m further on, beyond the 5 m allowed.
    EXPECT_FALSE(physics.Raycast({0, 0, 10}, {0, 0, 1}, 5.0f, engine::ALL_LAYERS, false)) << "starting inside";

    // The turned box's corner points at -z: it is met sqrt(2) m before its centre.
    hit = physics.Raycast({5, 0, 0}, {0, 0, 1}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(2.0f), 1e-3f);

    hit = physics.Raycast({0, 0, 30}, {0, 0, -1}, 100.0f);
    EXPECT_EQ(hit->object->Name(), "Far");
    EXPECT_NEAR(hit->normal.z, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, SphereSweepReturnsEveryHitAlongThePathNearestFirst) {
    // The objects are created out of order, so a result in creation order would fail.
    Sphere("B", {1.0f, 0, 20}, 0.5f);
    Box("A", {0, 0, 10}, {1, 1, 1});
    Sphere("Beside", {3.0f, 0, 15}, 0.5f);  // 3 m off the path: missed by a 1 m sphere
    Sphere("Here", {0, 0, 0.5f}, 0.5f);     // overlapping at the start
    const auto hits = physics.SphereCastAll({0, 0, 0}, 1.0f, {0, 0, 1}, 50.0f);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.object->Name());
    ASSERT_EQ(names, (std::vector<std::string>{"Here", "A", "B"}));
    // What already overlaps at the start is reported with distance 0 and comes first.
    EXPECT_EQ(hits[0].distance, 0.0f);
    // The distance is how far the centre of the sphere has moved: the box face is at 9.5, less the
    // radius of 1. The contact point lies on the face itself.
    EXPECT_NEAR(hits[1].distance, 8.5f, 1e-4f);
    EXPECT_NEAR(hits[1].point.z, 9.5f, 1e-4f);
    // The spheres touch when their centres are 1.5 m apart. With 1 m to the side, the root of 2.25
    // - 1 is left along the path, about 1.118, so the distance is about 18.88.
    EXPECT_NEAR(hits[2].distance, 20.0f - std::sqrt(1.5f * 1.5f - 1.0f), 1e-3f);
}

TEST_F(PhysicsTest, PhysicsComponentsComeFromTemplates) {
    // The component types have to be registered before a template that names them is instantiated.
    engine::RegisterEngineComponents();
    const auto bullet = engine::Template::FromText(R"({"name": "Bullet", "components": [
        {"type": "Rigidbody", "mass": 0.05, "useGravity": false, "velocity": [0, 0, 80]},
        {"type": "SphereCollider", "radius": 0.2, "isTrigger": true}]})", "Prefabs/Bullet");
    GameObject& o = world.Instantiate(*bullet, {14, 1, 0});
    ASSERT_NE(o.GetComponent<Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(o.GetComponent<Rigidbody>()->mass, 0.05f);
    EXPECT_TRUE(o.GetComponent<SphereCollider>()->isTrigger);
    EXPECT_EQ(physics.ColliderCount(), 1u);
    RunFor(0.1f, 0.02f);
    // 80 m/s for 0.1 s gives 8 m; gravity is off, so nothing bends the path.
    EXPECT_NEAR(o.GetTransform().Position().z, 8.0f, 1e-3f);

    const auto broken = engine::Template::FromText(
        R"({"name": "Bad", "components": [{"type": "SphereCollider", "radius": -1}]})", "Prefabs/Bad");
    // The negative radius passes FromText and is rejected only when the object is built. The
    // unchanged count below shows that the failed attempt leaves no collider in the physics world.
    EXPECT_THROW(world.Instantiate(*broken), engine::TemplateError);
    EXPECT_EQ(physics.ColliderCount(), 1u);
}

}  // namespace
