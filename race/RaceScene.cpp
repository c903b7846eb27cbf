/*
 * Registers the component types first and the scene file after them, so the file's component names
 * can be resolved when it is built. The build callback holds its own copy of the hooks, because it
 * runs after this function has returned.
 */
#include "race/RaceScene.h"

#include "engine/registration/EngineComponents.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "presentation/AudioManager.h"
#include "presentation/world/WorldComponents.h"
#include "race/RaceComponents.h"
#include "race/StageComponents.h"
#include "vehiclephysics/registration/VehiclePhysicsComponents.h"

void RegisterRaceScene(engine::SceneRegistry& scenes, RaceSceneHooks hooks) {
    engine::RegisterEngineComponents();
    vp::RegisterVehiclePhysicsComponents();
    RegisterWorldComponents();
    RegisterStageComponents();
    RegisterRaceComponents();
    scenes.RegisterFile(RACE_SCENE_NAME, RACE_SCENE_FILE, [hooks](engine::World& world) {
        AudioManager::Ensure(world);
        if (auto* manager = world.FindObjectOfType<RaceSceneManager>()) {
            // The records are fetched anew at each build, and they must be in place before the
            // manager's Start, which gives up without them.
            if (hooks.records) manager->SetRecords(hooks.records());
            manager->SetResultDialogOpener(hooks.openResultDialog);
        }
        if (hooks.afterBuild) hooks.afterBuild(world);
    });
}
