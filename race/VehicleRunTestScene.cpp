#include "race/VehicleRunTestScene.h"

#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "presentation/AudioManager.h"
#include "race/RaceScene.h"
#include "race/VehicleRunTestManager.h"

void RegisterVehicleRunTestScene(engine::SceneRegistry& scenes, std::function<RaceRecords()> records) {
    // The scene file and the cars it builds find their types in the game's one registration
    // (RegisterAllComponents).
    scenes.RegisterFile(VEHICLE_RUN_TEST_SCENE_NAME, VEHICLE_RUN_TEST_SCENE_FILE, [records](engine::World& world) {
        AudioManager::Ensure(world);
        if (auto* manager = world.FindObjectOfType<VehicleRunTestManager>(); manager && records)
            manager->SetRecords(records());
    });
}
