// The vehicle run test scene on the shipped catalogues and templates, driven through its own
// buttons: the car carousel wraps at both ends, levels stop at 1 and 10 and are never saved,
// the sky buttons change the sky and the selected stage, and with the automatic shift on a
// held throttle runs the car down the track, timed from the shift out of neutral to the
// finish line.

#include "support/TapButton.h"
#include "app/AllComponents.h"
#include "core/CO.h"
#include "core/TextManager.h"
#include "engine/frontend/Frontend.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/world/WorldSky.h"
#include "progression/StageInfoListManager.h"
#include "progression/TutorialManager.h"
#include "race/PlayerVehicleController.h"
#include "race/SceneLookup.h"
#include "race/VehicleRunTestManager.h"
#include "race/VehicleRunTestScene.h"
#include "support/ScopedSaveStore.h"
#include "support/SavedWorldFixture.h"
#include "vehiclephysics/Vehicle.h"
#include "vehiclephysics/components/PressButton.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehicles/VehicleInfoListManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Loads both lists into objects the fixture owns, registers the scene and steps it one frame. Each
// test then presses buttons by name and reads the outcome from three places: the manager's tuned
// car, the texts on screen, and the player's own lists, which must stay as they were.
class VehicleRunTestSceneTest : public testing_support::SavedWorldFixture {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        TextManager::Init(TextManager::LANGUAGE::ENGLISH);
        players = std::make_unique<VehicleInfoListManager>(std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST));
        players->LoadVehicleInfo();
        stages = std::make_unique<StageInfoListManager>(std::string(CO::FILE_PATH_STAGE_LIST));
        stages->LoadStageInfo();
        world.SetFramePhases(&frontend);
        RegisterAllComponents();
        // The callback hands the scene raw pointers into this fixture, so the lists have to be
        // created and filled before the scene is loaded and stay alive while it runs.
        RegisterVehicleRunTestScene(world.Scenes(), [this] {
            RaceRecords r;
            r.playerVehicles = players.get();
            r.stages = stages.get();
            r.tutorial = &tutorial;
            return r;
        });
        world.LoadSceneNow(VEHICLE_RUN_TEST_SCENE_NAME);
        // One frame is run before the manager is looked up, and the asserts stop a test here
        // rather than on a null pointer later.
        Frame();
        manager = world.FindObjectOfType<VehicleRunTestManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->VehicleObject(), nullptr);
    }
    // The clock moves first, so the frame that follows sees a sixtieth of a second gone by.
    void Frame() {
        clock.Advance(FRAME);
        world.RunFrame();
    }
    // TapButton gets Frame as a callback, so a tap moves the game on by the frames it needs.
    void Tap(std::string_view name) { testing_support::TapButton(world, frontend, name, [this] { Frame(); }); }
    // The scene's tuned car, whose levels can differ from the same car's row in the player's list.
    const VehicleInfo& Shown() { return *manager->TunedVehicle(); }
    std::string Shows(const char* textName) {
        return FindAnywhere(world, textName)->GetComponent<engine::Text>()->text;
    }

    engine::Frontend frontend{nullptr};
    std::unique_ptr<VehicleInfoListManager> players;
    std::unique_ptr<StageInfoListManager> stages;
    TutorialManager tutorial;
    // Not owned: it belongs to the loaded scene and is looked up again in every SetUp.
    VehicleRunTestManager* manager = nullptr;
};

TEST_F(VehicleRunTestSceneTest, TheCarCarouselWrapsAtBothEnds) {
    const int last = static_cast<int>(players->VehicleInfoList.size()) - 1;
    Tap("ButtonPrevCar");
    EXPECT_EQ(manager->VehicleIndex(), last) << "previous on the first car shows the last";
    EXPECT_EQ(manager->VehicleObject()->Name(), players->VehicleInfoList.back().ID);
    EXPECT_NE(Shows("TextVehicleInfo").find("kg"), std::string::npos);
    Tap("ButtonNextCar");
    EXPECT_EQ(manager->VehicleIndex(), 0) << "next on the last car shows the first";
    Tap("ButtonResetCar");
    EXPECT_EQ(manager->VehicleIndex(), 0);
    EXPECT_EQ(world.FindObjectsOfType<PlayerVehicleController>().size(), 1u) << "one car on the track at a time";
}

