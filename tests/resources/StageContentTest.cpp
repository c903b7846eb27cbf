// The race content the game ships: a zombie layout for every stage and difficulty that gets
// harder as the difficulty rises, the tutorial's layout where its fire prompt points, one
// finish line for every field at the distance the goal times are tuned for, bullets with the
// effects they name, and a gun on every vehicle. Built through the game's own templates.

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "core/CO.h"
#include "progression/StageInfoListManager.h"
#include "race/BulletInfo.h"
#include "race/MarroProjectileScript.h"
#include "race/StageBuilder.h"
#include "race/ZombieController.h"
#include "support/StageWorld.h"
#include "vehicles/VehicleInfoListManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using engine::GameObject;

// Also the upper limit for zombies: one standing at or beyond this z could not be met before the
// race ends.
constexpr float FINISH_Z = 400.0f;        // m, what the goal times are tuned for
constexpr float LANE_REACH = 1.2f;        // m either side of a lane a car sweeps (half its width and a zombie's)
constexpr float BEFORE_GREEN_SEC = 11.0f; // s zombies walk through the fly-in and count-down

// Totals for one layout. The minima start very high and maxHp at 0, so the first zombie counted
// replaces them; an empty layout keeps these starting values.
struct Crowd {
    int playerSide = 0, opponentSide = 0;
    float minHp = 1e9f, maxHp = 0, minSpeed = 1e9f;
};

// Adds the layout check to the stage world; the other tests instantiate templates themselves and
// inspect the objects that result.
class StageContentTest : public testing_support::StageWorld {
protected:
    // Builds a layout, checks each zombie's place and tag, and returns the totals so that the
    // caller can compare difficulties. It removes the layout again, so layouts do not pile up in
    // the world.
    Crowd Inspect(const std::string& path) {
        Crowd crowd;
        GameObject* layout = world.Instantiate(path);
        if (!layout) {
            // The fatal ASSERT macros need a function returning void, so a missing layout is
            // reported this way and an empty crowd goes back to the caller.
            ADD_FAILURE() << path << " is missing";
            return crowd;
        }
        for (engine::Transform* child : layout->GetTransform().Children()) {
            const auto* zombie = child->GetGameObject().GetComponent<ZombieController>();
            // Children without a ZombieController are passed over and count for neither side.
            if (!zombie) continue;
            const engine::Vector3 at = child->Position();
            const bool player = at.x < CO::CENTER_LINE_OF_ROAD_POS_X;
            EXPECT_NE(at.x, CO::CENTER_LINE_OF_ROAD_POS_X) << path;
            // Allows x from 12.8 to 15.2 on the player's side and from 20.0 to 22.4 on the
            // opponent's.
            EXPECT_LE(std::fabs(at.x - (player ? 14.0f : 21.2f)), LANE_REACH) << path << ": a zombie out of the cars' path";
            // A zombie walks towards the start before the race begins: at 2 m/s it covers 22 m in
            // 11 s, so it has to be placed at least 22 m beyond the minimum target distance.
            EXPECT_GE(at.z - zombie->speed * BEFORE_GREEN_SEC, CO::ZOMBIE_TARGET_DISTANCE_MIN)
                << path << ": a zombie that can no longer be shot when the race starts";
            EXPECT_LT(at.z, FINISH_Z) << path;
            EXPECT_TRUE(child->GetGameObject().CompareTag(CO::TAG_ZOMBIE)) << path;
            (player ? crowd.playerSide : crowd.opponentSide)++;
            crowd.minHp = std::min(crowd.minHp, zombie->HP);
            crowd.maxHp = std::max(crowd.maxHp, zombie->HP);
            crowd.minSpeed = std::min(crowd.minSpeed, zombie->speed);
        }
        world.Destroy(*layout);
        Frame();
        return crowd;
    }
};

