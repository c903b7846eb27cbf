#include "race/RaceScene.h"

#include "core/CO.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "presentation/AudioManager.h"

void RegisterRaceScene(engine::SceneRegistry& scenes, RaceSceneHooks hooks) {
    // The scene file's types come from the game's one registration (RegisterAllComponents).
    scenes.RegisterFile(CO::RACE_SCENE_NAME, RACE_SCENE_FILE, [hooks](engine::World& world) {
        AudioManager::Ensure(world);
        if (auto* manager = world.FindObjectOfType<RaceSceneManager>()) {
            if (hooks.records) manager->SetRecords(hooks.records());
            manager->SetResultDialogOpener(hooks.openResultDialog);
        }
        if (hooks.afterBuild) hooks.afterBuild(world);
    });
}
