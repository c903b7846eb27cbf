#include "race/RaceScene.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/physics/EngineComponents.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "presentation/AudioManager.h"
#include "presentation/world/WorldComponents.h"
#include "race/RaceComponents.h"
#include "race/StageComponents.h"
#include "vehiclephysics/components/VehiclePhysicsComponents.h"

#include <cstdio>

void EnsureAudioManager(engine::World& world) {
    if (world.FindObjectOfType<AudioManager>(true)) return;
    // Sound is a bonus: without a device the race plays the same, silent.
    if (!engine::AudioDevice::IsOpen() && !engine::AudioDevice::Open(false))
        std::fprintf(stderr, "[RaceScene] no sound: %s\n", engine::AudioDevice::LastError().c_str());
    engine::GameObject& audio = world.CreateGameObject("AudioManager");
    for (const char* name : {"AudioSourceBGM", "AudioSourceSE"})
        world.CreateGameObject(name, &audio.GetTransform()).AddComponent<engine::AudioSourceComponent>();
    audio.AddComponent<AudioManager>();
}

void RegisterRaceScene(engine::SceneRegistry& scenes, RaceSceneHooks hooks) {
    engine::RegisterEngineComponents();
    vp::RegisterVehiclePhysicsComponents();
    RegisterWorldComponents();
    RegisterStageComponents();
    RegisterRaceComponents();
    scenes.RegisterFile(RACE_SCENE_NAME, RACE_SCENE_FILE, [hooks](engine::World& world) {
        EnsureAudioManager(world);
        if (auto* manager = world.FindObjectOfType<RaceSceneManager>()) {
            if (hooks.records) manager->SetRecords(hooks.records());
            manager->SetResultDialogOpener(hooks.openResultDialog);
        }
        if (hooks.afterBuild) hooks.afterBuild(world);
    });
}
