#pragma once
// The race scene for tests: its own save store, the shipped catalogues, a world on a manual
// clock with a frontend without a window (injected pointer and key events reach the race
// canvas as a player's would). The stage is the shipped one the stage builder puts in.

#include "support/TapButton.h"
#include "app/AllComponents.h"
#include "core/CO.h"
#include "core/TextManager.h"
#include "engine/frontend/Frontend.h"
#include "progression/StageInfoListManager.h"
#include "progression/TutorialManager.h"
#include "race/PlayerVehicleController.h"
#include "race/EnemyVehicleController.h"
#include "race/RaceDriver.h"
#include "race/RaceScene.h"
#include "race/SceneLookup.h"
#include "engine/ui/RectTransform.h"
#include "support/SavedWorldFixture.h"
#include "vehicles/VehicleInfoListManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testing_support {

class RaceSceneFixture : public SavedWorldFixture {
protected:
    void SetUp() override {
        TextManager::Init(TextManager::LANGUAGE::ENGLISH);
        players = std::make_unique<VehicleInfoListManager>(std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST));
        players->LoadVehicleInfo();
        enemies = std::make_unique<VehicleInfoListManager>(std::string(CO::FILE_PATH_ENEMY_VEHICLE_LIST));
        stages = std::make_unique<StageInfoListManager>(std::string(CO::FILE_PATH_STAGE_LIST));
        stages->LoadStageInfo();
        world.SetFramePhases(&frontend);
        RaceSceneHooks hooks;
        hooks.records = [this] {
            RaceRecords r;
            r.playerVehicles = players.get();
            r.enemyVehicles = enemies.get();
            r.stages = stages.get();
            r.tutorial = &tutorial;
            r.changeSceneToTop = [this](bool) { ++topSceneRequests; };
            r.spendRaceGasoline = [this](int gasoline) { return spendGasoline ? spendGasoline(gasoline) : false; };
            r.restartRace = [this] { ++restartRequests; };
            r.showDebugControls = showDebugControls;
            r.judgeLaunch = judgeLaunch;
            r.showGhost = showGhost;
            r.ghostRunFile = ghostRunFile;
            return r;
        };
        hooks.afterBuild = [this](engine::World& w) {
            if (afterBuild) afterBuild(w);
        };
        RegisterAllComponents();
        RegisterRaceScene(world.Scenes(), hooks);
    }

    void StartRace() {
        world.LoadSceneNow(CO::RACE_SCENE_NAME);
        Frame();
        race = world.FindObjectOfType<RaceSceneManager>();
        ASSERT_NE(race, nullptr);
    }
    // Runs frames until the condition holds; false if it did not within the time.
    template <typename Condition>
    bool RunUntil(Condition condition, float maxSeconds) {
        for (float t = 0.0f; t < maxSeconds; t += FRAME) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }
    // A finger on the button for one frame, then lifted, as a player taps it.
    void Tap(std::string_view buttonName) { testing_support::TapButton(world, frontend, buttonName, [this] { Frame(); }); }
    // The built-in driver, as deadshift --driver puts it into the race.
    void AddDriver(RaceDriver::Skill skill) {
        afterBuild = [this, skill](engine::World& w) {
            driver = &w.CreateGameObject("RaceDriver").AddComponent<RaceDriver>();
            driver->Configure(skill, [this](const engine::InputEvent& e) { frontend.Inject(e); });
        };
    }
    StageInfo& Stage() { return stages->GetLastSelectStageInfo(); }

    engine::Frontend frontend{nullptr};
    std::unique_ptr<VehicleInfoListManager> players, enemies;
    std::unique_ptr<StageInfoListManager> stages;
    TutorialManager tutorial;
    std::function<void(engine::World&)> afterBuild;
    RaceSceneManager* race = nullptr;
    RaceDriver* driver = nullptr;
    int topSceneRequests = 0;
    int restartRequests = 0;
    bool showDebugControls = false;  // the race's DEBUG button
    bool judgeLaunch = true;         // the start's launch band and judgement
    bool showGhost = false;          // a ghost of the best run (or of ghostRunFile) races beside
    std::filesystem::path ghostRunFile;
    std::function<bool(int gasoline)> spendGasoline;  // the pause dialog's Restart; none: refused
};

}  // namespace testing_support
