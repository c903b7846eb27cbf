// The stage put into the race scene from the shipped catalogue and templates: the field's
// scenery with its finish line, the layout of the stage and difficulty, the sky and its
// light; the tutorial's stage; a missing template leaving only that part out.

#include "engine/scene/World.h"
#include "core/CO.h"
#include "presentation/world/FieldScenery.h"
#include "presentation/world/WorldSky.h"
#include "progression/StageInfoListManager.h"
#include "race/StageBuilder.h"
#include "race/TargetZombieManager.h"
#include "race/ZombieController.h"
#include "support/StageWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Gives a StageBuilder a stage from the shipped catalogue and inspects what it put into the world,
// without running a race. BuildSelectedStage takes the stage from the manager's selection or, in
// the tutorial, from a fixed index; BuildStage is told the stage and difficulty outright, and
// ChangeSkyBox swaps the sky alone. Scenery comes from the stage's FieldID and the zombie layout
// from its ID, so one can be absent without the other.
class StageBuilderTest : public testing_support::StageWorld {
protected:
    StageBuilder& Builder() { return world.CreateGameObject("StageBuilder").AddComponent<StageBuilder>(); }
    // The constructor alone fills StageInfoList; these tests never call LoadStageInfo, so no saved
    // progress is read.
    StageInfoListManager stages{std::string(CO::FILE_PATH_STAGE_LIST)};
};

TEST_F(StageBuilderTest, BuildsTheSelectedStageAtItsDifficulty) {
    stages.LastSelectStageID = "S_003";
    // The lookup goes by the ID set just above, and the result must be a reference: the difficulty
    // written through it is what the builder reads.
    StageInfo& stage = stages.GetLastSelectStageInfo();
    stage.LastSelectDifficulty = Difficulty::HARD;
    StageBuilder& builder = Builder();
    builder.BuildSelectedStage(stages, false);

    ASSERT_NE(builder.Scenery(), nullptr);
    EXPECT_EQ(builder.Scenery()->Name(), stage.FieldID);
    ASSERT_NE(builder.ZombieLayout(), nullptr);
    EXPECT_EQ(builder.ZombieLayout()->Name(), "S_003_HARD");
    EXPECT_EQ(StageBuilder::ZombieLayoutPath(stage, Difficulty::HARD), "Prefabs/Stages/S_003_HARD");
    EXPECT_EQ(builder.Sky().Sky(), SkyBoxType::NIGHT);

    engine::GameObject* line = builder.FinishLine();
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->GetTransform().Find("PoliceTape"), nullptr);
    const auto* scenery = builder.Scenery()->GetComponent<FieldScenery>();
    ASSERT_NE(scenery, nullptr);
    EXPECT_FLOAT_EQ(scenery->FinishZ(), line->GetTransform().Position().z) << "the drawn line is where the trigger is";
    EXPECT_TRUE(scenery->PoliceTapeShown());
    // Switches the tape off directly on the object, so PoliceTapeShown must look at its present
    // state and not at what was built.
    line->GetTransform().Find("PoliceTape")->GetGameObject().SetActive(false);
    EXPECT_FALSE(scenery->PoliceTapeShown()) << "a car breaking through hides the tape";

    const TargetZombieManager player(world, true), opponent(world, false);
    EXPECT_FALSE(player.TargetZombieList().empty());
    // Both lanes must hold the same number of targets, or one side would have the harder race.
    EXPECT_EQ(player.TargetZombieList().size(), opponent.TargetZombieList().size());
}

TEST_F(StageBuilderTest, TheTutorialRacesTheTutorialStageWithItsOwnLayout) {
    StageBuilder& builder = Builder();
    builder.BuildSelectedStage(stages, true);
    const StageInfo& tutorialStage = stages.StageInfoList.at(CO::TUTORIAL_STAGE_INDEX);
    ASSERT_NE(builder.Scenery(), nullptr);
    EXPECT_EQ(builder.Scenery()->Name(), tutorialStage.FieldID);
    ASSERT_NE(builder.ZombieLayout(), nullptr);
    // The tutorial layout's name carries no difficulty, unlike S_003_HARD.
    EXPECT_EQ(builder.ZombieLayout()->Name(), "S_000");
    EXPECT_EQ(builder.Sky().Sky(), tutorialStage.GetSkyBoxType());
    Frame();
    // Without this check the loop below would pass on an empty world.
    ASSERT_FALSE(world.FindObjectsOfType<ZombieController>().empty());
    for (ZombieController* zombie : world.FindObjectsOfType<ZombieController>()) {
        EXPECT_GE(zombie->CursorAlpha(), 0.0f) << "every tutorial zombie carries the blinking cursor";
    }
}

TEST_F(StageBuilderTest, AMissingLayoutLeavesJustTheZombiesOut) {
    // A copy, so the changed ID does not reach the catalogue. FieldID stays valid, and only the
    // layout's path, ending in S_404_EASY, leads nowhere.
    StageInfo stage = stages.StageInfoList.front();
    stage.ID = "S_404";
    StageBuilder& builder = Builder();
    builder.BuildStage(stage, Difficulty::EASY);
    EXPECT_NE(builder.Scenery(), nullptr);
    EXPECT_EQ(builder.ZombieLayout(), nullptr);
    EXPECT_EQ(CountTagged("Zombie"), 0);
    EXPECT_NE(builder.FinishLine(), nullptr);
}

TEST_F(StageBuilderTest, EachSkyBringsItsAmbientLightAndRain) {
    struct Case {
        SkyBoxType sky;
        engine::Color ambient;
        bool rain;
    };
    StageBuilder& builder = Builder();
    for (const Case& c : {Case{SkyBoxType::SUNSET, {113 / 255.0f, 47 / 255.0f, 35 / 255.0f}, false},
                          Case{SkyBoxType::NIGHT, {0.2008722f, 0.3846506f, 0.5754717f}, false},
                          Case{SkyBoxType::RAIN, {21 / 255.0f, 38 / 255.0f, 56 / 255.0f}, true}}) {
        // One builder goes through all the skies, so each change has to replace the light of the
        // sky before it.
        builder.ChangeSkyBox(c.sky);
        const engine::Color ambient = builder.Sky().AmbientColor();
        EXPECT_NEAR(ambient.r, c.ambient.r, 1e-5f);
        EXPECT_NEAR(ambient.g, c.ambient.g, 1e-5f);
        EXPECT_NEAR(ambient.b, c.ambient.b, 1e-5f);
        EXPECT_FLOAT_EQ(ambient.a, 1.0f);
        EXPECT_EQ(builder.Sky().Look().rain, c.rain);
    }
    try {
        // 7 is no SkyBoxType the builder accepts. FAIL is reached only if nothing was thrown, and
        // an exception of another type would pass the catch and fail the test too.
        builder.ChangeSkyBox(static_cast<SkyBoxType>(7));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid SkyboxType");
    }
}

}  // namespace
