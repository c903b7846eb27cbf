// Zombies of the stage: damage and death, splash from heavy rounds, and the per-side target
// lists the guns aim by.

#include "engine/scene/World.h"
#include "presentation/world/ZombieLook.h"
#include "race/BulletInfo.h"
#include "race/TargetZombieManager.h"
#include "race/ZombieController.h"
#include "support/StageWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::Vector3;

// Adds rounds and an explosion count to the stage world. Most tests call HitBullet or TakeDamage
// directly, so no gun or bullet flight is involved, and then run a frame to let deaths take effect
// in the scene.
class ZombieTest : public testing_support::StageWorld {
protected:
    // Each call makes a new object carrying only the hit data. A blastRadius of 0 means a round
    // that hurts just the zombie it strikes.
    BulletInfo& Bullet(float damage, float blastRadius) {
        auto& info = world.CreateGameObject("Shot").AddComponent<BulletInfo>();
        info.Damage = damage;
        info.BlastRadius = blastRadius;
        return info;
    }
    // Counts effect objects by name, so a test can tell one explosion from a doubled one.
    int Explosions() const { return CountNamed("FX_Explosion_Body_01"); }
};

TEST_F(ZombieTest, SurvivesOneHitDiesOfTheSecondAndExplodesWhereItStood) {
    ZombieController& zombie = AddZombie({14.0f, 0.0f, 50.0f}, 3.0f);
    // The handle turns false once the zombie is gone, whereas the plain reference would dangle, so
    // survival is checked through the handle.
    const engine::Handle<ZombieController> handle(&zombie);
    Frame();
    // 3 HP less 2 leaves 1, a third of the bar; the second round takes it below zero.
    zombie.HitBullet(Bullet(2.0f, 0.0f));
    EXPECT_FLOAT_EQ(zombie.HP, 1.0f);
    EXPECT_FLOAT_EQ(zombie.GetComponent<ZombieLook>()->HitPointFraction(), 1.0f / 3.0f) << "the bar shows what is left";
    Frame();
    ASSERT_TRUE(handle);
    EXPECT_EQ(Explosions(), 0);

    zombie.HitBullet(Bullet(2.0f, 0.0f));
    Frame();
    EXPECT_FALSE(handle) << "a dead zombie leaves the scene";
    ASSERT_EQ(Explosions(), 1);
    // The position is read from the effect because the zombie itself no longer exists.
    const Vector3 at = world.Find("FX_Explosion_Body_01")->GetTransform().Position();
    EXPECT_NEAR(at.x, 14.0f, 1e-4f);
    EXPECT_NEAR(at.z, 50.0f, 1e-4f);
}

TEST_F(ZombieTest, SplashHitsTheNeighboursWithinTheBlastRadiusOnly) {
    struct Case {
        float blastRadius;
        float nearHpAfter;  // the zombie 2 m away
        float farHpAfter;   // the zombie 6 m away
    };
    // Damage is 40 and does not fade with distance: radius 3 reaches the neighbour at 2 m but not
    // the one at 6 m, and radius 7 takes both from 100 to 60.
    for (const Case& c : {Case{0.0f, 100.0f, 100.0f}, Case{3.0f, 60.0f, 100.0f}, Case{7.0f, 60.0f, 60.0f}}) {
        SCOPED_TRACE(c.blastRadius);
        ZombieController& hit = AddZombie({14.0f, 0.0f, 80.0f}, 100.0f);
        ZombieController& near = AddZombie({14.0f, 0.0f, 82.0f}, 100.0f);
        ZombieController& far = AddZombie({14.0f, 0.0f, 86.0f}, 100.0f);
        hit.HitBullet(Bullet(40.0f, c.blastRadius));
        EXPECT_FLOAT_EQ(hit.HP, 60.0f);
        EXPECT_FLOAT_EQ(near.HP, c.nearHpAfter);
        EXPECT_FLOAT_EQ(far.HP, c.farHpAfter);
        // The frame after this removes the three zombies, so the next case's splash cannot touch
        // leftovers.
        for (auto* z : {&hit, &near, &far}) world.Destroy(z->GetGameObject());
        Frame();
    }
}

