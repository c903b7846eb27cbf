#include "race/RaceScene.h"

#include "core/CO.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "presentation/AudioManager.h"
#include "race/RunRecording.h"

void RegisterRaceScene(engine::SceneRegistry& scenes, RaceSceneHooks hooks) {
    // The scene file's types come from the game's one registration (RegisterAllComponents).
    scenes.RegisterFile(CO::RACE_SCENE_NAME, RACE_SCENE_FILE, [hooks](engine::World& world) {
        AudioManager::Ensure(world);
        // Every race is written down as it is played (or played from a run: afterBuild).
        world.CreateGameObject(RunRecording::OBJECT_NAME).AddComponent<RunRecording>();
        if (auto* manager = world.FindObjectOfType<RaceSceneManager>()) {
            if (hooks.records) manager->SetRecords(hooks.records());
            manager->SetResultDialogOpener(hooks.openResultDialog);
        }
        if (hooks.afterBuild) hooks.afterBuild(world);
    });
}