TEST_F(VehicleRunTestSceneTest, LevelsStopAtOneAndTenAndAreNeverSaved) {
    // From level 1, nine presses reach 10; the last two push against the upper limit.
    for (int i = 0; i < 11; ++i) Tap("ButtonAllLvUP");
    for (VehicleParameterType t : {VehicleParameterType::ENGINE, VehicleParameterType::TIRE,
                                   VehicleParameterType::ATTACK_POWER, VehicleParameterType::ATTACK_SPEED})
        EXPECT_EQ(Shown().GetVehicleParameter(t).Level, 10);
    for (const VehicleParameter& gear : Shown().ParameterGearRaito) EXPECT_EQ(gear.Level, 10) << "every gear together";
    // Read from the physics engine, not the tuned row, so a level that changed only the numbers on
    // screen would fail here.
    EXPECT_NEAR(manager->VehicleObject()->GetComponent<vp::VehicleController>()->GetVehicle()->GetEngine().Settings().MaxPowerKw,
                Shown().ParameterEngine.MaxValue, 0.01f)
        << "the car on the road takes the level-10 engine at once";
    EXPECT_NE(Shows("TextParameterLevel").find("ENGINE Lv 10"), std::string::npos);
    Tap("ButtonEngineLvDown");
    EXPECT_EQ(Shown().ParameterEngine.Level, 9);
    // From level 10, nine presses reach 1 and the other three must change nothing.
    for (int i = 0; i < 12; ++i) Tap("ButtonTireLvDown");
    EXPECT_EQ(Shown().ParameterTire.Level, 1);

    // Next and then previous come back to the same car, so the level 9 checked below has outlived
    // a change of car and a reset.
    Tap("ButtonNextCar");  // the other buttons never carry the tuning into the save either
    Tap("ButtonPrevCar");
    Tap("ButtonResetCar");
    EXPECT_EQ(Shown().ParameterEngine.Level, 9) << "kept in the scene while it lasts";
    EXPECT_EQ(players->VehicleInfoList.front().ParameterEngine.Level, 1) << "the player's own car is untouched";
    // A second list loaded from the same path shows what was stored, which the list in memory
    // could not reveal.
    VehicleInfoListManager reloaded{std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST)};
    reloaded.LoadVehicleInfo();
    EXPECT_EQ(reloaded.VehicleInfoList.front().ParameterEngine.Level, 1) << "tuning here never reaches the save";
}

// Whatever is pressed, the scene leaves the player's save as it found it: no car, stage,
// sky or level of the scene's becomes the player's.
TEST_F(VehicleRunTestSceneTest, EveryButtonLeavesThePlayersSaveAsItWas) {
    // Taken after SetUp, so whatever loading stores is already included and only the taps can make
    // a difference.
    const auto before = store.Raw().Entries();
    const std::string lastCar = players->LastUseVehicleID, lastStage = stages->LastSelectStageID;
    // The taps go from the first car to the last, back to the first and on to the second, so the
    // scene ends on a different car from the one it opened with.
    for (const char* button : {"ButtonPrevCar", "ButtonAllLvUP", "ButtonEngineLvUP", "ButtonNextCar", "ButtonNextCar",
                               "ButtonResetCar", "ButtonRain", "ButtonNight", "ButtonSunset", "ButtonAllLvDown"})
        Tap(button);
    EXPECT_EQ(store.Raw().Entries(), before);
    EXPECT_EQ(players->LastUseVehicleID, lastCar);
    EXPECT_EQ(stages->LastSelectStageID, lastStage);
}

TEST_F(VehicleRunTestSceneTest, TheSkyButtonsChangeTheSkyAlone) {
    Tap("ButtonRain");
    EXPECT_EQ(world.FindObjectOfType<WorldSky>()->Sky(), SkyBoxType::RAIN);
    Tap("ButtonNight");
    EXPECT_EQ(world.FindObjectOfType<WorldSky>()->Sky(), SkyBoxType::NIGHT);
    // Index 0 is still selected after two sky changes.
    EXPECT_EQ(stages->GetLastSelectStageIndex(), 0) << "the player's selected stage stays";
}

TEST_F(VehicleRunTestSceneTest, TheAutomaticRunIsTimedFromTheShiftOutOfNeutralToTheFinish) {
    auto* throttle = FindAnywhere(world, "ButtonThrottle")->GetComponent<vp::PressButton>();
    ASSERT_NE(throttle, nullptr);
    auto* physics = manager->VehicleObject()->GetComponent<vp::VehicleController>();
    // 120 frames are two seconds, well past that rebuild.
    for (int i = 0; i < 120; ++i) Frame();  // the car rebuilt a second after the start
    // Fetched again because the rebuild can replace the vehicle the earlier pointer belonged to.
    physics = manager->VehicleObject()->GetComponent<vp::VehicleController>();
    // Revving in neutral: the clock has not started.
    for (int i = 0; i < 600 && physics->GetVehicle()->GetTransmission().TargetGear() == 0; ++i) {
        EXPECT_EQ(manager->Mode(), RaceMode::COUNT_DOWN);
        // Pressed again ahead of each frame to act as a held pedal.
        throttle->ForcePress();
        Frame();
    }
    // The loop above also ends after 600 frames, ten seconds, so this tells a real shift from a
    // timeout. The target gear is used because it is set as the shift begins, which is when the
    // mode must turn to RACING.
    ASSERT_GE(physics->GetVehicle()->GetTransmission().TargetGear(), 1) << "the automatic shift left neutral";
    EXPECT_EQ(manager->Mode(), RaceMode::RACING);
    // At most 3600 frames, a minute of game time, so a car that never arrives fails the assert
    // below instead of hanging the test.
    for (int i = 0; i < 60 * 60 && manager->Mode() == RaceMode::RACING; ++i) {
        throttle->ForcePress();
        Frame();
    }
    ASSERT_EQ(manager->Mode(), RaceMode::RACE_FINISH) << "the car reached the finish line";
    const float time = manager->Controller()->RaceTimeSec;
    EXPECT_GT(time, 10.0f);
    EXPECT_LT(time, 40.0f);
    EXPECT_GE(physics->GetVehicle()->GetTransmission().Gear(), 3) << "it shifted on up through the gears";
    // Compares whole seconds only. The bounds above give the time two digits before the point, and
    // the cast cuts rather than rounds: 17.9 becomes "17", which must match the first two
    // characters shown.
    EXPECT_EQ(Shows("TextRaceTime").substr(0, 2), std::to_string(static_cast<int>(time)).substr(0, 2));
}

}  // namespace