TEST_F(StageContentTest, EveryStageAndDifficultyHasAHarderLayoutThanTheOneBelow) {
    const StageInfoListManager stages{std::string(CO::FILE_PATH_STAGE_LIST)};
    for (const StageInfo& stage : stages.StageInfoList) {
        Crowd previous;
        // Seeds the comparison so the easiest layout can pass: the default minima of 1e9 would
        // beat any real crowd. The speed starts at -1, which lets a crowd standing still count as
        // faster than nothing.
        previous.minHp = 0;
        previous.minSpeed = -1;
        for (Difficulty d : ALL_DIFFICULTIES) {
            const std::string path = StageBuilder::ZombieLayoutPath(stage, d);
            SCOPED_TRACE(path);
            const Crowd crowd = Inspect(path);
            // This is what catches an empty layout, whose untouched minHp of 1e9 would satisfy the
            // toughness checks below.
            EXPECT_GT(crowd.playerSide, 0);
            // With both sides equal, comparing only the player's side with the previous difficulty
            // covers the opponent's too.
            EXPECT_EQ(crowd.playerSide, crowd.opponentSide) << "both cars meet the same crowd";
            EXPECT_GT(crowd.playerSide, previous.playerSide) << "more zombies";
            EXPECT_GT(crowd.minHp, previous.minHp) << "tougher zombies";
            EXPECT_GT(crowd.minSpeed, previous.minSpeed) << "faster zombies";
            EXPECT_GE(crowd.minHp, 30.0f) << "on the scale of bullet damage";
            EXPECT_LE(crowd.maxHp, 600.0f) << "on the scale of bullet damage";
            // Carries this crowd over as the bar for the next difficulty, so ALL_DIFFICULTIES has
            // to run from easiest to hardest.
            previous = crowd;
        }
    }
}

TEST_F(StageContentTest, TheTutorialsZombiesStandWhereTheFirePromptPointsAndBlink) {
    GameObject* layout = world.Instantiate(CO::TUTORIAL_ZOMBIE_TEMPLATE_PATH);
    ASSERT_NE(layout, nullptr);
    // Without at least one child the loop below would check nothing and still pass.
    ASSERT_GT(layout->GetTransform().ChildCount(), 0);
    for (engine::Transform* child : layout->GetTransform().Children()) {
        const auto* zombie = child->GetGameObject().GetComponent<ZombieController>();
        ASSERT_NE(zombie, nullptr);
        const engine::Vector3 at = child->Position();
        EXPECT_LT(at.x, CO::CENTER_LINE_OF_ROAD_POS_X) << "the tutorial has no opponent";
        EXPECT_FALSE(zombie->isMoveForwad) << "they wait for the player's first shot";
        // Together with the next line this leaves a 60 m window, from 20 to 80 m past the spot
        // where the prompt appears.
        EXPECT_GT(at.z, CO::TUTORIAL_ZOMBIE_ATTACK_POS_Z + 20.0f) << "ahead of the car when the prompt shows";
        EXPECT_LT(at.z, CO::TUTORIAL_ZOMBIE_ATTACK_POS_Z + 80.0f) << "near enough for the gun line to meet";
        EXPECT_NE(child->Find("CanvasHPBar/ImageCursor"), nullptr);
    }
}