// All three neighbours stand within 1.5 m of the struck zombie, well inside the 3 m blast. The
// weak two die of the first round, and the struck one goes 50, 20, -10 and dies of the second,
// which makes three explosions.
TEST_F(ZombieTest, ASplashKillsTheWeakNeighboursAndEachExplodesOnce) {
    ZombieController& hit = AddZombie({14.0f, 0.0f, 80.0f}, 50.0f);
    AddZombie({14.5f, 0.0f, 81.0f}, 20.0f);
    AddZombie({13.5f, 0.0f, 79.5f}, 20.0f);
    const engine::Handle<ZombieController> survivor(&AddZombie({14.0f, 0.0f, 81.5f}, 500.0f));
    // Two heavy rounds in one frame: the zombies the first one kills are not killed again.
    hit.HitBullet(Bullet(30.0f, 3.0f));
    hit.HitBullet(Bullet(30.0f, 3.0f));
    Frame();
    EXPECT_EQ(Explosions(), 3);
    EXPECT_EQ(CountTagged("Zombie"), 1);
    ASSERT_TRUE(survivor);
    // Both rounds reach the survivor: 500 - 2 * 30 = 440.
    EXPECT_FLOAT_EQ(survivor->HP, 440.0f);
}

TEST_F(ZombieTest, WalksTowardsTheStartAtItsSpeed) {
    ZombieController& walker = AddZombie({14.0f, 0.0f, 100.0f}, 30.0f, 2.0f);
    ZombieController& stander = AddZombie({21.0f, 0.0f, 100.0f}, 30.0f);
    // At 2 m/s one second takes the walker from z 100 to 98. The stander was added without a speed
    // and must not move at all.
    RunFor(1.0f);
    EXPECT_NEAR(walker.GetTransform().Position().z, 98.0f, 0.05f);
    EXPECT_NEAR(walker.GetTransform().Position().x, 14.0f, 1e-3f);
    EXPECT_FLOAT_EQ(stander.GetTransform().Position().z, 100.0f);
}

TEST_F(ZombieTest, EachSideAimsAtItsOwnZombiesInOrderFromTenMetresOn) {
    ZombieController& p30 = AddZombie({14.0f, 0.0f, 30.0f}, 30.0f);
    AddZombie({14.0f, 0.0f, 8.0f}, 30.0f);  // too near the start, whatever the vehicle's z
    ZombieController& p12 = AddZombie({15.0f, 0.0f, 12.0f}, 30.0f);
    ZombieController& e20 = AddZombie({21.2f, 0.0f, 20.0f}, 30.0f);
    ZombieController& e10 = AddZombie({20.0f, 0.0f, 10.0f}, 30.0f);
    // The managers collect their zombies on construction, so they are built only after the crowd
    // is in place. The flag picks the side: true for x below the centre line, false for above.
    const TargetZombieManager player(world, true);
    const TargetZombieManager opponent(world, false);
    ASSERT_EQ(player.TargetZombieList().size(), 3u);
    // The zombie at z 8 is still listed; the ten-metre limit applies when a target is picked, not
    // when the list is built.
    EXPECT_FLOAT_EQ(player.TargetZombieList().front()->GetTransform().Position().z, 8.0f) << "sorted along the track";
    EXPECT_EQ(player.GetTarget(0.0f), &p12);
    EXPECT_EQ(player.GetTarget(200.0f), &p12) << "the vehicle's own z takes no part";
    EXPECT_EQ(opponent.GetTarget(0.0f), &e10) << "z 10 itself is a target";

    // 100 damage exceeds its 30 HP. The first check comes before any frame has run, while the
    // dying zombie is still in the scene.
    p12.TakeDamage(100.0f);
    EXPECT_EQ(player.GetTarget(0.0f), &p30) << "a dying zombie is skipped at once";
    Frame();
    EXPECT_EQ(player.GetTarget(0.0f), &p30) << "and once it is gone";
    e10.TakeDamage(100.0f);
    e20.TakeDamage(100.0f);
    Frame();
    EXPECT_EQ(opponent.GetTarget(0.0f), nullptr);

    AddZombie({20.0f, 0.0f, 50.0f}, 30.0f);
    EXPECT_EQ(opponent.GetTarget(0.0f), nullptr) << "zombies that come later are never targets";
}

TEST_F(ZombieTest, AZombieOnTheCentreLineBreaksTheTargetList) {
    AddZombie({17.4f, 0.0f, 40.0f}, 30.0f);
    try {
        // The constructor itself has to throw, since that is where zombies are sorted into sides.
        // If it returns, FAIL reports it, and the exact message is checked below.
        TargetZombieManager player(world, true);
        FAIL() << "a zombie on the centre line belongs to neither side";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Invalid zombie position");
    }
}

}  // namespace
