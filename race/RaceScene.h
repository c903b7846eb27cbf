#pragma once
// The race scene ("RaceScene"): the scene file "Scenes/RaceScene" holds the race camera
// with the main camera, the stage builder, the chase view, the perfect-shift burst, the shared
// vehicle behaviours, the RaceSceneManager and the race canvas "CanvasRace" (dashboard with
// the shift zones, record area, position meter, count-down, judgement and result pictures,
// tutorial frame and cursors, and the pause, shift, fire and throttle buttons, each
// answering its keys on a desktop). Once the file is built, the scene gets its sound
// manager if none is kept yet and hands the RaceSceneManager the game's records.

#include "race/RaceRecords.h"
#include "race/RaceSceneManager.h"

#include <functional>

namespace engine {
class SceneRegistry;
class World;
}  // namespace engine

inline constexpr const char* RACE_SCENE_FILE = "Scenes/RaceScene";

struct RaceSceneHooks {
    std::function<RaceRecords()> records;                      // read when the scene is built
    RaceSceneManager::ResultDialogOpener openResultDialog;     // none: back to the top scene
    std::function<void(engine::World&)> afterBuild;            // more set-up (the built-in driver)
};

void RegisterRaceScene(engine::SceneRegistry& scenes, RaceSceneHooks hooks);
