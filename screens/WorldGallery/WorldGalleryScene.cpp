#include "screens/WorldGallery/WorldGalleryScene.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/log/Log.h"
#include "engine/physics/EngineComponents.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "presentation/AudioManager.h"
#include "presentation/world/WorldComponents.h"
#include "screens/WorldGallery/WorldGalleryDirector.h"
#include "vehiclephysics/components/VehiclePhysicsComponents.h"

#include <cstdio>

void RegisterWorldGalleryScene(engine::SceneRegistry& scenes) {
    // The scene file and the templates it instantiates need these types by name.
    engine::RegisterEngineComponents();
    vp::RegisterVehiclePhysicsComponents();
    RegisterWorldComponents();
    scenes.RegisterFile(WORLD_GALLERY_SCENE_NAME, WORLD_GALLERY_SCENE_FILE, &AddWorldGalleryDirector);
}

void AddWorldGalleryDirector(engine::World& world) {
    // Sound is a bonus here: without a device the gallery still shows everything.
    if (!engine::AudioDevice::IsOpen() && !engine::AudioDevice::Open(false))
        engine::Log::Warning("WorldGallery", "no sound: " + engine::AudioDevice::LastError());
    engine::GameObject& audio = world.CreateGameObject("AudioManager");
    for (const char* name : {"AudioSourceBGM", "AudioSourceSE"})
        world.CreateGameObject(name, &audio.GetTransform()).AddComponent<engine::AudioSourceComponent>();
    audio.AddComponent<AudioManager>();
    world.CreateGameObject("WorldGallery").AddComponent<WorldGalleryDirector>();
}