TEST_F(StageContentTest, EveryFieldHasTheFinishLineWhereTheGoalTimesAreTuned) {
    const StageInfoListManager stages{std::string(CO::FILE_PATH_STAGE_LIST)};
    std::set<std::string> fields;
    // Stages share fields, so the set has each scenery built and checked just once.
    for (const StageInfo& stage : stages.StageInfoList) fields.insert(StageBuilder::SceneryPath(stage));
    for (const std::string& path : fields) {
        SCOPED_TRACE(path);
        GameObject* scenery = world.Instantiate(path);
        ASSERT_NE(scenery, nullptr);
        engine::Transform* line = scenery->GetTransform().Find("FinishLine");
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->GetGameObject().CompareTag(CO::TAG_FINISH_LINE));
        // The layer matters as much as the tag: on a layer that raycasts hit, the line would stop
        // the gun's aim before the zombies behind it.
        EXPECT_EQ(line->GetGameObject().Layer(), CO::LAYER_IGNORE_RAYCAST) << "guns and bullets see through it";
        EXPECT_FLOAT_EQ(line->Position().z, FINISH_Z);
        EXPECT_NE(line->Find(CO::NAME_POLICE_TAPE), nullptr);
        ASSERT_NE(line->GetGameObject().GetComponent<engine::BoxCollider>(), nullptr);
        // A trigger reports the car passing without blocking it; a solid box here would be a wall
        // across the track.
        EXPECT_TRUE(line->GetGameObject().GetComponent<engine::BoxCollider>()->isTrigger);
        world.Destroy(*scenery);
        Frame();
    }
}

TEST_F(StageContentTest, BulletsNameTheirEffectsAndOnlyTheHeavyRoundSplashes) {
    for (const auto& [name, splashes] : {std::pair{"Bullet_Small", false}, std::pair{"Bullet_Medium", false},
                                         std::pair{"Bullet_Heavy", true}}) {
        SCOPED_TRACE(name);
        // The folder constant is joined to the name directly, so it has to end with its own
        // separator.
        GameObject* bullet = world.Instantiate(std::string(CO::DIR_PATH_BULLET_TEMPLATE) + name);
        ASSERT_NE(bullet, nullptr);
        const auto* info = bullet->GetComponent<BulletInfo>();
        const auto* flight = bullet->GetComponent<MarroProjectileScript>();
        ASSERT_NE(info, nullptr);
        ASSERT_NE(flight, nullptr);
        // A round splashes exactly when its radius is above zero, so Bullet_Small and
        // Bullet_Medium must carry no radius at all.
        EXPECT_EQ(info->BlastRadius > 0.0f, splashes);
        EXPECT_FLOAT_EQ(info->Damage, 0.0f) << "no harm until a gun fires it";
        // Loads each effect's template without placing it in the world, which is enough to show
        // that the name leads somewhere.
        for (const std::string& effect : {flight->impactParticle, flight->projectileParticle, flight->muzzleParticle})
            EXPECT_NE(engine::Template::Load(effect), nullptr) << effect;
        world.Destroy(*bullet);
    }
}

TEST_F(StageContentTest, EveryVehicleCarriesAGunAboveItsRoofPointingForward) {
    // The first list holds the player's cars and the second the opponents', so both sides are held
    // to the same gun layout.
    for (const char* list : {"Texts/Vehicles/vehicle_p", "Texts/Vehicles/vehicle_e"}) {
        const VehicleInfoListManager vehicles{std::string(list)};
        for (const VehicleInfo& v : vehicles.VehicleInfoList) {
            SCOPED_TRACE(v.ID);
            GameObject* car = world.Instantiate(v.GetPathVehicleTemplate());
            ASSERT_NE(car, nullptr);
            engine::Transform* point = car->GetTransform().Find("GunPoint");
            engine::Transform* body = car->GetTransform().Find("GunBody");
            ASSERT_NE(point, nullptr);
            ASSERT_NE(body, nullptr);
            // Measured in the car's own space, where z runs forward, so the way the template is
            // turned in the world plays no part.
            EXPECT_GT(point->LocalPosition().z, body->LocalPosition().z) << "the muzzle is ahead of the gun's rear";
            const auto* box = car->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            // The top of the box is its centre plus half its height: a centre at 0.7 with a height
            // of 1.4 puts it at 1.4, and the muzzle must lie above that.
            EXPECT_GT(point->LocalPosition().y, box->center.y + box->size.y / 2) << "bullets must clear the car's own body";
            world.Destroy(*car);
            Frame();
        }
    }
}

}  // namespace
