/*
 * Registers the vehicle run test scene with a scene registry, first making the component types its
 * file names known, and adds a hook that gives the built world its sound manager and the game's
 * records.
 */
#include "race/VehicleRunTestScene.h"

#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/registration/EngineComponents.h"
#include "presentation/world/WorldComponents.h"
#include "presentation/AudioManager.h"
#include "race/RaceComponents.h"
#include "race/RaceScene.h"
#include "race/StageComponents.h"
#include "race/VehicleRunTestManager.h"
#include "vehiclephysics/registration/VehiclePhysicsComponents.h"

void RegisterVehicleRunTestScene(engine::SceneRegistry& scenes, std::function<RaceRecords()> records) {
    // The scene file and the cars it builds need these types by name.
    engine::RegisterEngineComponents();
    vp::RegisterVehiclePhysicsComponents();
    RegisterWorldComponents();
    RegisterRaceComponents();
    RegisterStageComponents();
    scenes.RegisterFile(VEHICLE_RUN_TEST_SCENE_NAME, VEHICLE_RUN_TEST_SCENE_FILE, [records](engine::World& world) {
        AudioManager::Ensure(world);
        // The records are asked for when the hook runs, not at registration; an empty function or
        // a world without the manager skips this.
        if (auto* manager = world.FindObjectOfType<VehicleRunTestManager>(); manager && records)
            manager->SetRecords(records());
    });
}
