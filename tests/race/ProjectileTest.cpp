// Bullets in flight: the sweep that finds what a bullet hits, what the hit does (damage,
// splash, sparks, "Destructible" scenery destroyed, trails let go) and a bullet that meets
// nothing flying on; the finish line's trigger is flown through.

#include "engine/scene/World.h"
#include "core/CO.h"
#include "race/BulletInfo.h"
#include "race/MarroProjectileScript.h"
#include "race/ZombieController.h"
#include "support/StageWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

// Sets boxes and zombies in a small test world, fires one round at a time and lets RunFor carry it
// along its path. The outcome is read from what remains: handles that turn empty, objects counted
// by name, and the zombies' HP.
class ProjectileTest : public testing_support::StageWorld {};

TEST_F(ProjectileTest, ABulletThatMeetsNothingFliesOn) {
    engine::GameObject& bullet = FireBullet("Bullet_Small", {14.0f, 1.7f, 0.0f}, {14.0f, 1.7f, 100.0f}, 30.0f);
    const engine::Handle<engine::GameObject> handle(&bullet);
    // At 200 m/s half a second covers the 100 m expected below; the 8 m of tolerance there is two
    // physics steps of 0.02 s.
    RunFor(0.5f);
    ASSERT_TRUE(handle);
    EXPECT_FALSE(bullet.GetComponent<MarroProjectileScript>()->HasHit());
    // A push of 10000 on a 1 kg round for one 0.02 s step: 200 m/s.
    EXPECT_NEAR(bullet.GetTransform().Position().z, 100.0f, 8.0f);
    // Free fall over the same 0.5 s would cost about 1.2 m of height, so this holds only while
    // gravity leaves the round alone.
    EXPECT_NEAR(bullet.GetTransform().Position().y, 1.7f, 1e-3f);
    ASSERT_NE(bullet.GetComponent<MarroProjectileScript>()->ProjectileEffect(), nullptr) << "the tracer hangs under it";
}

TEST_F(ProjectileTest, ABulletDestroysTheDestructibleItHitsAndLeavesSparksAndItsTrail) {
    const engine::Handle<engine::GameObject> barrel(&AddBox({14.0f, 1.0f, 40.0f}, {1.0f, 2.0f, 1.0f}, "Destructible"));
    const engine::Handle<engine::GameObject> wall(&AddBox({14.0f, 1.0f, 60.0f}, {4.0f, 4.0f, 1.0f}, "Untagged"));
    const engine::Handle<engine::GameObject> bullet(
        &FireBullet("Bullet_Small", {14.0f, 1.0f, 0.0f}, {14.0f, 1.0f, 100.0f}, 30.0f));
    // Long enough for 80 m of flight, beyond both the barrel at 40 and the wall at 60.
    RunFor(0.4f);
    EXPECT_FALSE(bullet) << "a bullet is gone once it hits";
    EXPECT_FALSE(barrel) << "what it hit was tagged Destructible";
    EXPECT_TRUE(wall) << "the bullet stopped at the first thing in its way";
    EXPECT_EQ(CountNamed("Impact_Small"), 1);
    const engine::GameObject* sparks = world.Find("Impact_Small");
    ASSERT_NE(sparks, nullptr);
    // The barrel is 1 m deep around z = 40, so its near face is at 39.5 and the sparks are
    // expected at 39.35.
    EXPECT_NEAR(sparks->GetTransform().Position().z, 39.5f - 0.15f, 0.05f) << "short of the face it struck";
    EXPECT_EQ(CountNamed("Trail"), 1) << "the smoke trail is let go to fade where the bullet stopped";

    RunFor(3.5f);
    EXPECT_EQ(CountNamed("Trail"), 0);
    EXPECT_EQ(CountNamed("Impact_Small"), 0);
}

TEST_F(ProjectileTest, AHitZombieTakesTheBulletsDamageAndAHeavyRoundSplashes) {
    ZombieController& aimedAt = AddZombie({14.0f, 0.0f, 50.0f}, 100.0f);
    ZombieController& beside = AddZombie({14.8f, 0.0f, 51.5f}, 100.0f);
    ZombieController& other = AddZombie({14.0f, 0.0f, 70.0f}, 100.0f);
    // This shot and the next take 30 + 50 = 80 of 100 HP, so the zombie survives both and its
    // reference stays usable.
    FireBullet("Bullet_Small", {14.0f, 1.7f, 0.0f}, {14.0f, 1.0f, 50.0f}, 30.0f);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(aimedAt.HP, 70.0f);
    EXPECT_FLOAT_EQ(beside.HP, 100.0f) << "small rounds do not splash";
    EXPECT_FLOAT_EQ(other.HP, 100.0f);

    FireBullet("Bullet_Heavy", {14.0f, 1.7f, 0.0f}, {14.0f, 1.0f, 50.0f}, 50.0f);
    RunFor(0.5f);
    // 70 - 50 = 20: the zombie struck directly takes the damage once, with no splash on top. Its
    // neighbour, 1.7 m away, loses the full 50 as well.
    EXPECT_FLOAT_EQ(aimedAt.HP, 20.0f);
    EXPECT_FLOAT_EQ(beside.HP, 50.0f) << "a heavy round splashes onto its neighbour";
    EXPECT_FLOAT_EQ(other.HP, 100.0f) << "but not 20 m on";
    EXPECT_EQ(CountNamed("Blast_Heavy"), 1);
}

TEST_F(ProjectileTest, TheFinishLinesTriggerIsFlownThrough) {
    engine::GameObject& line = AddBox({14.0f, 3.0f, 30.0f}, {14.0f, 6.0f, 1.0f}, std::string(CO::TAG_FINISH_LINE));
    line.SetLayer(CO::LAYER_IGNORE_RAYCAST);
    ZombieController& zombie = AddZombie({14.0f, 0.0f, 45.0f}, 100.0f);
    // The line's box reaches from the ground to 6 m, and the round crosses z = 30 at about 1.2 m,
    // so its path leads straight through the box.
    FireBullet("Bullet_Medium", {14.0f, 1.7f, 0.0f}, {14.0f, 1.0f, 45.0f}, 40.0f);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(zombie.HP, 60.0f);
}

}  // namespace
