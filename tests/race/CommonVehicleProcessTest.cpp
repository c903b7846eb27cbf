// The behaviours both race cars share: the zombie-contact brake by weight class on the wall
// clock (also while the game's time stands still), no push on a car at rest, the gun's
// interval on the wall clock, what the opponent agrees to shoot at, and the gun's height.
#include "core/CatalogueTable.h"
#include "core/CO.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/WallClock.h"
#include "race/CommonVehicleProcess.h"
#include "race/TargetZombieManager.h"
#include "support/CatalogueFixtures.h"
#include "support/WorldFixture.h"
#include "vehicles/VehicleInfo.h"

#include <gtest/gtest.h>

namespace {

VehicleInfo Car(const std::string& weightClass) {
    std::string row = testing_support::VehicleRow("Vehicle_Test", 4);
    row.replace(row.find("LIGHT"), 5, weightClass);
    row.pop_back();  // the line's end
    const CatalogueTable table("test", row);
    return VehicleInfo(table.Rows().front());
}

class CommonVehicleProcessTest : public testing_support::WorldFixture {
protected:
    void SetUp() override { common = &world.CreateGameObject("CommonVehicleProcess").AddComponent<CommonVehicleProcess>(); }

    engine::Rigidbody& MovingBody(float speedMps) {
        engine::GameObject& car = world.CreateGameObject("Car");
        auto& body = car.AddComponent<engine::Rigidbody>();
        body.useGravity = false;
        body.mass = 1200.0f;
        body.velocity = {0.0f, 0.0f, speedMps};
        return body;
    }
    // Seconds of frames the brake ran for.
    float BrakeSeconds() {
        float seconds = 0.0f;
        Frame();
        while (common->ActiveBrakeCount() > 0 && seconds < 5.0f) {
            seconds += FRAME;
            Frame();
        }
        return seconds;
    }

    CommonVehicleProcess* common = nullptr;
};

TEST_F(CommonVehicleProcessTest, TheBrakeLastsTheWeightClassesTimeOnTheWallClock) {
    struct Case {
        const char* weightClass;
        float brakeSec;
        float timeScale;
    };
    for (const Case& c : {Case{"LIGHT", 0.6f, 1.0f}, Case{"MIDDLE", 0.4f, 1.0f}, Case{"HEAVY", 0.2f, 1.0f},
                          Case{"LIGHT", 0.6f, 0.0f}}) {
        SCOPED_TRACE(std::string(c.weightClass) + " at time scale " + std::to_string(c.timeScale));
        world.GetClock().SetTimeScale(c.timeScale);
        const VehicleInfo car = Car(c.weightClass);
        engine::Rigidbody& body = MovingBody(25.0f);
        common->StartZombieBrake(car, body);
        EXPECT_NEAR(BrakeSeconds(), c.brakeSec, 2.5f * FRAME);
        if (c.timeScale > 0.0f) {
            EXPECT_LT(body.velocity.z, 25.0f * 0.8f) << "a real brake";
        }
        world.GetClock().SetTimeScale(1.0f);
    }
}

TEST_F(CommonVehicleProcessTest, ACarAtRestFeelsNoBrake) {
    engine::Rigidbody& body = MovingBody(0.0f);
    common->StartZombieBrake(Car("LIGHT"), body);
    RunFor(0.7f);
    EXPECT_EQ(body.velocity.z, 0.0f);
}

class AttackTest : public CommonVehicleProcessTest {
protected:
    void SetUp() override {
        CommonVehicleProcessTest::SetUp();
        engine::GameObject& road = world.CreateGameObject("Road");
        road.AddComponent<engine::BoxCollider>().size = {60.0f, 1.0f, 600.0f};
        road.GetTransform().SetPosition({17.4f, -0.5f, 200.0f});
        engine::GameObject& car = world.CreateGameObject("Car");
        car.GetTransform().SetPosition({21.2f, 0.5f, 0.0f});
        gunBody = &world.CreateGameObject("GunBody", &car.GetTransform()).GetTransform();
        gunPoint = &world.CreateGameObject("GunPoint", &car.GetTransform()).GetTransform();
        gunBody->SetLocalPosition({0.0f, 1.7f, -0.2f});
        gunPoint->SetLocalPosition({0.0f, 1.7f, 0.6f});
        CommonVehicleProcess::AdjustGunBodyPosY(*gunPoint, *gunBody);
        Frame();
    }
    bool Fire(bool onlyAtZombies) {
        const TargetZombieManager targets(world, false);
        return common->AttackProcess(lastFire, car, nullptr, *gunPoint, *gunBody, targets, onlyAtZombies);
    }

    VehicleInfo car = Car("LIGHT");  // ATTACK_SPEED 4000 at level 1: one shot a second
    double lastFire = 0.0;
    engine::Transform* gunBody = nullptr;
    engine::Transform* gunPoint = nullptr;
};

TEST_F(AttackTest, TheGunHeightPointsTheLineAtTheRoadAHundredMetresAhead) {
    // The muzzle 0.8 m ahead of the body: the body sits higher by the share 0.8 / 100 of the
    // muzzle's height, so the line through both meets the road 100 m past the muzzle.
    const float muzzleY = gunPoint->Position().y;
    EXPECT_NEAR(gunBody->Position().y, muzzleY * (100.0f + 0.8f) / 100.0f, 1e-4f);
}

TEST_F(AttackTest, AShotWaitsForTheIntervalToPassStrictlyOnTheWallClockEvenWithTimeHeld) {
    world.GetClock().SetTimeScale(0.0f);  // the tutorial's hold
    lastFire = world.GetClock().RealTime();  // the real time of the frames, as the gun counts it
    clock.Advance(1.0);  // exactly the interval: not yet
    world.RunFrame();
    EXPECT_FALSE(Fire(false));
    clock.Advance(0.01);
    world.RunFrame();
    EXPECT_TRUE(Fire(false)) << "the road ahead is hit: a player's shot goes straight on";
    EXPECT_DOUBLE_EQ(lastFire, world.GetClock().RealTime());
    EXPECT_FALSE(Fire(false));
}

TEST_F(AttackTest, TheOpponentShootsOnlyAtZombiesOnItsSideAtWaistHeight) {
    struct Case {
        float x;     // m, the zombie's and the gun's lane
        float z;     // m down the track: the gun's line sinks towards the road
        bool fires;
    };
    for (const Case& c : {Case{21.2f, 30.0f, true},    // in the opponent's lane, met at chest height
                          Case{21.2f, 70.0f, false},   // met below the waist
                          Case{16.0f, 30.0f, false}}) { // on the player's side of the centre line
        SCOPED_TRACE(c.z);
        engine::GameObject& zombie = world.CreateGameObject("Zombie");
        zombie.SetTag(std::string(CO::TAG_ZOMBIE));
        zombie.AddComponent<engine::BoxCollider>().size = {1.0f, 1.8f, 1.0f};
        zombie.GetTransform().SetPosition({c.x, 0.9f, c.z});
        for (engine::Transform* gun : {gunBody, gunPoint}) gun->SetPosition({c.x, gun->Position().y, gun->Position().z});
        Frame();
        lastFire = engine::WallClock::Seconds() - 2.0;
        EXPECT_EQ(Fire(true), c.fires);
        world.Destroy(zombie);
        Frame();
    }
    lastFire = engine::WallClock::Seconds() - 2.0;
    EXPECT_FALSE(Fire(true)) << "the bare road is never a target";
}

}  // namespace
